// The picture loader and its cache folder, against a loopback service: what each cache mode
// fetches and writes, shared files, refused bytes, hostile names and the file-count bound.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>

#include "platform/gl/SpriteTextures.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/SafeFileName.h"
#include "tests/platform/net/NetFixture.h"
#include "tests/platform/net/TestServer.h"

using namespace engine;
using namespace engine::net;
using net_testing::TestServer;
namespace fs = std::filesystem;

namespace {

// A 2 x 2 PNG of one colour.
std::string Png(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const std::uint8_t pixel[4] = {red, green, blue, 255};
    std::vector<std::uint8_t> rgba;
    // Four copies of the pixel give the 16 bytes of a 2 x 2 RGBA image, so one row is 2 * 4 = 8
    // bytes, the stride passed to the writer below.
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), pixel, pixel + 4);
    std::string png;
    // A lambda without captures is needed here, because the writer takes a plain function pointer.
    // The target string therefore travels through the context pointer. Equal colours give equal
    // bytes, which lets the tests compare cache files with a fresh Png() result.
    stbi_write_png_to_func([](void* out, void* data,
                              int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), std::size_t(size)); },
                           &png, 2, 2, 4, rgba.data(), 8);
    return png;
}

// A file that cannot be opened reads as an empty string, so a comparison with picture bytes fails
// instead of throwing.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes)
{
    // The stream does not create folders, and the data folder is fresh for each test, so the cache
    // folder may not exist yet.
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are written out
    // before a loader or last_write_time touches the file.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Gives each test a local service with one good route and three failing ones. The server is
// declared last and is therefore destroyed first: its threads are joined before the icon and mutex
// that the handler uses go away.
class ImageLoaderTest : public net_testing::NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // The icon is in place before the server starts, so even the first request finds a
        // picture.
        SetIcon(Png(255, 0, 0));
        server = std::make_unique<TestServer>([this](httplib::Server& s, TestServer& self) {
            s.Get("/icon.png", [this](const httplib::Request&, httplib::Response& r) {
                // Handlers run on the server's threads while the test may call SetIcon, hence the
                // lock. A new icon is served from the next request on.
                std::lock_guard lock(iconMutex);
                r.set_content(icon, "image/png");
            });
            // The status and content type both claim success, so the loader can find out only by
            // decoding the body.
            s.Get("/junk.png", [](const httplib::Request&, httplib::Response& r) {
                r.set_content("<html>not a picture</html>", "image/png");
            });
            s.Get("/boom.png", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
            // Hold() blocks until the server is released, which its destructor does, so within a
            // test the loader's own time limit has to end the request.
            s.Get("/slow.png", [&self](const httplib::Request&, httplib::Response&) { self.Hold(); });
        });
    }

    void SetIcon(std::string bytes)
    {
        std::lock_guard lock(iconMutex);
        icon = std::move(bytes);
    }

    // Calls with the same arguments describe the same address, folder, file and mode, which the
    // tests use to repeat a load or to share one.
    ImageRequest Request(const std::string& path, const std::string& file = ".icon.png", CacheMode mode = CacheMode::UseCached)
    {
        ImageRequest request;
        request.url = server->Url(path);
        request.cacheFolder = "..PromoIcons";
        request.cacheFileName = file;
        request.mode = mode;
        return request;
    }

    // Loads and runs frames until the answer; none when no answer came.
    std::optional<Picture> Load(const ImageRequest& request)
    {
        // The optional keeps two outcomes apart: empty means that no answer came, while a
        // contained Picture that tests false means that the load failed. Hence checks such as
        // `first && *first`.
        std::optional<Picture> picture;
        ImageLoader::Load(request, [&](const Picture& p) { picture = p; });
        EXPECT_FALSE(picture) << "answered from inside Load";
        EXPECT_TRUE(RunUntil([&] { return picture.has_value(); }));
        return picture;
    }

    // Every file under the test's root folder, wherever it is.
    std::vector<fs::path> FilesUnderRoot() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }

    fs::path CacheFolder() const { return data / "..PromoIcons"; }

    std::mutex iconMutex;
    std::string icon;
    std::unique_ptr<TestServer> server;
};

