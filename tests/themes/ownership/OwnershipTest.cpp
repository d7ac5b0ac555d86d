// Owned and selected themes as the store keeps them, and the card states that follow.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "flow/CarSceneRentRewardData.h"
#include "flow/GameData.h"
#include "flow/PrefManager.h"
#include "platform/core/Errors.h"
#include "tests/themes/ownership/StoreFixture.h"
#include "themes/ButtonState.h"
#include "themes/ThemeSavedDataManager.h"

using Manager::CarSceneRentRewardData;
using Manager::PrefManager;
using ThemeSelection::allItemTypes;
using ThemeSelection::ButtonState;
using ThemeSelection::ItemType;
using ThemeSelection::ShopItemData;
using ThemeSelection::ThemeSavedDataManager;
using namespace std::chrono_literals;

namespace {

using OwnershipTest = theme_test::StoreTest;
using theme_test::Name;

// Follows what the player owns and has selected through the preference store, from the stored text
// up to the state of a shop card. `ThemeSavedDataManager` keeps two values per category, a
// selected number and a JSON list of owned numbers, and adding to the list also ends a rent of the
// same theme. The tests write and read the raw keys beside the public calls, because saves on
// players' devices depend on those names and that format. Theme 1 counts as owned whatever the
// list says, and the card states combine rent, selection and ownership.
TEST_F(OwnershipTest, AFreshInstallOwnsAndSelectsThemeOneOfEveryCategory)
{
    for (ItemType type : allItemTypes) {
        SCOPED_TRACE(Name(type));
        EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(type, 1));
        EXPECT_TRUE(ThemeSavedDataManager::Is_Theme_Locked(type, 2));
        EXPECT_EQ(ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(type), std::vector<int>{1});
        EXPECT_EQ(ThemeSavedDataManager::Get_CategoryThemeNumber(type), 1);
        EXPECT_FALSE(PrefManager::HasKey(ThemeSavedDataManager::GetKeyName(type))) << "reading writes nothing";
    }
}

// Each category gets its own number, 2 to 6, and the owned number is ten higher, so a value stored
// under another category's key or in the wrong one of the two keys shows up. Car, for example,
// selects 2 and stores `[1,12]`.
TEST_F(OwnershipTest, EachCategoryKeepsItsOwnKeys)
{
    int number = 2;
    for (ItemType type : allItemTypes) {
        SCOPED_TRACE(Name(type));
        ThemeSavedDataManager::Set_CategoryThemeNumber(Item(type), number);
        // The default of -1 can't be mistaken for a theme, so a missing key fails rather than
        // passing as a valid number. The key is spelled out because renaming it would leave stored
        // selections behind.
        EXPECT_EQ(PrefManager::GetInt("ThemeSavedDataManager_" + Name(type) + "ThemeNumber", -1), number);
        EXPECT_EQ(ThemeSavedDataManager::Get_CategoryThemeNumber(type), number);
        ThemeSavedDataManager::Add_In_UnlockedData(Item(type), number + 10);
        EXPECT_EQ(PrefManager::GetString(Name(type) + "UnlockedData"), "[1," + std::to_string(number + 10) + "]");
        ++number;
    }
    // The getters named after a category must read the same keys as the general one, so they
    // return the numbers handed out in the loop.
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 2);
    EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 3);
    EXPECT_EQ(ThemeSavedDataManager::RoadThemeNumber(), 4);
    EXPECT_EQ(ThemeSavedDataManager::TrailThemeNumber(), 5);
    EXPECT_EQ(ThemeSavedDataManager::CharecterThemeNumber(), 6);
}

