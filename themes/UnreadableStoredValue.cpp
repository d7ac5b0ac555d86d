#include "themes/UnreadableStoredValue.h"

#include <cstdio>
#include <set>
#include <utility>

#include "platform/core/Log.h"

namespace ThemeSelection {
namespace {

constexpr std::size_t kShownLength = 80;

// The stored text in quotes, cut short and with control bytes written as \xNN, so the report
// stays one line.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShownLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kShownLength) out += "...";
    return out + "\"";
}

}  // namespace

void ReportUnreadableStoredValue(std::string_view owner, const std::string& key, const std::string& storedText,
                                 std::string_view problem, std::string_view readAs)
{
    // Keys and texts already reported in this run: one of the engine's documented single instances.
    static std::set<std::pair<std::string, std::string>> reported;
    if (!reported.emplace(key, storedText).second) return;
    std::string line = "[";
    line.append(owner).append("] Stored ").append(key).append(" cannot be read (").append(Quoted(storedText));
    line.append(": ").append(problem).append("); read as ").append(readAs);
    engine::Log::Warning(line);
}

}  // namespace ThemeSelection
