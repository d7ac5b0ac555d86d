// The HTTP client against a service of the test's own on a loopback port: answers arrive after
// frames, failures come back as errors, time-outs run on the game clock.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Time.h"
#include "platform/net/Http.h"
#include "tests/platform/net/NetFixture.h"
#include "tests/platform/net/TestServer.h"

using namespace engine;
using namespace engine::net;
using net_testing::TestServer;

namespace {

// Starts a small web service for each test, sends it requests through Http and runs frames until
// the callback has stored a reply. No reply may arrive from inside Send, even for a request
// refused at once, so the tests first check that nothing has come and then let frames pass.
// Failures are delivered through the same callback as successes, with the reason in the error
// text. The service also counts hits per path, which proves that a refused request or redirect
// never got to its target.
HttpRequest At(const std::string& url)
{
    HttpRequest request;
    request.url = url;
    return request;
}

class HttpTest : public net_testing::NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // The routes reach the service through self, since the server member is not assigned until
        // the constructor has returned.
        server = std::make_unique<TestServer>([](httplib::Server& s, TestServer& self) {
            s.Post("/form", [](const httplib::Request& r, httplib::Response& res) {
                // Sends back the raw body and, on a second line, the decoded values, so one reply
                // shows both the escaping on the wire and what a service makes of it.
                res.set_content(r.body + "\n" + r.get_param_value("appId") + "|" + r.get_param_value("note"), "text/plain");
            });
            s.Get("/new", [](const httplib::Request&, httplib::Response& res) { res.set_content("new", "text/plain"); });
            s.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
                res.status = 500;
                res.set_content("boom", "text/plain");
            });
            s.Get("/big",
                  [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(2000, 'x'), "text/plain"); });
            // The same 2000 bytes as /big, in four chunks of 500. A chunked reply does not
            // announce its length, so the client has to notice the excess while receiving.
            s.Get("/bigstream", [](const httplib::Request&, httplib::Response& res) {
                res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                    const std::string chunk(500, 'y');
                    for (int i = 0; i < 4; ++i) sink.write(chunk.data(), chunk.size());
                    sink.done();
                    return true;
                });
            });
            s.Get("/slow", [&self](const httplib::Request&, httplib::Response& res) {
                self.Hold();
                res.set_content("late", "text/plain");
            });
            s.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
            // Status 303 asks for the next request to be a GET. As /new is registered for GET
            // alone, a repeated POST would not be answered with its text.
            s.Post("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new", 303); });
            s.Get("/away", [&self](const httplib::Request&, httplib::Response& res) {
                res.set_redirect("http://localhost:" + std::to_string(self.port()) + "/new");
            });
            s.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
            s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        });
    }

    // Sends and runs frames until the answer comes.
    std::optional<HttpReply> Exchange(HttpRequest request)
    {
        std::optional<HttpReply> reply;
        Http::Send(std::move(request), [&](const HttpReply& r) { reply = r; });
        EXPECT_FALSE(reply) << "answered from inside Send";
        // A check that does not stop the test, because the function returns a value. Without an
        // answer the result is empty, so callers assert on it before reading it.
        EXPECT_TRUE(RunUntil([&] { return reply.has_value(); })) << "no answer";
        return reply;
    }

    HttpRequest Get(const std::string& path) { return At(server->Url(path)); }

    // Made anew for each test, so hit counts start from zero.
    std::unique_ptr<TestServer> server;
};

