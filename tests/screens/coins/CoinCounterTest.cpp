// The coin flight's timing and the counter's visibility switch on popups (the pill's fit is
// tested with the home screen's popups).
#include <gtest/gtest.h>

#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinAnimController.h"
#include "screens/CoinCounter.h"
#include "screens/CoinMoveAnimation.h"
#include "screens/CoinPanelController.h"
#include "screens/CoinShowHide.h"
#include "screens/kit/CanvasSetup.h"
#include "sound/SoundManager.h"
#include "tests/support/EngineTest.h"

using namespace Screens;
namespace ui = engine::ui;

namespace {

// Checks that a coin award is stored at once but displayed when the flying coins land, and that a
// popup can hide the counter while it is open. SetUp builds a small scene by hand: the managers on
// one root, then a canvas with a parent for popups, the counter and the flight built around it.
// The tests step time and compare the stored total, the label and the counter's active state.
class Coins : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Prefs::UseInMemory();
        engine::Screen::SetSize(540, 960);
        auto& root = engine::GameObject::Create("GameRoot");
        root.AddComponent<Manager::GeneralDataManager>();
        game = &root.AddComponent<Manager::GameManager>();
        sound = &root.AddComponent<Audio::SoundManager>();
        auto& canvas = ui::CreateElement("Canvas");
        Kit::SetUpCanvas(canvas);
        game->canvas = &canvas.gameObject();
        game->popupsParent = &ui::CreateElement("Popups", &canvas).gameObject();
        counterObject = &BuildCoinCounter(canvas);
        game->coinObj = counterObject;
        BuildCoinFlight(canvas, *counterObject);
        Frames(3);
    }
    CoinPanelController& Counter() { return *CoinPanelController::Instance(); }

    Manager::GameManager* game = nullptr;
    Audio::SoundManager* sound = nullptr;
    engine::GameObject* counterObject = nullptr;
};

TEST_F(Coins, AFlightLandsItsCoinsThenSoundsAndShowsTheNewTotal)
{
    Manager::CommonGameData::SetCoin(100);
    Counter().Set_Coin_Text();
    Frames(3);
    Manager::CommonGameData::AddCoinWithAnimation(50);
    EXPECT_EQ(Manager::CommonGameData::Coin(), 150) << "stored at once";
    EXPECT_EQ(Counter().coinText->text(), "100") << "shown when the coins land";
    // The coins are counted after one frame. Their number may lie anywhere from 8 to 11, so the
    // landing time is worked out from the count found.
    Frames(1);
    const int coins = static_cast<int>(engine::FindObjectsOfType<CoinMoveAnimation>().size());
    EXPECT_GE(coins, 8);
    EXPECT_LE(coins, 11);
    // 0.1 s of scatter, 0.08 s between launches, 0.4 s of travel.
    const float landing = 0.1f + 0.08f * static_cast<float>(coins) + 0.4f;
    // With 8 coins the landing is due at 0.1 + 0.64 + 0.4 = 1.14 s. The label is checked about
    // 0.05 s before and after that moment, which leaves room for frame steps.
    RunFor(landing - 0.05f);
    EXPECT_EQ(Counter().coinText->text(), "100");
    RunFor(0.1f);
    EXPECT_EQ(Counter().coinText->text(), "150");
    RunFor(2.f);
    EXPECT_TRUE(engine::FindObjectsOfType<CoinMoveAnimation>().empty()) << "every coin is gone";
}

TEST_F(Coins, APopupThatHidesTheCounterHidesItShortlyAfterOpeningAndShowsItWhenItCloses)
{
    auto& popup = ui::CreateElement("Popup", game->popupsParent->GetComponent<ui::RectTransform>());
    // Kept inactive until isShow is set, so that the component has its value by the time the popup
    // is activated.
    popup.gameObject().SetActive(false);
    popup.gameObject().AddComponent<CoinShowHide>().isShow = false;
    popup.gameObject().SetActive(true);
    EXPECT_TRUE(counterObject->activeSelf());
    // Hiding waits a moment after the opening, whereas closing brings the counter back without a
    // frame in between.
    RunFor(0.06f);
    EXPECT_FALSE(counterObject->activeSelf());
    popup.gameObject().SetActive(false);
    EXPECT_TRUE(counterObject->activeSelf());
}

}  // namespace
