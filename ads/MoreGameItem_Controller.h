#pragma once
// One row of the more-games screen: icon, title, description and the install button.
#include "ads/PromoGameRow.h"

namespace Ads {

class MoreGameItem_Controller : public PromoGameRow {
public:
    engine::Ref<engine::ui::Text> gameDescription;

    void Awake() override;

protected:
    void Show(const Ad_Games_Detail& game) override;
};

}  // namespace Ads
