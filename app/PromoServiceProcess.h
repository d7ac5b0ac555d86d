#pragma once
// The cross-promotion service of the default run: vornique-promo as a child process on
// 127.0.0.1, on a free port it reports. The child serves for as long as its stdin is open, so
// it ends with Stop, with this object, and with the game if the game dies.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace app {

class PromoServiceProcess {
public:
    struct Options {
        std::filesystem::path program;        // empty: DefaultProgram()
        std::filesystem::path contentFolder;  // empty: the game's content folder
        std::chrono::milliseconds startTimeout{5000};
    };

    // vornique-promo beside the running program when there is one there, else the one this
    // build made.
    static std::filesystem::path DefaultProgram();

    // None, with one log line, when the program is missing or does not report its port; the
    // game then goes on without the service.
    static std::unique_ptr<PromoServiceProcess> Start(const Options& options);
    static std::unique_ptr<PromoServiceProcess> Start() { return Start(Options{}); }
    // Start in two steps, so start-up goes on while the child gets ready: Launch starts the
    // program (none, with one log line, when it cannot); AwaitPort reads the port it reports,
    // within the time-out from Launch, and is false, with one log line and the child ended,
    // when none comes.
    static std::unique_ptr<PromoServiceProcess> Launch(const Options& options);
    static std::unique_ptr<PromoServiceProcess> Launch() { return Launch(Options{}); }
    bool AwaitPort();

    ~PromoServiceProcess();
    PromoServiceProcess(const PromoServiceProcess&) = delete;
    PromoServiceProcess& operator=(const PromoServiceProcess&) = delete;

    // Closes the child's stdin and waits for it to end (then asks harder).
    void Stop();
    bool running() const { return pid_ > 0; }

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // The address of the list request, for the game's ServiceURL.
    std::string serviceUrl() const;

private:
    PromoServiceProcess(pid_t pid, int stdinFd, int stdoutFd, std::string program, std::chrono::steady_clock::time_point until)
        : pid_(pid), stdin_(stdinFd), stdout_(stdoutFd), program_(std::move(program)), until_(until)
    {}

    pid_t pid_;
    int stdin_;
    int stdout_;  // until the port line is read
    int port_ = 0;
    std::string program_;
    std::chrono::steady_clock::time_point until_;  // the port is due by then
};

}  // namespace app
