#pragma once
// The car and environment rents: at most one rented theme of each kind, when its rent began,
// the themes rented last and the themes selected before the rents. Only Car and Environment can
// be rented; any other kind is out of range ("itemType"). Every property reads or writes the
// store on each access.
#include <chrono>
#include <string>

#include "flow/LocalTime.h"
#include "platform/json/Record.h"
#include "themes/ShopItemData.h"

namespace Manager {

class CarSceneRentRewardData {
public:
    using ItemType = ThemeSelection::ShopItemData::ItemType;

    static constexpr int kNoRent = 999;
    static constexpr std::chrono::hours kRentPeriod{24};

    struct RentItemClass {
        ThemeSelection::ShopItemData::ItemType ItemType = ThemeSelection::ShopItemData::ItemType::Car;
        int Index = kNoRent;   // theme number on rent; 999 while nothing is
        std::string DateTime;  // when the rent began, as a point in time; empty while nothing is rented

        static constexpr auto fields =
            engine::Fields(engine::Field("ItemType", &RentItemClass::ItemType), engine::Field("Index", &RentItemClass::Index),
                           engine::Field("DateTime", &RentItemClass::DateTime));
    };

    // An unreadable record reads as nothing rented (logged once).
    static RentItemClass RentCarItemInGame();
    static void SetRentCarItemInGame(const RentItemClass& value);
    static RentItemClass RentSceneItemInGame();
    static void SetRentSceneItemInGame(const RentItemClass& value);
    // The record of a rentable kind.
    static RentItemClass GetRentItem(ItemType itemType);

    static int LastRentCar();
    static void SetLastRentCar(int value);
    static int LastRentScene();
    static void SetLastRentScene(int value);
    static int LastSelectedCar();
    static void SetLastSelectedCar(int value);
    static int LastSelectedScene();
    static void SetLastSelectedScene(int value);
    // The kind the next rent offer tries first: 1 Environment, 2 Car.
    static int CarSceneThemeRewardItemTypeNumber();
    static void SetCarSceneThemeRewardItemTypeNumber(int value);

    static void AddRentItem(ItemType itemType, int index, TimePoint dateTime);
    static void RemoveRentItem(ItemType itemType);
    // When the kind's rent began. Nothing on rent, or a start that cannot be read, gives two days
    // ago, so the kind looks like one whose rent ended long ago.
    static TimePoint GetLastOpenDate(ItemType itemType);
    // True while `index` is the kind's rented theme and less than 24 hours have passed since the
    // rent began; always false for Road, Trail and Charecter.
    static bool ItemIsActivatedFor24Hour(ItemType itemType, int index);
    static int GetLastRentItem(ItemType itemType);
    // 1, 2, 1, ...: the value after 2 is 1.
    static void IncreaseCarSceneThemeRewardItemNumber();
};

}  // namespace Manager
