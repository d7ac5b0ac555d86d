// The rent expiry checks: an ended rent goes to the rent-finished popup and the selection goes
// back to the last owned theme; a running rent or none changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/CarSceneRentRewardData.h"
#include "flow/PrefManager.h"
#include "tests/themes/ownership/StoreFixture.h"
#include "themes/ThemeSavedDataManager.h"

using Manager::CarSceneRentRewardData;
using Manager::PrefManager;
using ThemeSelection::ItemType;
using ThemeSelection::ShopItemData;
using ThemeSelection::ThemeSavedDataManager;
using namespace std::chrono_literals;

namespace {

// Stands in for the game manager and the rent-finished popup: one popup, which gathers the ended
// themes it is given and ends their rents, as the real popup does.
struct FakePopup {
    // Goes up only when a theme arrives while `shown` is empty, so two themes handed over together
    // count as one opening.
    int opened = 0;
    std::vector<ShopItemData> shown;
    // Counts how often the selection was put back, which is the signal an open theme screen would
    // act on.
    int refreshes = 0;
    // Looked up by the listener at each event. While it is true, showing a theme also removes its
    // stored rent, so the next check finds nothing.
    bool endsRents = true;

    // The events are static, so earlier listeners are removed first, or one ended rent would be
    // recorded twice. The new ones hold a pointer to this object, which therefore has to stay at
    // the same address while they are installed.
    void Install()
    {
        ThemeSavedDataManager::onRentEnded.RemoveAllListeners();
        ThemeSavedDataManager::onSelectionReverted.RemoveAllListeners();
        ThemeSavedDataManager::onRentEnded.AddListener([this](const ShopItemData& entry) {
            if (shown.empty()) ++opened;
            shown.push_back(entry);
            if (endsRents) CarSceneRentRewardData::RemoveRentItem(entry.itemType);
        });
        ThemeSavedDataManager::onSelectionReverted.AddListener([this] { ++refreshes; });
    }
};

// Gathers the functions of one kind of rent behind plain pointers, so a test can run the same
// steps for cars and for environments.
struct Kind {
    ItemType type;
    // Returns true when an ended rent was handed to a popup, and false when there was nothing to
    // show.
    bool (*check)();
    int (*selected)();
    void (*select)(int);
    // Stores the theme that the selection falls back to once a rent ends. It is separate from the
    // current selection, which `select` sets.
    void (*setLastSelected)(int);
};

// The order matters: some tests use entry 0 as the car and entry 1 as the environment.
const Kind kinds[] = {
    {ItemType::Car, &ThemeSavedDataManager::CheckCarThemeNumber, &ThemeSavedDataManager::CarThemeNumber,
     &ThemeSavedDataManager::SetCarThemeNumber, &CarSceneRentRewardData::SetLastSelectedCar},
    {ItemType::Environment, &ThemeSavedDataManager::CheckSceneThemeNumber, &ThemeSavedDataManager::EnvironmentThemeNumber,
     &ThemeSavedDataManager::SetEnvironmentThemeNumber, &CarSceneRentRewardData::SetLastSelectedScene},
};

class RentExpiryTest : public theme_test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        popup.Install();
    }

    // The player owns theme 2, chose it, then rented theme 3 `ago` before now.
    static void RentThemeThree(const Kind& kind, Manager::TimePoint rentStart)
    {
        ThemeSavedDataManager::Add_In_UnlockedData(Item(kind.type), 2);
        // Without this record the selection would fall back to theme 1, and the tests could not
        // tell a remembered choice from the default.
        kind.setLastSelected(2);
        CarSceneRentRewardData::AddRentItem(kind.type, 3, rentStart);
        kind.select(3);
    }

    FakePopup popup;
};

// Theme 4 is selected but neither owned nor rented. The checks still leave it alone, because they
// act on a stored rent and not on ownership.
TEST_F(RentExpiryTest, WithNothingRentedTheChecksDoNothing)
{
    for (const auto& kind : kinds) {
        kind.select(4);
        EXPECT_FALSE(kind.check());
        EXPECT_EQ(kind.selected(), 4);
    }
    EXPECT_EQ(popup.opened, 0);
    EXPECT_EQ(popup.refreshes, 0);
    EXPECT_TRUE(log.lines().empty());
}

