// The interface stack: popups, screens, the back key, toasts and the small shared services.
#include <gtest/gtest.h>

#include "flow/CarSceneRentRewardData.h"
#include "flow/GameManager.h"
#include "flow/ScreenActions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

using namespace Manager;
using Popup = GeneralDataManager::Popup;
using Screen = GeneralDataManager::Screen;

namespace {

// A popup whose own back action closes it, as the theme screen's does.
class ClosesOnBack : public engine::Component, public BackKeyHandler {
public:
    void OnBackKey() override { GameManager::Instance->Hide_Popup(); }
};

// Takes the game-play screen's place, so a test can see whether a back key press reached the
// screen itself. It also supplies the closing action that a swap to another screen needs.
class InLevelScreen : public engine::Component, public ScreenActions {
public:
    // Static because the template creates the screen and a test never holds the component
    // directly. The count therefore outlives each screen and has to go back to 0 in SetUp.
    static inline int escapes = 0;
    void OnEscape() override { ++escapes; }
    // Destroys the whole game object, not just this component, so a Ref to the screen's object
    // goes empty once the destruction has run.
    void CloseThisScreen() override { engine::Destroy(&gameObject()); }
    void PlayHighLightAnimation() override {}
};

// Builds a small interface tree under one root: both managers, parents for popups and screens, a
// canvas for toasts, a home screen and a loading panel. Popups and screens are given to the
// manager as template names, so each name registered here has to match the one assigned to the
// manager's field.
class GameManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Some tests write rent records through the preferences. In memory they stay apart from
        // values kept on the machine.
        engine::Prefs::UseInMemory();
        InLevelScreen::escapes = 0;
        auto& engine = engine::Engine::Get();
        // These popups need no behaviour, so their templates build bare objects. The registered
        // name comes from ToString, so Popup::GameOver must give "Test/GameOver", the text
        // assigned to gameOverPopUp below.
        for (Popup p :
             {Popup::SettingPopUp, Popup::ExitPopUp, Popup::LevelCompleteCoinReward, Popup::GameOver, Popup::HintBuyPopUp})
            engine.RegisterTemplate(std::string("Test/") + ToString(p), [](engine::GameObject&) {});
        // Unlike the bare popups above, this root carries a back key handler, which
        // BackKeyFollowsThePopupTable depends on.
        engine.RegisterTemplate("Test/ThemeSelection", [](engine::GameObject& root) { root.AddComponent<ClosesOnBack>(); });
        engine.RegisterTemplate("Test/GamePlay", [](engine::GameObject& root) { root.AddComponent<InLevelScreen>(); });
        // The text sits on a child, not on the toast's root. ToastsReplaceEachOther reads it back
        // through GetChild(0), so it has to stay the first child.
        engine.RegisterTemplate(GameManager::kToastTemplate, [](engine::GameObject& root) {
            engine::GameObject::Create("Text", &root.transform()).AddComponent<engine::ui::Text>();
        });

