#pragma once
// One short emphasis pulse with an amplitude and a frequency between 0 and 1. A device with a
// rumble motor feels it; without one nothing happens. Pulses are counted for tests.
#include <functional>
#include <vector>

namespace engine {

struct HapticPulse {
    float amplitude;
    float frequency;
};

class Haptics {
public:
    static void Pulse(float amplitude, float frequency);
    // The window backend plays pulses on a rumble device when one is present.
    static void SetPlayer(std::function<void(const HapticPulse&)> player);
    static const std::vector<HapticPulse>& pulses();
    static void ClearRecord();
};

}  // namespace engine
