/*
 * Reads a text script into a list of timed events and hands them out as game time passes. Load
 * checks the file and its size and passes the text to Parse, which takes it line by line: the
 * time, a command, then what the command needs. A fault is recorded and reading goes on with the
 * next line, so one run reports several; a script with any fault ends up without events.
 * ScriptPlayer relies on the list being sorted by time, which Parse does last.
 */
#include "platform/window/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/device/ScreenCapture.h"

namespace engine::window {
namespace {

// How long a tap or a `key` is held. At 60 frames a second this is three frames, so the down and
// the up reach the game in different frames.
constexpr double kTapSeconds = 0.05;
constexpr double kSwipeStep = 1.0 / 60.0;

std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Finite numbers only: "nan" and "inf" read as numbers but mean nothing in a script.
std::optional<double> Number(const std::string& word)
{
    double value = 0;
    const auto* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word has to be the number: "0.5s" stops at the "s", before the end, and is
    // refused.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Shown(const std::string& word) { return word.size() > 40 ? word.substr(0, 40) + "..." : word; }

}  // namespace

std::optional<Key> KeyNamed(std::string_view name)
{
    static constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"escape", Key::Escape}, {"backspace", Key::Backspace}, {"a", Key::A},   {"space", Key::Space}, {"enter", Key::Enter},
        {"left", Key::Left},     {"right", Key::Right},         {"up", Key::Up}, {"down", Key::Down}};
    for (const auto& [n, k] : kKeys)
        if (n == name) return k;
    return std::nullopt;
}

