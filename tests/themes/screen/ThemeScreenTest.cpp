// The theme screen as a player uses it: the tabs and their cards, buying and selecting, the rent
// countdown, Back, the ended-rent check of the car and environment tabs, and the board behind.
#include <gtest/gtest.h>

#include <chrono>

#include "flow/CarSceneRentRewardData.h"
#include "flow/CommonGameData.h"
#include "flow/PrefManager.h"
#include "level/LevelGenerator.h"
#include "level/RoadController.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"
#include "play/VehicleController.h"
#include "tests/themes/screen/ThemeGame.h"
#include "themes/ShopOtherItemViewController.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeIcons.h"
#include "themes/ThemeSavedDataManager.h"

namespace {

using namespace std::chrono_literals;
using Manager::CarSceneRentRewardData;
using Manager::CommonGameData;
using theme_game::Popup;
using ThemeSelection::ButtonState;
using ThemeSelection::ItemType;
using ThemeSelection::ShopItemData;
using ThemeSelection::ThemeSavedDataManager;

class ThemeScreen : public theme_game::ThemeGame {
protected:
    // Names a category for the store calls. The index stays 1 and the theme's number is passed
    // beside it: Add_In_UnlockedData(Item(Car), 2) unlocks car 2, not car 1.
    static ShopItemData Item(ItemType type) { return ShopItemData{type, 1, "", "", "", 0}; }
    // A missing part counts as hidden. Only the part's own flag is read, not its parents', so a
    // part can pass while something above it is switched off.
    static bool Shows(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
    template <class T>
    static bool Shows(const engine::Ref<T>& part)
    {
        // A component has no flag of this kind here, so the object it sits on is asked.
        return part && part->gameObject().activeSelf();
    }
    void TapCard(ItemType type, int number)
    {
        auto* card = Card(type, number);
        ASSERT_NE(card, nullptr) << ThemeSelection::ToString(type) << " " << number;
        // The tap lands on the card's centre on screen, so the card must be slid into view first.
        // This also runs 0.6 seconds of game time, which a running countdown will feel.
        ScrollTo(*card);
        Tap(card->gameObject());
    }
};

TEST_F(ThemeScreen, EachCardShowsItsThemesState)
{
    // Car 2 owned, car 3 rented and selected; scene 2 rented, scene 3 owned and selected.
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Car), 2);
    // The time given is when the rent began. A rent lasts 24 hours, so this one has 23 left.
    CarSceneRentRewardData::AddRentItem(ItemType::Car, 3, start - 1h);
    ThemeSavedDataManager::SetCarThemeNumber(3);
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Environment), 3);
    CarSceneRentRewardData::AddRentItem(ItemType::Environment, 2, start - 2h);
    ThemeSavedDataManager::SetEnvironmentThemeNumber(3);
    ASSERT_TRUE(Launch()) << game.failure();
    OpenShop();

    // The six flags follow the order of the Shows checks in the loop below; price stands for
    // buttonsObj, and info for infoText.
    struct Case {
        ItemType type;
        int number;
        ButtonState state;
        bool frame, lock, price, timer, name, info;
    };
    // Rows are grouped by tab, because a hidden tab loses its cards and each switch builds new
    // ones. The name column differs by tab: car 3, rented and selected, and car 4, locked, hide
    // their names, while rented or locked scenes keep them.
    const Case cases[] = {
        {ItemType::Car, 1, ButtonState::Unlocked, false, false, false, false, true, true},
        {ItemType::Car, 2, ButtonState::Unlocked, false, false, false, false, true, true},
        {ItemType::Car, 3, ButtonState::SelectedFor24Hours, true, false, false, true, false, false},
        {ItemType::Car, 4, ButtonState::Locked, false, true, true, false, false, false},
        {ItemType::Environment, 2, ButtonState::NotSelectedFor24Hours, false, false, false, true, true, false},
        {ItemType::Environment, 3, ButtonState::Selected, true, false, false, false, true, true},
        {ItemType::Environment, 4, ButtonState::Locked, false, true, true, false, true, false},
        // A locked road is won, not bought: no price on it.
        {ItemType::Road, 2, ButtonState::Locked, false, true, false, false, true, false},
        {ItemType::Road, 1, ButtonState::Selected, true, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ThemeSelection::ToString(c.type)) + " " + std::to_string(c.number));
        // The car tab is already open after OpenShop, so it is not tapped again. The card must be
        // looked up after the switch, not before.
        if (!Tab(c.type)->gameObject().activeSelf()) ShowTab(c.type);
        const auto* card = Card(c.type, c.number);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->_currentButtonState, c.state);
        EXPECT_EQ(Shows(card->borderObj), c.frame);
        EXPECT_EQ(Shows(card->lockedObj), c.lock);
        EXPECT_EQ(Shows(card->buttonsObj), c.price);
        EXPECT_EQ(Shows(card->timerObj), c.timer);
        EXPECT_EQ(Shows(card->nameText), c.name);
        EXPECT_EQ(Shows(card->infoText), c.info);
        const float alpha = c.state == ButtonState::Locked ? 0.7f : 1.f;
        EXPECT_FLOAT_EQ(card->carIcon->color().a, alpha);
        EXPECT_EQ(card->carIcon->sprite.name, ThemeSelection::ThemeCatalogue::GetItem(c.type, c.number)->icon);
        EXPECT_EQ(card->gameObject().name(),
                  "ThemeCard_" + std::string(ThemeSelection::ToString(c.type)) + std::to_string(c.number));
    }
    // The loop ended on the road tab, so the environment cards are gone and have to be built again
    // before their texts can be read.
    ShowTab(ItemType::Environment);
    EXPECT_EQ(Card(ItemType::Environment, 4)->coinPriceText->text(), "2000");
    // The rent began 2 hours before the stopped clock, and 24 less 2 leaves 22 hours.
    EXPECT_EQ(Card(ItemType::Environment, 2)->timerText->text(), "22:00:00");
}