        auto& root = engine::GameObject::Create("Managers");
        root.AddComponent<GeneralDataManager>();
        manager = &root.AddComponent<GameManager>();
        // RateUsPopUp gets no template among these assignments, and
        // APopupWithoutATemplateIsListedButCreatesNothing relies on that. Giving it one here would
        // take away that test's case.
        manager->settingPopUpPrefab = "Test/SettingPopUp";
        manager->exitPopUpPrefab = "Test/ExitPopUp";
        manager->levelCompleteCoinRewardPopUp = "Test/LevelCompleteCoinReward";
        manager->gameOverPopUp = "Test/GameOver";
        manager->hintBuyPopUp = "Test/HintBuyPopUp";
        manager->themeSelection = "Test/ThemeSelection";
        manager->gamePlayScreen = "Test/GamePlay";
        manager->popupsParent = &engine::GameObject::Create("Popups", &root.transform());
        manager->screenParent = &engine::GameObject::Create("Screens", &root.transform());
        manager->canvas = &engine::GameObject::Create("Canvas", &root.transform());
        manager->homeScreen = &engine::GameObject::Create("Home", &root.transform());
        manager->loadingPanel = &engine::GameObject::Create("Loading", &root.transform());
        // An active loading panel makes the manager ignore the back key, so it has to start hidden
        // for the key tests to mean anything.
        manager->loadingPanel->SetActive(false);
        Frames(1);
    }

    // Returns the live list and not a copy, so each call sees the popups as they stand after the
    // latest show or hide.
    std::vector<Popup>& Open() { return GeneralDataManager::Instance->currentOpenedPopupList; }
    int PopupChildren() { return manager->popupsParent->transform().childCount(); }
    // Queues the press and the release together and then runs one frame to handle them. Each call
    // is thus one complete press, and nothing is left queued for the next one.
    void PressKey(engine::Key key)
    {
        engine::Input::QueueKeyDown(key);
        engine::Input::QueueKeyUp(key);
        Frames(1);
    }
    // The registry and the popup parent's children correspond one to one.
    void ExpectRegistryInStep()
    {
        // Tests call this straight after a show or hide, with no frame in between. A hidden popup
        // must therefore leave the parent at once, or the child count would run ahead of the list.
        EXPECT_EQ(static_cast<int>(Open().size()), PopupChildren());
        if (PopupChildren() > 0) {
            // The last child is the popup opened latest, and it has to be the active one. With no
            // children the index would be -1, which is why the check is guarded.
            EXPECT_EQ(GeneralDataManager::ActivePopUpObj.get(),
                      &manager->popupsParent->transform().GetChild(PopupChildren() - 1).gameObject());
        }
    }

    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, EndedRentsGoToOneRentFinishedPopupAndEndThereOrWithoutIt)
{
    // Stands in for the rent-finished popup: it gathers the themes it is given.
    struct Gathers : engine::Component, RentEndedReceiver {
        std::vector<int> shown;
        void AddEndedTheme(const ThemeSelection::ShopItemData& item) override
        {
            shown.push_back(item.index);
            // The receiver ends the rent as soon as it has the theme. The two kNoRent checks below
            // look for this result in the store.
            CarSceneRentRewardData::RemoveRentItem(item.itemType);
        }
    };
    engine::Engine::Get().RegisterTemplate("Test/RentEnded", [](engine::GameObject& root) { root.AddComponent<Gathers>(); });
    manager->levelCompleteCarSceneRentTimeFinished = "Test/RentEnded";
    const auto ended = [](ThemeSelection::ItemType type, int index) {
        // Thirty hours is past the 24-hour limit, so the rent has already run out when the theme
        // is reported.
        CarSceneRentRewardData::AddRentItem(type, index, engine::Time::Now() - std::chrono::hours(30));
        return ThemeSelection::ShopItemData{type, index, "", "", "", 0};
    };

    // Gives the first ended rent an open popup to replace. The list checked below must hold the
    // rent-finished popup alone, not both.
    manager->Show_Popup(Popup::LevelCompleteCoinReward, false);
    manager->ShowRentTimeFinished(ended(ThemeSelection::ItemType::Car, 3));
    manager->ShowRentTimeFinished(ended(ThemeSelection::ItemType::Environment, 4));
    EXPECT_EQ(Open(), std::vector<Popup>{Popup::LevelCompleteCarSceneRentTimeFinished})
        << "one popup, in the level popup's place";
    auto* popup = GeneralDataManager::ActivePopUpObj->GetComponent<Gathers>();
    // The next line dereferences the pointer, so the test has to stop here if the popup has no
    // receiver.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shown, (std::vector<int>{3, 4})) << "the second theme joins the first";
    EXPECT_EQ(manager->endedRentItems.size(), 2u);
    EXPECT_EQ(CarSceneRentRewardData::RentCarItemInGame().Index, CarSceneRentRewardData::kNoRent);
    EXPECT_EQ(CarSceneRentRewardData::RentSceneItemInGame().Index, CarSceneRentRewardData::kNoRent);

    // With nothing to show it, the rent still ends, and the log says so.
    manager->HideAllPopUp();
    // This template has no RentEndedReceiver, so the popup cannot take the theme. The earlier
    // popups had to be closed first, or theme 5 could have joined the receiver still open.
    manager->levelCompleteCarSceneRentTimeFinished = "Test/SettingPopUp";
    manager->ShowRentTimeFinished(ended(ThemeSelection::ItemType::Car, 5));
    EXPECT_EQ(CarSceneRentRewardData::RentCarItemInGame().Index, CarSceneRentRewardData::kNoRent);
    EXPECT_TRUE(log.Contains("No rent-finished popup took Car theme 5"));
}

