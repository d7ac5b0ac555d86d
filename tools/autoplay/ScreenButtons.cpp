/*
 * Finds the screen point where a named button can be pressed, by asking what a pointer there would
 * hit. FirstPressable tries its names in turn through PressableButton, which filters by name and
 * then by raycast. Nothing is kept between calls, so a point holds only for the layout at that
 * moment.
 */
#include "tools/autoplay/ScreenButtons.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace autoplay {

namespace ui = engine::ui;

namespace {

// "CarItem/BuyButton": the button named BuyButton inside an object named CarItem.
bool Named(const ui::Button& button, const std::string& name, const engine::GameObject& root)
{
    // Only the last slash splits the name, so everything before it must equal one ancestor's name.
    // That ancestor may sit at any depth below root, but root itself does not count.
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) return button.gameObject().name() == name;
    if (button.gameObject().name() != name.substr(slash + 1)) return false;
    const std::string inside = name.substr(0, slash);
    for (const engine::Transform* up = button.transform().parent(); up && up != &root.transform(); up = up->parent())
        if (up->gameObject().name() == inside) return true;
    return false;
}

}  // namespace

std::optional<engine::Vec2> PressableButton(const engine::GameObject& root, const std::string& name)
{
    if (!root.activeInHierarchy()) return std::nullopt;
    ui::Canvas::ForceUpdateCanvases();
    for (ui::Button* button : root.GetComponentsInChildren<ui::Button>()) {
        if (!Named(*button, name, root) || !button->IsInteractable()) continue;
        auto* rect = button->GetComponent<ui::RectTransform>();
        if (!rect) continue;
        const engine::Vec2 centre = rect->ScreenRect().center();
        // The press goes to whatever is topmost there; it must be the button or a part of it.
        const auto hits = ui::EventSystem::RaycastAll(centre);
        // A covered button is passed over rather than ending the search, since another of the same
        // name may be free.
        if (hits.empty() || !hits.front().gameObject) continue;
        if (!hits.front().gameObject->transform().IsChildOf(button->transform())) continue;
        return centre;
    }
    return std::nullopt;
}

std::optional<FoundButton> FirstPressable(const engine::GameObject& root, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (auto at = PressableButton(root, name)) return FoundButton{name, *at};
    return std::nullopt;
}

}  // namespace autoplay
