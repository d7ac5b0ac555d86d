// The theme popups as a level ends: the road or trail reward of every eighth completion (coins
// when none is left), the rent offer and its alternating kind, and the rent-ended notice with
// its offer to buy.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "flow/CarSceneRentRewardData.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/PrefManager.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "screens/LevelCompleteCarSceneRentTimeFinish.h"
#include "screens/LevelCompleteCarSceneThemeRewardPopUpController.h"
#include "screens/LevelCompleteThemeNotAvailable.h"
#include "screens/LevelCompleteThemeUnlocked.h"
#include "screens/ThemeUnlockAfterRentController.h"
#include "tests/themes/screen/ThemeGame.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeSavedDataManager.h"

namespace {

using namespace std::chrono_literals;
using Manager::CarSceneRentRewardData;
using Manager::CommonGameData;
using theme_game::Popup;
using ThemeSelection::ItemType;
using ThemeSelection::ShopItemData;
using ThemeSelection::ThemeCatalogue;
using ThemeSelection::ThemeSavedDataManager;

// Own and OwnAll write straight into the saved unlock data, so a test can call them before Launch
// or, as the alternation test does, in the middle of a running game.
class ThemePopups : public theme_game::ThemeGame {
protected:
    static void Own(ItemType type, std::initializer_list<int> numbers)
    {
        // Only the type and the number identify the theme here; the texts stay empty and the last
        // value 0. The number is passed twice, inside the item and beside it, and the two must
        // agree.
        for (int n : numbers) ThemeSavedDataManager::Add_In_UnlockedData(ShopItemData{type, n, "", "", "", 0}, n);
    }
    static void OwnAll(ItemType type)
    {
        // Takes the catalogue's own entries, so the tests for "nothing left" still hold when a
        // theme is added to a category.
        for (const auto& entry : ThemeCatalogue::GetCategoryItems(type))
            ThemeSavedDataManager::Add_In_UnlockedData(entry, entry.index);
    }
    // The level in play is won with `completedBefore` completions behind it.
    void Win(int completedBefore)
    {
        // Has to be stored before LevelComplete runs, since the win counts on top of it: Win(7) is
        // the eighth completion and Win(15) the sixteenth.
        CommonGameData::SetCurrentCompletedLevel(completedBefore);
        auto& rules = *GamePlay::GamePlayManager::Instance();
        // LevelComplete is a coroutine, so starting it is not enough: the frames run below carry
        // it to the point where the popup is open.
        rules.StartCoroutine(rules.LevelComplete());
        // Long enough for the popup to open, yet short enough that its fill still shows the old
        // share; the first test reads 87% right after this and 100% only 1.5 seconds later.
        game.RunFor(2.1f);
    }
    static int Count(ItemType type) { return static_cast<int>(ThemeCatalogue::GetCategoryItems(type).size()); }
};

TEST_F(ThemePopups, TheEighthCompletionRevealsARoadThatAVideoUnlocks)
{
    // With 2 and 4 owned, and 1 not offered either, the draw has just 3 and 5 to choose from.
    Own(ItemType::Road, {2, 4});
    ASSERT_TRUE(Launch(true)) << game.failure();
    Win(7);
    ASSERT_TRUE(IsOpen(Popup::LevelCompleteThemeReward));
    auto& popup = *Screens::LevelCompleteThemeUnlocked::Instance();
    // The label on the popup and the stored level number have to agree once the win is counted.
    EXPECT_EQ(popup.levelText->text(), "LEVEL 576");
    EXPECT_EQ(CommonGameData::LevelNumber(), 576);
    EXPECT_EQ(CommonGameData::Coin(), 0) << "the theme is the reward, not coins";
    EXPECT_EQ(popup.themeRewardItemType, ItemType::Road);
    EXPECT_EQ(popup.loseText->text(), "LOSE ROAD");
    // Seven of eight completions are 87.5%, shown without the fraction; the fill then rises to
    // 100% for the win just made.
    EXPECT_EQ(popup.fillAmountText->text(), "87%");
    EXPECT_FALSE(popup.themeItemObj->activeSelf());
    // Kept as a copy, because the draws at the end of this test overwrite the popup's own number.
    const int offered = popup.themeNumberToUnlock;
    EXPECT_TRUE(offered == 3 || offered == 5) << offered;
    EXPECT_EQ(popup.unlockedThemeShopData.index, offered);

    game.RunFor(1.5f);
    EXPECT_EQ(popup.fillAmountText->text(), "100%");
    EXPECT_TRUE(popup.themeItemObj->activeSelf());
    EXPECT_FALSE(popup.themeQuestionObj->activeSelf()) << "the question mark has faded away";

    Tap("UnlockThemeButton");
    WatchVideo();
    // The video has to do two things: add the road to the unlocked ones and select it.
    EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Road, offered));
    EXPECT_EQ(ThemeSavedDataManager::RoadThemeNumber(), offered) << "in use from the next board on";
    EXPECT_FALSE(Shown("UnlockThemeButton")) << "it cannot be pressed twice";
    EXPECT_EQ(popup.loseText->text(), "NEXT");

    // The two themes left are drawn alike.
    std::map<int, int> draws;
    // The video has just added the offered road to this list. Without writing it back, a single
    // road would be left: had 3 been unlocked, all 200 draws would give 5.
    Manager::PrefManager::SetString("RoadUnlockedData", "[1,2,4]");
    for (int i = 0; i < 200; ++i) {
        popup.ThemeRewardSet();
        ++draws[popup.themeNumberToUnlock];
    }
    // The size must be checked before the lines below, because draws[3] and draws[5] insert a
    // missing key with a count of 0 and would make the size 2 by themselves.
    EXPECT_EQ(draws.size(), 2u);
    // A fair draw gives 100 of 200 with a standard deviation of about 7, so a margin of 30 lets
    // ordinary chance through but not a clear lean to one road.
    EXPECT_NEAR(draws[3], 100, 30);
    EXPECT_NEAR(draws[5], 100, 30);
}

