/*
 * Clamps each pulse, records it and hands it to the player when one is set; both are shared
 * process-wide, and the record grows until ClearRecord.
 */
#include "platform/device/Haptics.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
    std::function<void(const HapticPulse&)> player;
    std::vector<HapticPulse> record;
};

State& S()
{
    static State state;
    return state;
}

}  // namespace

void Haptics::Pulse(float amplitude, float frequency)
{
    // Pulse(1.5, -0.2) is recorded and played as (1, 0).
    const HapticPulse pulse{std::clamp(amplitude, 0.f, 1.f), std::clamp(frequency, 0.f, 1.f)};
    S().record.push_back(pulse);
    if (S().player) S().player(pulse);
}

void Haptics::SetPlayer(std::function<void(const HapticPulse&)> player) { S().player = std::move(player); }
const std::vector<HapticPulse>& Haptics::pulses() { return S().record; }
void Haptics::ClearRecord() { S().record.clear(); }

}  // namespace engine
