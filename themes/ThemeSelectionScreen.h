#pragma once
// The theme screen's template: a panel over the lower part of the screen, so the board above it
// shows each new selection; five tabs with a picture and a word each; the tab's scrolling list
// of cards; for roads, trails and pedestrians a video button that wins one of them.
//
// Names a bot or test can find: "ThemeBackButton", "ThemeTab_<Category>", "ThemeList_<Category>",
// "ThemeWatchVideoButton" and "ThemeUnlockAllButton" inside each road, trail and pedestrian list,
// and the cards "ThemeCard_<Category><number>".
#include <string>

#include "themes/ShopItemData.h"

namespace engine {
class GameObject;
}

namespace ThemeSelection {

std::string TabButtonName(ItemType type);
std::string TabName(ItemType type);
// What the player reads under each tab's picture.
const char* TabWords(ItemType type);

void BuildThemeSelectionScreen(engine::GameObject& root);

}  // namespace ThemeSelection
