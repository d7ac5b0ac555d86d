#pragma once
// What the run did with themes, read from the stores themselves rather than from what the bot
// meant to do: between two looks it compares the owned lists, the selected themes, the rent
// records and the coins, and puts each change down to what was on screen when it happened. A
// theme that became owned while coins fell by its price was bought; one that came free was won,
// by the theme screen's video or by a level's reward; a rent record that appeared was a rent
// taken, one cleared without its theme becoming owned a rent that ended; a selection that moved
// on the theme screen by itself was the player's choice.
#include <array>
#include <map>
#include <vector>

#include "flow/GeneralDataManager.h"
#include "themes/ShopItemData.h"

namespace autoplay {

using ThemeSelection::ItemType;

using CategoryCounts = std::map<ItemType, int>;

struct ShopCounts {
    CategoryCounts bought;        // with coins, on the theme screen or from the rent-ended popup
    int boughtAfterRent = 0;      // of those, from the rent-ended popup
    int themeCoins = 0;           // what they cost
    CategoryCounts selected;      // owned (or rented) themes chosen on the theme screen
    CategoryCounts wonByReward;   // a level's theme reward, paid by its video
    CategoryCounts videoUnlocks;  // the theme screen's video button
    CategoryCounts rentsTaken, rentsEnded;
    int screenVisits = 0, screenFromHome = 0;  // theme screen openings, and of those from home

    static int Total(const CategoryCounts& counts);
};

class ThemeLedger {
public:
    // The stores as the run finds them.
    void Begin();
    // Compares the stores with the last look; `onTop` is the popup showing now.
    void Look(Manager::GeneralDataManager::Popup onTop);

    const ShopCounts& counts() const { return counts_; }
    ShopCounts& counts() { return counts_; }

private:
    struct Stores {
        std::array<std::vector<int>, 5> owned;
        std::array<int, 5> selected{};
        int rentedCar = 0, rentedScene = 0;
        int coins = 0;
    };
    static Stores Read();

    Stores last_;
    bool begun_ = false;
    ShopCounts counts_;
};

}  // namespace autoplay
