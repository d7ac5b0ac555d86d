#include "tools/autoplay/ScreenButtons.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace autoplay {

namespace ui = engine::ui;

std::optional<engine::Vec2> PressableButton(const engine::GameObject& root, const std::string& name)
{
    if (!root.activeInHierarchy()) return std::nullopt;
    ui::Canvas::ForceUpdateCanvases();
    for (ui::Button* button : root.GetComponentsInChildren<ui::Button>()) {
        if (button->gameObject().name() != name || !button->IsInteractable()) continue;
        auto* rect = button->GetComponent<ui::RectTransform>();
        if (!rect) continue;
        const engine::Vec2 centre = rect->ScreenRect().center();
        // The press goes to whatever is topmost there; it must be the button or a part of it.
        const auto hits = ui::EventSystem::RaycastAll(centre);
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
