// What the store does with a file it cannot use: the game keeps running and nothing on disk is lost.
#include "platform/core/Time.h"
#include "platform/prefs/KeyValueStore.h"
#include "tests/platform/prefs/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// The same seed gives the same bytes on every platform, so a test can rebuild the expected content
// later instead of keeping a copy.
std::string RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store whose header claims a schema format SQLite does not know (found by fuzzing).
std::string UnknownSchemaFormat(const std::filesystem::path& scratch)
{
    {
        // The store is closed before its bytes are read: closing the last connection folds the
        // write-ahead journal into the main file, which would otherwise lack the rows.
        KeyValueStore::Open(scratch).SetInt("key1", 1);
    }
    std::string bytes = ReadBytes(scratch);
    bytes[47] = 27;  // the schema format number's low byte (the number sits at 44): 1 to 4 are known
    std::filesystem::remove(scratch);
    return bytes;
}

// A real store whose table page has been overwritten.
std::string DamagedStore(const std::filesystem::path& scratch)
{
    {
        auto store = KeyValueStore::Open(scratch);
        for (int i = 0; i < 50; ++i) store.SetInt("key" + std::to_string(i), i);
    }
    std::string bytes = ReadBytes(scratch);
    // With SQLite's default page size of 4096 this range is the second page. The first page, with
    // the header and the table's definition, stays intact, so the damage shows only when the table
    // itself is read.
    for (std::size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xAB);
    std::filesystem::remove(scratch);
    return bytes;
}

std::vector<std::filesystem::path> MovedAsideFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It also finds a journal that was moved along with its database.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) found.push_back(entry.path());
    // Directory order is unspecified. Sorting makes indexes dependable and puts a database before
    // its journal, whose name is the same with an ending added.
    std::sort(found.begin(), found.end());
    return found;
}

class StoreRecoveryTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite3";
};

TEST_F(StoreRecoveryTest, AnUnreadableFileIsMovedAsideAndAFreshStoreBegins)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The damaged stores are built in a folder of their own, so the folder under test holds only
    // the file being tried.
    TempFolder scratch;
    const Case cases[] = {
        {"random bytes", RandomBytes(4096, 7)},
        {"a few random bytes", RandomBytes(37, 8)},
        {"a text file", "CommonGameData_Coin=120\n"},
        {"a damaged table page", DamagedStore(scratch / "damaged.sqlite3")},
        {"an unknown schema format", UnknownSchemaFormat(scratch / "format.sqlite3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for each case, so exactly one file moved aside can be expected.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        WriteBytes(file, c.bytes);

        testing_support::LogCapture log;
        {
            auto store = KeyValueStore::Open(file);
            EXPECT_TRUE(store.IsPersistent());
            // Both damaged stores were written with key1, so its absence shows that a fresh store
            // was begun.
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("CommonGameData_Coin", 5);
        }
        // One recovery logs one line, which names the unusable file and says that it was moved.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("moved it to"), std::string::npos) << log.lines()[0];

        const auto moved = MovedAsideFiles(folder.Path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), c.bytes);
        EXPECT_EQ(KeyValueStore::Open(file).GetInt("CommonGameData_Coin"), 5);
        // The store has just been opened again and the count is still one, so the fresh file
        // needed no recovery.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Another program's database, or another layout, is judged before a byte of it is written: it is
// moved aside exactly as it was, not switched to our journal or given our version first.
TEST_F(StoreRecoveryTest, AForeignDatabaseIsMovedAsideUntouched)
{
    // Each of these is a sound database that SQLite opens without complaint, so it has to be
    // refused for its tables or its version. The last two hold the very table the store uses and
    // differ only by an extra table or by version 2 in place of 1.
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"our table's name in another layout", "CREATE TABLE prefs (name TEXT, data BLOB)"},
        {"an empty database of another version", "PRAGMA user_version = 7"},
        {"another program's tables", "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 3)"},
        {"our table beside another",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT,"
         " CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID; CREATE TABLE extra (x)"},
        {"our table under another version",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT,"
         " CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID; PRAGMA user_version = 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // The copy is taken after the connection is closed, when the file is complete, and is what
        // the moved file must equal.
        const std::string foreign = ReadBytes(file);

        testing_support::LogCapture log;
        {
            auto store = KeyValueStore::Open(file);
            store.SetString("a", "works");
            EXPECT_EQ(store.GetString("a"), "works");
        }
        ASSERT_EQ(log.lines().size(), 1u);
        // The log gives another reason here than for an unreadable file.
        EXPECT_NE(log.lines()[0].find("not this game's store"), std::string::npos) << log.lines()[0];
        const auto moved = MovedAsideFiles(folder.Path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), foreign) << "not a byte changed";
        EXPECT_EQ(KeyValueStore::Open(file).GetString("a"), "works");
    }
}

