/*
 * Renders the recipe table into a folder of WAV clips and JSON records, or compares such a folder
 * with a fresh render. WriteSoundContent and CheckSoundContent build file names and record texts
 * through the same InfoFileName and InfoRecordText, so both sides agree on what belongs in the
 * folder. Clips are compared sample by sample with a small allowance, records as exact text.
 * Nothing is kept between calls: each run renders the clips again.
 */
#include "tools/sounds/SoundContent.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/audio/SoundFiles.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/json/JsonWrite.h"
#include "sound/AudioClipInfo.h"

namespace synth {
namespace fs = std::filesystem;
namespace {

// Offset of the first sample in an encoded clip; 16-bit samples follow. A clip of 44100 samples
// therefore counts as 44 + 88200 = 88244 bytes.
constexpr std::size_t kHeaderBytes = 44;
constexpr const char* kInfoFolder = "Info";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Binary mode keeps the bytes as stored, so the size asked of the file system is the size that is
// read. On failure `ok` is false and the text is empty, so callers must look at `ok` to tell this
// from an empty file.
std::string ReadText(const fs::path& file, bool& ok)
{
    std::error_code error;
    std::string text(static_cast<std::size_t>(fs::file_size(file, error)), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A read that ends early sets the stream's fail state, so a partly read file counts as a
    // failure too.
    ok = !error && static_cast<bool>(in);
    if (!ok) text.clear();
    return text;
}

bool WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails only at that point is
    // still noticed.
    out.close();
    if (!out) engine::Log::Error("sounds: cannot write " + file.string());
    return static_cast<bool>(out);
}

// Joins two bytes, low byte first, into a signed sample. Going through unsigned char stops a
// negative char from spreading its sign: FE FF gives 254 | 65280 = 65534, which the last cast
// turns into -2.
int Sample(const std::string& bytes, std::size_t at)
{
    const auto lo = static_cast<unsigned char>(bytes[at]);
    const auto hi = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// Samples may differ by one step where a maths library rounds a last bit differently.
std::string CompareClip(const fs::path& file, const engine::AudioClip& clip)
{
    bool ok = false;
    const std::string have = ReadText(file, ok);
    const auto want = engine::EncodeWav(clip);
    if (!ok) return file.string() + " cannot be read";
    // The size is tested first because the header comparison and the sample loop below index
    // `have` by the length of `want`.
    if (have.size() != want.size() || !std::equal(want.begin(), want.begin() + kHeaderBytes, have.begin(),
                                                  [](std::uint8_t w, char h) { return w == static_cast<std::uint8_t>(h); }))
        return file.string() + " has a different length or format than the synthesiser makes";
    const std::string wanted(want.begin(), want.end());
    // Steps one sample at a time and stops at the first mismatch. Byte offset 48 is reported as
    // sample (48 - 44) / 2 = 2.
    for (std::size_t i = kHeaderBytes; i + 1 < want.size(); i += 2)
        if (std::abs(Sample(wanted, i) - Sample(have, i)) > 1)
            return file.string() + " differs from the synthesiser's output at sample " + std::to_string((i - kHeaderBytes) / 2);
    return {};
}

}  // namespace

fs::path InfoFileName(std::string_view id)
{
    return fs::path(kInfoFolder) / fs::path(engine::SoundFileName(id)).replace_extension(".json");
}

std::string InfoRecordText(const SoundRecipe& recipe)
{
    Audio::AudioClipInfo info;
    info.id = std::string(recipe.id);
    // The record names the clip without its extension, and generic_string() writes forward slashes
    // on every platform, so the text compares equal wherever it was made.
    info.audioClip = fs::path(engine::SoundResourcePath(recipe.id)).replace_extension().generic_string();
    info.type = recipe.use == SoundUse::Music ? 1 : 0;
    info.playAndLoopOnStart = recipe.playAndLoopOnStart;
    info.clipVolume = recipe.clipVolume;
    // The final newline is part of the record: CheckSoundContent compares whole texts, so a file
    // without it counts as different.
    return engine::WriteJson(info, 2) + "\n";
}

bool WriteSoundContent(const fs::path& folder, std::vector<WrittenSound>* written)
{
    std::error_code error;
    // Creating the inner folder creates `folder` itself as well when it is absent.
    fs::create_directories(folder / kInfoFolder, error);
    if (error) {
        engine::Log::Error("sounds: cannot make " + (folder / kInfoFolder).string() + ": " + error.message());
        return false;
    }
    // Stops at the first failure and leaves the files written so far. An entry reaches `written`
    // only after both its clip and its record are on disk.
    for (const SoundRecipe& recipe : SoundRecipes()) {
        const auto clip = Render(recipe);
        const fs::path file = folder / engine::SoundFileName(recipe.id);
        if (!clip || !engine::WriteWav(file, *clip)) return false;
        if (!WriteText(folder / InfoFileName(recipe.id), InfoRecordText(recipe))) return false;
        if (written)
            written->push_back({std::string(recipe.id), file, clip->lengthSeconds(), kHeaderBytes + clip->samples().size() * 2});
    }
    return true;
}

std::vector<std::string> CheckSoundContent(const fs::path& folder)
{
    std::vector<std::string> problems;
    std::set<std::string> clips, records;
    for (const SoundRecipe& recipe : SoundRecipes()) {
        const fs::path file = folder / engine::SoundFileName(recipe.id);
        const fs::path info = folder / InfoFileName(recipe.id);
        // Names are noted before any test, so a clip that turns out to be different is not listed
        // a second time as a stray.
        clips.insert(file.filename().string());
        records.insert(info.filename().string());

        const auto clip = Render(recipe);
        // The seam is tested on the fresh render, so this problem points at the recipe and not at
        // the file in the folder.
        if (recipe.playback == Playback::Loop && !LoopsSeamlessly(*clip))
            problems.push_back(Quoted(recipe.id) + " does not loop seamlessly");
        if (!fs::is_regular_file(file)) problems.push_back(file.string() + " is missing");
        else if (auto difference = CompareClip(file, *clip); !difference.empty()) problems.push_back(difference);

        bool ok = false;
        // ReadText must stay on the left: it sets `ok`, which the right side of the || then reads.
        if (!fs::is_regular_file(info)) problems.push_back(info.string() + " is missing");
        else if (ReadText(info, ok) != InfoRecordText(recipe) || !ok)
            problems.push_back(info.string() + " differs from the record the synthesiser writes");
    }
    // Looks at one folder level and one extension, so other kinds of file are ignored. A folder
    // that cannot be opened yields no entries and one problem line.
    const auto strays = [&](const fs::path& dir, const char* extension, const std::set<std::string>& made) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir, error))
            if (entry.path().extension() == extension && !made.contains(entry.path().filename().string()))
                problems.push_back(entry.path().string() + " is not made by the synthesiser");
        if (error) problems.push_back("cannot list " + dir.string() + ": " + error.message());
    };
    strays(folder, ".wav", clips);
    strays(folder / kInfoFolder, ".json", records);
    return problems;
}

bool LoopsSeamlessly(const engine::AudioClip& clip)
{
    const auto s = clip.samples();
    if (s.size() < 2) return true;
    int largest = 0;
    // Samples 0, 300, 500, 200 have steps 300, 200 and 300; the jump from 200 back to 0 is 200,
    // within 300, so they loop. The subtraction is done in int, so full-scale jumps do not
    // overflow.
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return std::abs(s.front() - s.back()) <= largest;
}

std::vector<float> ClipSamples(const engine::AudioClip& clip)
{
    std::vector<float> samples;
    samples.reserve(clip.samples().size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (std::int16_t s : clip.samples()) samples.push_back(static_cast<float>(s) / 32768.f);
    return samples;
}

}  // namespace synth
