#pragma once
// A tab panel: a row of tab buttons over one scroll view whose content and view port follow the
// selected tab. Each tab has a content object (what scrolls) and a view port, whose parent is
// the page shown while the tab is selected. The selected tab's button carries the highlighter as
// its first child and its icon in the selected colour; the other icons are white.
//
//   auto& tabs = root.AddComponent<PanelContoller>();
//   tabs._scrollRect = &scroll;
//   tabs.tabHighlighterRect = &highlighter;
//   for (...) { tabs.tabsButton.push_back(&button); tabs.tabsViewPort.push_back(&port); tabs.tabsContent.push_back(&list); }
//   button.onClick.AddListener([&tabs, i] { tabs.Set_Selected_Tab(i); });
#include <vector>

#include "platform/core/Signal.h"
#include "platform/scene/SingletonComponent.h"
#include "platform/ui/Color.h"
#include "screens/kit/Look.h"

namespace engine::ui {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace Screens {

class PanelContoller : public engine::SingletonComponent<PanelContoller> {
public:
    std::vector<engine::Ref<engine::ui::RectTransform>> tabsContent;
    std::vector<engine::Ref<engine::ui::RectTransform>> tabsViewPort;
    std::vector<engine::Ref<engine::ui::RectTransform>> tabsButton;
    engine::Ref<engine::ui::RectTransform> tabHighlighterRect;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    int currentSelectedTabIndex = 0;
    bool _canChangeTab = true;
    // The selected tab's icon colour (the theme screen sets its own).
    engine::ui::Color selectedIconColor = Kit::Palette::Yellow;
    // Raised with the new tab's index after every change.
    engine::Signal<int> onPanelChange{"PanelContoller.onPanelChange"};

    static constexpr engine::Vec2 kHighlighterPosition{0.f, -10.f};

    void Start() override;
    void Set_Selected_Tab(int index);
    void ChangePanel(int index);
    engine::ui::RectTransform* CurrentContent() const;
    int Last_Panel_Index() const { return currentSelectedTabIndex; }
    void ResetTabButtonIconColor();

private:
    // The picture on a tab button: its first child picture that is not the highlighter.
    engine::ui::Image* IconOf(engine::ui::RectTransform& button) const;
    bool ValidIndex(int index) const;
};

}  // namespace Screens
