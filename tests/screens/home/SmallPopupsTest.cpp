// The small popups and the interface utilities: free coins, the hint for coins, toasts, the coin
// counter's fit, the tab panel, the switch animation, the spin, the animation events and the
// delayed mesh merge.
#include <cmath>
#include <functional>

#include "ads/AdsManager.h"
#include "flow/CommonGameData.h"
#include "level/LevelGenerator.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "screens/CoinPanelController.h"
#include "screens/CombineMeshOnStart.h"
#include "screens/FreeCoinsPopupManager.h"
#include "screens/GeneralAnimEvents.h"
#include "screens/PanelContoller.h"
#include "screens/RotateZ.h"
#include "screens/ToggleController.h"
#include "screens/kit/Pieces.h"
#include "tests/level/board/GameFixture.h"
#include "tests/screens/home/HomeFixture.h"

namespace {

using namespace home_testing;
using Manager::CommonGameData;
namespace ui = engine::ui;
namespace Kit = Screens::Kit;

// Exercises small interface pieces through three fixtures: the full home interface for coins and
// toasts, a real board for buying a hint, and a bare canvas for the tab panel, the switch, the
// spin, the animation events and the mesh merge. The tests set a state, step time and then read
// the widgets and the stored data. Much of what they check is timing, so the number of frames run
// before a check is part of the test.
class SmallPopups : public HomeTest {};

TEST_F(SmallPopups, FreeCoinsPayForEveryVideoWatchedInOneOpening)
{
    Launch();
    Tap("Coin", game->coinObj.get());
    ASSERT_TRUE(IsOpen(Popup::FreeCoinPopUp)) << "the coin counter opens the offer";
    RunFor(0.4f);
    EXPECT_EQ(Find("Sentence", TopPopup())->GetComponent<ui::Text>()->text(), "Watch an Ad to earn +50coins");
    auto& ads = *Ads::AdsManager::inst;
    for (int video = 0; video < 2; ++video) {
        // No ad network answers in these tests, so the reward is delivered by hand. The kind is
        // set before each Give_Reward, as the manager needs it to know what the video pays for.
        ads.rewardType = Screens::FreeCoinsPopupManager::kRewardKind;
        ads.Give_Reward();
    }
    // Two videos at 50 coins each.
    EXPECT_EQ(CommonGameData::Coin(), 100) << "stored at once, before the coins land";
    EXPECT_TRUE(IsOpen(Popup::FreeCoinPopUp)) << "the offer stays for another video";
    RunFor(2.f);
    EXPECT_EQ(Screens::CoinPanelController::Instance()->coinText->text(), "100") << "the counter, once the coins have flown";
}

TEST_F(SmallPopups, ASecondToastReplacesTheFirstAtOnceAndLeavesByItself)
{
    Launch();
    game->MakeToast("Ad Not Available!");
    Frames(1);
    game->NotEnoughCoinToast();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not Enough Coin!"});
    // The second toast has to be gone by 2.2 s, with no press to dismiss it.
    RunFor(2.2f);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(SmallPopups, TheCoinPillFitsANarrowTotalAndShrinksATooWideOne)
{
    Launch();
    auto& counter = *Screens::CoinPanelController::Instance();
    // One total and the layout it should give. A pill of 0 stands for no exact width: the test
    // then asks for something strictly between the narrowest, 175, and the widest, 260.
    struct Case {
        int coins;
        int fontSize;  // the counter's own size; larger digits make a number too wide sooner
        float pill;
        bool shrunk;
    };
    // Read before the loop, because the cases overwrite the counter's font size.
    const int own = counter.coinText->fontSize;
    // At the counter's own size the largest total is ten digits, the widest pill.
    for (const Case& c : {Case{0, own, 175.f, false}, Case{99999, own, 0.f, false}, Case{2147483647, own, 260.f, true},
                          Case{987654321, 44, 260.f, true}}) {
        SCOPED_TRACE(c.coins);
        counter.coinText->fontSize = c.fontSize;
        CommonGameData::SetCoin(c.coins);
        counter.Set_Coin_Text();
        // The fit is not read straight after the text changes; a few frames let the layout settle
        // first.
        Frames(4);
        const float pill = counter.bgRect->sizeDelta().x;
        if (c.pill > 0.f) {
            EXPECT_FLOAT_EQ(pill, c.pill);
        } else {
            EXPECT_TRUE(pill > 175.f && pill < 260.f) << "a middling total fits the pill: " << pill;
        }
        EXPECT_EQ(counter.coinText->resizeTextForBestFit, c.shrunk);
        if (c.shrunk) {
            // Once the pill has reached 260 it grows no further, so the text box stays at 115 and
            // best fit makes the digits smaller.
            EXPECT_FLOAT_EQ(counter.textRect->size().x, 115.f) << "the number shrinks into a fixed box";
        }
    }
}

// A hint needs a board with a solution: an unblock challenge.
class HintPurchase : public board_testing::GameFixture {};

TEST_F(HintPurchase, ExactlyThePriceBuysTheHintAndOneCoinShortIsRefused)
{
    ASSERT_TRUE(Build("unblock_ring.json", Mode::UnblockChallenge, 2)) << game.failure();
    Manager::GameManager& manager = game.Game();
    // Looks the label up by its parent's name, because the text sits on a child of the named
    // element. Gives an empty string when nothing matches, which then fails the comparison.
    auto text = [&](const char* name) -> std::string {
        for (auto* t : Manager::GeneralDataManager::ActivePopUpObj->GetComponentsInChildren<ui::Text>())
            if (t->transform().parent()->gameObject().name() == name) return t->text();
        return {};
    };
    // Invokes the button's click event directly, without the pointer path. A missing button is
    // reported as a failure, so a renamed one cannot pass unnoticed.
    auto press = [&](const char* name) {
        for (auto* b : Manager::GeneralDataManager::ActivePopUpObj->GetComponentsInChildren<ui::Button>())
            if (b->gameObject().name() == name) {
                b->onClick.Invoke();
                return;
            }
        ADD_FAILURE() << "no " << name;
    };

    // One coin below the price of 250: the purchase must leave the coins, the offer and the hint
    // state as they were.
    CommonGameData::SetCoin(249);
    manager.Show_Popup(Manager::GeneralDataManager::Popup::HintBuyPopUp, true);
    game.RunFor(0.4f);
    EXPECT_EQ(text("Face"), "250") << "the price on the coin button";
    press("CoinButton");
    EXPECT_EQ(CommonGameData::Coin(), 249);
    EXPECT_NE(Manager::GeneralDataManager::ActivePopUpObj.get(), nullptr) << "the offer stays";
    EXPECT_FALSE(game.Generator().isHintTutorial);

    // The offer is still open from the refused attempt, so the same popup is pressed again. The
    // price equals the total, which leaves exactly 0.
    CommonGameData::SetCoin(250);
    press("CoinButton");
    EXPECT_EQ(CommonGameData::Coin(), 0);
    EXPECT_EQ(Manager::GeneralDataManager::ActivePopUpObj.get(), nullptr) << "the hint closes the offer";
    // The hint starts on the board a little after the popup has closed, hence the frames before
    // the check.
    game.Frames(2);
    EXPECT_TRUE(GamePlay::LevelGenerator::Instance()->isHintTutorial);
}

// A canvas without managers, for pieces that work without the game around them. A test adds its
// widgets under canvas, which SetUp creates anew.
class Utilities : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Screen::SetSize(540, 960);
        canvas = &ui::CreateElement("Canvas");
        Kit::SetUpCanvas(*canvas);
    }
    ui::RectTransform* canvas = nullptr;
};