TEST_F(GameManagerTest, PopupsStackAndCloseTopFirst)
{
    manager->Show_Popup(Popup::LevelCompleteCoinReward, true);
    // Passing false keeps the popup underneath, so the list grows to two with the newest at the
    // end.
    manager->Show_Popup(Popup::ThemeSelection, false);
    EXPECT_EQ(Open(), (std::vector<Popup>{Popup::LevelCompleteCoinReward, Popup::ThemeSelection}));
    ExpectRegistryInStep();

    manager->Show_Popup(Popup::ThemeSelection, true);  // already open: nothing happens
    EXPECT_EQ(Open().size(), 2u);
    ExpectRegistryInStep();

    // Passing true closes one popup before opening the new one: from LevelCompleteCoinReward and
    // ThemeSelection only the latter goes, and GameOver takes its place at the end.
    manager->Show_Popup(Popup::GameOver, true);  // hides only the topmost
    EXPECT_EQ(Open(), (std::vector<Popup>{Popup::LevelCompleteCoinReward, Popup::GameOver}));
    ExpectRegistryInStep();

    manager->HideAllPopUp();
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(GeneralDataManager::ActivePopUpObj);
    // Hiding with nothing open has to be harmless, since the list is already empty here.
    manager->Hide_Popup();
    EXPECT_TRUE(Open().empty());
    ExpectRegistryInStep();
}

TEST_F(GameManagerTest, APopupWithoutATemplateIsListedButCreatesNothing)
{
    manager->Show_Popup(Popup::SettingPopUp, true);
    auto* settings = GeneralDataManager::ActivePopUpObj.get();
    // The list grows to two while only one object exists, so the active object must remain the
    // settings popup. ExpectRegistryInStep is left out because its one-to-one rule does not hold
    // in this case.
    manager->Show_Popup(Popup::RateUsPopUp, false);
    EXPECT_EQ(Open().size(), 2u);
    EXPECT_EQ(GeneralDataManager::ActivePopUpObj.get(), settings);
}

TEST_F(GameManagerTest, BackKeyFollowsThePopupTable)
{
    // The theme screen over a level-complete popup: only the theme screen closes, by its own action.
    manager->Show_Popup(Popup::LevelCompleteCoinReward, true);
    manager->Show_Popup(Popup::ThemeSelection, false);
    // ClosesOnBack answers this press by calling Hide_Popup, which takes off the topmost entry
    // only. Were the press also handled by the manager's plain close, the level popup would go
    // too.
    PressKey(engine::Key::Escape);
    EXPECT_EQ(Open(), (std::vector<Popup>{Popup::LevelCompleteCoinReward}));
    ExpectRegistryInStep();

    // A level-complete popup answers only through its own home action; without one nothing happens.
    PressKey(engine::Key::Backspace);
    EXPECT_EQ(Open(), (std::vector<Popup>{Popup::LevelCompleteCoinReward}));

    // Any other popup simply closes.
    manager->HideAllPopUp();
    manager->Show_Popup(Popup::HintBuyPopUp, true);
    PressKey(engine::Key::Escape);
    EXPECT_TRUE(Open().empty());

    // No popup on the home screen: the exit question.
    PressKey(engine::Key::Escape);
    EXPECT_EQ(Open(), (std::vector<Popup>{Popup::ExitPopUp}));
}

TEST_F(GameManagerTest, BackKeyIsIgnoredWhileTheLoadingOverlayShows)
{
    manager->loadingPanel->SetActive(true);
    // In the same state without the overlay this press would open ExitPopUp, so an empty list
    // shows that the press was dropped.
    PressKey(engine::Key::Escape);
    EXPECT_TRUE(Open().empty());
}