TEST_F(ThemeScreen, TheCardsOfATabComeInNumberOrderAndAreBuiltAfreshEachTimeItShows)
{
    ASSERT_TRUE(Launch()) << game.failure();
    OpenShop();
    ShowTab(ItemType::Trail);
    auto cards = Tab(ItemType::Trail)->Cards();
    ASSERT_EQ(cards.size(), ThemeSelection::ThemeCatalogue::GetCategoryItems(ItemType::Trail).size());
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->shopItemData.index, static_cast<int>(i) + 1);
    // A Ref turns false when its object is destroyed, which a plain pointer could not show.
    engine::Ref<ThemeSelection::ShopThemeItemUiManager> first(cards.front());

    ShowTab(ItemType::Car);
    game.Frames(1);
    EXPECT_FALSE(first) << "a hidden tab's cards are destroyed";
    EXPECT_TRUE(Tab(ItemType::Trail)->_datas.empty());
    ShowTab(ItemType::Trail);
    // cards still holds pointers to the destroyed cards, so nothing but its size may be used here.
    EXPECT_EQ(Tab(ItemType::Trail)->Cards().size(), cards.size());
}

TEST_F(ThemeScreen, ARentWithNinetySecondsLeftCountsDownToTheLockedLook)
{
    // Began 23 hours, 58 minutes and 30 seconds ago, which leaves 90 seconds of the 24 hours.
    CarSceneRentRewardData::AddRentItem(ItemType::Car, 2, start - (24h - 90s));
    ASSERT_TRUE(Launch()) << game.failure();
    OpenShop();
    auto* card = Card(ItemType::Car, 2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->_currentButtonState, ButtonState::NotSelectedFor24Hours);
    // Each second of game time is one tick of the countdown; the rent's own clock stands still.
    // Quarter-second frames: the ticks fall on whole seconds all the same.
    const auto advance = [](float seconds) {
        // The small margin keeps a rounding error in t from adding a frame: 88.5 seconds is 354
        // frames.
        for (float t = 0.f; t < seconds - 1e-3f; t += 0.25f) engine::Engine::Get().Frame(0.25f);
    };
    EXPECT_EQ(card->timerText->text(), "00:01:30");
    // The first tick falls at once and shows 90 seconds, so tick n shows 91 - n and the 89th, 88
    // seconds on, shows 2. The extra half second puts the checks between two ticks, where a few
    // frames spent on opening the screen do no harm.
    advance(88.5f);
    EXPECT_EQ(card->timerText->text(), "00:00:02");
    EXPECT_EQ(card->_currentButtonState, ButtonState::NotSelectedFor24Hours);
    advance(1.f);
    EXPECT_EQ(card->timerText->text(), "00:00:01") << "the 90th tick";
    EXPECT_EQ(card->_currentButtonState, ButtonState::Locked) << "right after it";
    EXPECT_FALSE(card->timerObj->activeSelf());
    EXPECT_TRUE(card->lockedObj->activeSelf());
    // Long enough for two more ticks, which would change the text if the countdown still ran.
    advance(2.f);
    EXPECT_EQ(card->timerText->text(), "00:00:01") << "the countdown has stopped";
}

