#pragma once
// Plays a sound when the button on the same object is clicked.
#include <string>

#include "platform/scene/Component.h"

namespace Audio {

class ButtonSound : public engine::Component {
public:
    std::string soundId = "Click";
    void Awake() override;
    void PlaySound();
};

}  // namespace Audio
