// vq-sound-synth: makes every sound of the game into content/Sounds, or checks that the
// committed files are exactly what it makes.
//
//   vq-sound-synth [--out DIR]   write the WAV files (default: the content folder's Sounds)
//   vq-sound-synth --check DIR   exit 1, with one line per problem, when DIR differs
//   vq-sound-synth --list        id, file, use, loop-at-start flag and volume of each sound
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/SoundFiles.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "tools/sounds/Sounds.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// Where the samples start in an encoded clip. Write uses it to add up sizes, Check to split the
// exact header comparison from the tolerant sample comparison.
constexpr std::size_t kHeaderBytes = 44;

const char* UseName(synth::SoundUse use) { return use == synth::SoundUse::Music ? "Music" : "SoundEffect"; }

// Returns the whole file, or an empty vector when the size or the read fails. Check needs no
// separate error path, because an empty vector fails its length comparison.
std::vector<std::uint8_t> ReadFile(const fs::path& file)
{
    std::error_code error;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(file, error)));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || error) bytes.clear();
    return bytes;
}

std::string Quoted(std::string_view id)
{
    std::string quoted;
    quoted.reserve(id.size() + 2);
    quoted.append(1, '"').append(id).append(1, '"');
    return quoted;
}

// Returns the exit code: 1 at the first clip that cannot be rendered or written, with the clips
// before it left on disk.
int Write(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    std::size_t total = 0;
    for (const auto& recipe : synth::SoundRecipes()) {
        const auto clip = synth::Render(recipe);
        const fs::path file = folder / engine::SoundFileName(recipe.id);
        if (!clip || !engine::WriteWav(file, *clip)) return 1;
        // The size comes from the sample count at two bytes each, not from the file system.
        total += kHeaderBytes + clip->samples().size() * 2;
        std::printf("%-14s %-20s %6.2f s\n", std::string(recipe.id).c_str(), file.filename().c_str(), clip->length());
    }
    // A megabyte here is a million bytes, so 2500000 bytes prints as 2.50 MB.
    std::printf("%zu sounds, %.2f MB in %s\n", synth::SoundRecipes().size(), static_cast<double>(total) / 1e6, folder.c_str());
    return 0;
}

// A loop has no seam when the jump from its last sample to its first is no bigger than the
// largest step inside it.
bool Seamless(const engine::AudioClip& clip)
{
    const auto s = clip.samples();
    // With fewer than two samples there is no step to compare with, so the clip counts as
    // seamless.
    if (s.size() < 2) return true;
    int largest = 0;
    // With samples 10, 40, 20 the largest step is 30 and the jump from 20 back to 10 is 10, so the
    // loop passes. A final sample of 90 would make the largest step 50 and the jump 80, and it
    // would fail.
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return std::abs(s.front() - s.back()) <= largest;
}

int Check(const fs::path& folder)
{
    int problems = 0;
    // Every problem goes through here, so the count that decides the exit code matches the lines
    // logged.
    const auto report = [&](const std::string& line) {
        Log::Error("vq-sound-synth --check: " + line);
        ++problems;
    };
    std::set<std::string> expected;
    for (const auto& recipe : synth::SoundRecipes()) {
        const std::string name = engine::SoundFileName(recipe.id);
        // Added before the file is looked at, so that a clip with a wrong content is not also
        // reported as a stray at the end.
        expected.insert(name);
        const fs::path file = folder / name;
        const auto clip = synth::Render(recipe);
        if (recipe.seamless && !Seamless(*clip)) report(Quoted(recipe.id) + " does not loop seamlessly");
        if (!fs::is_regular_file(file)) {
            report(file.string() + " is missing");
            continue;
        }
        const auto want = engine::EncodeWav(*clip);
        const auto have = ReadFile(file);
        // Equal sizes are required first; the header comparison and the loop below then stay
        // inside `have`, although both are bounded by `want`.
        if (have.size() != want.size() || !std::equal(want.begin(), want.begin() + kHeaderBytes, have.begin())) {
            report(file.string() + " has a different length or format than the synthesiser makes");
            continue;
        }
        // Samples may differ by one step where a maths library rounds a last bit differently.
        for (std::size_t i = kHeaderBytes; i + 1 < want.size(); i += 2) {
            // Low byte first; the cast to 16 bits restores the sign. Bytes 00 80 join to 32768 and
            // become -32768.
            const auto sample = [](const std::vector<std::uint8_t>& b, std::size_t at) {
                return static_cast<int>(static_cast<std::int16_t>(b[at] | (b[at + 1] << 8)));
            };
            // A wanted 1000 accepts 999 to 1001; 1002 is reported.
            if (std::abs(sample(want, i) - sample(have, i)) > 1) {
                report(file.string() + " differs from the synthesiser's output at sample " +
                       std::to_string((i - kHeaderBytes) / 2));
                // One line per clip is enough: one changed recipe could otherwise log thousands of
                // samples.
                break;
            }
        }
    }
    std::error_code error;
    // The overload with an error code does not throw when the folder cannot be opened. The loop
    // then has no entries, and the line after it reports the reason.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".wav" && !expected.contains(entry.path().filename().string()))
            report(entry.path().string() + " is not made by the synthesiser");
    if (error) report("cannot list " + folder.string() + ": " + error.message());
    if (problems == 0) std::printf("%zu sounds in %s match the synthesiser\n", expected.size(), folder.c_str());
    // The count is folded into 0 or 1 because an exit status can be cut to eight bits, where 256
    // problems would read as success.
    return problems == 0 ? 0 : 1;
}

// Prints from the table alone and renders nothing, so it is quick and needs no content folder.
int List()
{
    std::printf("%-16s %-26s %-12s %-13s %s\n", "id", "file", "type", "loop at start", "volume");
    for (const auto& recipe : synth::SoundRecipes())
        std::printf("%-16s %-26s %-12s %-13s %.2f\n", Quoted(recipe.id).c_str(), engine::SoundResourcePath(recipe.id).c_str(),
                    UseName(recipe.use), recipe.playAndLoopOnStart ? "yes" : "no", static_cast<double>(recipe.clipVolume));
    return 0;
}

// Returns 2, so a script can tell a wrong command line from the 1 of a failed check or write.
int Usage()
{
    std::fprintf(stderr, "usage: vq-sound-synth [--out DIR] | --check DIR | --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Copies the arguments without the program name, so args[0] is the first option.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Write(engine::Resources::Root() / engine::kSoundFolder);
    // Each form needs its exact number of arguments. `--out` without a folder, or with one word
    // too many, falls through to the usage text instead of writing to the default folder.
    if (args.size() == 2 && args[0] == "--out") return Write(args[1]);
    if (args.size() == 2 && args[0] == "--check") return Check(args[1]);
    if (args.size() == 1 && args[0] == "--list") return List();
    return Usage();
}
