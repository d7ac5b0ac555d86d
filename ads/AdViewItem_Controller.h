#pragma once
// One cell of the grid view: icon, title and the install button.
#include "ads/PromoGameRow.h"

namespace Ads {

class AdViewItem_Controller : public PromoGameRow {
public:
    void Awake() override;
};

}  // namespace Ads