TEST_F(GameManagerTest, ScreensSwapBetweenHomeAndPlay)
{
    manager->Show_Screen(Screen::GamePlay, true);
    EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::GamePlay);
    EXPECT_FALSE(manager->homeScreen->activeSelf());
    ASSERT_TRUE(GeneralDataManager::ActiveScreenObj);
    // A Ref becomes empty when its object is destroyed, so it can still be tested after the swap,
    // where a raw pointer would dangle.
    engine::Ref<engine::GameObject> firstScreen = GeneralDataManager::ActiveScreenObj;

    // With no popup open, the press goes to the current screen's OnEscape instead of raising the
    // exit question.
    PressKey(engine::Key::Escape);
    EXPECT_EQ(InLevelScreen::escapes, 1);

    manager->Show_Screen(Screen::GamePlay, true);  // already current: nothing changes
    EXPECT_EQ(GeneralDataManager::ActiveScreenObj, firstScreen);

    // Left open on purpose: the swap to home has to close popups as well as the play screen.
    manager->Show_Popup(Popup::GameOver, true);
    manager->Show_Screen(Screen::Home, true);
    // Destruction may wait for the end of a frame, so one has to pass before the Ref is checked.
    Frames(1);
    EXPECT_FALSE(firstScreen);
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(manager->homeScreen->activeSelf());

    manager->Show_Screen(Screen::GamePlay, true);
    // Hiding a screen is not the same as going home: the current screen becomes Empty and the home
    // screen stays inactive.
    manager->Hide_Screen();
    Frames(1);
    EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::Empty);
    EXPECT_FALSE(GeneralDataManager::ActiveScreenObj);
    EXPECT_FALSE(manager->homeScreen->activeSelf());
}

TEST_F(GameManagerTest, ToastsReplaceEachOther)
{
    manager->MakeToast("First!");
    manager->NotEnoughCoinToast();
    // Lets the destruction of the first toast take effect, so that the count below sees only what
    // remains on the canvas.
    Frames(1);
    int toasts = 0;
    for (engine::Transform* child : manager->canvas->transform().children()) {
        ++toasts;
        EXPECT_EQ(child->GetChild(0).gameObject().GetComponent<engine::ui::Text>()->text(), "Not Enough Coin!");
    }
    EXPECT_EQ(toasts, 1);
}

TEST_F(GameManagerTest, TimeFormatsDropWholeHoursAndDays)
{
    // Whole units that do not fit the format are dropped, not carried. 3662 seconds are 61 minutes
    // and 2 seconds, shown as 01:02 without the hour; 97205 seconds are 27 hours and 5 seconds,
    // shown as 03:00:05 without the day.
    const struct {
        int seconds;
        const char* minutes;
        const char* hours;
    } cases[] = {{0, "00:00", "00:00:00"},
                 {65, "01:05", "00:01:05"},
                 {3600 + 62, "01:02", "01:01:02"},
                 {86400 + 3 * 3600 + 5, "00:05", "03:00:05"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameManager::Int_To_Minute_Second_Time(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(GameManager::Int_To_Hour_Minute_Second_Time(c.seconds), c.hours) << c.seconds;
    }
}

TEST_F(GameManagerTest, TemporaryGravityLastsThreeSeconds)
{
    manager->StartCoroutine(manager->Set_Temporary_Gravity());
    // Checked before any frame runs, so the coroutine must set the gravity during StartCoroutine
    // itself.
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -196.2f);
    RunFor(2.9f);
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -196.2f);
    // Brings the total to 3.1 seconds, just past the limit, while the check before stood at 2.9.
    // The margin on both sides leaves room for frame steps.
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f);
}

TEST_F(GameManagerTest, TheScreenshotKeyNumbersCapturesAndSaysWhenThereIsNoScreen)
{
    PressKey(engine::Key::A);
    PressKey(engine::Key::A);
    // The number goes into the file name first and rises afterwards, so two presses give 0 and 1
    // and leave 2. It rises even though there was no screen to capture.
    EXPECT_EQ(manager->number, 2);
    EXPECT_TRUE(log.Contains("TestImage540 x 960 0.png"));
    EXPECT_TRUE(log.Contains("TestImage540 x 960 1.png"));
    EXPECT_TRUE(log.Contains("no screen to capture"));
}

TEST_F(GameManagerTest, ASecondGameManagerRemovesItself)
{
    // Held by a Ref to the component because the copy is expected to be gone after the frame,
    // while Instance keeps pointing to the fixture's manager.
    engine::Ref<GameManager> copy(&engine::GameObject::Create("copy").AddComponent<GameManager>());
    Frames(1);
    EXPECT_EQ(GameManager::Instance.get(), manager);
    EXPECT_FALSE(copy);
}

}  // namespace
