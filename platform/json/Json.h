#pragma once
// The game's JSON value: members keep the order in which they were written, so records written by
// us list their fields in declaration order.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses one whole JSON text (a leading UTF-8 byte-order mark is skipped).
// Throws JsonError "not valid JSON: ..." with the line and column of the fault.
Json ParseJson(std::string_view text);

// Compact text when indent is negative. Throws JsonError when a string in it is not UTF-8.
std::string DumpJson(const Json& value, int indent = -1);

// Text from outside (a path, an argument, bytes of a file) made fit for a JSON string: every byte
// that is not part of well-formed UTF-8 is written as \xNN, so DumpJson takes it and nothing of it
// is lost from sight.
std::string ValidUtf8(std::string_view text);

// "number", "string", ... as used in error messages.
std::string_view KindName(const Json& value);

}  // namespace engine