TEST_F(ImageLoaderTest, UseCachedFetchesOnceThenAnswersFromTheFile)
{
    auto first = Load(Request("/icon.png"));
    ASSERT_TRUE(first && *first);
    EXPECT_EQ(server->Hits("/icon.png"), 1);
    const fs::path file = CacheFolder() / ".icon.png";
    EXPECT_EQ(ImageLoader::CacheFile(Request("/icon.png")), file);
    // The file has to hold the served bytes exactly, not a re-encoded picture.
    EXPECT_EQ(ReadFile(file), Png(255, 0, 0));
    EXPECT_EQ(first->texture()->width(), 2);
    EXPECT_EQ(first->texture()->GetPixel(0, 0), (Vec4{1, 0, 0, 1}));

    // The interface finds the picture by the sprite's texture id, for as long as it is held.
    const ui::Sprite sprite = first->sprite();
    EXPECT_EQ(gl::SpriteTextures::Find(sprite.textureId), first->texture());
    EXPECT_EQ(sprite.size, (Vec2{2, 2}));

    // The service now offers blue, so a red pixel in the second picture can only have come from
    // the file.
    SetIcon(Png(0, 0, 255));
    const auto second = Load(Request("/icon.png"));
    ASSERT_TRUE(second && *second);
    EXPECT_EQ(server->Hits("/icon.png"), 1) << "a cached picture was fetched again";
    EXPECT_EQ(second->texture()->GetPixel(0, 0), (Vec4{1, 0, 0, 1}));

    // The second picture is still held when the first is let go, so the empty lookup also requires
    // that it does not keep the first one's id alive.
    const int id = sprite.textureId;
    *first = Picture();
    EXPECT_FALSE(gl::SpriteTextures::Find(id));
}

TEST_F(ImageLoaderTest, ReplaceFetchesAgainAndAFailureKeepsTheCachedCopy)
{
    // Puts the red icon in the cache and accounts for the first hit, so a count of 2 below means
    // exactly one more fetch.
    ASSERT_TRUE(Load(Request("/icon.png")));
    SetIcon(Png(0, 255, 0));
    const auto replaced = Load(Request("/icon.png", ".icon.png", CacheMode::Replace));
    ASSERT_TRUE(replaced && *replaced);
    EXPECT_EQ(server->Hits("/icon.png"), 2);
    EXPECT_EQ(replaced->texture()->GetPixel(1, 1), (Vec4{0, 1, 0, 1}));
    EXPECT_EQ(ReadFile(CacheFolder() / ".icon.png"), Png(0, 255, 0));

    // The failing address uses the same cache file name as the good one, so a loader that wrote or
    // deleted before checking the reply would damage the green copy.
    const auto failed = Load(Request("/boom.png", ".icon.png", CacheMode::Replace));
    ASSERT_TRUE(failed);
    EXPECT_FALSE(*failed);
    EXPECT_EQ(ReadFile(CacheFolder() / ".icon.png"), Png(0, 255, 0));

    const auto uncached = Load(Request("/icon.png", ".other.png", CacheMode::None));
    ASSERT_TRUE(uncached && *uncached);
    EXPECT_FALSE(fs::exists(CacheFolder() / ".other.png"));
}

TEST_F(ImageLoaderTest, TwoNamesSharingOneIconShareOneRequestAndOneFile)
{
    std::vector<Picture> pictures;
    const auto keep = [&](const Picture& p) { pictures.push_back(p); };
    // No frame runs between these three loads, so they are all pending together and can be joined
    // to one request.
    ImageLoader::Load(Request("/icon.png"), keep);
    ImageLoader::Load(Request("/icon.png"), keep);
    const RequestId dropped = ImageLoader::Load(Request("/icon.png"), keep);
    // Cancelling one of the sharers must not stop the request for the others: three loads and one
    // cancel leave two answers.
    EXPECT_TRUE(ImageLoader::Cancel(dropped));
    ASSERT_TRUE(RunUntil([&] { return ImageLoader::pendingCount() == 0; }));
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(pictures[0] && pictures[1]);
    EXPECT_EQ(pictures[0].textureId(), pictures[1].textureId());
    EXPECT_EQ(server->Hits("/icon.png"), 1);
    EXPECT_EQ(FilesUnderRoot(), std::vector<fs::path>{CacheFolder() / ".icon.png"});
}

TEST_F(ImageLoaderTest, FailuresAnswerNoPictureWithOneLogLineAndCacheNothing)
{
    struct Case {
        const char* path;
        const char* logged;
    };
    for (const Case c : {Case{"/junk.png", "could not be decoded"}, Case{"/boom.png", "HTTP status 500"},
                         Case{"/slow.png", "timed out after 10 s"}}) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, so the counts below cover one failure at a time.
        log.Clear();
        std::optional<Picture> picture;
        // The Load helper is not used, because the slow case has to move the clock between the
        // request and the wait. The 10.1 s step just passes the 10 s limit named in the log line.
        ImageLoader::Load(Request(c.path, ".failed.png"), [&](const Picture& p) { picture = p; });
        if (std::string(c.path) == "/slow.png") RunFor(10.1f);  // on the game clock, no waiting
        ASSERT_TRUE(RunUntil([&] { return picture.has_value(); }));
        EXPECT_FALSE(*picture);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(log.Count(c.path), 1) << "the log line names the address";
        EXPECT_TRUE(FilesUnderRoot().empty());
    }
}

