/*
 * Turns a command line into one action on the sound files: write them, compare them with the
 * synthesiser, list the recipes or measure levels. The first word picks the action, the rest are
 * checked against the options that action accepts, and only then does any work start. The result
 * is the process exit code: 0 for success, 1 when an action ran but failed or found problems, 2
 * for a command line it can't use. Tables and totals go to standard output, while problems go to
 * standard error, so a redirected table stays free of them.
 */
#include "tools/sounds/SoundCommands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundFiles.h"
#include "platform/resources/Resources.h"
#include "tools/sounds/Loudness.h"
#include "tools/sounds/SoundContent.h"
#include "tools/sounds/SoundLevels.h"
#include "tools/sounds/Sounds.h"

namespace synth {
namespace fs = std::filesystem;
namespace {

constexpr const char* kUsage =
    "usage: vornique-tool sounds make [--out DIR] | check [--dir DIR] | list | measure [--dir DIR] [--markdown]\n";

// Returns the exit code itself so callers can write return Usage(...). An empty problem prints the
// usage text alone.
int Usage(const std::string& problem)
{
    if (!problem.empty()) std::fprintf(stderr, "vornique-tool sounds: %s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

const char* UseName(SoundUse use) { return use == SoundUse::Music ? "Music" : "SoundEffect"; }

std::string Figure(double value)
{
    // Silence is stored as the finite floor kSilence, -200, which would look like a real reading
    // in a table.
    if (value <= kSilence) return "-inf";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

int Make(const fs::path& folder)
{
    std::vector<WrittenSound> written;
    // A failed write returns before the table, so no total is printed for a partial set.
    if (!WriteSoundContent(folder, &written)) return 1;
    std::size_t total = 0;
    for (const auto& sound : written) {
        total += sound.bytes;
        std::printf("%-16s %-20s %6.2f s %8zu bytes\n", Quoted(sound.id).c_str(), sound.file.filename().c_str(), sound.seconds,
                    sound.bytes);
    }
    // Megabytes here are millions of bytes, not 1048576.
    std::printf("%zu sounds, %.2f MB in %s\n", written.size(), static_cast<double>(total) / 1e6, folder.c_str());
    return 0;
}

int Check(const fs::path& folder)
{
    const auto problems = CheckSoundContent(folder);
    for (const auto& problem : problems) std::fprintf(stderr, "sounds check: %s\n", problem.c_str());
    // The count is the number of recipes, not of files found in the folder.
    if (problems.empty()) std::printf("%zu sounds in %s match the synthesiser\n", SoundRecipes().size(), folder.c_str());
    return problems.empty() ? 0 : 1;
}

int List()
{
    std::printf("%-16s %-24s %-12s %-6s %-13s %s\n", "id", "file", "type", "play", "loop at start", "volume");
    for (const auto& recipe : SoundRecipes())
        std::printf("%-16s %-24s %-12s %-6s %-13s %.2f\n", Quoted(recipe.id).c_str(),
                    engine::SoundResourcePath(recipe.id).c_str(), UseName(recipe.use),
                    recipe.playback == Playback::Loop ? "loop" : "once", recipe.playAndLoopOnStart ? "yes" : "no",
                    static_cast<double>(recipe.clipVolume));
    return 0;
}

void PrintReadings(const std::vector<LevelReading>& readings, bool markdown)
{
    // The order of these ten headings must match the arguments of both row formats below, and the
    // Markdown separator needs one cell for each.
    const char* head[] = {"sound",      "s",          "peak dBFS",   "true peak dBTP", "integrated LUFS",
                          "M max LUFS", "S max LUFS", "levelled by", "target",         "result"};
    if (markdown) {
        std::printf("|");
        for (const char* h : head) std::printf(" %s |", h);
        std::printf("\n|---|--:|--:|--:|--:|--:|--:|---|--:|---|\n");
    } else {
        std::printf("%-34s %5s %9s %14s %15s %10s %10s %11s %6s  %s\n", head[0], head[1], head[2], head[3], head[4], head[5],
                    head[6], head[7], head[8], head[9]);
    }
    for (const LevelReading& r : readings) {
        const Loudness& l = r.loudness;
        // Repeats the choice made in LevelledLoudness, so the two must change together.
        const char* by = r.playback == Playback::Loop ? "integrated" : "M max";
        // A reading without a target gets an empty cell rather than a number.
        const std::string target = r.target ? Figure(*r.target) : "";
        const std::string peak = Figure(l.samplePeak), truePeak = Figure(l.truePeak), integrated = Figure(l.integrated),
                          momentary = Figure(l.momentaryMax), shortTerm = Figure(l.shortTermMax);
        if (markdown)
            std::printf("| `%s` | %.2f | %s | %s | %s | %s | %s | %s | %s | %s |\n", r.name.c_str(), l.seconds, peak.c_str(),
                        truePeak.c_str(), integrated.c_str(), momentary.c_str(), shortTerm.c_str(), by, target.c_str(),
                        ToString(Judge(r)));
        else
            std::printf("%-34s %5.2f %9s %14s %15s %10s %10s %11s %6s  %s\n", r.name.c_str(), l.seconds, peak.c_str(),
                        truePeak.c_str(), integrated.c_str(), momentary.c_str(), shortTerm.c_str(), by, target.c_str(),
                        ToString(Judge(r)));
    }
}

int Measure(const fs::path& folder, bool markdown)
{
    const FolderLevels levels = MeasureFolder(folder);
    // Problems don't stop the report: whatever was measured is still printed, and the exit code
    // carries the failure.
    for (const auto& problem : levels.problems) std::fprintf(stderr, "sounds measure: %s\n", problem.c_str());
    PrintReadings(levels.alone, markdown);
    std::printf(markdown ? "\nHeard together:\n\n" : "\nheard together:\n");
    PrintReadings(levels.together, markdown);
    std::printf(markdown ? "\n%zu sounds, %.2f MB of WAV files.\n" : "\n%zu sounds, %.2f MB of WAV files\n", levels.alone.size(),
                static_cast<double>(levels.bytes) / 1e6);
    // Starts false if the folder had problems, and one unacceptable reading in either list also
    // makes the result 1.
    bool ok = levels.problems.empty();
    for (const auto* list : {&levels.alone, &levels.together})
        for (const LevelReading& r : *list) ok = ok && Acceptable(Judge(r));
    return ok ? 0 : 1;
}

fs::path DefaultFolder() { return engine::Resources::Root() / engine::kSoundFolder; }

}  // namespace

int RunSoundsCommand(int argc, char** argv)
{
    // Skips argv[0], so argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("");
    // Help that was asked for is a success on standard output; help is only recognised as the
    // first word.
    if (args[0] == "help" || args[0] == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::string& action = args[0];
    std::optional<fs::path> folder;
    bool markdown = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Options belong to their action: make takes --out, check and measure take --dir, and list
        // takes none, so "make --dir x" is a usage error.
        const bool takesFolder =
            (action == "make" && args[i] == "--out") || ((action == "check" || action == "measure") && args[i] == "--dir");
        // Consumes the following word as the folder, whatever it looks like; a repeated option
        // keeps the last one. With no word after it, the option falls through to the usage error.
        if (takesFolder && i + 1 < args.size()) folder = args[++i];
        else if (action == "measure" && args[i] == "--markdown") markdown = true;
        else return Usage("unexpected " + Quoted(args[i]) + " after " + action);
    }
    // The default is worked out even when a folder was given, because value_or evaluates its
    // argument first.
    const fs::path dir = folder.value_or(DefaultFolder());
    if (action == "make") return Make(dir);
    if (action == "check") return Check(dir);
    if (action == "list") return List();
    if (action == "measure") return Measure(dir, markdown);
    // Reached only by an unknown action standing alone; with further words, the loop above has
    // already rejected the first of them.
    return Usage("unknown action " + Quoted(action));
}

}  // namespace synth
