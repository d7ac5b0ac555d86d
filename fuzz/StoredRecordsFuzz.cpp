// The stores' readers over whatever a stored value may hold: the owned-theme lists, the rent
// records and their start times, points in time, the earlier save formats read at start-up, values
// of the other kind, and the store's file itself. Every reader gives its recovery; none throws
// past the store, and a rent record or list that reads is one the game can use.
//
// The first byte picks what the rest is stored as.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "flow/CarSceneRentRewardData.h"
#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GeneralDataManager.h"
#include "flow/LocalTime.h"
#include "flow/PrefManager.h"
#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/prefs/KeyValueStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "themes/ThemeSavedDataManager.h"

namespace {

using Manager::PrefManager;
using Rent = Manager::CarSceneRentRewardData;
using Themes = ThemeSelection::ThemeSavedDataManager;
using Kind = ThemeSelection::ShopItemData::ItemType;

constexpr Kind kKinds[] = {Kind::Car, Kind::Environment, Kind::Road, Kind::Trail, Kind::Charecter};

struct Setup {
    std::filesystem::path folder;
    Setup()
    {
        engine::Resources::SetRoot(VQ_CONTENT_DIR);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        folder = std::filesystem::temp_directory_path() / ("vq-fuzz-store-" + std::to_string(::getpid()));
    }
    ~Setup() { std::filesystem::remove_all(folder); }
};

void OwnedList(Kind kind, const std::string& text)
{
    PrefManager::SetString(Themes::GetKeyName(kind), text);
    const auto owned = Themes::Get_Unlocked_List_For_Current_Category(kind);
    fuzz::Expect(!Themes::Is_Theme_Locked(kind, 1), "theme 1 is always owned");
    Themes::IsAllItemUnlocked(kind);
    (void)owned;
}

void RentRecord(Kind kind, const std::string& text)
{
    PrefManager::SetString(
        std::string("CarSceneRentRewardData_") + (kind == Kind::Car ? "RentCarItemInGame" : "RentSceneItemInGame"), text);
    const auto rent = Rent::GetRentItem(kind);
    Rent::GetLastOpenDate(kind);
    Rent::ItemIsActivatedFor24Hour(kind, rent.Index);
}

void PointInTime(const std::string& text)
{
    const auto when = Manager::ParsePointInTime(text);
    if (!when) return;
    const std::string written = Manager::FormatPointInTime(*when);
    const auto again = Manager::ParsePointInTime(written);
    fuzz::Expect(again.has_value(), "a point in time that reads does not read back once written: " + written);
    fuzz::Expect(Manager::FormatPointInTime(*again) == written, "a point in time drifts when written again: " + written);
}

// The earlier formats, converted and dropped by the start-up load.
void EarlierSave(const char* key, const std::string& text)
{
    PrefManager::SetString(key, text);
    auto& object = engine::GameObject::Create("GeneralDataManager");
    object.AddComponent<Manager::GeneralDataManager>();
    engine::Engine::Get().Frame(1.f / 60.f);
    fuzz::Expect(!PrefManager::HasKey(key), std::string("the earlier save ") + key + " was not dropped");
    engine::Engine::Get().Reset();
}

// Integers where texts belong and texts where integers belong.
void OtherKind(std::string_view bytes)
{
    std::int32_t value = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
        value = static_cast<std::int32_t>((value << 8) | static_cast<std::uint8_t>(bytes[i]));
    for (Kind kind : kKinds) PrefManager::SetInt(Themes::GetKeyName(kind), value);
    PrefManager::SetInt("CarSceneRentRewardData_RentCarItemInGame", value);
    const std::string text(bytes);
    for (const char* key : {"CommonGameData_Coin", "CommonGameData_LevelNumber", "ThemeSavedDataManager_CarThemeNumber",
                            "ChallengeDataManager_UnblockChallengeNumber", "IsHapticVibrationOn"})
        PrefManager::SetString(key, text);
    for (Kind kind : kKinds) Themes::Get_Unlocked_List_For_Current_Category(kind);
    Rent::RentCarItemInGame();
    fuzz::Expect(Manager::CommonGameData::Coin() == 0, "a text read as coins");
    fuzz::Expect(Themes::CarThemeNumber() == 1, "a text read as a theme number");
    Manager::ChallengeDataManager::UnblockChallengeNumber();
    Manager::CommonGameData::IsHapticVibrationOn();
}

// The store's own file: whatever it holds, opening it gives a store that works.
void StoreFile(const Setup& setup, std::string_view bytes)
{
    std::filesystem::remove_all(setup.folder);
    std::filesystem::create_directories(setup.folder);
    const auto file = setup.folder / engine::Prefs::fileName;
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    auto store = engine::KeyValueStore::Open(file);
    // The folder is the process's own: the store is kept, or moved aside for a fresh one.
    fuzz::Expect(store.IsPersistent(), "a strange file left the game without a store on disk");
    store.GetInt("CommonGameData_Coin");
    store.GetString("CarUnlockedData");
    store.SetInt("CommonGameData_Coin", 5);
    fuzz::Expect(store.GetInt("CommonGameData_Coin") == 5, "a store opened over a strange file does not keep a value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    if (size == 0) return 0;
    const std::uint8_t what = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::Prefs::UseInMemory();
    switch (what % 12) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: OwnedList(kKinds[what % 12], text); break;
    case 5: RentRecord(Kind::Car, text); break;
    case 6: RentRecord(Kind::Environment, text); break;
    case 7: PointInTime(text); break;
    case 8: EarlierSave("GameData", text); break;
    case 9: EarlierSave("_challengeDataOldGameData", text); break;
    case 10: OtherKind(text); break;
    case 11: StoreFile(setup, text); break;
    }
    return 0;
}
