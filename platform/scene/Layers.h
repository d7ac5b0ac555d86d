#pragma once
// Named layers (0 to 31) and the masks built from them.
#include <cstdint>
#include <string>

namespace engine {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    static constexpr int Obstacle = 8;

    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // Game content names its own layers at start-up.
    static void SetName(int layer, const std::string& name);

    static std::uint32_t Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr std::uint32_t kAll = 0xffffffffu;
    // What rays meet unless told otherwise.
    static std::uint32_t DefaultRaycastMask() { return kAll & ~Mask(IgnoreRaycast); }
};

}  // namespace engine
