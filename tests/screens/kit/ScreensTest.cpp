// The game's screens built with the kit: the in-level buttons reach their actions through the
// real pointer path, and every screen, popup, the toast, the splash and the loading overlay
// read as the kit promises.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/LoadingPanelController.h"
#include "flow/SceneController.h"
#include "level/LevelGenerator.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "play/GamePlayController.h"
#include "screens/HomeScreenController.h"
#include "screens/PopupTemplates.h"
#include "screens/SplashLook.h"
#include "screens/ToastManager.h"
#include "screens/kit/CanvasSetup.h"
#include "screens/kit/Readability.h"
#include "tests/level/board/GameFixture.h"

namespace {

using namespace engine;
namespace ui = engine::ui;
namespace Kit = Screens::Kit;
using Popup = Manager::GeneralDataManager::Popup;
using Screen = Manager::GeneralDataManager::Screen;

// Within this unnamed namespace the class hides the namespace of the same name, which is why the
// tests below write ::Screens to reach the screen builders.
class Screens : public board_testing::GameFixture {
protected:
    // Gives false when the board cannot be built, and the tests then print game.failure(). The
    // canvas is set up after the build because it belongs to the game just built, and two frames
    // run before a test reads any position.
    bool Play(const std::string& file, Mode mode, int number)
    {
        if (!Build(file, mode, number)) return false;
        // The game's own canvas: the 540 x 960 reference on the 1080 x 1920 screen.
        Kit::SetUpCanvas(*game.Game().canvas->GetComponent<ui::RectTransform>());
        game.Frames(2);
        return true;
    }
    // Dereferences the active screen without a check, so it may be used only after Play has
    // succeeded.
    GameObject& InLevelScreen() const { return *Manager::GeneralDataManager::ActiveScreenObj.get(); }
    // The button of that name on the visible variant of the in-level screen.
    ui::Button& VisibleButton(const std::string& name) const
    {
        // This search leaves out inactive objects, so a button of the same name on a hidden
        // variant is not picked.
        for (ui::Button* b : InLevelScreen().GetComponentsInChildren<ui::Button>())
            if (b->gameObject().name() == name) return *b;
        ADD_FAILURE() << "no visible button " << name;
        // The failure is already recorded, but a reference must still be returned, so the first
        // button is taken, hidden ones included. This needs at least one button on the screen.
        return *InLevelScreen().GetComponentsInChildren<ui::Button>(true).front();
    }
    void Tap(ui::Button& button)
    {
        // The point is taken once, before the press: a pressed button shrinks and its face moves,
        // yet the release must land on the same pixel. Press and release get a frame each, so the
        // button sees them one after the other.
        const Vec2 at = button.GetComponent<ui::RectTransform>()->ScreenRect().center();
        Input::QueuePointerDown(at);
        game.Frames(1);
        Input::QueuePointerUp(at);
        game.Frames(1);
    }
    // Tells that a click is somewhere among the recorded sounds, not which tap caused it.
    bool Clicked() const
    {
        const auto& sounds = game.sounds();
        return std::find(sounds.begin(), sounds.end(), "Click") != sounds.end();
    }
    static void ExpectReadable(GameObject& root, const std::string& what)
    {
        for (const std::string& problem : Kit::ReadabilityProblems(root)) ADD_FAILURE() << what << ": " << problem;
    }
};

TEST_F(Screens, ResetOfARegularLevelIsTappedThroughThePointer)
{
    ASSERT_TRUE(Play("two_cars.json", Mode::Level, 575)) << game.failure();
    ExpectReadable(InLevelScreen(), "regular level");
    // Taken before the tap, this reference stays with the old generator and turns false when that
    // is destroyed. The later check of Instance() then shows that another has taken its place.
    Ref<GamePlay::LevelGenerator> board(&game.Generator());
    Tap(VisibleButton("Reset"));
    EXPECT_TRUE(Clicked());
    game.Frames(3);
    EXPECT_FALSE(board) << "the board is built again";
    EXPECT_NE(GamePlay::LevelGenerator::Instance(), nullptr);
}

TEST_F(Screens, PauseOfARegularLevelShowsTheHomeScreenOverTheBoard)
{
    ASSERT_TRUE(Play("two_cars.json", Mode::Level, 575)) << game.failure();
    Tap(VisibleButton("Pause"));
    EXPECT_EQ(Manager::GeneralDataManager::CurrentScreen, Screen::Home);
    // The home screen could also be reached by loading a scene; the missing loading panel shows
    // that this was not the way taken.
    EXPECT_FALSE(game.Game().IsLoadingPanelShowing()) << "the board stays";
}

TEST_F(Screens, HomeOfABossChallengeGoesBackToTheStart)
{
    ASSERT_TRUE(Play("two_cars.json", Mode::BossChallenge, 531)) << game.failure();
    ExpectReadable(InLevelScreen(), "boss challenge");
    Tap(VisibleButton("Home"));
    // Leaving the challenge must also put the mode back to Level, not just change the screen.
    EXPECT_EQ(game.Game().challengeType, Mode::Level);
    EXPECT_EQ(Manager::GeneralDataManager::CurrentScreen, Screen::Home);
}

TEST_F(Screens, TheHintButtonOfAnUnblockChallengeOpensTheHintPopup)
{
    ASSERT_TRUE(Play("unblock_ring.json", Mode::UnblockChallenge, 2)) << game.failure();
    ExpectReadable(InLevelScreen(), "unblock challenge");
    auto* screen = GamePlay::GamePlayController::Instance();
    // The hint icon and the skip sign exclude each other here, so both are checked: a button
    // showing the two at once would pass the first test alone.
    EXPECT_TRUE(screen->hintIconObj->activeInHierarchy());
    EXPECT_FALSE(screen->skipHintObj->activeInHierarchy());
    Tap(VisibleButton("Hint"));
    const auto& popups = game.popups();
    EXPECT_NE(std::find(popups.begin(), popups.end(), Popup::HintBuyPopUp), popups.end());
}

TEST_F(Screens, EveryPopupHasAHumanTitleAWayOutAndReads)
{
    ASSERT_TRUE(Play("two_cars.json", Mode::Level, 575)) << game.failure();
    Manager::GameManager& manager = game.Game();
    // The numbers are cast straight to the popup type. One without a template gives an empty path
    // and is passed over, so it needs no special case.
    for (int value : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18}) {
        const auto popup = static_cast<Popup>(value);
        const std::string& path = manager.TemplateOf(popup);
        if (path.empty()) continue;
        // The popup is built straight from its template, without Show_Popup, so the game's own
        // handling of open popups stays out of this check.
        GameObject* root = Instantiate(path, &manager.popupsParent->transform());
        ASSERT_NE(root, nullptr) << path;
        // Popups grow in from a smaller size, so the entry gets 0.4 s before sizes and contrast
        // are judged.
        game.RunFor(0.4f);
        ExpectReadable(*root, path);
        // The templates checked here have to keep this exact path to their title; renaming a part
        // on the way breaks the lookup.
        const std::string title =
            root->transform().Find("Panel/Face/Header/Title")->gameObject().GetComponent<ui::Text>()->text();
        // An internal name such as "RateUsPopUp", or one with underscores, must not reach the
        // player as a title.
        EXPECT_EQ(title.find("PopUp"), std::string::npos) << title;
        EXPECT_EQ(title.find_first_of("_"), std::string::npos) << title;
        EXPECT_FALSE(root->GetComponentsInChildren<ui::Button>().empty()) << path << " has nothing to press";
        // Removed at once, not at the end of a frame, so that the next popup is not built beside
        // this one.
        DestroyImmediate(root);
    }
}

