#pragma once
// A reference to a loadable asset by its run-time key, as content sets it on a spawner.
// Cheap to copy, comparable and hashable, so spawners can key their tables by reference.
#include <compare>
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class AssetReference {
public:
    AssetReference() = default;
    AssetReference(std::string key) : key_(std::move(key)) {}
    AssetReference(const char* key) : key_(key ? key : "") {}

    const std::string& RuntimeKey() const { return key_; }
    // True when the key is not empty and names an asset of the catalogue. A reference that
    // content left empty, or that names an asset nobody registered, is not valid.
    bool RuntimeKeyIsValid() const;

    friend bool operator==(const AssetReference&, const AssetReference&) = default;
    friend auto operator<=>(const AssetReference&, const AssetReference&) = default;

private:
    std::string key_;
};

}  // namespace engine

template <>
struct std::hash<engine::AssetReference> {
    std::size_t operator()(const engine::AssetReference& reference) const noexcept
    {
        return std::hash<std::string>{}(reference.RuntimeKey());
    }
};
