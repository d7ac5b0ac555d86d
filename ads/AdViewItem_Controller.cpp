/*
 * Hands the row setup the grid view's list, or null when no view exists.
 */
#include "ads/AdViewItem_Controller.h"

#include "ads/AdView_Controller.h"

namespace Ads {

void AdViewItem_Controller::Awake()
{
    const AdView_Controller* view = AdView_Controller::inst.get();
    Setup(view ? &view->ad_Games_Details_List : nullptr);
}

}  // namespace Ads
