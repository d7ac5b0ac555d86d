/*
 * Turns a theme popup into one line of text saying what it offered and what came of it. The offer
 * is read from the popup's controller under root, the outcome from the stores or the coin total,
 * so the call belongs after the player's choice has been stored and while the controller still
 * exists. Other popups, and those whose expected controller is not on root, give no line.
 */
#include "tools/autoplay/ThemePopupReport.h"

#include <cctype>

#include "flow/CarSceneRentRewardData.h"
#include "flow/CommonGameData.h"
#include "platform/scene/GameObject.h"
#include "screens/LevelCompleteCarSceneThemeRewardPopUpController.h"
#include "screens/LevelCompleteThemeNotAvailable.h"
#include "screens/LevelCompleteThemeUnlocked.h"
#include "screens/ThemeUnlockAfterRentController.h"
#include "themes/ThemeSavedDataManager.h"

namespace autoplay {

using Popup = Manager::GeneralDataManager::Popup;
using ThemeSelection::ItemType;
using ThemeSelection::ThemeSavedDataManager;

namespace {

std::string Theme(ItemType type, int number)
{
    std::string name = type == ItemType::Charecter ? "pedestrian" : ThemeSelection::ToString(type);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name + " " + std::to_string(number);
}

bool Owned(ItemType type, int number) { return !ThemeSavedDataManager::Is_Theme_Locked(type, number); }

}  // namespace

std::optional<std::string> ThemePopupLine(Popup popup, const engine::GameObject& root, int coinsBefore)
{
    switch (popup) {
    case Popup::LevelCompleteThemeReward:
        if (const auto* c = root.GetComponent<Screens::LevelCompleteThemeUnlocked>()) {
            const bool won = Owned(c->themeRewardItemType, c->themeNumberToUnlock);
            return "theme reward: " + Theme(c->themeRewardItemType, c->themeNumberToUnlock) +
                   (won ? ", won by its video" : ", left");
        }
        break;
    case Popup::LevelCompleteThemeNotAvailable:
        if (const auto* c = root.GetComponent<Screens::LevelCompleteThemeNotAvailable>()) {
            // Judged by the net change since coinsBefore: with 200 before and 50 offered, a total
            // of 250 reads as paid and 249 as left. Coins gained elsewhere in between would count
            // too, so coinsBefore should be taken just before the popup's payment.
            const bool paid = Manager::CommonGameData::Coin() - coinsBefore >= c->givenCoin;
            return "coins instead of a theme: " + std::to_string(c->givenCoin) + (paid ? ", paid by their video" : ", left");
        }
        break;
    case Popup::LevelCompleteCarSceneRentPopUp:
        if (const auto* c = root.GetComponent<Screens::LevelCompleteCarSceneThemeRewardPopUpController>()) {
            const auto& entry = c->_shopItemData;
            const bool rented = Manager::CarSceneRentRewardData::ItemIsActivatedFor24Hour(entry.itemType, entry.index);
            return "rent offer: " + Theme(entry.itemType, entry.index) + (rented ? ", rented for a day" : ", left");
        }
        break;
    case Popup::LevelCompleteCarSceneRentTimeFinished: {
        std::string line = "rent ended:";
        const char* separator = " ";
        // One popup can hold several offers, each with its own outcome, so they are joined in one
        // line. With no offers found the bare "rent ended:" is still returned, unlike the other
        // cases, which fall through to nullopt.
        for (const auto* offer : root.GetComponentsInChildren<Screens::ThemeUnlockAfterRentController>()) {
            const auto& entry = offer->_shopItemData;
            line +=
                separator + Theme(entry.itemType, entry.index) + (Owned(entry.itemType, entry.index) ? " bought back" : " left");
            // Only the first offer follows the colon with a space; later ones are set off by
            // commas.
            separator = ", ";
        }
        return line;
    }
    default: break;
    }
    return std::nullopt;
}

}  // namespace autoplay
