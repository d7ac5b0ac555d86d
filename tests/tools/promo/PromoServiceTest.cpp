// The cross-promotion service started in the test, asked through the game's own HTTP client and
// picture loader: the list it answers, its icons, and each way it can misbehave.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

#include "platform/json/Json.h"
#include "platform/net/ImageLoader.h"
#include "platform/resources/Resources.h"
#include "tests/platform/net/NetFixture.h"
#include "tools/promo/GameAdReply.h"
#include "tools/promo/PromoService.h"

using namespace engine;
using namespace engine::net;
using promo::PromoFault;
namespace fs = std::filesystem;

namespace {

// Starts a fresh PromoService for each fixture test and asks it over HTTP as the game does.
// AskForList fetches the reply, LoadIcons turns its entries into pictures through the image loader
// and its disk cache, and FilesUnderRoot shows what the cache wrote. SetFault changes how the
// running service answers, so one test can go through several faults in turn. The SisterGames
// tests need no service: they load the catalogue straight from a folder.
class PromoServiceTest : public net_testing::NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        std::string error;
        auto games = promo::SisterGames::Load(Resources::Root(), error);
        ASSERT_TRUE(games) << error;
        // The copy has to be taken before games is moved into the service, as the tests compare
        // replies with it afterwards.
        catalogue = games->catalogue;
        service = promo::PromoService::Start(std::move(*games), 0, error);
        ASSERT_TRUE(service) << error;
    }

    // Posts the app id as a form and runs the loop until the callback has filled the reply. Failed
    // replies are returned too, so callers check ok() themselves. The default limit of 1 << 20 is
    // the 1048576 bytes named in the error for the oversized reply.
    std::optional<HttpReply> AskForList(const std::string& appId, std::size_t maxReplyBytes = std::size_t{1} << 20)
    {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = service->serviceUrl();
        request.form = {{"appId", appId}};
        request.maxReplyBytes = maxReplyBytes;
        std::optional<HttpReply> reply;
        Http::Send(request, [&](const HttpReply& r) { reply = r; });
        // EXPECT is used because gtest's ASSERT macros need a function returning void. If the wait
        // fails the caller gets an empty optional, which is why callers test the reply before
        // reading it.
        EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
        return reply;
    }

    // The icons of a list in its order, loaded as the game loads them: "." + "ic" in "..PromoIcons".
    std::vector<Picture> LoadIcons(const Json& list)
    {
        // Sized in full before the first load, so picture i lands in slot i whatever order the
        // loads finish in.
        std::vector<Picture> pictures(list["list"].size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::string icon = list["list"][i]["ic"].get<std::string>();
            ImageRequest request;
            request.url = list["url"].get<std::string>() + icon;
            request.cacheFolder = "..PromoIcons";
            request.cacheFileName = "." + icon;
            ImageLoader::Load(request, [&pictures, i](const Picture& p) { pictures[i] = p; });
        }
        // Waits for the loader to have nothing pending, so the files and request counts checked
        // afterwards are final.
        EXPECT_TRUE(RunUntil([&] { return ImageLoader::pendingCount() == 0; }));
        return pictures;
    }

    // Folders are left out, so an empty cache folder still counts as no files.
    std::set<fs::path> FilesUnderRoot() const
    {
        std::set<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) files.insert(entry.path());
        return files;
    }

    promo::SisterCatalogue catalogue;
    std::unique_ptr<promo::PromoService> service;
};

TEST_F(PromoServiceTest, ListsTheSisterGamesExceptTheAskingAppWithTheirIcons)
{
    const auto reply = AskForList("com.vornique.harborhop");
    ASSERT_TRUE(reply && reply->ok()) << (reply ? reply->error : "");
    EXPECT_EQ(service->lastAppId(), "com.vornique.harborhop");
    const Json list = ParseJson(reply->body);
    EXPECT_EQ(list["url"], service->iconBase());
    ASSERT_EQ(list["list"].size(), catalogue.games.size() - 1);
    for (std::size_t i = 0; i < list["list"].size(); ++i) {
        // The asking app is the first game in the catalogue, so entry 0 of the reply is game 1,
        // entry 1 is game 2, and so on. Moving another game to the front breaks this offset.
        const auto& game = catalogue.games[i + 1];
        const auto& entry = list["list"][i];
        // Comparing whole objects also catches an extra key, not just a wrong value.
        EXPECT_EQ(entry, (Json{{"nm", game.name}, {"ds", game.description}, {"ic", game.icon}, {"id", game.id}}));
    }

    const auto pictures = LoadIcons(list);
    ASSERT_EQ(pictures.size(), 5u);
    for (const auto& picture : pictures) {
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture.texture()->width(), 256);
    }
    // The exact count holds because the service is new for this test: five entries with different
    // icons, one request each.
    EXPECT_EQ(service->iconRequests(), 5);

    // This id belongs to none of the listed games, so no entry is left out.
    const auto everyone = AskForList("com.vornique.parking");
    ASSERT_TRUE(everyone && everyone->ok());
    EXPECT_EQ(ParseJson(everyone->body)["list"].size(), catalogue.games.size());
}

