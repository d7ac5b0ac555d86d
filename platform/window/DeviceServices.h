#pragma once
// The desktop's answers to the game's device requests: links open in the browser, shared text
// goes to the clipboard, haptic pulses play on a rumble device when one is plugged in. Until
// Remove (or the object goes) these stay installed.
#include <memory>

namespace engine::window {

class DeviceServices {
public:
    DeviceServices();
    ~DeviceServices();
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    bool hasRumble() const;

private:
    struct Rumble;
    std::unique_ptr<Rumble> rumble_;
};

}  // namespace engine::window
