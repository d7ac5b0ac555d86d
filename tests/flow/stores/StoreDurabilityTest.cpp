// The store under a real process: killed at random moments while coins are added and levels
// completed, no write that had returned is lost and the file stays sound; with its folder or file
// made read-only, the game reads what is there, says its progress will not be saved, and leaves the
// file as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/KeyValueStore.h"
#include "platform/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* kDriver = VQ_STORE_DRIVER;
constexpr uid_t kNobody = 65534;

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The driver as a child process, its output read through pipes.
class Driver {
public:
    // As the nobody user when the tests run as root, whom folder permissions do not bind.
    Driver(const std::string& mode, const fs::path& folder, bool unprivileged = false)
    {
        int out[2], err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
            if (unprivileged && ::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(126);
            ::execl(kDriver, kDriver, mode.c_str(), folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Driver()
    {
        Kill();
        ::close(out_);
        ::close(err_);
    }

    // Reads what the child printed until `until`, or until it closes its output.
    void ReadUntil(Clock::time_point until)
    {
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return;
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) return;
            char buffer[4096];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0) return;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Waits for the first whole line, up to ten seconds.
    bool FirstLine()
    {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (output_.find('\n') == std::string::npos && Clock::now() < until)
            ReadUntil(Clock::now() + std::chrono::milliseconds(50));
        return output_.find('\n') != std::string::npos;
    }
    void Kill()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        Wait();
    }
    int Wait()
    {
        int status = 0;
        if (pid_ > 0) ::waitpid(pid_, &status, 0);
        pid_ = -1;
        // Whatever the child printed before it went was written after its write had returned.
        ReadUntil(Clock::now() + std::chrono::milliseconds(200));
        char buffer[4096];
        for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;) errors_.append(buffer, static_cast<std::size_t>(n));
        return status;
    }
    const std::string& output() const { return output_; }
    const std::string& errors() const { return errors_; }

private:
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    std::string output_, errors_;
};

struct Progress {
    long coin = 0, level = 0, completed = 0;
};

// The last values the driver reported as written, from its whole lines.
Progress Acknowledged(const std::string& output, Progress from)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (lines.eof()) break;  // a line cut off by the kill was never acknowledged
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "coin") words >> from.coin;
        if (what == "level") words >> from.level >> from.completed;
    }
    return from;
}

std::string IntegrityCheck(const fs::path& file)
{
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

Progress Stored(const fs::path& file)
{
    auto store = engine::KeyValueStore::Open(file);
    return {store.GetInt("CommonGameData_Coin"), store.GetInt("CommonGameData_LevelNumber"),
            store.GetInt("CommonGameData_CurrentCompletedLevel")};
}

class StoreUnderAProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vq-store-process-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Readable by the unprivileged user the read-only cases run as.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        file = folder / engine::Prefs::fileName;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }
    // The folder's names and the bytes of each file.
    std::vector<std::pair<std::string, std::string>> Contents() const
    {
        std::vector<std::pair<std::string, std::string>> contents;
        for (const auto& entry : fs::directory_iterator(folder))
            contents.emplace_back(entry.path().filename().string(), Bytes(entry.path()));
        std::sort(contents.begin(), contents.end());
        return contents;
    }

    fs::path folder, file;
};

TEST_F(StoreUnderAProcess, SixtyKillsWhileCoinsAndLevelsAreWrittenLoseNoWriteThatHadReturned)
{
    constexpr int kKills = 60;
    std::mt19937 random(20240131);
    Progress acknowledged;
    long writes = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Driver driver("play", folder);
        ASSERT_TRUE(driver.FirstLine()) << driver.errors();
        // Somewhere in the stream of writes: the first 60 ms, where each write takes a sync.
        driver.ReadUntil(Clock::now() + std::chrono::microseconds(random() % 60000));
        driver.Kill();
        const Progress before = acknowledged;
        acknowledged = Acknowledged(driver.output(), acknowledged);
        writes += std::count(driver.output().begin(), driver.output().end(), '\n');

        ASSERT_EQ(IntegrityCheck(file), "ok");
        const Progress stored = Stored(file);
        // Every reported write is there; at most the one under way when the kill came is more.
        EXPECT_GE(stored.coin, acknowledged.coin);
        EXPECT_LE(stored.coin, acknowledged.coin + 7);
        EXPECT_GE(stored.level, acknowledged.level);
        EXPECT_LE(stored.level, acknowledged.level + 1);
        EXPECT_GE(stored.completed, acknowledged.completed);
        EXPECT_LE(stored.completed, acknowledged.completed + 1);
        EXPECT_GE(acknowledged.coin, before.coin);
        acknowledged = stored;
        ASSERT_FALSE(HasFailure()) << driver.output();
    }
    // Nothing was ever found damaged and moved aside.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    EXPECT_GT(writes, kKills) << "the kills came while writes were going on";
    std::printf("[ figures  ] %d kills survived, %ld acknowledged writes, %ld coins and %ld levels kept\n", kKills, writes,
                acknowledged.coin, acknowledged.level);
}

struct ReadOnlyCase {
    const char* name;
    bool crashed;         // the last run was killed, its journal left beside the file
    bool folderWritable;  // only the file is read-only
};

class ReadOnlyStore : public StoreUnderAProcess, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyStore, IsReadSaysProgressWillNotBeSavedAndIsLeftAsItWas)
{
    const ReadOnlyCase c = GetParam();
    Progress expected;
    if (c.crashed) {
        Driver driver("play", folder);
        ASSERT_TRUE(driver.FirstLine());
        driver.ReadUntil(Clock::now() + std::chrono::milliseconds(30));
        driver.Kill();
        ASSERT_TRUE(fs::exists(file.native() + "-wal"));
        // What the journal holds, read from a copy so that the original stays as the kill left it.
        const fs::path copy = folder / "copy";
        fs::create_directories(copy);
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::copy_file(file.native() + suffix, copy / (std::string(engine::Prefs::fileName) + suffix));
        expected = Stored(copy / engine::Prefs::fileName);
        fs::remove_all(copy);
    } else {
        {
            auto store = engine::KeyValueStore::Open(file);
            store.SetInt("CommonGameData_Coin", 120);
            store.SetInt("CommonGameData_LevelNumber", 7);
            store.SetInt("CommonGameData_CurrentCompletedLevel", 6);
        }
        expected = {120, 7, 6};
        ASSERT_FALSE(fs::exists(file.native() + "-wal")) << "a clean close leaves no journal";
    }
    for (const auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (c.folderWritable) fs::permissions(folder, fs::perms::all);
    else
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const auto before = Contents();

    Driver driver("show", folder, true);
    driver.Wait();
    EXPECT_EQ(driver.output(), "coin " + std::to_string(expected.coin) + " level " + std::to_string(expected.level) +
                                   " completed " + std::to_string(expected.completed) + " persistent 0\ncoin " +
                                   std::to_string(expected.coin + 1) + "\n")
        << driver.errors();
    EXPECT_NE(driver.errors().find("cannot be written"), std::string::npos) << driver.errors();
    EXPECT_NE(driver.errors().find("progress made in this run will not be saved"), std::string::npos) << driver.errors();
    EXPECT_EQ(std::count(driver.errors().begin(), driver.errors().end(), '\n'), 1) << driver.errors();

    fs::permissions(folder, fs::perms::owner_all);
    const auto after = Contents();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        EXPECT_TRUE(after[i].second == before[i].second) << after[i].first << " changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyStore,
                         ::testing::Values(ReadOnlyCase{"closed", false, false}, ReadOnlyCase{"crashed", true, false},
                                           ReadOnlyCase{"file", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
