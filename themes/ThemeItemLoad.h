#pragma once
// Fills one tab of the theme screen whenever it is shown: the category's catalogue in number
// order, one card each from the card spawner, then the cards' contents and looks, while a busy
// sign turns. Hiding the tab destroys its cards, so each showing starts afresh.
#include <vector>

#include "platform/core/Signal.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "themes/ShopItemData.h"

namespace engine::ui {
class RectTransform;
}

namespace ThemeSelection {

class ShopThemeItemUiManager;

class ThemeItemLoad : public engine::Component {
public:
    engine::Ref<engine::GameObject> loader;
    engine::Ref<engine::ui::RectTransform> contentTransform;
    ItemType itemType = ItemType::Car;
    std::vector<ShopItemData> _datas;
    engine::Signal<> onLoadComplete{"tab filled"};

    void OnEnable() override;
    void OnDisable() override;

    // The cards of the list, in their order, hidden ones included.
    std::vector<ShopThemeItemUiManager*> Cards() const;
    // True once the cards are built, styled and shown.
    bool filled() const { return filled_; }

private:
    engine::Routine Fill();
    void ShowContent(bool shown);
    bool filled_ = false;
};

}  // namespace ThemeSelection