InputScript InputScript::Parse(std::string_view text, const std::string& source)
{
    InputScript script;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Cut before the line is split, so a line holding just a comment has no words and is
        // skipped. It also means a file name cannot contain '#'.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& what) {
            script.errors_.push_back(source + ":" + std::to_string(lineNumber) + ": " + what);
        };
        // Tested before a further line is read: after 20 faults, the next line with words adds one
        // closing message and ends the reading.
        if (script.errors_.size() >= kMaxReported) {
            script.errors_.push_back(source + ":" + std::to_string(lineNumber) + ": reading stopped here after " +
                                     std::to_string(kMaxReported) + " faults");
            break;
        }

        const auto time = Number(words[0]);
        if (!time || *time < 0 || *time > kMaxTime) {
            fail("a line starts with its time in seconds, from 0 to " + std::to_string(static_cast<long>(kMaxTime)) + ", not '" +
                 Shown(words[0]) + "'");
            continue;
        }
        if (words.size() < 2) {
            fail("nothing to do at " + words[0]);
            continue;
        }
        const std::string& command = words[1];
        std::vector<double> numbers;
        // Noted here but not yet a fault, because `key` and `screenshot` take words that are no
        // numbers. The commands that do want numbers check it through needNumbers.
        bool numeric = true;
        for (std::size_t i = 2; i < words.size(); ++i) {
            auto n = Number(words[i]);
            if (!n) numeric = false;
            else numbers.push_back(*n);
        }
        // Has to pass before onScreen is called, since onScreen indexes `numbers` without looking
        // at its size.
        auto needNumbers = [&](std::size_t count) {
            if (numeric && numbers.size() == count) return true;
            fail(command + " takes " + std::to_string(count) + " numbers");
            return false;
        };
        // Positions are fractions of the screen.
        auto onScreen = [&](std::size_t from, std::size_t count) {
            for (std::size_t i = from; i < from + count; ++i)
                if (numbers[i] < 0 || numbers[i] > 1) {
                    fail(command + " takes positions from 0 to 1 (fractions of the screen), not " + words[2 + i]);
                    return false;
                }
            return true;
        };
        // The pointer returned goes into events_ and may dangle after the next add, so callers set
        // the key or file name through it at once.
        auto add = [&](double t, ScriptEvent::Kind kind, Vec2 at = Vec2{0.f}) {
            ScriptEvent e;
            e.time = t;
            e.kind = kind;
            e.position = at;
            e.line = lineNumber;
            script.events_.push_back(e);
            return &script.events_.back();
        };
        using K = ScriptEvent::Kind;
        if (command == "press" || command == "move" || command == "release" || command == "tap") {
            if (!needNumbers(2) || !onScreen(0, 2)) continue;
            const Vec2 at{float(numbers[0]), float(numbers[1])};
            if (command == "press") add(*time, K::PointerDown, at);
            if (command == "move") add(*time, K::PointerMove, at);
            if (command == "release") add(*time, K::PointerUp, at);
            if (command == "tap") {
                add(*time, K::PointerDown, at);
                add(*time + kTapSeconds, K::PointerUp, at);
            }
        } else if (command == "swipe") {
            if (!needNumbers(5) || !onScreen(0, 4)) continue;
            if (numbers[4] < 0 || numbers[4] > kMaxSwipeSeconds) {
                fail("a swipe lasts from 0 to " + std::to_string(static_cast<int>(kMaxSwipeSeconds)) + " seconds, not " +
                     words[6]);
                continue;
            }
            const Vec2 from{float(numbers[0]), float(numbers[1])}, to{float(numbers[2]), float(numbers[3])};
            const double duration = numbers[4];
            add(*time, K::PointerDown, from);
            // A swipe of 0.25 s has 15 steps: the down, 14 moves 1/60 s apart, and the up at the
            // end point. One shorter than two steps has no moves, just the down and the up.
            const int steps = std::max(1, int(duration / kSwipeStep));
            for (int s = 1; s < steps; ++s)
                add(*time + duration * s / steps, K::PointerMove, glm::mix(from, to, float(s) / float(steps)));
            add(*time + duration, K::PointerUp, to);
        } else if (command == "key" || command == "keydown" || command == "keyup") {
            const auto key = words.size() == 3 ? KeyNamed(words[2]) : std::nullopt;
            if (!key) {
                fail(command + " takes one key: escape, backspace, a, space, enter, left, right, up or down");
                continue;
            }
            // `key a` at 2.0 makes a down at 2.0 and an up at 2.05; `keydown` and `keyup` make one
            // event each, at the line's own time.
            if (command != "keyup") add(*time, K::KeyDown)->key = *key;
            if (command != "keydown") add(*time + (command == "key" ? kTapSeconds : 0.0), K::KeyUp)->key = *key;
        } else if (command == "screenshot") {
            if (words.size() != 3) {
                fail("screenshot takes one file name");
                continue;
            }
            // Checked while parsing, so a bad name is reported with its line before anything
            // plays.
            if (const std::string problem = ScreenCapture::ProblemWithName(words[2]); !problem.empty()) {
                fail("screenshot " + problem);
                continue;
            }
            add(*time, K::Screenshot)->fileName = words[2];
        } else if (command == "quit") {
            if (words.size() != 2) fail("quit takes nothing more");
            else add(*time, K::Quit);
        } else {
            fail("unknown command '" + Shown(command) + "'");
        }
        // Counted after a whole line, so the list can pass the bound first, by no more than the
        // 3601 events of a 60 s swipe. The fault also empties the list below.
        if (script.events_.size() > kMaxEvents) {
            fail("the script makes more than " + std::to_string(kMaxEvents) + " events; it ends here");
            break;
        }
    }
    if (!script.errors_.empty()) script.events_.clear();
    // Lines may come in any order, and the end of a tap or swipe can fall after the events of the
    // next line. An unstable sort could put a release before a press of the same time.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::Load(const std::string& file)
{
    const auto refused = [&](const std::string& why) {
        InputScript script;
        script.errors_.push_back(file + ": " + why);
        return script;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return refused("is a folder, not a script");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refused("cannot read the script");
    // One byte past the bound tells a longer file, or a device that never ends, apart.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end-of-file and fail bits, which is the normal case
    // here, so bad() alone is tested; gcount then gives the bytes read.
    if (in.bad()) return refused("cannot read the script");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) return refused("is longer than the " + std::to_string(kMaxBytes) + " bytes a script may hold");
    return Parse(text, file);
}

// next_ moves forward over the sorted list, so an event is handed out once. After a long frame the
// result holds everything the time has passed, in order.
std::vector<ScriptEvent> ScriptPlayer::Due(double time)
{
    std::vector<ScriptEvent> due;
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].time <= time) due.push_back(events[next_++]);
    return due;
}

}  // namespace engine::window
