#pragma once
// Templates of the popups, the in-level screen's frame and the toast. Each popup is a dimmed
// backdrop with a panel that names it; the popup issues give them their real contents.
#include <string>

#include "flow/GeneralDataManager.h"

namespace Manager {
class GameManager;
}

namespace Screens {

// "Prefab/Popup/<name>" for a popup.
std::string PopupTemplatePath(Manager::GeneralDataManager::Popup popup);
// Registers the popup and toast templates and points the game manager's template fields at them.
void RegisterPopupTemplates(Manager::GameManager& manager);

}  // namespace Screens