TEST_F(Screens, ThePopupsWayOutIsTheBackKeysToo)
{
    ASSERT_TRUE(Play("two_cars.json", Mode::Level, 575)) << game.failure();
    Manager::GameManager& manager = game.Game();
    manager.Show_Popup(Popup::ThemeSelection, false);
    game.Frames(1);
    Input::QueueKeyDown(Key::Escape);
    game.Frames(2);
    // The first popup must be gone before the second is shown, or the next back key could be
    // answered by the wrong one.
    EXPECT_EQ(Manager::GeneralDataManager::ActivePopUpObj.get(), nullptr) << "the theme shop's back closes it";

    // In the game a scene controller takes the player home behind the clouds.
    manager.gameObject().AddComponent<Manager::SceneController>();
    manager.Show_Popup(Popup::GameOver, false);
    game.Frames(1);
    Input::QueueKeyDown(Key::Escape);
    game.Frames(2);
    EXPECT_TRUE(manager.IsLoadingPanelShowing()) << "a lost level's back key leads home";
}

TEST_F(Screens, TheHomeScreenToastSplashAndLoadingOverlayRead)
{
    ASSERT_TRUE(Play("two_cars.json", Mode::Level, 575)) << game.failure();
    auto& canvas = *game.Game().canvas->GetComponent<ui::RectTransform>();
    GameObject& home = ::Screens::HomeScreenController::Build(canvas);
    auto& splash = ui::CreateElement("Splash", &canvas);
    ui::Stretch(splash);
    ::Screens::BuildSplashLook(splash, 2.5f);
    auto& overlay = ui::CreateElement("Overlay", &canvas);
    ui::Stretch(overlay);
    Manager::LoadingPanelController::Build(overlay.gameObject());
    game.Game().MakeToast("Hint Purchase Successful!");
    // The wait has to hit the toast's full opacity. The kit's own test sees it whole after 0.5 s
    // and fading by 1.85 s, so 0.8 s lies between.
    game.RunFor(0.8f);
    ExpectReadable(home, "home screen");
    ExpectReadable(splash.gameObject(), "splash");
    ExpectReadable(overlay.gameObject(), "loading overlay");
    GameObject* toast = nullptr;
    // MakeToast is not asked for the object it makes, so the toast is found among the canvas's
    // children by its component.
    for (Transform* child : canvas.transform().children())
        if (child->gameObject().GetComponent<::Screens::ToastManager>()) toast = &child->gameObject();
    ASSERT_NE(toast, nullptr);
    ExpectReadable(*toast, "toast");
}

}  // namespace
