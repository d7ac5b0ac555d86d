#pragma once
// The theme screen's tabs: one button and one scrolling list per category, the list of the tab
// shown pointed at by the one shared scroll view, a marker under the tab shown. A tab's own
// object is active only while it is shown, which is what fills and empties its list.
//
// (A local stand-in with the operations of the interface's shared tab panel, PanelContoller, so
// the screen can move over to that panel unchanged.)
#include <vector>

#include "platform/core/Signal.h"
#include "platform/scene/Component.h"
#include "platform/ui/Color.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace ThemeSelection {

class ThemeTabStrip : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::RectTransform>> tabsContent;
    std::vector<engine::Ref<engine::ui::RectTransform>> tabsViewPort;
    std::vector<engine::Ref<engine::ui::RectTransform>> tabsButton;
    engine::Ref<engine::ui::RectTransform> tabHighlighterRect;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    int currentSelectedTabIndex = 0;
    bool _canChangeTab = true;
    engine::Signal<> onPanelChange{"tab changed"};
    // The tab buttons: the shown one dark with its words in the screen's colour, the others light
    // with words in this colour.
    engine::ui::Color tabShownColour{0.08f, 0.4f, 0.75f, 1.f};
    engine::ui::Color tabColour{0.89f, 0.95f, 0.99f, 1.f};
    engine::ui::Color tabWordsColour{0.08f, 0.4f, 0.75f, 1.f};

    void Start() override;
    void Set_Selected_Tab(int index);
    void ChangePanel(int index);
    engine::ui::RectTransform* CurrentContent() const;
    int Last_Panel_Index() const { return currentSelectedTabIndex; }
    void ResetTabButtonIconColor();
};

}  // namespace ThemeSelection