TEST_F(PromoServiceTest, EachFaultShowsAsTheGameWouldMeetIt)
{
    struct Case {
        PromoFault fault;
        std::function<void(const HttpReply&)> check;
    };
    // Builds a check for replies that must fail with the given text. The text is captured by value
    // because the check runs long after this call has returned.
    const auto failed = [](const std::string& part) {
        return [part](const HttpReply& r) {
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.error.find(part), std::string::npos) << r.error;
        };
    };
    // Wraps a check on the parsed body. A failed ASSERT here leaves only this lambda, so the loop
    // still goes on to the next fault.
    const auto json = [](const std::function<void(const Json&)>& check) {
        return [check](const HttpReply& r) {
            ASSERT_TRUE(r.ok()) << r.error;
            check(ParseJson(r.body));
        };
    };
    const std::vector<Case> cases{
        {PromoFault::Refuse, failed("Couldn't connect")},
        {PromoFault::ServerError, failed("HTTP status 500")},
        {PromoFault::Oversized, failed("reply is larger than 1048576 bytes")},
        {PromoFault::NotJson,
         [](const HttpReply& r) {
             // The HTTP exchange itself succeeds; the fault only shows when the body is parsed.
             ASSERT_TRUE(r.ok());
             EXPECT_THROW(ParseJson(r.body), std::exception);
         }},
        {PromoFault::NoUrl, json([](const Json& j) {
             EXPECT_FALSE(j.contains("url"));
             EXPECT_EQ(j["list"].size(), 5u);
         })},
        {PromoFault::NoList, json([](const Json& j) {
             EXPECT_TRUE(j.contains("url"));
             EXPECT_FALSE(j.contains("list"));
         })},
        {PromoFault::EmptyList, [](const HttpReply& r) { EXPECT_NE(r.body.find("\"list\":[]"), std::string::npos) << r.body; }},
        {PromoFault::HostileIds, json([](const Json& j) {
             // The remainder wraps round to the first id when the list is longer than the set of
             // ids.
             for (std::size_t i = 0; i < j["list"].size(); ++i)
                 EXPECT_EQ(j["list"][i]["id"], promo::HostileIds()[i % promo::HostileIds().size()]);
         })},
        {PromoFault::SharedIcon, json([](const Json& j) { EXPECT_EQ(j["list"][0]["ic"], j["list"][1]["ic"]); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(promo::ToString(c.fault)));
        // Each call replaces the fault before it. Refuse comes first, so the second case already
        // needs the service to accept connections again.
        service->SetFault(c.fault);
        const auto reply = AskForList("com.vornique.harborhop");
        ASSERT_TRUE(reply);
        c.check(*reply);
    }
    service->SetFault(PromoFault::None);
    const auto again = AskForList("com.vornique.harborhop");
    ASSERT_TRUE(again && again->ok()) << "the service listens again once the fault is cleared";
}

TEST_F(PromoServiceTest, ADelayedReplyTimesOutOnTheGameClock)
{
    service->SetFault(PromoFault::Delay);
    std::optional<HttpReply> reply;
    Http::PostForm(service->serviceUrl(), {{"appId", "com.vornique.parking"}}, [&](const HttpReply& r) { reply = r; });
    // The request must have reached the service before the clock is run on, so that the timeout is
    // about the missing reply and not about connecting.
    ASSERT_TRUE(RunUntil([&] { return service->listRequests() == 1; }));
    // Runs for the same 10 seconds that the error text names.
    RunFor(10.f);
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->error.find("timed out after 10 s"), std::string::npos) << reply->error;
}