TEST_F(Utilities, TheTabPanelShowsOneTabAtATimeAndIgnoresTheSameTabAndChangesInProgress)
{
    auto& root = ui::CreateElement("ThemeScreen", canvas);
    auto& scroll = root.gameObject().AddComponent<ui::ScrollRect>();
    auto& highlighter = ui::CreateElement("Highlighter", &root);
    highlighter.gameObject().AddComponent<ui::Image>();
    // The panel is wired by hand. The three lists run in parallel: entry i of the buttons,
    // viewports and contents belongs to tab i, so they must be filled in the same order.
    auto& tabs = root.gameObject().AddComponent<Screens::PanelContoller>();
    tabs._scrollRect = &scroll;
    tabs.tabHighlighterRect = &highlighter;
    tabs.selectedIconColor = Kit::Palette::Yellow;
    std::vector<ui::Image*> icons;
    std::vector<engine::GameObject*> pages;
    for (int i = 0; i < 3; ++i) {
        auto& button = ui::CreateElement("Tab" + std::to_string(i), &root);
        icons.push_back(&ui::CreateElement("Icon", &button).gameObject().AddComponent<ui::Image>());
        auto& page = ui::CreateElement("Page" + std::to_string(i), &root);
        auto& port = ui::CreateElement("Viewport", &page);
        tabs.tabsButton.push_back(&button);
        tabs.tabsViewPort.push_back(&port);
        tabs.tabsContent.push_back(&ui::CreateElement("Content", &port));
        pages.push_back(&page.gameObject());
    }
    std::vector<int> changes;
    tabs.onPanelChange.AddListener([&](int index) {
        changes.push_back(index);
        // Without the guard, choosing tab 2 would call this listener, which would switch straight
        // back to tab 0.
        tabs.Set_Selected_Tab(0);  // while the change is still in progress: ignored
    });
    // Checks everything a change of tab touches: one active page, one yellow icon, the scroll
    // view's content and viewport, and the highlighter, which moves under the chosen button as its
    // first child.
    auto expectShowing = [&](int index) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pages[i]->activeSelf(), i == index) << "page " << i;
            EXPECT_EQ(icons[i]->color(), i == index ? Kit::Palette::Yellow : Kit::Palette::White) << "icon " << i;
        }
        EXPECT_EQ(scroll.content.get(), tabs.tabsContent[index].get());
        EXPECT_EQ(scroll.viewport.get(), tabs.tabsViewPort[index].get());
        EXPECT_EQ(highlighter.transform().parent(), &tabs.tabsButton[index]->transform());
        EXPECT_EQ(highlighter.transform().GetSiblingIndex(), 0);
        EXPECT_EQ(highlighter.anchoredPosition(), engine::Vec2(0.f, -10.f));
        EXPECT_EQ(tabs.CurrentContent(), tabs.tabsContent[index].get());
    };

    // The first frame selects tab 0 by itself, which is why changes begins with 0.
    Frames(1);
    expectShowing(0);
    tabs.Set_Selected_Tab(2);
    expectShowing(2);
    EXPECT_EQ(tabs.Last_Panel_Index(), 2);
    tabs.Set_Selected_Tab(2);
    EXPECT_EQ(changes, (std::vector<int>{0, 2})) << "the tab already shown changes nothing";
    // Index 7 is out of range for three tabs and must leave tab 2 showing.
    tabs.Set_Selected_Tab(7);
    expectShowing(2);
}

