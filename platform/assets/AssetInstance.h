#pragma once
// Put by the loader on every copy it makes: when the copy is destroyed by any means (released,
// destroyed by a behaviour, swept away by a scene change) its use of the template goes with it.
#include <string>

#include "platform/scene/Component.h"

namespace engine {

class AssetInstance : public Component {
public:
    explicit AssetInstance(std::string key) : key_(std::move(key)) {}

    // The key of the template the copy was made from.
    const std::string& key() const { return key_; }

    void OnDestroy() override;

private:
    std::string key_;
};

}  // namespace engine
