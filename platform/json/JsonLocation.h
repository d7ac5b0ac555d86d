#pragma once
// Where a value sits inside a document while it is read or written. Locations live on the stack
// and are only turned into text ("CarData[3].Position.x") when something goes wrong.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::json_detail {

struct Location {
    const Location* parent = nullptr;
    std::string_view member;  // the field name; empty for an array element
    std::size_t index = 0;    // the element number when member is empty

    static constexpr Location Root() { return Location{}; }
    constexpr Location Member(std::string_view name) const { return Location{this, name, 0}; }
    constexpr Location Element(std::size_t i) const { return Location{this, {}, i}; }

    std::string ToString() const;
};

[[noreturn]] void Fail(const Location& at, std::string problem);

}  // namespace engine::json_detail
