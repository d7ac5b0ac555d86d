/*
 * Takes a board tool from its command line to game options, and sets up and clears the engine
 * state around its run. Parse collects option and value pairs as plain text, and ReadGameOptions
 * then checks them and fills in the numbers. The second step does not look at the first one's
 * problem, so a caller has to test that before going on.
 */
#include "assembly/ToolRun.h"

#include <algorithm>
#include <charconv>

#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"

#ifndef VQ_BOARD_CONTENT_DIR
#define VQ_BOARD_CONTENT_DIR "content"
#endif

namespace GamePlay {

ToolArguments ToolArguments::Parse(int argc, char** argv, std::initializer_list<const char*> known)
{
    ToolArguments arguments;
    // Starts at 1 because argv[0] is the program itself. Reading stops at the first problem, with
    // the pairs before it already stored.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return name == k; }) == known.end()) {
            arguments.problem = "unknown option " + name;
            return arguments;
        }
        if (i + 1 >= argc) {
            arguments.problem = "option " + name + " needs a value";
            return arguments;
        }
        // Steps over the value as well as the name. An option given twice keeps its last value.
        arguments.values[name] = argv[++i];
    }
    return arguments;
}

std::optional<std::string> ToolArguments::Get(const std::string& name) const
{
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

namespace {

// A whole number in decimal that fits T: the game's counters are ints, the seed is wider.
template <class T>
bool ReadWhole(const std::string& text, long long& out)
{
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    out = static_cast<long long>(value);
    // The whole text must be used up, so "12x", " 12" and "+12" all fail. A number too large for T
    // fails through error, as 3000000000 does for int.
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}
bool ReadInt(const std::string& text, long long& out) { return ReadWhole<int>(text, out); }

constexpr long long kMaxNumber = 1000000000;

}  // namespace

// Mode and level file are always overwritten, while environment and seed keep the caller's values
// when not given. Options are written as they are read, so after a returned problem they may be
// half filled and should not be used.
std::string ReadGameOptions(const ToolArguments& arguments, HeadlessGame::Options& options)
{
    const std::string mode = arguments.Get("--mode").value_or("Level");
    if (mode == "Level") options.mode = Manager::CurrentChallengeType::Level;
    else if (mode == "BossChallenge") options.mode = Manager::CurrentChallengeType::BossChallenge;
    else if (mode == "UnblockChallenge") options.mode = Manager::CurrentChallengeType::UnblockChallenge;
    else return "--mode must be Level, BossChallenge or UnblockChallenge, not " + mode;
    options.levelFile = arguments.Get("--file").value_or("");
    auto number = arguments.Get("--number");
    // --number wins when both spellings are given.
    if (!number) number = arguments.Get("--level-number");
    long long value = 0;
    if (number) {
        // The counters only ever grow by one a board: a billion is past any play, and far from where
        // the game's "Level n + 1" texts would overflow.
        if (!ReadInt(*number, value) || value < 0 || value > kMaxNumber)
            return "the level number must be a whole number from 0 to " + std::to_string(kMaxNumber) + ", not " + *number;
        options.number = static_cast<int>(value);
    } else if (options.levelFile.empty()) {
        return "give --number N or --file PATH";
    } else {
        // A file on its own plays as written: the second pass of each mode is not mirrored.
        options.number = options.mode == Manager::CurrentChallengeType::Level           ? 575
                         : options.mode == Manager::CurrentChallengeType::BossChallenge ? 531
                                                                                        : 2;
    }
    if (auto environment = arguments.Get("--environment")) {
        if (!ReadInt(*environment, value) || value < 1 || value > 11) return "--environment must be 1 to 11";
        options.environment = static_cast<int>(value);
    }
    if (auto seed = arguments.Get("--seed")) {
        // Read as a signed 64-bit number, so a minus sign is caught here instead of wrapping into
        // a huge seed.
        if (!ReadWhole<long long>(*seed, value) || value < 0) return "--seed must be a whole number of 0 or more";
        options.seed = static_cast<std::uint64_t>(value);
    }
    return {};
}

void BeginToolRun()
{
    engine::Resources::SetRoot(VQ_BOARD_CONTENT_DIR);
    // Preferences live in memory from here on, so call this before a game is built.
    engine::Prefs::UseInMemory();
}

// The board benchmark destroys its HeadlessGame before making this same reset; keep that order
// here.
void EndToolRun() { engine::Engine::Get().Reset(); }

}  // namespace GamePlay
