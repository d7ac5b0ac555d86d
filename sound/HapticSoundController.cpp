/*
 * Reads the haptics setting at each request and passes the strength on only when it is on.
 */
#include "sound/HapticSoundController.h"

#include "flow/CommonGameData.h"
#include "platform/device/Haptics.h"

namespace Audio {

void HapticSoundController::Pulse(float amplitude)
{
    if (!Manager::CommonGameData::IsHapticVibrationOn()) return;
    engine::Haptics::Pulse(amplitude, 1.0f);
}

}  // namespace Audio
