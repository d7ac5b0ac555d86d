/*
 * Switches one scroll view between several tabs. A click passes through Set_Selected_Tab, which
 * filters it, to ChangePanel, which swaps the pages, recolours the icons, moves the highlighter,
 * redirects the scroll view and then raises onPanelChange. The three tab lists run in parallel and
 * must be filled in the same order before Start.
 */
#include "screens/PanelContoller.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Screens {

namespace ui = engine::ui;

namespace {

// An empty view port reference or one without a parent is passed over.
void SetPageActive(const engine::Ref<ui::RectTransform>& viewPort, bool active)
{
    if (ui::RectTransform* port = viewPort.get())
        if (engine::Transform* page = port->transform().parent()) page->gameObject().SetActive(active);
}

}  // namespace

void PanelContoller::Start()
{
    // Only the first tab's page shows from the start.
    for (std::size_t i = 1; i < tabsViewPort.size(); ++i) SetPageActive(tabsViewPort[i], false);
    // Called directly because Set_Selected_Tab(0) would return at once: the current index already
    // starts at 0.
    ChangePanel(0);
}

void PanelContoller::Set_Selected_Tab(int index)
{
    // The flag is down while ChangePanel runs, so a listener of onPanelChange that asks for
    // another tab here is ignored. ChangePanel itself does not look at the flag.
    if (index == currentSelectedTabIndex || !_canChangeTab) return;
    ChangePanel(index);
}

bool PanelContoller::ValidIndex(int index) const
{
    // A tab counts only if all three lists reach it: with three contents but two buttons, index 2
    // is refused.
    return index >= 0 && index < static_cast<int>(tabsContent.size()) && index < static_cast<int>(tabsViewPort.size()) &&
           index < static_cast<int>(tabsButton.size());
}

ui::Image* PanelContoller::IconOf(ui::RectTransform& button) const
{
    // The highlighter is the selected button's first child, so without this exclusion its picture
    // would be taken for the icon.
    const engine::Transform* highlighter = tabHighlighterRect ? &tabHighlighterRect->transform() : nullptr;
    for (engine::Transform* child : button.transform().children())
        if (child != highlighter)
            if (auto* image = child->gameObject().GetComponent<ui::Image>()) return image;
    return nullptr;
}

void PanelContoller::ChangePanel(int index)
{
    // Refused before anything changes, so the tab on show stays and no signal is raised.
    if (!ValidIndex(index)) {
        engine::Log::Warning("PanelContoller: there is no tab " + std::to_string(index) + " of " +
                             std::to_string(tabsContent.size()));
        return;
    }
    // 1-3. The page of the tab shown until now goes, its icon turns white.
    _canChangeTab = false;
    // On the first call the old and new tab are both 0, so its page is hidden here and shown again
    // below.
    if (ValidIndex(currentSelectedTabIndex)) {
        SetPageActive(tabsViewPort[currentSelectedTabIndex], false);
        if (ui::RectTransform* button = tabsButton[currentSelectedTabIndex].get())
            if (ui::Image* icon = IconOf(*button)) icon->SetColor(Kit::Palette::White);
    }
    // 4, 5.
    SetPageActive(tabsViewPort[index], true);
    currentSelectedTabIndex = index;
    // Reads currentSelectedTabIndex, so it must follow the assignment.
    ResetTabButtonIconColor();
    // 6. The highlighter sits behind the new tab's icon.
    if (ui::RectTransform* highlighter = tabHighlighterRect.get())
        if (ui::RectTransform* button = tabsButton[index].get()) {
            highlighter->transform().SetParent(&button->transform(), false);
            highlighter->transform().SetSiblingIndex(0);
            // Set after the new parent, since the position is relative to it.
            highlighter->SetAnchoredPosition(kHighlighterPosition);
        }
    // 7. One scroll view serves every tab.
    if (ui::ScrollRect* scroll = _scrollRect.get()) {
        scroll->content = tabsContent[index];
        scroll->viewport = tabsViewPort[index];
        // Keeps a fling begun on the old tab from carrying on in the new content.
        scroll->StopMovement();
    }
    // 8, 9.
    onPanelChange.Invoke(index);
    _canChangeTab = true;
}

ui::RectTransform* PanelContoller::CurrentContent() const
{
    // Null also when the content reference is empty.
    return ValidIndex(currentSelectedTabIndex) ? tabsContent[currentSelectedTabIndex].get() : nullptr;
}

void PanelContoller::ResetTabButtonIconColor()
{
    for (std::size_t i = 0; i < tabsButton.size(); ++i)
        if (ui::RectTransform* button = tabsButton[i].get())
            if (ui::Image* icon = IconOf(*button))
                icon->SetColor(static_cast<int>(i) == currentSelectedTabIndex ? selectedIconColor : Kit::Palette::White);
}

}  // namespace Screens
