/*
 * Works out what happened to themes by comparing successive snapshots of the stores. Read takes a
 * snapshot; Look sets it against last_, adds the differences to counts_ and keeps it as the next
 * baseline. Whatever changed between two looks is put down to the popup passed to the later one,
 * so a look is needed before the popup on top changes.
 */
#include "tools/autoplay/ThemeLedger.h"

#include <algorithm>

#include "flow/CarSceneRentRewardData.h"
#include "flow/CommonGameData.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeSavedDataManager.h"

namespace autoplay {

using Manager::CarSceneRentRewardData;
using Popup = Manager::GeneralDataManager::Popup;
using ThemeSelection::ThemeSavedDataManager;

namespace {

bool Has(const std::vector<int>& list, int number) { return std::find(list.begin(), list.end(), number) != list.end(); }

int Price(ItemType type, int number)
{
    const auto entry = ThemeSelection::ThemeCatalogue::GetItem(type, number);
    return entry ? entry->coinPrice : 0;
}

}  // namespace

int ShopCounts::Total(const CategoryCounts& counts)
{
    int total = 0;
    for (const auto& [type, count] : counts) total += count;
    return total;
}

ThemeLedger::Stores ThemeLedger::Read()
{
    Stores s;
    for (ItemType type : ThemeSelection::allItemTypes) {
        // The enum value is the array slot, so it must stay within 0 to 4.
        const auto i = static_cast<std::size_t>(type);
        s.owned[i] = ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(type);
        s.selected[i] = ThemeSavedDataManager::Get_CategoryThemeNumber(type);
    }
    s.rentedCar = CarSceneRentRewardData::RentCarItemInGame().Index;
    s.rentedScene = CarSceneRentRewardData::RentSceneItemInGame().Index;
    s.coins = Manager::CommonGameData::Coin();
    return s;
}

void ThemeLedger::Begin()
{
    last_ = Read();
    begun_ = true;
}

void ThemeLedger::Look(Popup onTop)
{
    // The first look only sets the baseline; otherwise themes already owned would count as gains.
    if (!begun_) {
        Begin();
        return;
    }
    const Stores now = Read();
    // One budget is shared by all gains of this look: when coins fall from 500 to 200, a theme
    // priced 300 uses it up, and a further gain is then not counted as bought. A net rise gives 0.
    int coinsGone = std::max(0, last_.coins - now.coins);
    for (ItemType type : ThemeSelection::allItemTypes) {
        const auto i = static_cast<std::size_t>(type);
        bool gained = false;
        for (int number : now.owned[i]) {
            if (Has(last_.owned[i], number)) continue;
            gained = true;
            const int price = Price(type, number);
            // Without the test for a price above 0, a free theme or one not in the catalogue would
            // pass as bought for 0 coins.
            if (price > 0 && coinsGone >= price) {
                ++counts_.bought[type];
                counts_.themeCoins += price;
                coinsGone -= price;
                if (onTop == Popup::LevelCompleteCarSceneRentTimeFinished) ++counts_.boughtAfterRent;
            } else if (onTop == Popup::ThemeSelection) {
                ++counts_.videoUnlocks[type];
            } else {
                ++counts_.wonByReward[type];
            }
        }

        bool rentMoved = false;
        if (type == ItemType::Car || type == ItemType::Environment) {
            const int before = type == ItemType::Car ? last_.rentedCar : last_.rentedScene;
            const int after = type == ItemType::Car ? now.rentedCar : now.rentedScene;
            rentMoved = before != after;
            // A move straight from one rented theme to another counts as one taken and, unless the
            // old theme is now owned, one ended.
            if (rentMoved && after != CarSceneRentRewardData::kNoRent) ++counts_.rentsTaken[type];
            // A rent cleared because its theme was bought did not run out.
            if (rentMoved && before != CarSceneRentRewardData::kNoRent && !Has(now.owned[i], before)) ++counts_.rentsEnded[type];
        }

        if (now.selected[i] != last_.selected[i] && !gained && !rentMoved && onTop == Popup::ThemeSelection)
            ++counts_.selected[type];
    }
    last_ = now;
}

}  // namespace autoplay
