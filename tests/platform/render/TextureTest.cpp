// Pictures from files and from code, and the cache that serves them by resource path.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/TextureCache.h"
#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A content folder of its own, named by VQ_CONTENT_DIR while the test runs.
class TextureTest : public ::testing::Test {
protected:
    // Each test starts from a fresh folder, a variable that names it and an empty cache, in that
    // order, so nothing an earlier test loaded can answer for this one.
    void SetUp() override
    {
        // The process id and the test's name keep tests that run side by side in separate
        // processes out of each other's folders.
        root = fs::path(::testing::TempDir()) / ("render-textures-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left a folder under the same name; its files would make
        // a missing picture look present.
        fs::remove_all(root);
        fs::create_directories(root / "Road" / "RoadTexture");
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char* old = std::getenv("VQ_CONTENT_DIR")) previous = old;
        ::setenv("VQ_CONTENT_DIR", root.c_str(), 1);
        TextureCache::Clear();
    }
    void TearDown() override
    {
        // The cache outlives the fixture, so its entries go before the folder they were read from.
        TextureCache::Clear();
        // An empty string stands for a variable that was not set, so it is taken away again
        // instead of being left empty.
        if (previous.empty()) ::unsetenv("VQ_CONTENT_DIR");
        else ::setenv("VQ_CONTENT_DIR", previous.c_str(), 1);
        fs::remove_all(root);
    }

    // A 3 × 2 picture; the file's first row is its top: red, green, blue over white, grey, clear.
    fs::path WritePng(const fs::path& relative)
    {
        // Two rows of three pixels with four bytes each make the 24 bytes the tests expect from
        // pixels().
        const unsigned char rgba[] = {255, 0,   0,   255, 0,   255, 0,   255, 0, 0, 255, 255,
                                      255, 255, 255, 255, 128, 128, 128, 255, 0, 0, 0,   0};
        const fs::path file = root / relative;
        // The stride is 12 bytes, one row of three RGBA pixels. The writer returns 0 on failure
        // and makes no folders, so the parent must exist already; SetUp makes Road/RoadTexture.
        // EXPECT is used because ASSERT cannot return from a function that gives back a value.
        EXPECT_NE(stbi_write_png(file.c_str(), 3, 2, 4, rgba, 3 * 4), 0);
        return file;
    }

    fs::path root;
    // VQ_CONTENT_DIR as it was before the test; empty means there is nothing to put back.
    std::string previous;
    // Collects what is logged during the test. The tests count its lines, so one extra message
    // fails them as surely as a missing one.
    testing_support::LogCapture log;
};

