// Scene swaps: behind the overlay, after a second, to the selected environment.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/Errors.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/EngineTest.h"
#include "themes/ThemeSavedDataManager.h"

using namespace Manager;

namespace {

// Puts the scene controller beside the managers on one root. Popup and screen templates are not
// needed, since these tests look only at the overlay, the home screen and the loaded scene.
class SceneControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Prefs::UseInMemory();
        // Environment numbers start at 1, so the loop includes the count itself.
        for (int n = 1; n <= kEnvironmentSceneCount; ++n) {
            const std::string name = ToString(EnvironmentScene(n));
            // Each scene creates one object named after itself, and finding that object is how a
            // test knows which scene is loaded. The name is captured by value because the loader
            // runs long after this iteration has ended.
            engine::Engine::Get().RegisterScene(name, [name] { engine::GameObject::Create("board of " + name); });
        }
        auto& root = engine::GameObject::Create("Managers");
        root.AddComponent<GeneralDataManager>();
        manager = &root.AddComponent<GameManager>();
        scenes = &root.AddComponent<SceneController>();
        manager->popupsParent = &engine::GameObject::Create("Popups", &root.transform());
        manager->screenParent = &engine::GameObject::Create("Screens", &root.transform());
        manager->homeScreen = &engine::GameObject::Create("Home", &root.transform());
        manager->loadingPanel = &engine::GameObject::Create("Loading", &root.transform());
        manager->loadingPanel->SetActive(false);
        Frames(1);
    }

    GameManager* manager = nullptr;
    SceneController* scenes = nullptr;
};

TEST_F(SceneControllerTest, ReturningHomeLoadsTheSelectedEnvironmentBehindTheOverlay)
{
    ThemeSelection::ThemeSavedDataManager::SetEnvironmentThemeNumber(7);
    // Both values start out wrong on purpose: the return must reset the challenge to Level and
    // show the home screen again.
    manager->challengeType = CurrentChallengeType::BossChallenge;
    manager->homeScreen->SetActive(false);

    scenes->GoTo_GamePlayScene_At_GameStart();
    EXPECT_TRUE(manager->IsLoadingPanelShowing());
    EXPECT_EQ(manager->challengeType, CurrentChallengeType::Level);
    RunFor(0.9f);
    EXPECT_EQ(engine::GameObject::Find("board of Factories"), nullptr) << "the swap waits a second";
    // Together with the 0.9 seconds before, this makes 1.1, just past the one-second wait.
    RunFor(0.2f);
    EXPECT_NE(engine::GameObject::Find("board of Factories"), nullptr);
    EXPECT_EQ(scenes->currentScene, Scene::Factories);
    EXPECT_TRUE(manager->homeScreen->activeSelf()) << "home is shown even when it was already current";

    // A second swap shows that the old scene's objects are removed, not merely joined by the new
    // ones.
    ThemeSelection::ThemeSavedDataManager::SetEnvironmentThemeNumber(2);
    scenes->GoTo_GamePlayScene_At_GameStart();
    RunFor(1.1f);
    EXPECT_EQ(engine::GameObject::Find("board of Factories"), nullptr);
    EXPECT_NE(engine::GameObject::Find("board of DesertTheme"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Managers"), nullptr) << "the managers survive every swap";
}

TEST_F(SceneControllerTest, SceneNamesFollowTheEnvironmentNumbers)
{
    EXPECT_STREQ(ToString(EnvironmentScene(1)), "DefaultTheme");
    EXPECT_STREQ(ToString(EnvironmentScene(7)), "Factories");
    EXPECT_STREQ(ToString(EnvironmentScene(11)), "Town");
    // 11 is the last valid number, so 12 tests the first one beyond the range.
    EXPECT_THROW(EnvironmentScene(12), engine::ArgumentOutOfRange);
}

}  // namespace