TEST_F(Utilities, TheSwitchSlidesItsKnobAndColoursItsTrackInAFifthOfASecond)
{
    auto parts = Kit::MakeSwitch(*canvas, "Switch");
    auto& look = Screens::ToggleController::AddTo(parts);
    Frames(1);
    EXPECT_FLOAT_EQ(look.leftPosIcon, -Kit::kSwitchKnobTravel);
    EXPECT_FLOAT_EQ(look.rightPosIcon, Kit::kSwitchKnobTravel);
    // The switch starts on, so this click sends the knob from +kSwitchKnobTravel to the negative
    // end.
    parts.toggle.Click();
    // Half of the 0.2 s slide: at an even pace the knob is then midway between the two ends, at x
    // = 0. The next 0.12 s brings the total to 0.22 s, past the end.
    RunFor(0.1f);
    EXPECT_NEAR(parts.knob.anchoredPosition().x, 0.f, 1.f) << "halfway, at an even pace";
    RunFor(0.12f);
    EXPECT_FLOAT_EQ(parts.knob.anchoredPosition().x, -Kit::kSwitchKnobTravel);
    EXPECT_EQ(parts.track.color(), Kit::kSwitchOff);
    // Setting the value without notifying leaves the look unaware of it, so Set_Toggle is called
    // to start the slide.
    parts.toggle.SetIsOnWithoutNotify(true);
    look.Set_Toggle();
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(parts.knob.anchoredPosition().x, Kit::kSwitchKnobTravel);
    EXPECT_EQ(parts.track.color(), Kit::kSwitchOn);
}

