/*
 * Runs the promotion service as a child process tied to this one by two pipes. Launch starts it
 * and keeps the write end of its stdin and the read end of its stdout. AwaitPort reads one line
 * with the port from the latter and then closes it. The open stdin is what keeps the child
 * serving, so Stop closes it first and turns to signals only if the child lingers. Descriptors are
 * -1 once closed, and pid_ is 0 once the child is reaped.
 */
#include "app/PromoServiceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "tools/promo/PromoPaths.h"

extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kProgramName = "vornique-promo";

void Problem(const std::string& why) { engine::Log::Warning("Cross-promotion service not started: " + why); }

// Reaps the child if it has ended within `wait`.
bool Reaped(pid_t pid, std::chrono::milliseconds wait)
{
    const auto until = Clock::now() + wait;
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, which counts as ended.
        if (done == pid || (done < 0 && errno == ECHILD)) return true;
        // The deadline is tested after waitpid, so the child is checked at least once however
        // short the wait is.
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Expects stdin to be closed already. The child gets 3 s to end by itself and 1 s more after
// SIGTERM; SIGKILL cannot be ignored, so the last wait may block. A stubborn child thus holds the
// caller for about 4 s.
void EndChild(pid_t pid)
{
    if (Reaped(pid, std::chrono::seconds(3))) return;
    ::kill(pid, SIGTERM);
    if (Reaped(pid, std::chrono::seconds(1))) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// The first line the child writes, within the time-out; empty when there is none.
std::string FirstLine(int fd, std::chrono::milliseconds timeout)
{
    const auto until = Clock::now() + timeout;
    std::string line;
    // A port needs at most five digits, so 32 characters without a line end are given up as
    // something else.
    while (line.size() < 32) {
        // The time left is worked out anew on each pass, so slow bytes and interrupted calls share
        // one deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return {};
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes mean the child closed its stdout or died; a line without its end is dropped.
        if (n <= 0) return {};
        if (c == '\n') return line;
        line += c;
    }
    return {};
}

int ParsePort(const std::string& line)
{
    // At most five digits get through, so stoi cannot overflow or throw: "70000" passes here and
    // is refused by the range check below. 0 stands for no port.
    if (line.empty() || line.size() > 5 || line.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int port = std::stoi(line);
    return port > 0 && port <= 65535 ? port : 0;
}

}  // namespace

fs::path PromoServiceProcess::DefaultProgram()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = self.parent_path() / kProgramName;
        // A neighbour is used only if it can be executed; otherwise the path set at build time is
        // returned, unchecked until Launch.
        if (::access(beside.c_str(), X_OK) == 0) return beside;
    }
    return VQ_PROMO_PROGRAM;
}

std::unique_ptr<PromoServiceProcess> PromoServiceProcess::Launch(const Options& options)
{
    const fs::path program = options.program.empty() ? DefaultProgram() : options.program;
    const fs::path content = options.contentFolder.empty() ? engine::Resources::Root() : options.contentFolder;
    if (::access(program.c_str(), X_OK) != 0) {
        Problem(program.string() + " is missing or cannot be run");
        return nullptr;
    }

    int in[2], out[2];
    // Close-on-exec matters here: a child that inherited the write end of its own stdin would
    // never see that pipe close, and would not end with the game.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        Problem(std::string("no pipe: ") + std::strerror(errno));
        return nullptr;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        Problem(std::string("no pipe: ") + std::strerror(errno));
        ::close(in[0]), ::close(in[1]);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not carry the close-on-exec flag, so the child keeps exactly
    // these two pipe ends. Its stderr stays the parent's.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> args{program.string(), "--port", "0", "--content", content.string()};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away before the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The child's two ends are closed here next. If the parent kept out[1], reading would not
    // report the end of the stream when the child dies.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // posix_spawn returns the error number itself, so strerror gets that and not errno.
    if (spawned != 0) {
        Problem(program.string() + " cannot be started: " + std::strerror(spawned));
        ::close(in[1]), ::close(out[0]);
        return nullptr;
    }

    // From here the object owns the process and both descriptors. The time-out runs from this
    // moment, so work done before AwaitPort counts against it.
    return std::unique_ptr<PromoServiceProcess>(
        new PromoServiceProcess(pid, in[1], out[0], program.string(), Clock::now() + options.startTimeout));
}

bool PromoServiceProcess::AwaitPort()
{
    if (port_ > 0) return true;
    // No port and no stdout means an earlier attempt failed or Stop was called; there is nothing
    // left to read.
    if (stdout_ < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until_ - Clock::now());
    const std::string line = FirstLine(stdout_, std::max(left, std::chrono::milliseconds(0)));
    ::close(stdout_);  // the port line is all it says there
    stdout_ = -1;
    port_ = ParsePort(line);
    if (port_ == 0) {
        Problem(program_ + " did not report its port" + (line.empty() ? std::string() : " (said \"" + line + "\")"));
        // Ends the child as well, so that a failed wait leaves no process behind.
        Stop();
        return false;
    }
    engine::Log::Info("Cross-promotion service on " + std::string(promo::kLoopbackHost) + ":" + std::to_string(port_) +
                      " (process " + std::to_string(pid_) + ")");
    return true;
}

std::unique_ptr<PromoServiceProcess> PromoServiceProcess::Start(const Options& options)
{
    auto process = Launch(options);
    if (!process || !process->AwaitPort()) return nullptr;
    return process;
}

PromoServiceProcess::~PromoServiceProcess() { Stop(); }

// Can be called again, as the destructor does after an explicit call: what is closed or reaped is
// marked and skipped. stdin must be closed before EndChild, whose first wait relies on it.
void PromoServiceProcess::Stop()
{
    if (stdout_ >= 0) ::close(stdout_);
    stdout_ = -1;
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
    if (pid_ > 0) EndChild(pid_);
    pid_ = 0;
}

// The port is 0 until AwaitPort has succeeded, so the address is of use only after that.
std::string PromoServiceProcess::serviceUrl() const
{
    return std::string("http://") + promo::kLoopbackHost + ":" + std::to_string(port_) + promo::kGameAdPath;
}

}  // namespace app
