#pragma once
// Templates of the popups and the toast. Each popup is the kit's frame with a title a player
// reads and one way out (home for the popups that end a level, else closing it), until it
// gets its own contents.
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
