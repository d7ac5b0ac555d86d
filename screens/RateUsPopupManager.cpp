#include "screens/RateUsPopupManager.h"

#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"

namespace Screens {

void RateUsPopupManager::Rate_Us_Button_Click()
{
    if (auto* data = Manager::GeneralDataManager::Instance.get()) data->Rate_Link_Open();
    Destroy_Popup();
}

void RateUsPopupManager::Close_Popup_Click()
{
    if (auto* game = Manager::GameManager::Instance.get()) game->Hide_Popup();
}

// Through the game manager, so the popup list and the popups on screen stay one to one: a popup
// that removed itself would leave the list naming it, and the next close would then empty the
// whole list while the popup beneath stayed on screen.
void RateUsPopupManager::Destroy_Popup() { Close_Popup_Click(); }

}  // namespace Screens