TEST_F(ThemePopups, TheSixteenthOffersATrailAndWithNoneLeftCoinsArePaidOnlyForTheVideo)
{
    // One row of the table: the state before the win, the popup that must open and, for the coin
    // popup alone, whether the player watches the video or leaves.
    struct Case {
        const char* what;
        int completedBefore;
        bool ownEveryRoad;
        Popup popup;
        bool watch;
    };
    for (const Case& c :
         {Case{"16th: a trail", 15, false, Popup::LevelCompleteThemeReward, false},
          Case{"8th, every road owned, left by Next", 7, true, Popup::LevelCompleteThemeNotAvailable, false},
          Case{"8th, every road owned, the video watched", 7, true, Popup::LevelCompleteThemeNotAvailable, true}}) {
        SCOPED_TRACE(c.what);
        // Each case starts a game of its own inside one test. As gtest also calls SetUp before the
        // body and TearDown after it, both have to bear being run twice in a row.
        SetUp();
        if (c.ownEveryRoad) OwnAll(ItemType::Road);
        // The reward cycle: the 8th is a road's, the 16th a trail's.
        CommonGameData::SetThemeRewardItemTypeNumber(c.completedBefore == 15 ? 1 : 2);
        ASSERT_TRUE(Launch(true)) << game.failure();
        Win(c.completedBefore);
        ASSERT_TRUE(IsOpen(c.popup));
        if (c.popup == Popup::LevelCompleteThemeReward) {
            auto& popup = *Screens::LevelCompleteThemeUnlocked::Instance();
            EXPECT_EQ(popup.themeRewardItemType, ItemType::Trail);
            EXPECT_EQ(popup.loseText->text(), "LOSE TRAIL");
            // Roads and trails share one popup, so the header picture has to change with the kind;
            // entry 1 is the trail's.
            EXPECT_EQ(popup.headerImage->sprite, popup.headerSprites[1]);
        } else {
            auto& popup = *Screens::LevelCompleteThemeNotAvailable::Instance();
            // The amount varies, so the test checks its range, both ends included, and then that
            // the label shows the very amount held in givenCoin.
            EXPECT_GE(popup.givenCoin, 200);
            EXPECT_LE(popup.givenCoin, 300);
            EXPECT_EQ(popup.coinText->text(), "+" + std::to_string(popup.givenCoin));
            // Opening the popup only promises the coins; nothing is paid until the video has been
            // watched.
            EXPECT_EQ(CommonGameData::Coin(), 0);
            game.RunFor(1.5f);
            EXPECT_TRUE(popup.themeItemObj->activeSelf());
            // Copied before either button is pressed, so the check on the payment does not depend
            // on what the popup holds afterwards.
            const int offered = popup.givenCoin;
            if (c.watch) {
                Tap("WatchVideoButton");
                WatchVideo();
                EXPECT_EQ(CommonGameData::Coin(), offered);
                EXPECT_FALSE(Shown("WatchVideoButton"));
            } else {
                Tap("NextButton");
                // Gives a late payment time to arrive, so that the 0 below means no coins come at
                // all and not merely none yet.
                game.RunFor(1.f);
                EXPECT_EQ(CommonGameData::Coin(), 0) << "leaving forfeits the coins";
            }
        }
        TearDown();
        // The fixture object lives for the whole test, not for one case, so its game is replaced
        // by hand to keep the last case's state out of the next.
        game = {};
    }
}

