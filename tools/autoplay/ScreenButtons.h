#pragma once
// Buttons as a player finds them: by their object names under a part of the interface, and only
// when they can be pressed now (active, interactable, and nothing over their centre: no veil,
// overlay or popup entering above them).
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/core/MathUtil.h"

namespace engine {
class GameObject;
}

namespace autoplay {

struct FoundButton {
    std::string name;
    engine::Vec2 at{0.f};  // the screen point (pixels) to press
};

// The named button under `root`, when it can be pressed now; "Item/Button" names a button inside
// an object named Item.
std::optional<engine::Vec2> PressableButton(const engine::GameObject& root, const std::string& name);
// The first of the names, in that order, that can be pressed now.
std::optional<FoundButton> FirstPressable(const engine::GameObject& root, std::initializer_list<const char*> names);

}  // namespace autoplay
