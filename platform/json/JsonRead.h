#pragma once
// Reading records, lists and plain values from JSON.
//
// - Record members are matched to fields without regard to (ASCII) letter case; members that name no
//   field are ignored; a field whose member is absent keeps the value it already had (its default
//   when reading into a new record). If a text repeats a member, the last one wins.
// - Integer fields (and enumerations, read as their integer value) accept whole numbers, also
//   when written with a fraction part of zero (3.0, 1e2); 2.5 is an error, as is a value outside
//   the field's range.
// - Flags accept only true and false; texts only strings; null only an optional, which it empties.
// - Every fault throws JsonError naming the member path, e.g. "CarData[3].Position.x: expected
//   number, found string".
#include "platform/json/Json.h"
#include "platform/json/JsonLocation.h"
#include "platform/json/JsonTraits.h"
#include "platform/json/Record.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace json_detail {

bool ReadBool(const Json& json, const Location& at);
long long ReadInteger(const Json& json, long long min, long long max, const Location& at);
double ReadNumber(const Json& json, const Location& at);
float ReadFloat(const Json& json, const Location& at);
std::string ReadString(const Json& json, const Location& at);
void ExpectKind(const Json& json, Json::value_t kind, std::string_view kindName, const Location& at);

template <class T>
void ReadValue(const Json& json, T& out, const Location& at);

template <JsonRecord T>
void ReadRecord(const Json& json, T& out, const Location& at)
{
    static_assert(NamesDistinctIgnoringCase(T::fields), "field names of a record must differ in more than letter case");
    ExpectKind(json, Json::value_t::object, "object", at);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        std::apply(
            [&](const auto&... field) {
                // The first field whose name matches takes the member; the names are distinct anyway.
                (void)((EqualsIgnoringCase(field.name, key)
                            ? (ReadValue(it.value(), out.*(field.member), at.Member(field.name)), true)
                            : false) ||
                       ...);
            },
            T::fields);
    }
}

template <class T>
void ReadValue(const Json& json, T& out, const Location& at)
{
    if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(json, at);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U raw{};
        ReadValue(json, raw, at);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(std::numeric_limits<T>::max() <= std::numeric_limits<long long>::max(),
                      "integer fields wider than long long are not supported");
        out = static_cast<T>(ReadInteger(json, static_cast<long long>(std::numeric_limits<T>::lowest()),
                                         static_cast<long long>(std::numeric_limits<T>::max()), at));
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(std::numeric_limits<T>::is_iec559 && sizeof(T) <= sizeof(double), "float or double fields only");
        if constexpr (std::is_same_v<T, float>) out = ReadFloat(json, at);
        else out = ReadNumber(json, at);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = ReadString(json, at);
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            typename T::value_type value{};
            ReadValue(json, value, at);
            out = std::move(value);
        }
    } else if constexpr (IsVector<T>::value) {
        ExpectKind(json, Json::value_t::array, "array", at);
        T list;
        list.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            ReadValue(json[i], element, at.Element(i));
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (JsonRecord<T>) {
        ReadRecord(json, out, at);
    } else {
        static_assert(alwaysFalse<T>, "this type cannot be read from JSON; give it a `fields` list");
    }
}

}  // namespace json_detail

// Fills `out` from a parsed value; fields the value does not mention keep what `out` holds.
template <class T>
void FromJson(const Json& json, T& out)
{
    json_detail::ReadValue(json, out, json_detail::Location::Root());
}

template <class T>
T FromJson(const Json& json)
{
    T value{};
    FromJson(json, value);
    return value;
}

// Parses a text and reads it as a T; throws JsonError for a text that is not JSON or not a T.
template <class T>
T ReadJson(std::string_view text)
{
    return FromJson<T>(ParseJson(text));
}

}  // namespace engine