// The list grows from `[1]` to `[1,4]` and then `[1,4,2]`. Adding 4 and 1 again changes nothing,
// and the order stays that of the additions rather than of the numbers.
TEST_F(OwnershipTest, AdditionsAppendInOrderAndListEachThemeOnce)
{
    const ShopItemData road = Item(ItemType::Road);
    ThemeSavedDataManager::Add_In_UnlockedData(road, 4);
    EXPECT_EQ(PrefManager::GetString("RoadUnlockedData"), "[1,4]") << "the first addition keeps theme 1";
    ThemeSavedDataManager::Add_In_UnlockedData(road, 2);
    ThemeSavedDataManager::Add_In_UnlockedData(road, 4);
    ThemeSavedDataManager::Add_In_UnlockedData(road, 1);
    EXPECT_EQ(PrefManager::GetString("RoadUnlockedData"), "[1,4,2]") << "an owned theme is not listed again";
    EXPECT_EQ(ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(ItemType::Road), (std::vector<int>{1, 4, 2}));
    EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Road, 2));
    EXPECT_TRUE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Road, 3));
    EXPECT_EQ(ThemeSavedDataManager::RoadThemeNumber(), 1) << "adding does not select";
    EXPECT_TRUE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Trail, 4)) << "other categories are untouched";

    // Changing the returned list must not unlock anything. Ownership changes only through an
    // addition to the store.
    auto copy = ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(ItemType::Road);
    copy.push_back(3);
    EXPECT_TRUE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Road, 3)) << "the list handed out is a copy";

    // An earlier save that repeats a theme reads with it once, and the next addition writes it so.
    PrefManager::SetString("CarUnlockedData", "[1,3,3,1,2]");
    // The first occurrence of each number keeps its place: `[1,3,3,1,2]` reads as 1, 3, 2.
    EXPECT_EQ(ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(ItemType::Car), (std::vector<int>{1, 3, 2}));
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Car), 5);
    EXPECT_EQ(PrefManager::GetString("CarUnlockedData"), "[1,3,2,5]");
}

// Ownership of theme 1 is a rule of the reader, not something the stored text has to carry, so a
// list without it can't lock the player out of the default theme.
TEST_F(OwnershipTest, ThemeOneIsOwnedEvenWhenTheStoredListLeavesItOut)
{
    PrefManager::SetString("CarUnlockedData", "[3]");
    EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Car, 1));
    EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Car, 3));
    EXPECT_TRUE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Car, 2));
}

// The question is answered by looking for each catalogue theme among the owned ones. Comparing the
// lengths of the two lists is not enough, as the cases further down show.
TEST_F(OwnershipTest, AllUnlockedMeansEveryThemeOfTheCatalogueIsOwned)
{
    const std::vector<ShopItemData> three = {Item(ItemType::Trail, 1), Item(ItemType::Trail, 2), Item(ItemType::Trail, 3)};
    EXPECT_FALSE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Trail, three));
    EXPECT_TRUE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Trail, std::vector<ShopItemData>{Item(ItemType::Trail)}));
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Trail), 2);
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Trail), 2);
    EXPECT_FALSE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Trail, three)) << "a theme won twice is still one theme";
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Trail), 3);
    EXPECT_TRUE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Trail, three));

    // Lists that only their length would have passed: a repeat, and a theme the catalogue no longer has.
    for (const char* stored : {"[1,2,2]", "[1,2,9]"}) {
        // Both lists have three entries, like the catalogue, yet theme 3 is missing from each.
        PrefManager::SetString("TrailUnlockedData", stored);
        EXPECT_FALSE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Trail, three)) << stored;
    }
    // The opposite case: only two entries are stored for three themes, and everything is owned all
    // the same.
    PrefManager::SetString("TrailUnlockedData", "[3,2]");
    EXPECT_TRUE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Trail, three)) << "theme 1 needs no entry";
}

TEST_F(OwnershipTest, AllUnlockedReadsTheCategoryFolderWhenGivenNoList)
{
    // A content folder of its own: one road theme, three trail themes.
    const auto root = std::filesystem::temp_directory_path() / ("vq-themes-" + std::to_string(::getpid()));
    // Writes only the category and the number, which is enough for an entry to be accepted. The
    // file is closed when the statement ends, so it can be read at once.
    const auto write = [&](const std::string& path, ItemType type, int index) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << R"({"itemType":)" << static_cast<int>(type) << R"(,"index":)" << index << "}";
    };
    write("ShopTheme/RoadThemeShopItem/RoadTheme1.json", ItemType::Road, 1);
    for (int n = 1; n <= 3; ++n)
        write("ShopTheme/TrailThemeShopItem/TrailTheme" + std::to_string(n) + ".json", ItemType::Trail, n);
    // The variable may be unset, and building a string from a null pointer is not allowed, hence
    // the test before the copy.
    const std::string previous = std::getenv("VQ_CONTENT_DIR") ? std::getenv("VQ_CONTENT_DIR") : "";
    ::setenv("VQ_CONTENT_DIR", root.c_str(), 1);

    // Road has just theme 1 here, so a fresh player already owns all of it. Trail needs 2 and 3 as
    // well. These are `EXPECT` checks, which do not leave the test on failure, so the cleanup at
    // the end is still reached.
    EXPECT_TRUE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Road));
    EXPECT_FALSE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Trail));
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Trail), 2);
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Trail), 3);
    EXPECT_TRUE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Trail));

    ::setenv("VQ_CONTENT_DIR", previous.c_str(), 1);
    std::filesystem::remove_all(root);
}

