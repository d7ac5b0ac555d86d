#include "platform/json/JsonRead.h"

#include <cmath>

namespace engine::json_detail {
namespace {

std::string Found(const Json& json)
{
    // Numbers are quoted by value: "expected integer, found 2.5" says more than "found number".
    if (json.is_number()) return DumpJson(json);
    return std::string(KindName(json));
}

[[noreturn]] void Expected(std::string_view what, const Json& json, const Location& at)
{
    Fail(at, "expected " + std::string(what) + ", found " + Found(json));
}

}  // namespace

void ExpectKind(const Json& json, Json::value_t kind, std::string_view kindName, const Location& at)
{
    if (json.type() != kind) Expected(kindName, json, at);
}

bool ReadBool(const Json& json, const Location& at)
{
    if (!json.is_boolean()) Expected("true or false", json, at);
    return json.get<bool>();
}

long long ReadInteger(const Json& json, long long min, long long max, const Location& at)
{
    if (json.is_number_unsigned()) {
        const auto value = json.get<unsigned long long>();
        if (value > static_cast<unsigned long long>(max)) Fail(at, "integer " + Found(json) + " is out of range");
        return static_cast<long long>(value);
    }
    if (json.is_number_integer()) {
        const auto value = json.get<long long>();
        if (value < min || value > max) Fail(at, "integer " + Found(json) + " is out of range");
        return value;
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        if (!std::isfinite(value) || value != std::trunc(value)) Expected("integer", json, at);
        // Compare in double: max converts to the next power of two, so use >= against it.
        if (value < static_cast<double>(min) || value >= static_cast<double>(max) + 1.0)
            Fail(at, "integer " + Found(json) + " is out of range");
        return static_cast<long long>(value);
    }
    Expected("integer", json, at);
}

double ReadNumber(const Json& json, const Location& at)
{
    if (!json.is_number()) Expected("number", json, at);
    return json.get<double>();
}

float ReadFloat(const Json& json, const Location& at)
{
    const double value = ReadNumber(json, at);
    // From half an ulp above the largest float on, the value would round to infinity; below it,
    // it rounds to a finite float (3.4028235e+38, the shortest text of the largest float, included).
    constexpr double overflow = 0x1.ffffffp127;
    if (std::fabs(value) >= overflow) Fail(at, "number " + Found(json) + " is out of range");
    return static_cast<float>(value);
}

std::string ReadString(const Json& json, const Location& at)
{
    if (!json.is_string()) Expected("string", json, at);
    return json.get<std::string>();
}

}  // namespace engine::json_detail
