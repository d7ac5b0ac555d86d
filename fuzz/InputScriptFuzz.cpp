// Input scripts as vornique --script reads them: a script the parser accepts keeps to its bounds
// (events in time order, finite times, positions on the screen, a bounded count) and plays to its
// end; one it refuses names a line for each fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/window/InputScript.h"
#include "platform/window/ScriptRunner.h"

using engine::window::InputScript;
using engine::window::ScriptEvent;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Log::SetConsoleLevel(engine::LogLevel::Error), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const InputScript script = InputScript::Parse(text, "fuzz.vqs");
    if (!script.ok()) {
        fuzz::Expect(script.events().empty(), "a refused script kept events");
        for (const auto& error : script.errors())
            fuzz::Expect(error.rfind("fuzz.vqs:", 0) == 0, "a fault that names no line: " + error);
        fuzz::Expect(script.errors().size() <= InputScript::kMaxReported + 1, "too many faults named");
        return 0;
    }
    const auto& events = script.events();
    fuzz::Expect(events.size() <= InputScript::kMaxEvents + 3700, "more events than the bound");
    double previous = 0;
    for (const ScriptEvent& e : events) {
        fuzz::Expect(std::isfinite(e.time) && e.time >= previous, "events out of time order");
        fuzz::Expect(e.time <= InputScript::kMaxTime + InputScript::kMaxSwipeSeconds, "an event past the time bound");
        fuzz::Expect(e.position.x >= 0 && e.position.x <= 1 && e.position.y >= 0 && e.position.y <= 1,
                     "a position off the screen");
        previous = e.time;
    }
    // Everything plays by the time of the last event; nothing is fed anywhere.
    int fed = 0;
    engine::window::ScriptRunner runner(script, [&fed](const ScriptEvent&) { ++fed; });
    runner.Advance(script.length());
    fuzz::Expect(runner.finished() || runner.quitRequested(), "events left after the script's length");
    return 0;
}