TEST_F(ThemeScreen, BuyingACarThemeTakesExactlyItsPrice)
{
    const int price = ThemeSelection::ThemeCatalogue::GetItem(ItemType::Car, 2)->coinPrice;
    // Tries both sides of the limit: exactly the price, which leaves 0 coins, and one coin short,
    // which must leave coins, ownership and selection as they were.
    for (const int coins : {price, price - 1}) {
        SCOPED_TRACE(coins);
        // Each pass needs its own store and game. gtest has already called SetUp once before the
        // first pass and calls TearDown once more after the last, so both must bear being run
        // twice in a row.
        SetUp();
        CommonGameData::SetCoin(coins);
        ASSERT_TRUE(Launch()) << game.failure();
        auto& screen = OpenShop();
        TapCard(ItemType::Car, 2);
        game.Frames(2);
        const bool enough = coins >= price;
        EXPECT_EQ(CommonGameData::Coin(), enough ? 0 : coins);
        EXPECT_EQ(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Car, 2), !enough);
        EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), enough ? 2 : 1);
        EXPECT_EQ(CarSceneRentRewardData::LastSelectedCar(), enough ? 2 : 1)
            << "a bought theme is the one an ended rent returns to";
        EXPECT_EQ(screen.currentItemCategoryTheme, enough ? 2 : 1);
        EXPECT_EQ(Card(ItemType::Car, 2)->_currentButtonState, enough ? ButtonState::Selected : ButtonState::Locked);
        // Car 1 is owned and selected from the start. It gives up the frame when car 2 is bought
        // and keeps it when the purchase fails.
        EXPECT_EQ(Card(ItemType::Car, 1)->_currentButtonState, enough ? ButtonState::Unlocked : ButtonState::Selected);
        EXPECT_EQ(Toast(), enough ? "" : "Not Enough Coin!");
        const auto& sounds = game.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "EventSound"), enough ? 1 : 0);
        TearDown();
        // Comes after TearDown, which still works on the old game; the next Launch then builds
        // into an empty one.
        game = {};
    }
}

TEST_F(ThemeScreen, SelectingOwnedAndRentedThemesAndTappingLockedWonOnes)
{
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Car), 4);
    CarSceneRentRewardData::AddRentItem(ItemType::Car, 5, start - 1h);
    ASSERT_TRUE(Launch()) << game.failure();
    OpenShop();

    // The selected card again: nothing is written.
    TapCard(ItemType::Car, 1);
    // Reading the number would give 1 whether or not it was written, since 1 is the default. Only
    // the absence of the key shows that the tap stored nothing.
    EXPECT_FALSE(Manager::PrefManager::HasKey("ThemeSavedDataManager_CarThemeNumber"));
    TapCard(ItemType::Car, 4);
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 4);
    EXPECT_EQ(CarSceneRentRewardData::LastSelectedCar(), 4);
    // A rented theme is used like an owned one but is not remembered as the player's own.
    TapCard(ItemType::Car, 5);
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 5);
    EXPECT_EQ(CarSceneRentRewardData::LastSelectedCar(), 4);
    EXPECT_EQ(Card(ItemType::Car, 5)->_currentButtonState, ButtonState::SelectedFor24Hours);
    EXPECT_EQ(Card(ItemType::Car, 4)->_currentButtonState, ButtonState::Unlocked);

    // Themes of these two tabs are won, not bought, so tapping a locked card raises the tab's own
    // message and leaves theme 1 selected.
    for (const auto& [type, toast] :
         {std::pair{ItemType::Road, "Road Is Locked!"}, std::pair{ItemType::Charecter, "Pedestrian Is Locked!"}}) {
        ShowTab(type);
        TapCard(type, 3);
        EXPECT_EQ(Toast(), toast);
        EXPECT_EQ(ThemeSavedDataManager::Get_CategoryThemeNumber(type), 1);
    }
}