// The rent ends only when the bought number is the rented one: with theme 3 rented, buying 3
// clears the rent and buying 4 leaves it. An index of 999 is what the store reports when nothing
// is rented.
TEST_F(OwnershipTest, OwningARentedThemeEndsItsRent)
{
    struct Case {
        ItemType type;
        int rented, bought;
        int indexAfter;
    };
    for (const Case c : {Case{ItemType::Car, 3, 3, 999}, Case{ItemType::Car, 3, 4, 3}, Case{ItemType::Environment, 5, 5, 999},
                         Case{ItemType::Environment, 5, 2, 5}}) {
        SCOPED_TRACE(Name(c.type) + " rented " + std::to_string(c.rented) + ", bought " + std::to_string(c.bought));
        // Each case starts from an empty store. Otherwise the ownership and rent of the previous
        // case would carry over into the next.
        engine::Prefs::UseInMemory();
        CarSceneRentRewardData::AddRentItem(c.type, c.rented, start);
        ThemeSavedDataManager::Add_In_UnlockedData(Item(c.type, c.bought), c.bought);
        EXPECT_EQ(CarSceneRentRewardData::GetRentItem(c.type).Index, c.indexAfter);
        EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(c.type, c.bought));
        EXPECT_EQ(CarSceneRentRewardData::GetLastRentItem(c.type), c.rented) << "the last rent is remembered";
    }
}

// The added number is 2, the same as the rented car. Matching by number without looking at the
// category would wrongly end the rent.
TEST_F(OwnershipTest, AdditionsOfOtherCategoriesLeaveRentsAlone)
{
    CarSceneRentRewardData::AddRentItem(ItemType::Car, 2, start);
    for (ItemType type : {ItemType::Road, ItemType::Trail, ItemType::Charecter})
        ThemeSavedDataManager::Add_In_UnlockedData(Item(type, 2), 2);
    EXPECT_EQ(CarSceneRentRewardData::RentCarItemInGame().Index, 2);
    // An absent key shows that the additions did not even write an empty rent for the environment.
    EXPECT_FALSE(PrefManager::HasKey("CarSceneRentRewardData_RentSceneItemInGame"));
}

// The category is checked before anything is stored, so a bad value can't leave a selection or a
// list under a malformed key.
TEST_F(OwnershipTest, AnUndeclaredCategoryIsOutOfRangeAndStoresNothing)
{
    const ItemType bad = static_cast<ItemType>(5);
    // Wrapping the calls as functions lets one loop apply the same check to writers, a reader and
    // the card state.
    const std::function<void()> calls[] = {
        [&] { ThemeSavedDataManager::Set_CategoryThemeNumber(Item(bad), 2); },
        [&] { ThemeSavedDataManager::Add_In_UnlockedData(Item(bad), 2); },
        [&] { ThemeSavedDataManager::Get_CategoryThemeNumber(bad); },
        [&] { ThemeSelection::DeriveButtonState(bad, 2, 1); },
    };
    for (const auto& call : calls) {
        // A plain `try` is used because the test also needs the argument name carried by the
        // exception. The failure after the call is reached only when nothing was thrown.
        try {
            call();
            ADD_FAILURE() << "category 5 was accepted";
        } catch (const engine::ArgumentOutOfRange& error) {
            EXPECT_EQ(error.Argument(), "itemType");
        }
    }
    for (ItemType type : allItemTypes) {
        EXPECT_EQ(ThemeSavedDataManager::Get_CategoryThemeNumber(type), 1);
        EXPECT_FALSE(PrefManager::HasKey(ThemeSavedDataManager::GetKeyName(type)));
    }
}

// An unreadable list falls back to owning theme 1 alone, and the stored text is left untouched
// until the next addition replaces it. The fallback is all or nothing: `[1,2.5]` does not keep its
// readable part.
TEST_F(OwnershipTest, AnUnreadableListOwnsOnlyThemeOneAndIsReportedOnce)
{
    // The texts include a list cut short, an object, a bare number, and elements that are text, a
    // fraction, null or a nested list. The last one, 4294967297, is 2 to the power 32 plus 1,
    // which would turn into a believable 1 if it were cut to 32 bits.
    const std::string texts[] = {"",         "[1,2",    "{\"list\":[1,2]}", "2", "[1,\"2\"]", "[1,2.5]",
                                 "[1,null]", "[1,[2]]", "[1,4294967297]"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        engine::Prefs::UseInMemory();
        log.Clear();
        PrefManager::SetString("EnvironmentUnlockedData", text);
        // Nine reads in all, as each pass asks for the list once and for a lock twice. Card states
        // are read often, so a line per read would flood the log.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(ItemType::Environment), std::vector<int>{1});
            EXPECT_TRUE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Environment, 2));
            EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Environment, 1));
        }
        EXPECT_EQ(log.Count("EnvironmentUnlockedData"), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(PrefManager::GetString("EnvironmentUnlockedData"), text) << "reading leaves it as it was";

        // The addition starts from the fallback list, so the unreadable text is replaced by
        // `[1,3]` and later reads work again.
        ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Environment), 3);
        EXPECT_EQ(PrefManager::GetString("EnvironmentUnlockedData"), "[1,3]");
    }
}