TEST_F(ThemePopups, TheRentOfferAlternatesBetweenScenesAndCars)
{
    CommonGameData::SetCurrentCompletedLevel(12);
    ASSERT_TRUE(Launch(true)) << game.failure();
    Manager::GameManager& manager = Manager();
    // Asks once for a rent offer and returns a copy of the item shown, or nothing when no popup
    // opened. The copy is taken before the popup is hidden, and hiding it with one frame run
    // leaves the next call a clear screen.
    auto offer = [&] {
        const bool opened = manager.CheckAndShowCarSceneThemeReward();
        const auto* popup = Screens::LevelCompleteCarSceneThemeRewardPopUpController::Instance();
        const auto shown = opened && popup ? std::optional<ShopItemData>(popup->_shopItemData) : std::nullopt;
        if (opened) manager.Hide_Popup();
        game.Frames(1);
        return shown;
    };
    // A fresh install tries scenes first, then cars.
    const auto scene = offer();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->itemType, ItemType::Environment);
    // Themes are numbered from 1 and number 1 is not for rent, so an offer lies between 2 and the
    // size of the category.
    EXPECT_GE(scene->index, 2);
    EXPECT_LE(scene->index, Count(ItemType::Environment));
    // The counter names the kind to try next: 2 for cars, 1 for scenes. A scene shown moves it to
    // 2, and the car after it moves it back to 1.
    EXPECT_EQ(CarSceneRentRewardData::CarSceneThemeRewardItemTypeNumber(), 2);
    const auto car = offer();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->itemType, ItemType::Car);
    EXPECT_EQ(CarSceneRentRewardData::CarSceneThemeRewardItemTypeNumber(), 1);

    // Every scene owned: straight to cars, and the counter comes back to scenes-first.
    OwnAll(ItemType::Environment);
    const auto instead = offer();
    ASSERT_TRUE(instead);
    EXPECT_EQ(instead->itemType, ItemType::Car);
    EXPECT_EQ(CarSceneRentRewardData::CarSceneThemeRewardItemTypeNumber(), 1);
    OwnAll(ItemType::Car);
    // With both kinds owned no popup opens, and the counter has to stay at 1 rather than move on
    // for an offer that was not made.
    EXPECT_FALSE(offer());
    EXPECT_EQ(CarSceneRentRewardData::CarSceneThemeRewardItemTypeNumber(), 1);
}

TEST_F(ThemePopups, WatchingTheRentOfferRentsTheThemeAndPutsItInUse)
{
    CommonGameData::SetCurrentCompletedLevel(12);
    ASSERT_TRUE(Launch(true)) << game.failure();
    ASSERT_TRUE(Manager().CheckAndShowCarSceneThemeReward());
    auto& popup = *Screens::LevelCompleteCarSceneThemeRewardPopUpController::Instance();
    const ShopItemData offered = popup._shopItemData;
    // Nothing was offered before, so the counter still stands at scenes and the popup shows its
    // scene half only.
    EXPECT_TRUE(popup.sceneItemObj->activeSelf());
    EXPECT_FALSE(popup.carItemObj->activeSelf());
    EXPECT_EQ(popup.sceneName->text(), offered.name);
    EXPECT_EQ(popup.loseText->text(), "LOSE");
    game.RunFor(1.5f);

    Tap("RentButton");
    WatchVideo();
    const auto rent = CarSceneRentRewardData::RentSceneItemInGame();
    EXPECT_EQ(rent.Index, offered.index);
    // The time of the rent is stored as text and has to parse back to exactly the fixture's start,
    // although frames have been run since the launch.
    EXPECT_EQ(Manager::ParsePointInTime(rent.DateTime), start);
    EXPECT_EQ(CarSceneRentRewardData::LastRentScene(), offered.index);
    // A rented scene is selected like an owned one while the unlock data stays untouched; what
    // allows its use is the rent record, checked two lines below.
    EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), offered.index);
    EXPECT_TRUE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Environment, offered.index)) << "rented, not owned";
    EXPECT_TRUE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType::Environment, offered.index));
    EXPECT_FALSE(Shown("RentButton"));
    EXPECT_EQ(popup.loseText->text(), "NEXT");

    Tap("NextButton");
    game.RunFor(2.f);
    // The selection alone does not change the picture: the rented scene is loaded when the player
    // goes on with Next.
    EXPECT_EQ(Manager::SceneController::Instance->currentScene, Manager::EnvironmentScene(offered.index));
}

