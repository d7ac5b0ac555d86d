#pragma once
// The overlay that covers the screen while a rewarded video is being fetched. It hides itself
// after 20 seconds of waiting; the back key hides it sooner.
#include "platform/scene/Component.h"

namespace Ads {

class AdLoaderPanelController : public engine::Component {
public:
    static constexpr float kTimeoutSeconds = 20.f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds the overlay's look under `overlay` (a full-screen interface object) with this component.
    static void Build(engine::GameObject& overlay);
};

}  // namespace Ads