// The rent has run for 86,399 of its 86,400 seconds. Together with the next test this fixes the
// boundary to the second.
TEST_F(RentExpiryTest, ARentOneSecondShortOfADayIsLeftRunning)
{
    for (const auto& kind : kinds) {
        SCOPED_TRACE(theme_test::Name(kind.type));
        RentThemeThree(kind, start - (23h + 59min + 59s));
        EXPECT_FALSE(kind.check());
        EXPECT_EQ(kind.selected(), 3);
        EXPECT_EQ(CarSceneRentRewardData::GetRentItem(kind.type).Index, 3);
    }
    EXPECT_EQ(popup.opened, 0);
}

// The limit is inclusive, so a rent of exactly 24 hours has ended.
TEST_F(RentExpiryTest, ARentOfExactlyADayGoesToThePopupAndTheSelectionGoesBack)
{
    for (const auto& kind : kinds) {
        SCOPED_TRACE(theme_test::Name(kind.type));
        engine::Prefs::UseInMemory();
        // Assigning a new value resets the counters but keeps the object's address. The store is
        // emptied as well, so the environment pass does not see what the car pass left.
        popup = FakePopup{};
        popup.Install();
        RentThemeThree(kind, start - 24h);

        EXPECT_TRUE(kind.check());
        // Has to stop the test on failure, since the lines below index the first element.
        ASSERT_EQ(popup.shown.size(), 1u);
        EXPECT_EQ(popup.shown[0].itemType, kind.type);
        EXPECT_EQ(popup.shown[0].index, 3);
        EXPECT_GT(popup.shown[0].coinPrice, 0) << "the entry comes from the catalogue, with its price";
        EXPECT_EQ(kind.selected(), 2) << "back to the last owned theme the player chose";
        EXPECT_EQ(popup.refreshes, 1) << "an open theme screen restyles its cards";
        EXPECT_FALSE(kind.check()) << "the popup ended the rent";
        EXPECT_EQ(popup.shown.size(), 1u);
    }
}

TEST_F(RentExpiryTest, BothRentsEndedTogetherShareOnePopup)
{
    // Both rents are stored before either check runs, so each check meets a store that holds the
    // other ended rent too.
    for (const auto& kind : kinds) RentThemeThree(kind, start - 30h);
    // A level-complete Next runs both checks.
    const bool car = ThemeSavedDataManager::CheckCarThemeNumber();
    // Each result is kept in its own variable, so the second check runs whatever the first
    // returned. Joining the calls with `||` would skip it.
    const bool scene = ThemeSavedDataManager::CheckSceneThemeNumber();
    EXPECT_TRUE(car);
    EXPECT_TRUE(scene);
    // The car arrives first and opens the popup. The environment finds `shown` already filled and
    // joins it.
    EXPECT_EQ(popup.opened, 1);
    ASSERT_EQ(popup.shown.size(), 2u);
    EXPECT_EQ(popup.shown[0].itemType, ItemType::Car);
    EXPECT_EQ(popup.shown[1].itemType, ItemType::Environment);
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 2);
    EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 2);
}

// No last choice is stored here, unlike in `RentThemeThree`, so there is nothing to return to but
// theme 1.
TEST_F(RentExpiryTest, WithoutAnEarlierChoiceTheSelectionGoesBackToThemeOne)
{
    CarSceneRentRewardData::AddRentItem(ItemType::Car, 4, start - 25h);
    ThemeSavedDataManager::SetCarThemeNumber(4);
    EXPECT_TRUE(ThemeSavedDataManager::CheckCarThemeNumber());
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 1);
}