TEST_F(ThemeScreen, BackReloadsTheWorldOnlyWhenTheSelectionChanged)
{
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Road), 2);
    ASSERT_TRUE(Launch()) << game.failure();
    struct Case {
        const char* what;
        std::vector<int> roadTaps;  // the road cards tapped, in order
        bool reloads;
    };
    // The cases share one game, so their order matters. The first two end on road 1, where they
    // began, and leave the world standing; the one that reloads must come last. Taps 2 then 1 show
    // that the selection on leaving is compared with the one on opening, and that taps in between
    // don't count.
    for (const Case& c : {Case{"tabs switched, nothing chosen", {}, false}, Case{"another road and back again", {2, 1}, false},
                          Case{"another road", {2}, true}}) {
        SCOPED_TRACE(c.what);
        OpenShop();
        ShowTab(ItemType::Trail);
        ShowTab(ItemType::Road);
        for (int n : c.roadTaps) TapCard(ItemType::Road, n);
        Tap("ThemeBackButton");
        game.Frames(2);
        EXPECT_EQ(Manager().IsLoadingPanelShowing(), c.reloads);
        EXPECT_EQ(IsOpen(Popup::ThemeSelection), c.reloads) << "closed at once, or with the world behind the clouds";
        if (c.reloads) {
            // Gives the clouds time to close, the world to be rebuilt and the screen to shut
            // behind them before the new road is read.
            game.RunFor(3.f);
            EXPECT_FALSE(IsOpen(Popup::ThemeSelection));
            EXPECT_EQ(GamePlay::RoadController::Instance()->GetTexture()->name(), "Road/RoadTexture/road-texture2");
        }
    }
}

TEST_F(ThemeScreen, AnEndedRentFoundByItsTabOpensTheRentPopupOverTheScreen)
{
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Environment), 2);
    // The scene to fall back to. It is owned as well as remembered, so the ended rent has
    // somewhere to return.
    CarSceneRentRewardData::SetLastSelectedScene(2);
    // 25 hours is one past the end of the rent. Scene 4 is also the selected one, so ending the
    // rent has to change the selection and not just clear the record.
    CarSceneRentRewardData::AddRentItem(ItemType::Environment, 4, start - 25h);
    ThemeSavedDataManager::SetEnvironmentThemeNumber(4);
    ASSERT_TRUE(Launch()) << game.failure();
    auto& screen = OpenShop();
    EXPECT_FALSE(IsOpen(Popup::LevelCompleteCarSceneRentTimeFinished)) << "the car tab checks only the car rent";

    ShowTab(ItemType::Environment);
    EXPECT_TRUE(IsOpen(Popup::LevelCompleteCarSceneRentTimeFinished));
    EXPECT_TRUE(IsOpen(Popup::ThemeSelection)) << "the screen stays open beneath";
    EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 2);
    EXPECT_EQ(CarSceneRentRewardData::RentSceneItemInGame().Index, CarSceneRentRewardData::kNoRent);
    // The screen keeps its own copy of the tab's selection, which has to follow the fallback from
    // 4 to 2 along with the stored number.
    EXPECT_EQ(screen.currentItemCategoryTheme, 2);
    EXPECT_EQ(Card(ItemType::Environment, 2)->_currentButtonState, ButtonState::Selected);
    EXPECT_EQ(Card(ItemType::Environment, 4)->_currentButtonState, ButtonState::Locked);

    Tap("NextButton");
    EXPECT_FALSE(IsOpen(Popup::LevelCompleteCarSceneRentTimeFinished));
    EXPECT_TRUE(IsOpen(Popup::ThemeSelection));
    // Next only closes the popup; the theme screen is still open beneath, so the world is not
    // reloaded yet.
    EXPECT_FALSE(Manager().IsLoadingPanelShowing());
}