TEST_F(HttpTest, FormPostReachesTheServiceEscapedAndAnswersAfterFrames)
{
    std::optional<HttpReply> reply;
    Http::PostForm(server->Url("/form"), {{"appId", "com.vornique.parking"}, {"note", "a b&c=d/\xc3\xa9"}},
                   [&](const HttpReply& r) { reply = r; });
    EXPECT_FALSE(reply);
    EXPECT_EQ(Http::pendingCount(), 1u);
    ASSERT_TRUE(RunUntil([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->ok()) << reply->error;
    EXPECT_EQ(reply->status, 200);
    // The space becomes %20, & becomes %26, = becomes %3D, / becomes %2F and the two bytes of the
    // accented letter %C3%A9. After the line break come the values as decoded by the service.
    EXPECT_EQ(reply->body, "appId=com.vornique.parking&note=a%20b%26c%3Dd%2F%C3%A9\ncom.vornique.parking|a b&c=d/\xc3\xa9");
    EXPECT_EQ(Http::pendingCount(), 0u);
}

TEST_F(HttpTest, RedirectsOnTheSameHostAreFollowedAndPostTurnsIntoGet)
{
    const auto moved = Exchange(Get("/old"));
    ASSERT_TRUE(moved && moved->ok()) << (moved ? moved->error : "");
    EXPECT_EQ(moved->body, "new");
    // The reply carries the address that finally answered, not the one asked for.
    EXPECT_EQ(moved->url, server->Url("/new"));

    HttpRequest post = Get("/moved");
    post.method = HttpMethod::Post;
    post.form = {{"appId", "x"}};
    const auto seeOther = Exchange(post);
    ASSERT_TRUE(seeOther && seeOther->ok()) << (seeOther ? seeOther->error : "");
    EXPECT_EQ(seeOther->body, "new");
}

TEST_F(HttpTest, FailuresAnswerWithAnErrorThatSaysWhat)
{
    struct Case {
        const char* what;
        // A function, so that the request is built when its turn comes in the loop and not while
        // the table is filled.
        std::function<HttpRequest()> request;
        std::string error;  // a part of the error text
        // A refused redirect keeps the 302 that led to it and the error page its 500. The other
        // cases expect 0, replies cut off for their length among them.
        long status = 0;
    };
    const std::vector<Case> cases{
        {"refused", [&] { return At("http://127.0.0.1:" + std::to_string(net_testing::DeadPort()) + "/x"); }, "Couldn't connect"},
        {"HTTP error", [&] { return Get("/boom"); }, "HTTP status 500", 500},
        {"reply too long",
         [&] {
             auto r = Get("/big");
             r.maxReplyBytes = 1000;
             return r;
         },
         "reply is larger than 1000 bytes"},
        {"streamed reply too long",
         [&] {
             auto r = Get("/bigstream");
             r.maxReplyBytes = 1000;
             return r;
         },
         "reply is larger than 1000 bytes"},
        {"not the web", [] { return At("file:///etc/passwd"); }, "only http and https"},
        {"another scheme", [] { return At("ftp://127.0.0.1/x"); }, "only http and https"},
        {"no address", [] { return At("127.0.0.1 x"); }, "is not a web address"},
        {"control characters", [] { return At("http://127.0.0.1/a\x1b[31m"); }, "/a\\x1b[31m\" is not a web address"},
        {"host not allowed",
         [&] {
             auto r = Get("/new");
             r.allowedHosts = {"promo.vornique.invalid"};
             return r;
         },
         "host 127.0.0.1 is not one this request may reach"},
        {"redirect to another host", [&] { return Get("/away"); }, "refused: host localhost is not one", 302},
        {"redirect out of the web", [&] { return Get("/file"); }, "refused: \"file:///etc/passwd\"", 302},
        {"redirect loop", [&] { return Get("/loop"); }, "more than 5 redirects", 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = Exchange(c.request());
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->ok());
        EXPECT_NE(reply->error.find(c.error), std::string::npos) << reply->error;
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->oversized, c.error.starts_with("reply is larger")) << "oversized tells a long reply from the rest";
        // An HTTP error still hands over the body that came with it.
        if (c.status == 500) {
            EXPECT_EQ(reply->body, "boom");
        }
    }
    // Two cases point at /new, one directly with a host that is not allowed and one through /away,
    // and neither may get there.
    EXPECT_EQ(server->Hits("/new"), 0) << "a refused request or redirect reached its target";
}

TEST_F(HttpTest, TimeOutRunsOnTheGameClock)
{
    auto request = Get("/slow");
    request.timeoutSeconds = 2.f;
    std::optional<HttpReply> reply;
    const float sent = Time::time();
    Http::Send(request, [&](const HttpReply& r) { reply = r; });
    // Waits until the request has reached the service, so that what follows measures a missing
    // answer and not a slow start.
    ASSERT_TRUE(RunUntil([&] { return server->Hits("/slow") == 1; }));
    // Time already spent waiting is taken off, which brings the clock to about 1.9 s after
    // sending, just short of the limit of 2. The next 0.2 s carries it past.
    RunFor(sent + 1.9f - Time::time());
    EXPECT_FALSE(reply);
    RunFor(0.2f);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error, "GET " + server->Url("/slow") + ": timed out after 2 s");
}

TEST_F(HttpTest, CancelledAndResetRequestsNeverAnswer)
{
    int answers = 0;
    const RequestId cancelled = Http::Send(Get("/slow"), [&](const HttpReply&) { ++answers; });
    // Refused for its scheme, yet its answer still waits for a later frame, so it can be cancelled
    // like one under way.
    const RequestId refused = Http::Send(At("ftp://127.0.0.1/x"), [&](const HttpReply&) { ++answers; });
    EXPECT_TRUE(Http::IsPending(cancelled));
    EXPECT_TRUE(Http::Cancel(cancelled));
    EXPECT_TRUE(Http::Cancel(refused));
    EXPECT_FALSE(Http::Cancel(cancelled));
    Http::Send(Get("/slow"), [&](const HttpReply&) { ++answers; });
    // The third request is not cancelled but dropped by the reset, which must leave nothing
    // pending.
    Engine::Get().Reset();
    EXPECT_EQ(Http::pendingCount(), 0u);
    // Lets go of the held /slow replies and runs a further second, giving late answers the chance
    // to arrive before the count is checked.
    server->Release();
    RunFor(1.f);
    EXPECT_EQ(answers, 0);
}

}  // namespace
