#include "platform/json/Json.h"

#include "platform/json/JsonError.h"

namespace engine {
namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the player-facing
// log line only needs what follows.
std::string WithoutExceptionTag(const char* message)
{
    std::string_view text(message);
    if (!text.empty() && text.front() == '[') {
        const auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

}  // namespace

Json ParseJson(std::string_view text)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers too large for a double ("number overflow parsing '1e400'").
        throw JsonError({}, "not valid JSON: " + WithoutExceptionTag(e.what()));
    }
}

std::string DumpJson(const Json& value, int indent)
{
    try {
        return value.dump(indent);
    } catch (const Json::type_error& e) {
        throw JsonError({}, "cannot write JSON: " + WithoutExceptionTag(e.what()));
    }
}

std::string_view KindName(const Json& value) { return value.type_name(); }

}  // namespace engine