TEST_F(ThemeScreen, FromHomeTheBoardAboveThePanelShowsEachSelection)
{
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Car), 2);
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Road), 3);
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Trail), 2);
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Environment), 2);
    ASSERT_TRUE(Launch()) << game.failure();
    // Held through the car, road and trail picks, which restyle this same board. The scene pick at
    // the end builds another, so from there the board is fetched through Instance() again.
    GamePlay::LevelGenerator& board = game.Generator();
    engine::Camera& camera = *board.cameraFit->GetComponent<engine::Camera>();
    // A copy, taken before the screen moves the camera, to compare with once the screen has
    // closed.
    const engine::Vec3 cameraAt = camera.transform().position();
    OpenShop();
    game.RunFor(0.5f);
    // The whole lot shows above the panel, whose top is at 630 of 960.
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f}) {
            const engine::Bounds lot = board.Get_PlaneBound();
            // Extents are half sizes, so the signs in x and z give the four corners of the lot on
            // the ground.
            const engine::Vec3 corner = lot.center + engine::Vec3{x * lot.extents.x, 0.f, z * lot.extents.z};
            const engine::Vec3 v = camera.WorldToViewportPoint(corner);
            // Viewport height runs from 0 at the bottom to 1 at the top, so the panel's edge is at
            // 630 / 960, about 0.656, and a corner at 0.6 would be hidden behind the panel.
            EXPECT_GT(v.y, 630.f / 960.f);
            EXPECT_LT(v.y, 1.f);
        }

    TapCard(ItemType::Car, 2);
    for (auto* car : game.Cars())
        EXPECT_NE(car->GetComponent<engine::MeshFilter>()->mesh()->name.find("CarTheme2"), std::string::npos);
    ShowTab(ItemType::Road);
    TapCard(ItemType::Road, 3);
    EXPECT_EQ(GamePlay::RoadController::Instance()->GetMaterial()->mainTexture()->name(), "Road/RoadTexture/road-texture3");
    ShowTab(ItemType::Trail);
    TapCard(ItemType::Trail, 2);
    game.Frames(3);
    for (auto* car : game.Cars()) EXPECT_NE(car->transform().Find("Trail2"), nullptr) << "each car shows the trail";

    // Back, the selection put back first: the board is as it was, trails and camera included.
    TapCard(ItemType::Trail, 1);
    ShowTab(ItemType::Road);
    TapCard(ItemType::Road, 1);
    ShowTab(ItemType::Car);
    TapCard(ItemType::Car, 1);
    Tap("ThemeBackButton");
    game.Frames(2);
    EXPECT_FALSE(IsOpen(Popup::ThemeSelection));
    EXPECT_LT(glm::distance(camera.transform().position(), cameraAt), 1e-3f);
    for (auto* car : game.Cars()) EXPECT_EQ(car->transform().Find("Trail1"), nullptr);
    EXPECT_TRUE(Manager().homeScreen->activeSelf());

    // A scene is shown by building its board behind the screen, without the clouds.
    OpenShop();
    ShowTab(ItemType::Environment);
    TapCard(ItemType::Environment, 2);
    EXPECT_FALSE(Manager().IsLoadingPanelShowing());
    // Instance() is tested first because there may be no board for a while between the old one and
    // the new.
    ASSERT_TRUE(game.RunUntil(
        [] { return GamePlay::LevelGenerator::Instance() && GamePlay::LevelGenerator::Instance()->boardReady; }, 5.f));
    EXPECT_EQ(Manager::SceneController::Instance->currentScene, Manager::EnvironmentScene(2));
    EXPECT_TRUE(IsOpen(Popup::ThemeSelection));
}

