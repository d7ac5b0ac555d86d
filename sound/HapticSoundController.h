#pragma once
// Vibration pulses in three strengths, when the player has haptics on.
#include "platform/scene/SingletonComponent.h"

namespace Audio {

class HapticSoundController : public engine::SingletonComponent<HapticSoundController> {
public:
    void HapticSoundHeavy() { Pulse(1.0f); }
    void HapticSoundMedium() { Pulse(0.5f); }
    void HapticSoundLow() { Pulse(0.2f); }

private:
    static void Pulse(float amplitude);
};

}  // namespace Audio
