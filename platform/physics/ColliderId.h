#pragma once
// A handle to a collider in the physics world: its slot and the generation it was added with.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {

// None when the index is zero. A world draws generations from one count that only grows (a
// Clear does not restart it), so a handle to a removed collider never resolves to a later one
// in its slot, and ids compare in the order their colliders were added.
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit constexpr operator bool() const { return index != 0; }
    friend constexpr bool operator==(const ColliderId&, const ColliderId&) = default;
    friend constexpr std::strong_ordering operator<=>(const ColliderId& a, const ColliderId& b)
    {
        if (const auto order = a.generation <=> b.generation; order != 0) return order;
        return a.index <=> b.index;
    }
};

inline constexpr ColliderId kNoCollider{};

// "7 (slot 3)": the generation, which no other collider of the world shares, then the slot.
std::string ToString(ColliderId id);
std::ostream& operator<<(std::ostream& out, ColliderId id);

}  // namespace engine
