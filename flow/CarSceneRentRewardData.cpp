/*
 * Keeps at most one rented car and one rented environment in PrefManager, each as a JSON record of
 * kind, index and start time, beside plain integers for the last rented and last selected items.
 * No state is held in memory, so a getter reads the store again on each call and a setter writes
 * straight to it. AddRentItem writes the record that GetRentItem, GetLastOpenDate and
 * ItemIsActivatedFor24Hour later read back, and RemoveRentItem replaces it with an empty one.
 * Damaged records are reported and then treated as no rent or as a rent that has ended.
 */
#include "flow/CarSceneRentRewardData.h"

#include "flow/CommonGameData.h"
#include "flow/PrefManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/json/JsonWrite.h"
#include "themes/UnreadableStoredValue.h"

namespace Manager {
namespace {

constexpr const char* kOwner = "CarSceneRentRewardData";

// Getter and setter must pass the same name here, since it is part of where the value is stored;
// renaming one loses what players already saved.
std::string Key(const char* name) { return CommonGameData::GetKeyName(kOwner, name); }

CarSceneRentRewardData::RentItemClass NoRent(CarSceneRentRewardData::ItemType kind)
{
    CarSceneRentRewardData::RentItemClass none;
    none.ItemType = kind;
    return none;
}

// Members missing from the stored text keep the kind's absent value.
CarSceneRentRewardData::RentItemClass ReadRent(const std::string& key, CarSceneRentRewardData::ItemType kind)
{
    CarSceneRentRewardData::RentItemClass rent = NoRent(kind);
    // A key that was never written is the normal first-run case, so it returns quietly instead of
    // being reported as unreadable.
    if (!PrefManager::HasKey(key)) return rent;
    const std::string text = PrefManager::GetString(key);
    try {
        engine::FromJson(engine::ParseJson(text), rent);
        return rent;
    } catch (const engine::JsonError& error) {
        ThemeSelection::ReportUnreadableStoredValue(kOwner, key, text, error.what(), "nothing rented");
        // Builds a fresh record because FromJson may have filled part of rent before it threw.
        return NoRent(kind);
    }
}

void WriteRent(const std::string& key, const CarSceneRentRewardData::RentItemClass& rent)
{
    PrefManager::SetString(key, engine::WriteJson(rent));
}

}  // namespace

CarSceneRentRewardData::RentItemClass CarSceneRentRewardData::RentCarItemInGame()
{
    return ReadRent(Key("RentCarItemInGame"), ItemType::Car);
}
void CarSceneRentRewardData::SetRentCarItemInGame(const RentItemClass& value) { WriteRent(Key("RentCarItemInGame"), value); }
CarSceneRentRewardData::RentItemClass CarSceneRentRewardData::RentSceneItemInGame()
{
    return ReadRent(Key("RentSceneItemInGame"), ItemType::Environment);
}
void CarSceneRentRewardData::SetRentSceneItemInGame(const RentItemClass& value) { WriteRent(Key("RentSceneItemInGame"), value); }

CarSceneRentRewardData::RentItemClass CarSceneRentRewardData::GetRentItem(ItemType itemType)
{
    switch (itemType) {
    case ItemType::Car: return RentCarItemInGame();
    case ItemType::Environment: return RentSceneItemInGame();
    // Road, Trail and Charecter have no rent record, so asking for one throws.
    default: throw engine::OutOfRange("itemType", itemType);
    }
}

// This and the getters below give 1 when nothing has been stored yet.
int CarSceneRentRewardData::LastRentCar() { return PrefManager::GetInt(Key("LastRentCar"), 1); }
void CarSceneRentRewardData::SetLastRentCar(int value) { PrefManager::SetInt(Key("LastRentCar"), value); }
int CarSceneRentRewardData::LastRentScene() { return PrefManager::GetInt(Key("LastRentScene"), 1); }
void CarSceneRentRewardData::SetLastRentScene(int value) { PrefManager::SetInt(Key("LastRentScene"), value); }
int CarSceneRentRewardData::LastSelectedCar() { return PrefManager::GetInt(Key("LastSelectedCar"), 1); }
void CarSceneRentRewardData::SetLastSelectedCar(int value) { PrefManager::SetInt(Key("LastSelectedCar"), value); }
int CarSceneRentRewardData::LastSelectedScene() { return PrefManager::GetInt(Key("LastSelectedScene"), 1); }
void CarSceneRentRewardData::SetLastSelectedScene(int value) { PrefManager::SetInt(Key("LastSelectedScene"), value); }
int CarSceneRentRewardData::CarSceneThemeRewardItemTypeNumber()
{
    return PrefManager::GetInt(Key("CarSceneThemeRewardItemTypeNumber"), 1);
}
void CarSceneRentRewardData::SetCarSceneThemeRewardItemTypeNumber(int value)
{
    PrefManager::SetInt(Key("CarSceneThemeRewardItemTypeNumber"), value);
}

void CarSceneRentRewardData::AddRentItem(ItemType itemType, int index, TimePoint dateTime)
{
    // The start is stored as text, so FormatPointInTime must write a form that ParsePointInTime
    // accepts in GetLastOpenDate. A new rent overwrites the previous one of the same kind.
    const RentItemClass rent{itemType, index, FormatPointInTime(dateTime)};
    switch (itemType) {
    case ItemType::Environment:
        SetRentSceneItemInGame(rent);
        SetLastRentScene(index);
        return;
    case ItemType::Car:
        SetRentCarItemInGame(rent);
        SetLastRentCar(index);
        return;
    default: throw engine::OutOfRange("itemType", itemType);
    }
}

void CarSceneRentRewardData::RemoveRentItem(ItemType itemType)
{
    switch (itemType) {
    // Only the record is emptied; the last rented number stays, so GetLastRentItem still names the
    // item after its rent is gone.
    case ItemType::Environment: SetRentSceneItemInGame(NoRent(itemType)); return;
    case ItemType::Car: SetRentCarItemInGame(NoRent(itemType)); return;
    default: throw engine::OutOfRange("itemType", itemType);
    }
}

TimePoint CarSceneRentRewardData::GetLastOpenDate(ItemType itemType)
{
    const RentItemClass rent = GetRentItem(itemType);
    // Stands in for a missing or unreadable start. It reads as ended only while kRentPeriod is no
    // longer than these two days.
    const TimePoint longAgo = engine::Time::Now() - std::chrono::days(2);
    if (rent.Index == kNoRent) return longAgo;
    if (auto start = ParsePointInTime(rent.DateTime)) return *start;
    // A start that cannot be read (a damaged value, or one written in another form) ends the rent:
    // the ended-rent check then hands it to the rent-finished popup as usual.
    const char* key = itemType == ItemType::Car ? "RentCarItemInGame" : "RentSceneItemInGame";
    // GetRentItem has already thrown for other kinds, so key names one of the two records. The raw
    // text is fetched again because the parsed record no longer holds it.
    ThemeSelection::ReportUnreadableStoredValue(kOwner, Key(key), PrefManager::GetString(Key(key)),
                                                "DateTime \"" + rent.DateTime + "\" is not a point in time",
                                                "a rent that has ended");
    return longAgo;
}

bool CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType itemType, int index)
{
    switch (itemType) {
    case ItemType::Road:
    case ItemType::Trail:
    case ItemType::Charecter: return false;
    case ItemType::Car:
    case ItemType::Environment:
        // The index is compared first, so the start time is parsed, and a bad one reported, only
        // for the item that is actually rented.
        return GetRentItem(itemType).Index == index && engine::Time::Now() - GetLastOpenDate(itemType) < kRentPeriod;
    }
    // Reached only by a value outside the five kinds above, as the switch has no default.
    throw engine::OutOfRange("itemType", itemType);
}

int CarSceneRentRewardData::GetLastRentItem(ItemType itemType)
{
    switch (itemType) {
    case ItemType::Environment: return LastRentScene();
    case ItemType::Car: return LastRentCar();
    default: throw engine::OutOfRange("itemType", itemType);
    }
}

void CarSceneRentRewardData::IncreaseCarSceneThemeRewardItemNumber()
{
    const int next = CarSceneThemeRewardItemTypeNumber() + 1;
    // The number alternates between 1 and 2: a stored 1 becomes 2, while 2 gives 3, which wraps to
    // 1. With nothing stored the getter gives 1, so the first call stores 2.
    SetCarSceneThemeRewardItemTypeNumber(next > 2 ? 1 : next);
}

}  // namespace Manager
