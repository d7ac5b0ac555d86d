#pragma once
// The splash: it starts the first scene swap half a second after it starts, stays on top until
// LoadNextScreen, then goes for good.
#include "platform/core/Signal.h"
#include "platform/scene/Component.h"

namespace Manager {

class SplashScreenController : public engine::Component {
public:
    // How long the splash shows at the least when nothing else closes it (no advertisement).
    float showSeconds = 2.5f;
    // Fired when the splash goes (the advertising banner is requested then).
    static inline engine::Signal<> onSplashClosed{"splash closed"};

    void Awake() override;
    void Start() override;
    void LoadNextScreen();
};

}  // namespace Manager
