#pragma once
// Put on every copy a spawner makes, so the spawner hears when the copy goes and can give its
// template back to the loader.
#include <functional>

#include "platform/assets/AssetReference.h"
#include "platform/scene/Component.h"

namespace AddressableManager {

class NotifyOnDestroy : public engine::Component {
public:
    std::function<void(const engine::AssetReference&, NotifyOnDestroy&)> Destroyed;
    engine::AssetReference AssetReference;

    void OnDestroy() override
    {
        if (Destroyed) Destroyed(AssetReference, *this);
    }
};

}  // namespace AddressableManager
