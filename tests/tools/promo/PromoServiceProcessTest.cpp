// The launcher of the default run: vornique-promo as a child process that reports its port,
// answers the game, and ends when it is stopped or when the game dies.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "app/PromoServiceProcess.h"
#include "platform/json/Json.h"
#include "tests/platform/net/NetFixture.h"

using namespace engine;
using namespace engine::net;
using app::PromoServiceProcess;

namespace {

// Runs real child processes through PromoServiceProcess and watches them by port, pid and exit
// status. Start is expected to come back with the port known, while Launch comes back earlier and
// leaves the port at 0 until AwaitPort succeeds. Where starting fails, the caller gets nothing to
// use and the log gets one line.
class PromoServiceProcessTest : public net_testing::NetTest {};

TEST_F(PromoServiceProcessTest, StartsTheServiceOnAFreePortAndStopsIt)
{
    auto process = PromoServiceProcess::Start();
    ASSERT_TRUE(process);
    EXPECT_TRUE(process->running());
    EXPECT_GT(process->port(), 0);
    EXPECT_EQ(process->serviceUrl(), "http://127.0.0.1:" + std::to_string(process->port()) + "/promo/AdService/getGameAd");

    std::optional<HttpReply> reply;
    Http::PostForm(process->serviceUrl(), {{"appId", "com.vornique.parking"}}, [&](const HttpReply& r) { reply = r; });
    ASSERT_TRUE(RunUntil([&] { return reply.has_value(); }));
    ASSERT_TRUE(reply->ok()) << reply->error;
    EXPECT_EQ(ParseJson(reply->body)["list"].size(), 6u);

    // The pid is kept before Stop because the check below needs it after the child has gone.
    const pid_t pid = process->pid();
    process->Stop();
    EXPECT_FALSE(process->running());
    // Signal 0 delivers nothing and only asks whether the pid exists. ESRCH also proves the child
    // was reaped, since a zombie would still be found.
    EXPECT_EQ(::kill(pid, 0), -1) << "the child is still there";
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(PromoServiceProcessTest, TheServiceEndsWhenTheGameDies)
{
    // Orphans come back to this process, so the service's end can be seen and reaped here.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // The forked game has its own memory, so the pipe is how the test learns the service's pid.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // The "game": starts the service and dies without stopping it.
        ::close(report[0]);
        // The branch ends in _exit, which runs no destructors, so nothing in the game stops the
        // service.
        auto process = PromoServiceProcess::Start();
        // A failed start sends 0, so the read in the parent still completes and the check on the
        // pid reports it.
        const pid_t service = process ? process->pid() : 0;
        (void)!::write(report[1], &service, sizeof service);
        ::_exit(0);
    }
    ::close(report[1]);
    pid_t service = 0;
    ASSERT_EQ(::read(report[0], &service, sizeof service), ssize_t(sizeof service));
    ::close(report[0]);
    ::waitpid(game, nullptr, 0);
    ASSERT_GT(service, 0);

    int status = 0;
    pid_t ended = 0;
    // WNOHANG gives 0 while the service still runs, so this polls up to 500 times 10 ms, about 5
    // seconds, before giving up.
    for (int i = 0; i < 500 && ended == 0; ++i) {
        ended = ::waitpid(service, &status, WNOHANG);
        if (ended == 0) ::usleep(10 * 1000);
    }
    if (ended == 0) ::kill(service, SIGKILL);
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_EQ(ended, service) << "the service outlived the game";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "it ended on its own when its stdin closed";
}

TEST_F(PromoServiceProcessTest, LaunchedItHasAPortOnlyOnceItSaidWhich)
{
    auto process = PromoServiceProcess::Launch();
    ASSERT_TRUE(process);
    EXPECT_TRUE(process->running());
    EXPECT_EQ(process->port(), 0);
    ASSERT_TRUE(process->AwaitPort());
    EXPECT_GT(process->port(), 0);
    EXPECT_TRUE(process->AwaitPort()) << "asking again keeps the port";
}

TEST_F(PromoServiceProcessTest, AChildThatSaysSomethingElseIsEndedWithOneLogLine)
{
    PromoServiceProcess::Options options;
    options.program = "/bin/echo";  // prints its arguments, not a port
    auto process = PromoServiceProcess::Launch(options);
    ASSERT_TRUE(process);
    EXPECT_FALSE(process->AwaitPort());
    EXPECT_FALSE(process->running());
    // Counting all lines as well as the expected one rules out a second message from ending the
    // child.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count("Cross-promotion service not started: /bin/echo did not report its port"), 1);
    EXPECT_FALSE(PromoServiceProcess::Start(options));
}

TEST_F(PromoServiceProcessTest, AMissingProgramLeavesTheGameWithoutTheServiceAndOneLogLine)
{
    PromoServiceProcess::Options options;
    options.program = root / "no-such-program";
    EXPECT_FALSE(PromoServiceProcess::Start(options));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count("Cross-promotion service not started: " + options.program.string() + " is missing"), 1);
}

}  // namespace