// What counts is the value and not the spelling: 3.0 is a whole number and reads as 3, while the
// 2.5 in the previous test makes the whole list unreadable.
TEST_F(OwnershipTest, AListWrittenWithWholeFractionsStillReads)
{
    PrefManager::SetString("TrailUnlockedData", "[1, 3.0, 2]");
    EXPECT_EQ(ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(ItemType::Trail), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(log.lines().empty());
}

// The earlier format supplies only the car and environment numbers, so road has to keep its
// default of 1.
TEST_F(OwnershipTest, TheEarlierSaveFormatSetsTheCarAndEnvironmentSelection)
{
    Manager::GameData old;
    old.CarThemeNumber = 4;
    old.EnvironmentThemeNumber = 6;
    ThemeSavedDataManager::SetOldData(old);
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 4);
    EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 6);
    EXPECT_EQ(ThemeSavedDataManager::RoadThemeNumber(), 1);
}

// Card states: a running rent first, then the selection, then ownership.
TEST_F(OwnershipTest, CardStatesFollowRentSelectionAndOwnership)
{
    // This leaves cars 1 and 2 and roads 1 and 2 owned, car 4 on a running rent, and environment 3
    // with a rent whose day is over.
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Car), 2);
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Road), 2);
    CarSceneRentRewardData::AddRentItem(ItemType::Car, 4, start);
    CarSceneRentRewardData::AddRentItem(ItemType::Environment, 3, start - 24h);  // ended, not yet handled

    struct Case {
        ItemType type;
        // The selection is passed to `DeriveButtonState` as an argument and not read from the
        // store, so one stored setup serves all the rows.
        int number, selected;
        ButtonState expected;
    };
    // Car 4 is rented, so it shows a timer state whether selected or not. Car 2 is owned and shows
    // Selected or Unlocked. Environment 3 has an ended rent, which counts for nothing: it is
    // Selected if chosen and otherwise Locked.
    const Case cases[] = {
        {ItemType::Car, 4, 4, ButtonState::SelectedFor24Hours}, {ItemType::Car, 4, 1, ButtonState::NotSelectedFor24Hours},
        {ItemType::Car, 2, 2, ButtonState::Selected},           {ItemType::Car, 2, 4, ButtonState::Unlocked},
        {ItemType::Car, 1, 4, ButtonState::Unlocked},           {ItemType::Car, 3, 1, ButtonState::Locked},
        {ItemType::Car, 5, 5, ButtonState::Selected},  // selected but neither owned nor rented
        {ItemType::Environment, 3, 3, ButtonState::Selected},   {ItemType::Environment, 3, 1, ButtonState::Locked},
        {ItemType::Road, 2, 1, ButtonState::Unlocked},          {ItemType::Road, 4, 1, ButtonState::Locked},
        {ItemType::Road, 4, 4, ButtonState::Selected},
    };
    for (const auto& c : cases) {
        // Comparing the names makes a failure print two readable states instead of two enum
        // values.
        EXPECT_STREQ(ToString(ThemeSelection::DeriveButtonState(c.type, c.number, c.selected)), ToString(c.expected))
            << Name(c.type) << " theme " << c.number << ", selected " << c.selected;
    }

    // The car rent began at `start`, so this is exactly its 24th hour, and a rent of a full day
    // counts as ended. Nothing has removed the stored rent, so the state has to come from the
    // clock.
    engine::Time::SetNow(start + 24h);
    EXPECT_STREQ(ToString(ThemeSelection::DeriveButtonState(ItemType::Car, 4, 4)), "Selected")
        << "the rent has run out: the selected card loses its timer";
    EXPECT_STREQ(ToString(ThemeSelection::DeriveButtonState(ItemType::Car, 4, 1)), "Locked");
}

}  // namespace
