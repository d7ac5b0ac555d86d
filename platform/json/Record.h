#pragma once
// Records declare their fields once, in order, and get JSON reading and writing from that list:
//
//     struct Float_Vector {
//         float x = 0, y = 0, z = 0;
//         static constexpr auto fields = engine::Fields(
//             engine::Field("x", &Float_Vector::x),
//             engine::Field("y", &Float_Vector::y),
//             engine::Field("z", &Float_Vector::z));
//     };
//
// The names are the JSON member names: written exactly, read without regard to letter case.
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

template <class Record, class Member>
struct Field {
    constexpr Field(std::string_view fieldName, Member Record::*fieldMember) : name(fieldName), member(fieldMember) {}

    std::string_view name;
    Member Record::*member;
};

template <class... F>
constexpr std::tuple<F...> Fields(F... fields)
{
    return std::tuple<F...>(fields...);
}

template <class T>
concept JsonRecord = std::is_class_v<T> && requires
{
    std::tuple_size<std::remove_cvref_t<decltype(T::fields)>>::value;
};

namespace json_detail {

constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Two fields whose names differ only in case could never both be read back.
template <class Tuple>
constexpr bool NamesDistinctIgnoringCase(const Tuple& fields)
{
    return std::apply(
        [](const auto&... f) {
            if constexpr (sizeof...(f) < 2) {
                return true;
            } else {
                const std::string_view names[] = {f.name...};
                for (std::size_t i = 0; i < sizeof...(f); ++i)
                    for (std::size_t j = i + 1; j < sizeof...(f); ++j)
                        if (EqualsIgnoringCase(names[i], names[j])) return false;
                return true;
            }
        },
        fields);
}

}  // namespace json_detail
}  // namespace engine
