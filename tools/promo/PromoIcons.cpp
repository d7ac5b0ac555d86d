// vq-promo-icons: draws the sister-game icons into content/SisterGames/Icons, or checks that
// the committed files are exactly what it draws.
//
//   vq-promo-icons [--out DIR]    write the PNG files (default: the content folder's)
//   vq-promo-icons --check DIR    exit 1, with one line per problem, when DIR differs
//   vq-promo-icons --sheet FILE   all icons at 96 px on light and dark panels, to look at
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "tools/promo/IconArt.h"
#include "tools/promo/SisterGames.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// Expects four bytes per pixel, rows from the top and no padding, hence the stride of width * 4.
bool WritePng(const fs::path& file, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("vq-promo-icons: cannot write " + file.string());
        return false;
    }
    return true;
}

// Stops at the first file that cannot be written, leaving those already drawn in place. A folder
// that could not be created shows up as such a failed write.
int Write(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    for (const auto file : promo::IconFiles()) {
        const fs::path path = folder / file;
        // DrawIcon is dereferenced untested, which relies on each name from IconFiles having a
        // recipe.
        if (!WritePng(path, promo::kIconSize, promo::kIconSize, *promo::DrawIcon(file))) return 1;
        std::printf("%-24s %7ju bytes\n", std::string(file).c_str(), std::uintmax_t(fs::file_size(path, error)));
    }
    std::printf("%zu icons in %s\n", promo::IconFiles().size(), folder.c_str());
    return 0;
}

// Carries on after a bad file, so one run names each file that needs attention. Pixels are
// compared, not file bytes, so a different PNG compression does not count as a change.
int Check(const fs::path& folder)
{
    int problems = 0;
    const auto report = [&](const std::string& line) {
        Log::Error("vq-promo-icons --check: " + line);
        ++problems;
    };
    std::set<std::string> expected;
    for (const auto file : promo::IconFiles()) {
        // Recorded before the file is tested, so a listed file that fails below is not reported a
        // second time as one the tool does not draw.
        expected.emplace(file);
        const fs::path path = folder / file;
        const auto have = engine::Texture::Load(path);
        if (!have) {
            report(path.string() + " is missing or not a picture");
            continue;
        }
        if (have->width() != promo::kIconSize || have->height() != promo::kIconSize) {
            report(path.string() + " is not " + std::to_string(promo::kIconSize) + " pixels square");
            continue;
        }
        // Rows of the texture run from the bottom; a maths library may round a last bit differently.
        const auto want = *promo::DrawIcon(file);
        const auto pixels = have->pixels();
        const std::size_t row = std::size_t(promo::kIconSize) * 4;
        for (std::size_t i = 0; i < want.size(); ++i) {
            // Turns an offset in the drawing into one in the bottom-up texture. For i = 1028, a
            // row being 1024 bytes, y is 1 and flipped is 254 * 1024 + 4 = 260100: the same
            // column, second row from the end.
            const std::size_t y = i / row, flipped = (std::size_t(promo::kIconSize) - 1 - y) * row + i % row;
            // Each channel, alpha included, may be off by one. The first larger difference ends
            // the comparison, so a file gives one line and not thousands.
            if (std::abs(int(want[i]) - int(pixels[flipped])) > 1) {
                report(path.string() + " differs from the drawing at pixel (" + std::to_string((i % row) / 4) + ", " +
                       std::to_string(y) + ")");
                break;
            }
        }
    }
    std::error_code error;
    // If the folder cannot be opened the iterator starts at its end, the loop is skipped and the
    // error is reported after it.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".png" && !expected.contains(entry.path().filename().string()))
            report(entry.path().string() + " is not drawn by vq-promo-icons");
    if (error) report("cannot list " + folder.string() + ": " + error.message());
    if (problems == 0) std::printf("%zu icons in %s match the drawings\n", expected.size(), folder.c_str());
    return problems == 0 ? 0 : 1;
}

// Icons at the size the more-games list shows them, on the light and the dark panel colours.
int Sheet(const fs::path& file)
{
    constexpr int kShown = 96, kGap = 16;
    const int count = int(promo::IconFiles().size());
    // Each icon takes 96 + 16 = 112 pixels, plus one closing gap: three icons make a sheet 3 * 112
    // + 16 = 352 wide. The height is 2 * 112 + 16 = 240.
    const int width = count * (kShown + kGap) + kGap, height = 2 * (kShown + kGap) + kGap;
    std::vector<std::uint8_t> sheet(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The split at y = 120 falls in the gap between the bands, whose icons cover rows 16
            // to 111 and 128 to 223.
            const bool dark = y >= height / 2;
            std::uint8_t* p = &sheet[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            p[0] = dark ? 0x15 : 0xFF, p[1] = dark ? 0x65 : 0xFF, p[2] = dark ? 0xC0 : 0xFF, p[3] = 255;
        }
    std::vector<std::uint8_t> small(std::size_t(kShown) * kShown * 4);
    for (int i = 0; i < count; ++i) {
        const auto icon = *promo::DrawIcon(promo::IconFiles()[std::size_t(i)]);
        // Strides of 0 mean tightly packed rows. Naming channel 3 as alpha weights colours by it,
        // so transparent pixels do not bleed into the rounded edges.
        stbir_resize_uint8_srgb(icon.data(), promo::kIconSize, promo::kIconSize, 0, small.data(), kShown, kShown, 0, 4, 3, 0);
        for (int band = 0; band < 2; ++band)
            for (int y = 0; y < kShown; ++y)
                for (int x = 0; x < kShown; ++x) {
                    const std::uint8_t* s = &small[(std::size_t(y) * kShown + std::size_t(x)) * 4];
                    // The second icon (i = 1) starts at x = 16 + 112 = 128, and the dark band at y
                    // = 128.
                    const int sx = kGap + i * (kShown + kGap) + x, sy = kGap + band * (kShown + kGap) + y;
                    std::uint8_t* d = &sheet[(std::size_t(sy) * std::size_t(width) + std::size_t(sx)) * 4];
                    // Blends by the icon's alpha: 200 at alpha 128 over 255 gives (200 * 128 + 255
                    // * 127) / 255 = 227. The sheet's own alpha stays 255.
                    for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
                }
    }
    return WritePng(file, width, height, sheet) ? 0 : 1;
}

int Usage()
{
    std::fprintf(stderr, "usage: vq-promo-icons [--out DIR] | --check DIR | --sheet FILE\n");
    // 2 marks a wrong command line, apart from the 1 of a failed write or check.
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before Resources::Root() is asked for the default output folder.
    engine::Resources::SetRoot(VQ_DEFAULT_CONTENT_DIR);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Write(promo::SisterGamesFolder(engine::Resources::Root()) / promo::kIconFolder);
    if (args.size() == 2 && args[0] == "--out") return Write(args[1]);
    if (args.size() == 2 && args[0] == "--check") return Check(args[1]);
    if (args.size() == 2 && args[0] == "--sheet") return Sheet(args[1]);
    return Usage();
}