TEST_F(ThemePopups, BothRentsEndedOnOneNextShowOnePopupWithBoth)
{
    Own(ItemType::Car, {2});
    // The car to fall back to when the rent of car 3 ends. No such choice is stored for scenes, so
    // the scene falls back to number 1.
    CarSceneRentRewardData::SetLastSelectedCar(2);
    // A rent lasts 24 hours, so 25 and 30 hours ago are both over at the launch, while the rented
    // car and scene are still selected.
    CarSceneRentRewardData::AddRentItem(ItemType::Car, 3, start - 25h);
    ThemeSavedDataManager::SetCarThemeNumber(3);
    CarSceneRentRewardData::AddRentItem(ItemType::Environment, 4, start - 30h);
    ThemeSavedDataManager::SetEnvironmentThemeNumber(4);
    const int price = ThemeCatalogue::GetItem(ItemType::Car, 3)->coinPrice;
    ASSERT_TRUE(Launch(true)) << game.failure();
    // Level 578 is next: no boss offer before it.
    CommonGameData::SetLevelNumber(577);
    Manager().Show_Popup(Popup::LevelCompleteCoinReward, true);
    // The ended rents are looked for when Next is pressed on the level-complete popup, which is
    // why that popup is opened first.
    Manager().LevelCompleteNextButtonClick();
    game.Frames(2);

    const auto& list = Manager::GeneralDataManager::Instance->currentOpenedPopupList;
    // Counted rather than just looked up: one popup for each ended rent would satisfy IsOpen but
    // give 2 here.
    EXPECT_EQ(std::count(list.begin(), list.end(), Popup::LevelCompleteCarSceneRentTimeFinished), 1);
    EXPECT_FALSE(IsOpen(Popup::LevelCompleteCoinReward)) << "it took the level-complete popup's place";
    auto& popup = *Screens::LevelCompleteCarSceneRentTimeFinish::Instance();
    ASSERT_TRUE(popup.carItemObj->activeSelf());
    ASSERT_TRUE(popup.sceneItemObj->activeSelf());
    // The car half and the scene half each carry a controller of their own, with its own item and
    // price, so one can be bought without the other.
    auto* car = popup.carItemObj->GetComponent<Screens::ThemeUnlockAfterRentController>();
    auto* scene = popup.sceneItemObj->GetComponent<Screens::ThemeUnlockAfterRentController>();
    EXPECT_EQ(car->_shopItemData.index, 3);
    EXPECT_EQ(scene->_shopItemData.index, 4);
    EXPECT_EQ(car->priceText->text(), std::to_string(price));
    EXPECT_EQ(popup.loseText->text(), "CLOSE");
    // Both rents have ended, and both selections are back to the player's own.
    EXPECT_EQ(CarSceneRentRewardData::RentCarItemInGame().Index, CarSceneRentRewardData::kNoRent);
    EXPECT_EQ(CarSceneRentRewardData::RentSceneItemInGame().Index, CarSceneRentRewardData::kNoRent);
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 2);
    EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 1);
    EXPECT_FALSE(ThemeSavedDataManager::CheckCarThemeNumber());
    EXPECT_FALSE(ThemeSavedDataManager::CheckSceneThemeNumber());

    // The car for exactly its price; the scene then costs more than is left.
    game.RunFor(0.5f);
    // Exactly the price must be enough, and it leaves 0 coins, so the scene bought next is sure to
    // be refused.
    CommonGameData::SetCoin(price);
    // Both halves have a child called BuyButton, so the button is found under its own half instead
    // of by name alone.
    Tap(popup.carItemObj->transform().Find("BuyButton")->gameObject());
    EXPECT_EQ(CommonGameData::Coin(), 0);
    EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Car, 3));
    // Buying also selects the car again, after the end of the rent had put car 2 back.
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 3);
    EXPECT_TRUE(car->bought());
    Tap(popup.sceneItemObj->transform().Find("BuyButton")->gameObject());
    EXPECT_EQ(Toast(), "Not Enough Coin!");
    EXPECT_TRUE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Environment, 4));
}

}  // namespace
