#pragma once
// Writing records, lists and plain values as JSON: one object per record with members named
// exactly as the fields and in their declaration order, enumerations as their integer values,
// flags as true/false, an empty optional as null. Floats are written in their shortest form that
// reads back to the same float (0.1f is written 0.1). A NaN or infinity cannot be written and
// throws JsonError naming the member.
#include "platform/json/Json.h"
#include "platform/json/JsonLocation.h"
#include "platform/json/JsonTraits.h"
#include "platform/json/Record.h"

#include <cstddef>
#include <string>
#include <type_traits>

namespace engine {

namespace json_detail {

Json WriteFloat(float value, const Location& at);
Json WriteDouble(double value, const Location& at);

template <class T>
Json WriteValue(const T& value, const Location& at)
{
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value, at);
    } else if constexpr (std::is_floating_point_v<T>) {
        return WriteDouble(static_cast<double>(value), at);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value, at) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (std::size_t i = 0; i < value.size(); ++i) list.push_back(WriteValue(value[i], at.Element(i)));
        return list;
    } else if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        std::apply(
            [&](const auto&... field) {
                (object.emplace(std::string(field.name), WriteValue(value.*(field.member), at.Member(field.name))), ...);
            },
            T::fields);
        return object;
    } else {
        static_assert(alwaysFalse<T>, "this type cannot be written as JSON; give it a `fields` list");
    }
}

}  // namespace json_detail

template <class T>
Json ToJson(const T& value)
{
    return json_detail::WriteValue(value, json_detail::Location::Root());
}

// Compact text when indent is negative.
template <class T>
std::string WriteJson(const T& value, int indent = -1)
{
    return DumpJson(ToJson(value), indent);
}

}  // namespace engine