TEST_F(StoreRecoveryTest, AStoreOfAnEarlierBuildWithoutItsVersionIsKept)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // No version is set, so it reads 0, SQLite's default. The table has the store's layout, and
    // the row keeps its rule that exactly one of the two values is filled.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE IF NOT EXISTS prefs ( key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT,"
                           " CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES ('CommonGameData_Coin', 120, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    testing_support::LogCapture log;
    // The store is a temporary that closes at the end of this statement, before the file is opened
    // directly below.
    EXPECT_EQ(KeyValueStore::Open(file).GetInt("CommonGameData_Coin"), 120);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(MovedAsideFiles(folder.Path()).empty());
    // It is given this build's version once it is known to be ours.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(StoreRecoveryTest, TheJournalOfAnUnreadableFileMovesWithIt)
{
    WriteBytes(file, RandomBytes(4096, 1));
    // SQLite looks for a database's journal under the same name with -wal added. Left behind, this
    // one would lie beside the fresh store as if it were its own.
    WriteBytes(folder / "prefs.sqlite3-wal", "stale journal");
    {
        KeyValueStore::Open(file).SetInt("a", 1);
    }

    const auto moved = MovedAsideFiles(folder.Path());
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(ReadBytes(moved[1]), "stale journal");
    // The journal keeps its ending on the new name, so the two files still belong together.
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-wal");
    EXPECT_EQ(KeyValueStore::Open(file).GetInt("a"), 1);
}

TEST_F(StoreRecoveryTest, FilesMovedAsideInTheSameSecondGetDistinctNames)
{
    // The clock is held still, so all three files are moved aside at the same moment and the time
    // alone cannot tell their names apart.
    Time::SetNow(Time::WallClock::time_point{} + std::chrono::hours(24 * 365 * 30));
    for (unsigned seed = 0; seed < 3; ++seed) {
        WriteBytes(file, RandomBytes(4096, seed));
        // Opening alone moves the file aside. The temporary store is closed at the end of the
        // statement, before its file is removed for the next round.
        KeyValueStore::Open(file);
        // Nothing but the fresh store's own files remain under the old name.
        std::filesystem::remove(file);
    }
    // The fixed time is shared by the whole program and would carry over into later tests.
    Time::SetNow(std::nullopt);

    const auto moved = MovedAsideFiles(folder.Path());
    ASSERT_EQ(moved.size(), 3u);
    for (unsigned seed = 0; seed < 3; ++seed) {
        const auto bytes = RandomBytes(4096, seed);
        // Each content must be found exactly once: a reused name would have overwritten an earlier
        // file and left a count of 0.
        EXPECT_EQ(std::count_if(moved.begin(), moved.end(), [&](const auto& p) { return ReadBytes(p) == bytes; }), 1);
    }
}

TEST_F(StoreRecoveryTest, WhenNoFileCanBeCreatedValuesLiveInMemory)
{
    // An ordinary file stands where the parent folder should be, so neither the folder nor the
    // store's file can be created.
    WriteBytes(folder / "not-a-folder", "keep me");
    testing_support::LogCapture log;
    auto store = KeyValueStore::Open(folder / "not-a-folder" / "prefs.sqlite3");
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("Coin", 3);
    EXPECT_EQ(store.GetInt("Coin"), 3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("in memory"), std::string::npos) << log.lines()[0];
    // The obstacle must not be removed or overwritten to make room.
    EXPECT_EQ(ReadBytes(folder / "not-a-folder"), "keep me");
}

TEST_F(StoreRecoveryTest, AFileThatCannotBeOpenedIsLeftAlone)
{
    // A folder where the file should be: nothing is moved or removed, the run goes on in memory.
    std::filesystem::create_directories(file / "inside");
    testing_support::LogCapture log;
    auto store = KeyValueStore::Open(file);
    EXPECT_FALSE(store.IsPersistent());
    store.SetString("a", "b");
    EXPECT_EQ(store.GetString("a"), "b");
    EXPECT_EQ(log.lines().size(), 1u);
    // The inner folder makes the outer one non-empty, so it also shows that nothing was cleared
    // away to make room for a file.
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    EXPECT_TRUE(MovedAsideFiles(folder.Path()).empty());
}

TEST_F(StoreRecoveryTest, AnUnreadableFileInAFolderThatRefusesRenamesIsKept)
{
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the root user";
    WriteBytes(file, RandomBytes(4096, 3));
    // Without write permission on the folder its files can still be read, but none can be renamed
    // or created there. Moving the file aside and starting a fresh one are both ruled out, which
    // leaves memory.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    testing_support::LogCapture log;
    {
        auto store = KeyValueStore::Open(file);
        EXPECT_FALSE(store.IsPersistent());
    }
    // The permissions come back once the store is closed, so that the folder can be changed again,
    // for instance to delete it.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(log.lines().size(), 1u);
    // The expected bytes are made again from seed 3 and show that the file stayed in place
    // unchanged.
    EXPECT_EQ(ReadBytes(file), RandomBytes(4096, 3));
}

}  // namespace
}  // namespace engine::test
