#pragma once
// Pieces the game's popups share on top of the kit: the entry animation whose events run the
// popup's steps, an attention pulse, pictures, the reward line and the row of buttons that
// leave a level-end popup.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "screens/kit/Buttons.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens {

// An animator on the popup's root playing once, on opening, a clip that calls the named
// operations of the popup's controller at their times.
engine::Animator& AddEntryEvents(engine::GameObject& root, const std::vector<std::pair<float, std::string>>& events);
// An animator that, once its "Play" trigger fires, swells and settles the object for ever.
engine::Animator& AddAttentionPulse(engine::GameObject& object);

engine::ui::Image& AddPicture(engine::ui::RectTransform& parent, const std::string& name, const engine::ui::Sprite& sprite,
                              engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size);

// A coin and "+0" in large numbers, centred; the text is the counter the popup counts up.
engine::ui::Text& AddCoinReward(engine::ui::RectTransform& parent, engine::Vec2 anchor, engine::Vec2 at);

// The cheering words a won level's popup picks from.
std::vector<engine::ui::Sprite> CheerHeaders();

// Calls `action` on the component when the button is clicked, while the component lives.
template <class C>
void OnClick(Kit::ButtonParts& button, C& component, void (C::*action)())
{
    button.button.onClick.AddListener([self = engine::Ref<C>(&component), action] {
        if (C* c = self.get()) (c->*action)();
    });
}

// A level-end popup's way on: the main button across, the theme shop and home beside it, at
// the bottom of `body`.
struct LeaveRow {
    Kit::ButtonParts main;
    Kit::ButtonParts theme;
    Kit::ButtonParts home;
};
LeaveRow AddLeaveRow(engine::ui::RectTransform& body, const std::string& mainName, const std::string& mainWords);

}  // namespace Screens