TEST_F(TextureTest, PngLoadsWithItsBottomRowFirst)
{
    // The name checked below comes from this file name, without its folders and extension.
    const fs::path file = WritePng("Road/RoadTexture/road-texture1.png");
    const TextureRef texture = Texture::Load(file);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name(), "road-texture1");
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->pixels().size(), 24u);
    // Loading turns the rows over: with a height of 2, file row 0 is read at y = 1 and file row 1
    // at y = 0.
    EXPECT_EQ(texture->GetPixel(0, 1), Vec4(1, 0, 0, 1)) << "the file's top-left is at the top";
    EXPECT_EQ(texture->GetPixel(2, 1), Vec4(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(0, 0), Vec4(1, 1, 1, 1)) << "row 0 is the bottom, at v = 0";
    EXPECT_EQ(texture->GetPixel(2, 0), Vec4(0, 0, 0, 0));
    // The grey byte 128 comes back as a fraction of 255, about 0.50196, so it is compared with a
    // small tolerance.
    EXPECT_NEAR(texture->GetPixel(1, 0).r, 128.f / 255.f, 1e-6f);
    // x = 7 clamps to 2 and y = -3 clamps to 0, which is the clear pixel at the bottom right.
    EXPECT_EQ(texture->GetPixel(7, -3), texture->GetPixel(2, 0)) << "outside reads clamp to the edge";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextureTest, APictureFromAFileLetsItsPixelsGoAndReadsThemAgain)
{
    const fs::path file = WritePng("Road/RoadTexture/road-texture1.png");
    const TextureRef texture = Texture::Load(file);
    ASSERT_TRUE(texture);
    // The size is known after Load while the pixels are not; the first GetPixel brings them in.
    EXPECT_FALSE(texture->holdsPixels()) << "only the header until the pixels are wanted";
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->GetPixel(0, 1), Vec4(1, 0, 0, 1));
    texture->ReleasePixels();
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(texture->GetPixel(0, 1), Vec4(1, 0, 0, 1)) << "the same picture, read again";

    // Gone or another size since: a transparent picture of its own size, and one line each.
    texture->ReleasePixels();
    fs::remove(file);
    EXPECT_EQ(texture->GetPixel(0, 1), Vec4(0.f));
    EXPECT_EQ(texture->pixels().size(), 24u);
    // GetPixel and pixels() both needed the picture, yet only one line was logged: the transparent
    // picture is kept until it is released.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
    const unsigned char one[] = {9, 9, 9, 255};
    ASSERT_NE(stbi_write_png(file.c_str(), 1, 1, 4, one, 4), 0);
    // Without this release the transparent pixels would still be held, and the new 1 x 1 file
    // would not be looked at.
    texture->ReleasePixels();
    // Column 2 lies outside the new file but inside the size the texture was loaded with, and that
    // size holds.
    EXPECT_EQ(texture->GetPixel(2, 0), Vec4(0.f));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[1].find("changed size"), std::string::npos) << log.lines()[1];

    // A whole header over a broken body: known at first use, transparent, one line.
    log.Clear();
    WritePng("Road/RoadTexture/road-texture1.png");
    // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes keep the 33 that give the
    // size and cut the next chunk off after 7.
    fs::resize_file(file, 40);
    const TextureRef truncated = Texture::Load(file);
    // Load succeeds because it needs only the header; the damage shows when GetPixel asks for the
    // pixels.
    ASSERT_TRUE(truncated);
    EXPECT_EQ(truncated->GetPixel(0, 1), Vec4(0.f));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not be decoded"), std::string::npos) << log.lines()[0];
}

TEST_F(TextureTest, CacheFindsContentByResourcePathOnceAndReleasesWhatNobodyHolds)
{
    WritePng("Road/RoadTexture/road-texture1.png");
    TextureRef first = TextureCache::Load("Road/RoadTexture/road-texture1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "road-texture1");
    // These compare pointers, so they prove that one shared object is served, not merely an equal
    // picture.
    EXPECT_EQ(TextureCache::Load("Road/RoadTexture/road-texture1.png"), first) << "with or without the extension";
    EXPECT_EQ(TextureCache::Load("Road/RoadTexture/road-texture1"), first);
    // A full file path leads to the same entry as the resource path, which is why the size stays
    // at 1.
    EXPECT_EQ(TextureCache::LoadFile(root / "Road/RoadTexture/road-texture1.png"), first);
    EXPECT_EQ(TextureCache::size(), 1u);

    TextureCache::ReleaseUnused();
    EXPECT_EQ(TextureCache::size(), 1u) << "still held here";
    // This was the last handle in the test, so the next ReleaseUnused may drop the entry.
    first.reset();
    TextureCache::ReleaseUnused();
    EXPECT_EQ(TextureCache::size(), 0u);
}

TEST_F(TextureTest, GeneratedTexturesRegisteredUnderAPathWinAndStay)
{
    // A real file lies under the same path, so the name "asphalt" shows that the registered
    // texture was chosen over it.
    WritePng("Road/RoadTexture/road-texture2.png");
    TextureCache::Add("Road/RoadTexture/road-texture2",
                      std::make_shared<const Texture>(Texture::Solid("asphalt", {0.2f, 0.2f, 0.2f, 1.f}, 4, 4)));
    const TextureRef texture = TextureCache::Load("Road/RoadTexture/road-texture2");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name(), "asphalt");
    TextureCache::ReleaseUnused();
    // The same pointer must come back after ReleaseUnused; a fresh read of the PNG would be
    // another object.
    EXPECT_EQ(TextureCache::Load("Road/RoadTexture/road-texture2"), texture);
}