TEST_F(Utilities, SpinAnimationEventsAndTheDelayedMeshMerge)
{
    auto& spinner = ui::CreateElement("Spinner", canvas);
    spinner.transform().SetLocalEulerAngles({0.f, 0.f, 30.f});
    spinner.gameObject().AddComponent<Screens::RotateZ>();
    Frames(1);
    RunFor(0.5f);
    // From 30 degrees, half a second takes off 50 and the frame run before it another 100/60,
    // about 1.67, so the angle should be near -21.67. The remainder folds full turns away: a
    // reading of 338.33 differs from that by 360 and gives 0.
    const float turned = std::remainder(spinner.transform().localEulerAngles().z - (30.f - 50.f - 100.f / 60.f), 360.f);
    EXPECT_NEAR(turned, 0.f, 0.5f) << "clockwise, 100 degrees a second";

    auto& events = ui::CreateElement("Events", canvas).gameObject();
    events.AddComponent<engine::Animator>();
    auto& anim = events.AddComponent<Screens::GeneralAnimEvents>();
    Frames(1);
    EXPECT_TRUE(anim.CallOperation("Disable_Animator_Component"));
    EXPECT_FALSE(events.GetComponent<engine::Animator>()->enabled());
    EXPECT_TRUE(anim.CallOperation("Disable_This_Object"));
    EXPECT_FALSE(events.activeSelf());
    // Taken while the object still exists; the reference turns false once the object is destroyed,
    // so it can be tested where a plain reference could not.
    engine::Ref<engine::GameObject> gone(&events);
    // The previous operation switched the object off; it is made active again before the last one
    // is tried.
    events.SetActive(true);
    anim.CallOperation("Destroy_This_Object");
    // The destruction is checked after a frame, not straight after the call.
    Frames(1);
    EXPECT_FALSE(gone);

    auto& scenery = engine::GameObject::Create("Scenery");
    // One material is shared by the three trees, which stand at x = 0, 10 and 20.
    const auto material = engine::Material::Create(engine::Material::kLit, "Trees");
    for (int i = 0; i < 3; ++i) {
        auto& tree = engine::GameObject::Create("Tree", &scenery.transform());
        tree.transform().SetLocalPosition({10.f * static_cast<float>(i), 0.f, 0.f});
        tree.AddComponent<engine::MeshFilter>(engine::Share(engine::MeshBuilder::Cone(2, 3, 6)));
        tree.AddComponent<engine::MeshRenderer>().SetSharedMaterials({material});
    }
    auto& merge = scenery.AddComponent<Screens::CombineMeshOnStart>();
    // The merge falls between 7.9 s and 8.1 s after the component is added. Before it the three
    // trees are still separate children; after it they are gone and the parent is marked static.
    RunFor(7.9f);
    EXPECT_EQ(scenery.transform().childCount(), 3) << "the scenery settles first";
    RunFor(0.2f);
    EXPECT_EQ(merge.merged(), 3);
    EXPECT_EQ(scenery.transform().childCount(), 0);
    EXPECT_TRUE(engine::StaticObject::IsStatic(scenery));
}

}  // namespace
