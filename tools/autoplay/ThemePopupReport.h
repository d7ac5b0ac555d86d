#pragma once
// What one of the theme popups came to, in a line for the run's record, read as the player
// leaves it: the theme reward won by its video or left, the coins instead paid or left, the rent
// offer taken or left, each ended rent bought back or left.
#include <optional>
#include <string>

#include "flow/GeneralDataManager.h"

namespace engine {
class GameObject;
}

namespace autoplay {

// None for a popup that is not one of those; `coinsBefore` is the coin total as it opened.
std::optional<std::string> ThemePopupLine(Manager::GeneralDataManager::Popup popup, const engine::GameObject& root,
                                          int coinsBefore);

}  // namespace autoplay