TEST_F(ThemeScreen, APedestrianThemeChosenFromHomeWalksTheBoardAtOnce)
{
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Charecter), 2);
    ASSERT_TRUE(Launch(false, "pedestrian.json")) << game.failure();
    // Lists the body meshes of the walkers on the board. Walkers already destroyed are skipped, as
    // they may still hang under the parent and would make a replaced walker count twice.
    const auto walkerMeshes = [this] {
        std::vector<std::string> names;
        for (engine::Transform* walker : game.Generator().movingObstacleParent->transform().children())
            if (walker->gameObject().IsAlive())
                if (engine::Transform* model = walker->Find("Model"))
                    names.push_back(model->gameObject().GetComponent<engine::MeshFilter>()->mesh()->name);
        return names;
    };
    ASSERT_EQ(walkerMeshes(), std::vector<std::string>{"FigureBody1"});
    OpenShop();
    ShowTab(ItemType::Charecter);
    TapCard(ItemType::Charecter, 2);
    // The empty check guards front() for a frame in which the old walker is gone and the new one
    // has not come.
    ASSERT_TRUE(game.RunUntil([&] { return !walkerMeshes().empty() && walkerMeshes().front() == "FigureBody2"; }, 1.f));
    EXPECT_EQ(walkerMeshes().size(), 1u) << "the walker is replaced, not joined";
}

TEST_F(ThemeScreen, OverALevelsPopupTheScreenVeilsItAndLeavesItsBoardAlone)
{
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Car), 2);
    // Puts the level in play instead of behind home, which is what makes the screen leave the
    // board and camera alone.
    ASSERT_TRUE(Launch(true)) << game.failure();
    Manager().Show_Popup(Popup::GameOver, false);
    const engine::Vec3 cameraAt = game.Generator().cameraFit->transform().position();
    // Opened on top of the game over popup, which stays open underneath.
    auto& screen = OpenShop(true);
    game.RunFor(0.5f);
    EXPECT_GT(screen.GetComponent<engine::ui::Image>()->color().a, 0.5f);
    EXPECT_LT(glm::distance(game.Generator().cameraFit->transform().position(), cameraAt), 1e-3f);
    TapCard(ItemType::Car, 2);
    // Here the name must not be found: the cars in play keep their old look, and the new theme
    // waits for the reload that Back starts.
    for (auto* car : game.Cars())
        EXPECT_EQ(car->GetComponent<engine::MeshFilter>()->mesh()->name.find("CarTheme2"), std::string::npos);
    Tap("ThemeBackButton");
    EXPECT_TRUE(Manager().IsLoadingPanelShowing()) << "the new car theme needs a fresh world";
}

}  // namespace

namespace {

TEST_F(ThemeScreen, TheListFollowsTheFingerAndCoastsOnAfterIt)
{
    ASSERT_TRUE(Launch()) << game.failure();
    OpenShop();
    auto* scroll = ThemeSelection::ThemeSelectionScreenController::Instance()->panelContoller->_scrollRect.get();
    engine::ui::RectTransform& content = *scroll->content;
    const float before = content.anchoredPosition().x;
    // A quick swipe to the left across the second card: the list moves, the card is not chosen.
    const engine::Vec2 from = Card(ItemType::Car, 2)->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
    engine::Input::QueuePointerDown(from);
    game.Frames(1);
    for (int step = 1; step <= 6; ++step) {
        // Each position is measured from the start, not from the last move: 40, 80 and so on up to
        // 240 pixels, one per frame, so the list sees a steady speed that it can carry on with.
        engine::Input::QueuePointerMove(from - engine::Vec2{40.f * static_cast<float>(step), 0.f});
        game.Frames(1);
    }
    const float atRelease = content.anchoredPosition().x;
    // Asks for 60 units of a 240 pixel swipe, so the check does not hang on the exact scale or on
    // where the drag begins to count.
    EXPECT_LT(atRelease, before - 60.f) << "the list follows the finger";
    // Lifted where the last move ended, 6 times 40 pixels along, so that the release adds no
    // movement of its own.
    engine::Input::QueuePointerUp(from - engine::Vec2{240.f, 0.f});
    game.Frames(6);
    EXPECT_LT(content.anchoredPosition().x, atRelease - 5.f) << "and coasts on";
    game.RunFor(2.f);
    EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 1);
    EXPECT_EQ(Toast(), "") << "no card took the swipe for a tap";
    // It comes to rest within its ends.
    const float rest = content.anchoredPosition().x;
    // How far the list can slide. With content 1000 wide in a view of 540 the room is 460, and the
    // list must rest between -460 and 0, give or take half a unit.
    const float room = content.size().x - scroll->viewport->size().x;
    EXPECT_LE(rest, 0.5f);
    EXPECT_GE(rest, -room - 0.5f);
}

