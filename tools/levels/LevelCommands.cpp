/*
 * Turns command lines into runs of the level generator, the checker, the report and the solver.
 * Levels picks a subcommand and Solve stands alone; both parse their options through Arguments and
 * must look at its error before using any value. The handlers return 0 on success, 1 when the work
 * fails or finds something wrong, and 2, through Usage, when the command line is bad. Findings and
 * results go to standard output, while progress and failures to run go to standard error, so the
 * results can be redirected by themselves.
 */
#include "tools/levels/LevelCommands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "platform/resources/Resources.h"
#include "tools/levels/BoardBuild.h"
#include "tools/levels/CurveTargets.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/LevelReport.h"
#include "tools/levels/LevelSet.h"
#include "tools/levels/Measures.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// --name value, --switch, and the rest as positionals; anything else starting with -- is an error.
class Arguments {
public:
    // Reading starts at first, which skips the command words: 2 after a levels subcommand, 1 after
    // solve. It stops at the first error and keeps what was read before it, so the other members
    // mean something only while error() is empty.
    Arguments(int argc, char** argv, int first, std::set<std::string> valued, std::set<std::string> switches)
    {
        for (int i = first; i < argc; ++i) {
            const std::string arg = argv[i];
            // Looks for the two dashes at the start only. An argument with a single dash counts as
            // a positional, and a bare -- is reported as an unknown option.
            if (arg.rfind("--", 0) != 0) {
                positionals_.push_back(arg);
            } else if (switches.count(arg.substr(2))) {
                values_[arg.substr(2)] = "";
            } else if (valued.count(arg.substr(2))) {
                if (i + 1 >= argc) {
                    error_ = arg + " needs a value";
                    return;
                }
                // Takes the next argument whatever it looks like and steps over it, so --dir --all
                // makes --all the folder. A repeated option keeps its last value.
                values_[arg.substr(2)] = argv[++i];
            } else {
                error_ = "unknown option " + arg;
                return;
            }
        }
    }

    const std::string& error() const { return error_; }
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::optional<std::string> Value(const std::string& name) const
    {
        const auto it = values_.find(name);
        return it == values_.end() ? std::nullopt : std::optional(it->second);
    }
    const std::vector<std::string>& positionals() const { return positionals_; }

    // A number option; the fallback when absent; false when it is there but not a number.
    bool Number(const std::string& name, std::uint64_t fallback, std::uint64_t& out) const
    {
        const auto text = Value(name);
        out = fallback;
        if (!text) return true;
        // from_chars accepts no leading space or plus sign, and no minus for an unsigned type. The
        // end must be reached too: 12x stores 12 in out but returns false, so out is not to be
        // used after a false result.
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), out);
        return error == std::errc() && end == text->data() + text->size();
    }

private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> positionals_;
    std::string error_;
};

fs::path ContentDir(const Arguments& args, const char* option)
{
    // The option that names the folder differs: generate passes out, while check and report pass
    // dir.
    return args.Value(option) ? fs::path(*args.Value(option)) : engine::Resources::Root();
}

int Usage(const std::string& what, const std::string& usage)
{
    std::cerr << what << "\nusage: " << usage << "\n";
    return 2;
}