TEST_F(ImageLoaderTest, ACachedCopyThatIsNoPictureIsFetchedAgain)
{
    // The file exists but does not decode. UseCached must then treat it as missing, fetch once and
    // overwrite it.
    WriteFile(CacheFolder() / ".icon.png", "broken");
    const auto picture = Load(Request("/icon.png"));
    ASSERT_TRUE(picture && *picture);
    EXPECT_EQ(server->Hits("/icon.png"), 1);
    EXPECT_EQ(ReadFile(CacheFolder() / ".icon.png"), Png(255, 0, 0));
}

TEST_F(ImageLoaderTest, HostileNamesNeverLeaveTheCacheFolder)
{
    struct Case {
        std::string folder, file;
    };
    // The first nine cases vary the file name and the last three the folder, so each has one bad
    // part. The 300 letters are harmless characters but exceed the usual 255-byte limit for a
    // name.
    const std::vector<Case> cases{
        {"..PromoIcons", "../../x"},
        {"..PromoIcons", "/etc/passwd"},
        {"..PromoIcons", ".."},
        {"..PromoIcons", "."},
        {"..PromoIcons", "icons/../a.png"},
        {"..PromoIcons", "C:\\evil.png"},
        {"..PromoIcons", "line\nbreak"},
        {"..PromoIcons", ""},
        {"..PromoIcons", std::string(300, 'a')},
        {"../outside", ".icon.png"},
        {"/tmp", ".icon.png"},
        {"..", ".icon.png"},
    };
    std::set<fs::path> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder + " / " + c.file);
        auto request = Request("/icon.png", c.file);
        request.cacheFolder = c.folder;
        const fs::path file = ImageLoader::CacheFile(request);
        // Two steps up from the file must be the data folder itself: data / folder / file, with
        // neither part adding or removing a level.
        EXPECT_EQ(file.parent_path().parent_path(), data);
        EXPECT_TRUE(IsPlainFileName(file.filename().string()));
        EXPECT_TRUE(IsPlainFileName(file.parent_path().filename().string()));
        EXPECT_TRUE(file.filename().string().starts_with("x-") || file.parent_path().filename().string().starts_with("x-"));
        // Cleared after the CacheFile call, so the single warning counted below belongs to the
        // load.
        log.Clear();
        const auto picture = Load(request);
        ASSERT_TRUE(picture && *picture);
        EXPECT_EQ(log.Count("is not a plain file name"), 1);
        expected.insert(file);
    }
    // The search covers the whole root, so equality shows both that each file landed where
    // CacheFile said and that nothing was written elsewhere.
    const auto files = FilesUnderRoot();
    EXPECT_EQ(std::set<fs::path>(files.begin(), files.end()), expected);

    // The same hostile name finds its cached copy again.
    EXPECT_EQ(ImageLoader::CacheFile(Request("/icon.png", "../../x")), ImageLoader::CacheFile(Request("/icon.png", "../../x")));
    EXPECT_EQ(SafeFileName("../../x"), SafeFileName("../../x"));
    // Different bad names must stay different after replacement, or two pictures would share one
    // cache file. A plain name passes through unchanged.
    EXPECT_NE(SafeFileName("../../x"), SafeFileName("../../y"));
    EXPECT_EQ(SafeFileName(".harbor-hop.png"), ".harbor-hop.png");
}

TEST_F(ImageLoaderTest, TheFileCountBoundEvictsTheLeastRecentlyUsed)
{
    const auto now = fs::file_time_type::clock::now();
    int age = 4;
    for (const char* name : {".a.png", ".b.png", ".c.png"}) {
        WriteFile(CacheFolder() / name, Png(1, 2, 3));
        // Sets the ages by hand, since files written moments apart could not be ordered reliably:
        // .a is 4 minutes old, .b 3 and .c 2.
        fs::last_write_time(CacheFolder() / name, now - std::chrono::minutes(age--));
    }
    const auto bounded = [&](const char* file) {
        auto request = Request("/icon.png", file);
        request.maxCachedFiles = 3;
        return request;
    };
    // The fetched .d is a fourth file against a bound of 3, so the oldest, .a, has to go.
    ASSERT_TRUE(Load(bounded(".d.png")));
    EXPECT_FALSE(fs::exists(CacheFolder() / ".a.png"));
    EXPECT_TRUE(fs::exists(CacheFolder() / ".b.png"));

    // Reading .b must refresh its age. That leaves .c as the oldest, so adding .e evicts .c;
    // without the refresh .b would be lost instead.
    ASSERT_TRUE(Load(bounded(".b.png")));  // from the cache: now the most recently used
    EXPECT_EQ(server->Hits("/icon.png"), 1);
    ASSERT_TRUE(Load(bounded(".e.png")));
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(CacheFolder())) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{".b.png", ".d.png", ".e.png"}));
}

}  // namespace
