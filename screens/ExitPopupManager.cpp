/*
 * YES quits the application at once; NO asks the game manager to hide the popup and does nothing
 * when there is no manager.
 */
#include "screens/ExitPopupManager.h"

#include "flow/GameManager.h"
#include "platform/device/Device.h"

namespace Screens {

void ExitPopupManager::Exit_Yes_Button_Click() { engine::Device::Quit(); }

void ExitPopupManager::Exit_No_Button_Click() { Destroy_Popup(); }

void ExitPopupManager::Destroy_Popup()
{
    if (auto* game = Manager::GameManager::Instance.get()) game->Hide_Popup();
}

}  // namespace Screens
