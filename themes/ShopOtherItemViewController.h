#pragma once
// The button under the road, trail and pedestrian lists: a rewarded video gives one random theme
// of the tab that is not owned yet. It shows only while such a theme is left, and the list grows
// down into its place once none is. A developer button that unlocks the whole tab shows in test
// mode only.
#include <vector>

#include "platform/scene/Component.h"
#include "themes/ShopItemData.h"

namespace engine::ui {
class RectTransform;
}

namespace ThemeSelection {

class ShopOtherItemViewController : public engine::Component {
public:
    ItemType _itemType = ItemType::Road;
    engine::Ref<engine::GameObject> watchVideoButtonObj;
    engine::Ref<engine::ui::RectTransform> viewPort;
    engine::Ref<engine::ui::RectTransform> contentTransform;
    engine::Ref<engine::GameObject> testButton;
    // The view port's bottom while the button shows: the button's height and a gap.
    float buttonRoom = 100.f;

    static constexpr const char* kRewardKind = "ThemeOtherItem";

    void Awake() override;
    void OnEnable() override;

    void CheckButtonEnable();
    void OnWatchVideoButtonClick();
    void GiveReward();
    void UnlockAll();
    // The theme numbers a video can give: 1 to the number of cards, not owned, in order.
    std::vector<int> Candidates() const;

private:
    int CardCount() const;
    void Unlock(int number);
};

}  // namespace ThemeSelection