TEST_F(TextureTest, MissingAndBrokenPicturesLogOneLineAndReadAsNone)
{
    EXPECT_EQ(TextureCache::Load("Road/RoadTexture/road-texture9"), nullptr);
    // The first miss is remembered, so the second request neither finds the picture nor logs
    // again.
    EXPECT_EQ(TextureCache::Load("Road/RoadTexture/road-texture9"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << "asked every frame, still one line";
    EXPECT_NE(log.lines()[0].find("Texture not found: \"Road/RoadTexture/road-texture9\""), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(root.string()), std::string::npos);

    // Once the picture is there, Clear lets it be found.
    WritePng("Road/RoadTexture/road-texture9.png");
    // The file exists now, but the remembered miss still answers until Clear forgets it.
    EXPECT_EQ(TextureCache::Load("Road/RoadTexture/road-texture9"), nullptr);
    TextureCache::Clear();
    EXPECT_NE(TextureCache::Load("Road/RoadTexture/road-texture9"), nullptr);

    log.Clear();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Load opens it.
    std::ofstream(root / "broken.png") << "not a picture";
    EXPECT_EQ(TextureCache::Load("broken"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("broken.png could not be decoded"), std::string::npos) << log.lines()[0];

    log.Clear();
    EXPECT_EQ(Texture::Load(root / "nowhere.png"), nullptr);
    EXPECT_EQ(Texture::Load(root / "Road"), nullptr) << "a folder is not a picture";
    // Texture::Load was called directly, and each of the two failures wrote its own line.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("Texture not found: " + (root / "nowhere.png").string()), std::string::npos);

    log.Clear();
    // A path that climbs out of the content folder gets its own message, not the one for a missing
    // texture.
    EXPECT_EQ(TextureCache::Load("../outside"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("refused"), std::string::npos);
}

// A PNG whose header claims `width` x `height` pixels, with a little zlib data of zeros.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height)
{
    // The eight signature bytes every PNG starts with; the chunks are appended after them.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Appends one chunk: the data length, the four-letter type, the data and a checksum. Numbers
    // go out with the highest byte first, as PNG requires.
    const auto chunk = [&png](const char* type, const std::vector<std::uint8_t>& data) {
        const auto put32 = [&png](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
        };
        put32(static_cast<std::uint32_t>(data.size()));
        // Taken after the length is written, because the checksum covers the type and the data but
        // not the length.
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        std::uint32_t crc = 0xffffffffu;
        for (std::size_t i = start; i < png.size(); ++i) {
            crc ^= png[i];
            // One CRC-32 step per bit. When the low bit is 1, 0 - 1 wraps to all ones and the
            // polynomial is mixed in; when it is 0 the mask is 0 and the value is only shifted.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        put32(~crc);
    };
    std::vector<std::uint8_t> header;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
    // With the two sizes these make the 13 bytes of an IHDR: depth 8, colour type 6, then
    // compression, filter and interlace at 0.
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk("IHDR", header);
    // A run of equal bytes packs very small, which keeps the whole file under the 200 bytes the
    // test checks.
    std::vector<std::uint8_t> zeros(4096, 0);
    int length = 0;
    unsigned char* packed = stbi_zlib_compress(zeros.data(), static_cast<int>(zeros.size()), &length, 8);
    chunk("IDAT", std::vector<std::uint8_t>(packed, packed + length));
    // The compressor allocated this buffer and the caller owns it. The vector above has already
    // copied the bytes, so it can go.
    STBIW_FREE(packed);
    chunk("IEND", {});
    return png;
}

TEST_F(TextureTest, APictureThatClaimsTooManyPixelsIsRefusedBeforeItIsUnpacked)
{
    // Just under stb_image's own limit: a gigabyte of pixels, then as much again for the copy.
    const auto bomb = PngClaiming(16000, 16000);
    EXPECT_LT(bomb.size(), 200u);
    // 16000 x 16000 is 256,000,000 pixels, far above the bound of 16,777,216, and the message
    // gives both the size and the bound.
    EXPECT_EQ(Texture::Decode(bomb, "icon.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("icon.png could not be decoded: it is 16000 x 16000 pixels, more than 16777216"),
              std::string::npos)
        << log.lines()[0];
    // At the bound a picture is judged by its bytes: these are too few for its rows.
    log.Clear();
    // 4096 x 4096 is exactly 16,777,216, so the size check lets it through. Its rows need 4096 x
    // 16385 bytes once unpacked and the data holds 4096, so decoding still fails.
    EXPECT_EQ(Texture::Decode(PngClaiming(4096, 4096), "edge.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // The failure must be for another reason than the size, so "more than" must not be found.
    EXPECT_EQ(log.lines()[0].find("more than"), std::string::npos) << log.lines()[0];
}

TEST_F(TextureTest, PicturesMadeInCode)
{
    // The function is called with the pixel's place: (0, 0) has an even sum and gives black, (1,
    // 0) and (0, 1) have an odd one and give white.
    const Texture checker = Texture::Generate("checker", 4, 2, [](int x, int y) {
        return (x + y) % 2 ? Vec4{1.f} : Vec4{0.f, 0.f, 0.f, 1.f};
    });
    EXPECT_EQ(checker.GetPixel(0, 0), Vec4(0, 0, 0, 1));
    EXPECT_EQ(checker.GetPixel(1, 0), Vec4(1.f));
    EXPECT_EQ(checker.GetPixel(0, 1), Vec4(1.f));
    const Texture solid = Texture::Solid("half", {0.5f, 1.5f, -1.f, 1.f});
    // 0.5 x 255 is 127.5, which rounds up; 1.5 is held to 1 and -1 to 0 before they become bytes.
    EXPECT_EQ(solid.pixels()[0], 128) << "0.5 rounds to 128";
    EXPECT_EQ(solid.pixels()[1], 255) << "clamped";
    EXPECT_EQ(solid.pixels()[2], 0);
    // A 2 x 2 picture needs 16 bytes, so 15 are refused. A size of 0 x 0 is refused even though
    // its empty data would match.
    EXPECT_THROW(Texture("short", 2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(Texture("empty", 0, 0, {}), std::invalid_argument);
}

TEST_F(TextureTest, APaintedPicturePaintsWhenFirstAskedAndAgainAfterLettingGo)
{
    int paints = 0;
    // The painter counts its own calls through the reference, and its eight bytes are one red and
    // one blue pixel.
    const Texture painted = Texture::Painted("painted", 2, 1, [&] {
        ++paints;
        return std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255};
    });
    EXPECT_EQ(paints, 0) << "nothing painted until the pixels are wanted";
    EXPECT_EQ(painted.width(), 2);
    EXPECT_EQ(painted.GetPixel(1, 0), Vec4(0, 0, 1, 1));
    EXPECT_EQ(painted.pixels().size(), 8u);
    // GetPixel painted the picture and pixels() used the same bytes, so there was one call.
    EXPECT_EQ(paints, 1);
    painted.ReleasePixels();
    EXPECT_FALSE(painted.holdsPixels());
    EXPECT_EQ(painted.GetPixel(0, 0), Vec4(1, 0, 0, 1)) << "the same picture again";
    EXPECT_EQ(paints, 2);

    // Pixels handed over could not be had again: they stay.
    const Texture given("given", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    // This texture has neither a file nor a painter to get its pixels from again, so the release
    // leaves them in place.
    given.ReleasePixels();
    EXPECT_TRUE(given.holdsPixels());

    // A painter that gets the size wrong gives a transparent picture and one log line, not a
    // read past its end.
    const Texture wrong = Texture::Painted("wrong", 4, 4, [] { return std::vector<std::uint8_t>(3, 255); });
    // The last of the 16 pixels starts at byte 60, far past the three bytes the painter gave.
    EXPECT_EQ(wrong.GetPixel(3, 3), Vec4(0.f));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Texture wrong was painted with 3 bytes, not 64"), std::string::npos) << log.lines()[0];
    // A missing painter is reported when the texture is made, not later when its pixels are first
    // wanted.
    EXPECT_THROW(Texture::Painted("nothing", 2, 2, nullptr), std::invalid_argument);
}

}  // namespace