// The rent is an hour past its day but no check has seen it yet. If the purchase left it in place,
// the next check would announce its end and take the selection away from a theme the player now
// owns.
TEST_F(RentExpiryTest, BuyingTheRentedThemeAfterItsDayEndsTheRentBeforeAnyCheck)
{
    RentThemeThree(kinds[0], start - 25h);
    // The card shows Locked once its countdown ends; the player buys it.
    const ShopItemData entry = Item(ItemType::Car, 3);
    // This call removes the rent because the numbers match. The selection is a separate step, as
    // adding a theme does not select it.
    ThemeSavedDataManager::Add_In_UnlockedData(entry, 3);
    ThemeSavedDataManager::Set_CategoryThemeNumber(entry, 3);

    EXPECT_EQ(CarSceneRentRewardData::RentCarItemInGame().Index, 999);
    // With the rent gone, the check returns false and the selection stays at 3.
    EXPECT_FALSE(ThemeSavedDataManager::CheckCarThemeNumber());
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 3);
    EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Car, 3));
    EXPECT_EQ(popup.opened, 0);
}

// The record is valid JSON and only its time can't be read. Treating it as ended avoids a rent
// that never runs out, and the theme still reaches the popup. The selection goes to 1 because no
// earlier choice was stored.
TEST_F(RentExpiryTest, AStartTimeThatDoesNotParseCountsAsEnded)
{
    PrefManager::SetString("CarSceneRentRewardData_RentCarItemInGame", R"({"ItemType":0,"Index":3,"DateTime":"yesterday"})");
    ThemeSavedDataManager::SetCarThemeNumber(3);
    EXPECT_TRUE(ThemeSavedDataManager::CheckCarThemeNumber());
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].index, 3);
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 1);
    EXPECT_EQ(log.Count("CarSceneRentRewardData_RentCarItemInGame"), 1);
}

// When nothing can show the ended theme, the rent still ends, so the player is not left with
// an ended rent that comes back at every check.
TEST_F(RentExpiryTest, AnEndedRentThatCannotBeShownEndsQuietly)
{
    // `logged` is the part of the log line that tells the two reasons apart, so each case must end
    // the rent for its own reason.
    struct Case {
        const char* what;
        int rentedTheme;
        bool popupAvailable;
        const char* logged;
    };
    // Theme 42 is not in the catalogue, so there is no entry to show even with a popup present.
    // Theme 3 has an entry but nobody is listening.
    for (const Case c : {Case{"no catalogue entry", 42, true, "has no catalogue entry"},
                         Case{"no popup", 3, false, "no rent-finished popup can be shown"}}) {
        SCOPED_TRACE(c.what);
        engine::Prefs::UseInMemory();
        log.Clear();
        popup = FakePopup{};
        // `SetUp` has already installed listeners, so the case without a popup depends on the
        // static reset to drop them.
        if (c.popupAvailable) popup.Install();
        else Manager::ResetStaticState();
        CarSceneRentRewardData::AddRentItem(ItemType::Environment, c.rentedTheme, start - 24h);
        CarSceneRentRewardData::SetLastSelectedScene(2);
        ThemeSavedDataManager::SetEnvironmentThemeNumber(c.rentedTheme);

        // False although a rent did end, because the result tells the caller whether a popup is
        // taking over, and here none is.
        EXPECT_FALSE(ThemeSavedDataManager::CheckSceneThemeNumber()) << "the caller carries on";
        EXPECT_TRUE(popup.shown.empty());
        EXPECT_EQ(CarSceneRentRewardData::RentSceneItemInGame().Index, 999);
        // The selection goes back to the last chosen theme even though nothing was shown.
        EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 2);
        EXPECT_EQ(log.Count(c.logged), 1);
        // The rent is already gone, so a second check has nothing left to handle.
        EXPECT_FALSE(ThemeSavedDataManager::CheckSceneThemeNumber());
    }
}

// Only the environment rent has ended. The car check must neither report it nor move its
// selection, so theme 3 stays selected until the environment check runs.
TEST_F(RentExpiryTest, EachCheckLooksOnlyAtItsOwnKind)
{
    RentThemeThree(kinds[1], start - 26h);
    EXPECT_FALSE(ThemeSavedDataManager::CheckCarThemeNumber());
    EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 3);
    EXPECT_EQ(popup.opened, 0);
    EXPECT_TRUE(ThemeSavedDataManager::CheckSceneThemeNumber());
}

}  // namespace
