#pragma once
// Vibration pulses in three strengths, when the player has haptics on.
#include "flow/SingletonComponent.h"

namespace Audio {

class HapticSoundController : public Manager::SingletonComponent<HapticSoundController> {
public:
    void HapticSoundHeavy() { Pulse(1.0f); }
    void HapticSoundMedium() { Pulse(0.5f); }
    void HapticSoundLow() { Pulse(0.2f); }

private:
    static void Pulse(float amplitude);
};

}  // namespace Audio