TEST_F(ThemeScreen, TheVideoButtonWinsOneOfTheTabsLockedThemes)
{
    ThemeSavedDataManager::Add_In_UnlockedData(Item(ItemType::Road), 4);
    ASSERT_TRUE(Launch()) << game.failure();
    OpenShop();
    ShowTab(ItemType::Road);
    // Sits on the tab and not on a card, so the pointer stays good while the cards change state.
    auto* video = Tab(ItemType::Road)->GetComponent<ThemeSelection::ShopOtherItemViewController>();
    ASSERT_NE(video, nullptr);
    // Road 1 is owned from the start and road 4 was added above, which leaves these three to be
    // won.
    EXPECT_EQ(video->Candidates(), (std::vector<int>{2, 3, 5}));
    EXPECT_TRUE(video->watchVideoButtonObj->activeSelf());
    EXPECT_FALSE(video->testButton->activeSelf()) << "no developer button outside test mode";

    Tap("ThemeWatchVideoButton");
    WatchVideo();
    // Which theme is won is not fixed, so it is read from the selection and any of the three
    // candidates will do.
    const int won = ThemeSavedDataManager::RoadThemeNumber();
    EXPECT_TRUE(won == 2 || won == 3 || won == 5) << won;
    EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Road, won));
    EXPECT_EQ(Card(ItemType::Road, won)->_currentButtonState, ButtonState::Selected);
    EXPECT_EQ(video->Candidates().size(), 2u);
    EXPECT_TRUE(video->watchVideoButtonObj->activeSelf());

    // The last one left is the one given, and then the list takes the button's place.
    video->GiveReward();
    // Must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(video->Candidates().size(), 1u);
    const int last = video->Candidates().front();
    video->GiveReward();
    EXPECT_EQ(ThemeSavedDataManager::RoadThemeNumber(), last);
    EXPECT_TRUE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Road));
    EXPECT_FALSE(video->watchVideoButtonObj->activeSelf());
    // With the button gone the list's lower edge drops to the bottom of its parent.
    EXPECT_EQ(video->viewPort->offsetMin().y, 0.f);
    video->GiveReward();
    EXPECT_EQ(ThemeSavedDataManager::RoadThemeNumber(), last) << "nothing is left to give";
}

TEST_F(ThemeScreen, AVideoClosedEarlyGivesNothing)
{
    ASSERT_TRUE(Launch()) << game.failure();
    OpenShop();
    ShowTab(ItemType::Trail);
    Tap("ThemeWatchVideoButton");
    // Closed before the end, which takes a second tap to confirm.
    WatchVideo(false);
    // Waits on, so that a reward arriving late would still be caught by the checks below.
    game.RunFor(1.f);
    EXPECT_EQ(ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(ItemType::Trail), std::vector<int>{1});
    EXPECT_EQ(ThemeSavedDataManager::TrailThemeNumber(), 1);
    EXPECT_TRUE(Shown("ThemeWatchVideoButton")) << "the offer stays";
}

TEST_F(ThemeScreen, InTestModeTheDevelopersButtonUnlocksTheWholeTab)
{
    ASSERT_TRUE(Launch()) << game.failure();
    // Set before the screen opens, so the flag is in place when the tab decides which buttons to
    // show.
    Manager::GeneralDataManager::Instance->testMode = true;
    OpenShop();
    ShowTab(ItemType::Charecter);
    Tap("ThemeUnlockAllButton");
    // Numbers run from 1 without gaps, so the count is also the number of the last theme, the one
    // left selected.
    const int count = static_cast<int>(ThemeSelection::ThemeCatalogue::GetCategoryItems(ItemType::Charecter).size());
    EXPECT_TRUE(ThemeSavedDataManager::IsAllItemUnlocked(ItemType::Charecter));
    EXPECT_EQ(ThemeSavedDataManager::CharecterThemeNumber(), count) << "each unlock selects; the last one stays";
    // Nothing is left to win, so the video offer goes away as it does after the last reward.
    EXPECT_FALSE(Shown("ThemeWatchVideoButton"));
}

}  // namespace