TEST_F(PromoServiceTest, BadIconsAndSharedIconsFromTheServiceAreHandledSafely)
{
    // Hostile "ic" values: every icon arrives, and every file stays in the cache folder.
    service->SetFault(PromoFault::HostileIcons);
    auto reply = AskForList("com.vornique.harborhop");
    ASSERT_TRUE(reply && reply->ok());
    const Json hostile = ParseJson(reply->body);
    // Shows that the fault really reached the list; otherwise the file checks below would pass on
    // ordinary names.
    EXPECT_EQ(hostile["list"][0]["ic"], "../../x");
    auto pictures = LoadIcons(hostile);
    ASSERT_EQ(pictures.size(), 5u);
    for (const auto& p : pictures) EXPECT_TRUE(p);
    // The direct parent must be the cache folder, so a slash in an icon name may not even make a
    // subfolder there.
    for (const auto& file : FilesUnderRoot()) EXPECT_EQ(file.parent_path(), data / "..PromoIcons") << file;
    // The next two steps expect no files and then exactly four, so both need an empty start.
    fs::remove_all(data / "..PromoIcons");

    // Icons that are no pictures: nothing shown, nothing cached.
    service->SetFault(PromoFault::IconNotImage);
    reply = AskForList("com.vornique.harborhop");
    ASSERT_TRUE(reply && reply->ok());
    pictures = LoadIcons(ParseJson(reply->body));
    ASSERT_EQ(pictures.size(), 5u);
    for (const auto& p : pictures) EXPECT_FALSE(p);
    EXPECT_TRUE(FilesUnderRoot().empty());

    // Two games with one icon: one request, one file.
    service->SetFault(PromoFault::SharedIcon);
    reply = AskForList("com.vornique.harborhop");
    ASSERT_TRUE(reply && reply->ok());
    // The counter runs on from the two loads above, so only the difference belongs to this step:
    // five entries, two with the same icon, make 4 requests.
    const int before = service->iconRequests();
    pictures = LoadIcons(ParseJson(reply->body));
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[0].textureId(), pictures[1].textureId());
    EXPECT_EQ(service->iconRequests() - before, 4);
    EXPECT_EQ(FilesUnderRoot().size(), 4u);
}

TEST(SisterGames, TheCatalogueListsOurSixGamesWithRoundedIcons)
{
    struct Expected {
        const char* name;
        const char* description;
        const char* id;
    };
    // Order matters: entry i is compared with game i of the catalogue.
    const std::vector<Expected> expected{
        {"Harbor Hop", "Dock every boat before the tide turns.", "com.vornique.harborhop"},
        {"Bloom Blocks", "Slide the tiles, grow the garden.", "com.vornique.bloomblocks"},
        {"Tiny Train Tangle", "Untangle the tracks, bring every train home.", "com.vornique.traintangle"},
        {"Cloud Bakery", "Bake, stack and serve in the sky.", "com.vornique.cloudbakery"},
        {"Marble Meadow", "Roll every marble through the meadow maze.", "com.vornique.marblemeadow"},
        {"Paper Pilots", "Fold, fly and land on the target.", "com.vornique.paperpilots"},
    };
    std::string error;
    const auto games = promo::SisterGames::Load(Resources::Root(), error);
    ASSERT_TRUE(games) << error;
    ASSERT_EQ(games->catalogue.games.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& game = games->catalogue.games[i];
        SCOPED_TRACE(game.name);
        EXPECT_EQ(game.name, expected[i].name);
        EXPECT_EQ(game.description, expected[i].description);
        EXPECT_EQ(game.id, expected[i].id);
        const auto& png = games->icons.at(game.icon);
        const auto icon = Texture::Decode({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()}, game.icon);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width(), 256);
        EXPECT_EQ(icon->height(), 256);
        // Alpha is 0 at the corner and 1 at the centre, pixel 128 of 256, so a fully transparent
        // or a square icon fails.
        EXPECT_EQ(icon->GetPixel(0, 0).a, 0.f) << "corners are rounded off";
        EXPECT_EQ(icon->GetPixel(128, 128).a, 1.f);
    }
}

TEST(SisterGames, AMalformedCatalogueIsRefusedWithTheFileAndFault)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path content = fs::path(::testing::TempDir()) / ("promo-bad-" + std::to_string(::getpid()));
    fs::create_directories(content / "SisterGames");
    struct Case {
        std::string text;
        std::string error;
    };
    // The last text has an empty description and also names an icon that is not there, so it fixes
    // which fault is reported: the missing text comes before the missing file.
    const std::vector<Case> cases{
        {"{", "not valid JSON"},
        {R"({"games":[]})", "lists no games"},
        {R"({"games":[{"name":"A","description":"B","id":"c","icon":"../x.png"}]})", "icon name \"../x.png\""},
        {R"({"games":[{"name":"A","description":"B","id":"c","icon":"a.png"}]})", "has no icon file"},
        {R"({"games":[{"name":"A","description":"","id":"c","icon":"a.png"}]})", "needs a name, a description and an id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // Load reads it. Opening it again empties the file of the previous case.
        std::ofstream(content / "SisterGames" / "catalogue.json") << c.text;
        std::string error;
        EXPECT_FALSE(promo::SisterGames::Load(content, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find("catalogue.json"), std::string::npos) << error;
    }
    fs::remove_all(content);
}

}  // namespace
