/*
 * Switches the theme screen between its tabs by pointing one shared scroll view and one marker at
 * the chosen tab's objects. The three lists run in parallel: the same index names a tab's button,
 * view port and content. Both Start and Set_Selected_Tab go through ChangePanel, which ends by
 * signalling onPanelChange.
 */
#include "themes/ThemeTabStrip.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "themes/ThemeSelectionScreenController.h"

namespace ThemeSelection {
namespace {

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index)
{
    // An index out of range gives null, so callers need only one check for both a bad index and an
    // empty reference.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

// A tab's own object: the parent of its view port.
engine::GameObject* TabOf(const std::vector<engine::Ref<engine::ui::RectTransform>>& viewPorts, int index)
{
    engine::ui::RectTransform* port = At(viewPorts, index);
    engine::Transform* parent = port ? port->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

// Calls ChangePanel directly because Set_Selected_Tab(0) would be ignored while the index is
// already 0.
void ThemeTabStrip::Start() { ChangePanel(0); }

void ThemeTabStrip::Set_Selected_Tab(int index)
{
    if (index != currentSelectedTabIndex && _canChangeTab) ChangePanel(index);
}

void ThemeTabStrip::ChangePanel(int index)
{
    // While this is false, a listener of onPanelChange that calls Set_Selected_Tab is ignored, so
    // switches do not nest. ChangePanel itself does not test the flag.
    _canChangeTab = false;
    // Must run before the index is overwritten, as it finds the old tab through it.
    if (engine::GameObject* shown = TabOf(tabsViewPort, currentSelectedTabIndex)) shown->SetActive(false);
    if (engine::GameObject* next = TabOf(tabsViewPort, index)) next->SetActive(true);
    currentSelectedTabIndex = index;
    ResetTabButtonIconColor();
    if (engine::ui::RectTransform* marker = tabHighlighterRect.get())
        if (engine::ui::RectTransform* button = At(tabsButton, index)) {
            marker->transform().SetParent(&button->transform(), false);
            marker->transform().SetSiblingIndex(0);
            marker->SetAnchoredPosition({0.f, -10.f});
        }
    if (engine::ui::ScrollRect* scroll = _scrollRect.get()) {
        scroll->content = At(tabsContent, index);
        scroll->viewport = At(tabsViewPort, index);
        // Keeps the previous list's scrolling from carrying over to the new one.
        scroll->StopMovement();
    }
    // Signalled last, so listeners that call CurrentContent get the new tab's list.
    onPanelChange.Invoke();
    _canChangeTab = true;
}

engine::ui::RectTransform* ThemeTabStrip::CurrentContent() const { return At(tabsContent, currentSelectedTabIndex); }

void ThemeTabStrip::ResetTabButtonIconColor()
{
    const ThemeSelectionScreenController* screen = ThemeSelectionScreenController::Instance();
    const engine::ui::Color shown = screen ? screen->themeButtonIconSelect : engine::ui::colors::White;
    for (int i = 0; i < static_cast<int>(tabsButton.size()); ++i) {
        engine::ui::RectTransform* button = At(tabsButton, i);
        if (!button) continue;
        const bool current = i == currentSelectedTabIndex;
        if (auto* back = button->GetComponent<engine::ui::Image>()) back->SetColor(current ? tabShownColour : tabColour);
        if (auto* words = button->gameObject().GetComponentInChildren<engine::ui::Text>(true))
            words->SetColor(current ? shown : tabWordsColour);
    }
}

}  // namespace ThemeSelection