bool Write(const fs::path& path, const std::string& text)
{
    // A failure to make the folder is not reported here. Opening the file then fails as well, and
    // the state of the stream tells the caller.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // Binary mode keeps the line ends as they are in the text, on Windows too, where text mode
    // would change them.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

int Generate(const Arguments& args)
{
    const std::string usage = "vornique-tool levels generate [--seed S] [--out DIR] [--threads N]";
    std::uint64_t seed = 0, threads = 0;
    // Zero threads are refused along with text that is not a number, since 0 parses well but
    // leaves nobody to do the work.
    if (!args.Number("seed", kDefaultSeed, seed) ||
        !args.Number("threads", static_cast<std::uint64_t>(DefaultThreads()), threads) || threads == 0)
        return Usage("levels generate: --seed and --threads take whole numbers", usage);
    const fs::path out = ContentDir(args, "out");
    std::vector<GeneratedFile> files;
    // All files are made in memory before the first is written, so a generator that throws leaves
    // the files on disk as they were.
    try {
        files = GenerateAll(seed, static_cast<int>(threads));
    } catch (const std::exception& e) {
        std::cerr << "levels generate: " << e.what() << "; nothing written\n";
        return 1;
    }
    // One file that cannot be written does not stop the rest. The count is taken off the total in
    // the summary and turns the exit code to 1.
    int failed = 0;
    for (const auto& file : files)
        if (!Write(LevelFilePath(out, file.mode, file.number), file.text)) {
            std::cerr << LevelFilePath(out, file.mode, file.number).string() << ": cannot be written\n";
            ++failed;
        }
    std::cerr << "levels generate: wrote " << files.size() - static_cast<std::size_t>(failed) << " files under "
              << (out / "Data").string() << " from seed " << seed << "\n";
    return failed == 0 ? 0 : 1;
}

int Check(const Arguments& args)
{
    const std::string usage = "vornique-tool levels check [--all] [--dir DIR] [--seed S] [--threads N] [FILE...]";
    std::uint64_t seed = 0, threads = 0;
    if (!args.Number("seed", kDefaultSeed, seed) ||
        !args.Number("threads", static_cast<std::uint64_t>(DefaultThreads()), threads) || threads == 0)
        return Usage("levels check: --seed and --threads take whole numbers", usage);
    CheckOptions options;
    options.content = ContentDir(args, "dir");
    // With no file named the list stays empty, which CheckLevels takes as every file of every
    // mode. The --all switch does not choose files; it adds the comparison with the generator's
    // output for the seed.
    for (const auto& file : args.positionals()) options.files.emplace_back(file);
    options.compareWithGenerator = args.Has("all");
    options.seed = seed;
    options.threads = static_cast<int>(threads);
    const CheckReport report = CheckLevels(options);
    for (const auto& problem : report.problems) std::cout << problem.file.string() << ": " << problem.reason << "\n";
    std::cerr << "levels check: " << report.measures.size() << " files, " << report.problems.size() << " problems\n";
    return report.problems.empty() ? 0 : 1;
}

int Report(const Arguments& args)
{
    const std::string usage = "vornique-tool levels report [--dir DIR] [--out DIR] [--threads N]";
    std::uint64_t threads = 0;
    if (!args.Number("threads", static_cast<std::uint64_t>(DefaultThreads()), threads) || threads == 0)
        return Usage("levels report: --threads takes a whole number", usage);
    const fs::path content = ContentDir(args, "dir");
    // The default lies beside the content folder, not in it: for game/content it is
    // game/docs/levels.
    const fs::path out = args.Value("out") ? fs::path(*args.Value("out")) : content.parent_path() / "docs" / "levels";
    std::vector<LevelFile> files;
    for (Mode mode : kModes)
        for (int number = 0; number < FileCount(mode); ++number)
            files.push_back(ReadLevelFile(LevelFilePath(content, mode, number), mode, number));
    std::vector<LevelMeasures> measures(files.size());
    ParallelFor(static_cast<int>(files.size()), static_cast<int>(threads), [&](int i) {
        measures[static_cast<std::size_t>(i)] = MeasureFile(files[static_cast<std::size_t>(i)], MeasureDepth::Everything);
    });
    // Unsolved files are listed and counted, but the report is still written with them in it; they
    // only change the exit code at the end.
    int unsolved = 0;
    for (const auto& m : measures)
        if (!m.solved) {
            std::cout << LevelFilePath(content, m.mode, m.number).string() << ": " << m.why << "\n";
            ++unsolved;
        }
    const std::string summary = DifficultySummary(measures);
    // The writes run in this order and stop at the first failure, so files written before it stay
    // on disk.
    if (!Write(out / "measures.csv", MeasuresCsv(measures)) || !Write(out / "difficulty.svg", DifficultySvg(measures)) ||
        !Write(out / "summary.txt", summary)) {
        std::cerr << "levels report: cannot write to " << out.string() << "\n";
        return 1;
    }
    std::cout << summary;
    std::cerr << "levels report: wrote measures.csv, difficulty.svg and summary.txt to " << out.string() << "\n";
    const auto targets = CurveTargets(measures);
    const bool met = std::all_of(targets.begin(), targets.end(), [](const Target& target) { return target.met; });
    // Success needs both every file solved and every curve target met. A failing result here still
    // leaves a complete set of report files.
    return unsolved == 0 && met ? 0 : 1;
}

int Levels(int argc, char** argv)
{
    const std::string usage = "vornique-tool levels generate|check|report [options]";
    // argv[1] is read next, so a call without a subcommand has to end here.
    if (argc < 2) return Usage("levels: say what to do", usage);
    const std::string what = argv[1];
    if (what == "generate") {
        const Arguments args(argc, argv, 2, {"seed", "out", "threads"}, {});
        return args.error().empty() ? Generate(args) : Usage("levels generate: " + args.error(), usage);
    }
    if (what == "check") {
        const Arguments args(argc, argv, 2, {"dir", "seed", "threads"}, {"all"});
        return args.error().empty() ? Check(args) : Usage("levels check: " + args.error(), usage);
    }
    if (what == "report") {
        const Arguments args(argc, argv, 2, {"dir", "out", "threads"}, {});
        return args.error().empty() ? Report(args) : Usage("levels report: " + args.error(), usage);
    }
    return Usage("levels: unknown command '" + what + "'", usage);
}

int Solve(int argc, char** argv)
{
    const std::string usage =
        "vornique-tool solve --file PATH [--mode Level|BossChallenge|UnblockChallenge] [--rotate default|reverse]";
    const Arguments args(argc, argv, 1, {"file", "mode", "rotate"}, {});
    if (!args.error().empty()) return Usage("solve: " + args.error(), usage);
    if (!args.Value("file")) return Usage("solve: --file is needed", usage);
    std::optional<Mode> mode;
    if (args.Value("mode")) {
        mode = ModeNamed(*args.Value("mode"));
        if (!mode) return Usage("solve: unknown mode '" + *args.Value("mode") + "'", usage);
    }
    const LevelFile file = ReadLevelFileAt(*args.Value("file"), mode);
    if (!file.ok()) {
        std::cerr << file.path.string() << ": " << file.error << "\n";
        return 1;
    }
    // The first pass plays regular levels and boss challenges mirrored; unblock challenges never.
    bool mirrored = file.mode != Mode::UnblockChallenge;
    // Without the option the default above stands. Default on an unblock challenge changes
    // nothing, and reverse on one is refused rather than ignored.
    if (const auto rotate = args.Value("rotate")) {
        if (*rotate != "default" && *rotate != "reverse") return Usage("solve: --rotate is default or reverse", usage);
        mirrored = *rotate == "reverse";
        if (file.mode == Mode::UnblockChallenge && mirrored)
            return Usage("solve: unblock challenges are never played mirrored", usage);
    }
    LevelMeasures measures = MeasureFile(file, MeasureDepth::Solution);
    if (!measures.solved) {
        std::cerr << file.path.string() << ": " << measures.why << "\n";
        return 1;
    }
    // The measures were taken as the first pass plays; a board played as written mirrors each swipe.
    auto script = ScriptOf(PlayedBoard(file), measures.solution);
    // Mirroring turns the board on both axes, so Left swaps with Right and Up with Down. Unblock
    // challenges need the exception because mirrored is false for them too, although their script
    // already fits the board as written.
    if (!file.challenge && !mirrored)
        for (auto& swipe : script)
            swipe.direction = swipe.direction == ScriptDirection::Left    ? ScriptDirection::Right
                              : swipe.direction == ScriptDirection::Right ? ScriptDirection::Left
                              : swipe.direction == ScriptDirection::Up    ? ScriptDirection::Down
                                                                          : ScriptDirection::Up;
    std::cout << "# " << file.path.filename().string() << ": fewest moves " << measures.fewest << ", played "
              << (mirrored ? "mirrored (rotateType Reverse), as simulate --mode M --number N plays the first pass"
                           : "as written (rotateType Default), as simulate --file PATH plays it")
              << "\n";
    // A negative count means there are no hint steps to show. Otherwise each step is printed as
    // car index and direction, joined by a colon.
    if (measures.hints >= 0) {
        std::cout << "# hint steps " << measures.hints << ":";
        for (const auto& step : measures.hintSteps) std::cout << " " << step.index << ":" << step.direction;
        std::cout << "\n";
    }
    std::cout << FormatScript(script) << "\n";
    return 0;
}

}  // namespace

std::vector<LevelCommand> LevelCommands()
{
    // Both functions ignore argv[0] and read from argv[1], so the caller has to pass the command's
    // own word, or some other filler, in first place.
    return {
        {"levels", "generate, check or report the level files", Levels},
        {"solve", "fewest moves of a level file and a swipe script that plays it", Solve},
    };
}

}  // namespace levels
