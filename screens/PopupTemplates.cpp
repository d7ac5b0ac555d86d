/*
 * Connects popup values to the code that builds them. RegisterPopupTemplates registers a builder
 * for each listed popup under a path made from its name, then writes the same paths into the game
 * manager's fields, through which the popups are asked for. BuilderOf chooses the builder; a value
 * without a case gets the plain frame of BuildPopup, whose title, icon, colours and way out come
 * from the small lookup functions above it. Nothing is built during registration: a builder runs
 * when its template is copied. The manager therefore needs this call before it shows its first
 * popup.
 */
#include "screens/PopupTemplates.h"

#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "flow/ScreenActions.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "screens/BossChallengePopups.h"
#include "screens/GameOverPopup.h"
#include "screens/HomePopups.h"
#include "screens/LevelCompleteCoinRewardPopup.h"
#include "screens/MoreGamesViews.h"
#include "screens/LevelCompleteThemeRewardPopup.h"
#include "screens/RentPopups.h"
#include "screens/kit/Art.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Motion.h"
#include "screens/kit/Pieces.h"
#include "screens/kit/PopupFrame.h"
#include "themes/ThemeSelectionScreen.h"

namespace Screens {
namespace {

using Popup = Manager::GeneralDataManager::Popup;
namespace ui = engine::ui;

// Popup::Empty is left out, so it gets no template. A new popup needs an entry here to be
// registered, a case in BuilderOf if it has its own contents, and a path assigned in
// RegisterPopupTemplates.
constexpr Popup kAllPopups[] = {Popup::SettingPopUp,
                                Popup::ExitPopUp,
                                Popup::FreeCoinPopUp,
                                Popup::RateUsPopUp,
                                Popup::MoreGameScreen,
                                Popup::MoreGameAdView,
                                Popup::LevelCompleteCoinReward,
                                Popup::LevelCompleteThemeReward,
                                Popup::LevelCompleteThemeNotAvailable,
                                Popup::LevelCompleteCarSceneRentPopUp,
                                Popup::LevelCompleteCarSceneRentTimeFinished,
                                Popup::BossChallengeComplete,
                                Popup::BossChallengeStart,
                                Popup::GameOver,
                                Popup::ThemeSelection,
                                Popup::HintBuyPopUp};

// What the player reads at the top of each popup.
const char* TitleOf(Popup popup)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a popup without a title. Empty leaves the switch and takes the text after it.
    switch (popup) {
    case Popup::SettingPopUp: return "Settings";
    case Popup::ExitPopUp: return "Quit Game?";
    case Popup::FreeCoinPopUp: return "Free Coins";
    case Popup::RateUsPopUp: return "Rate Us";
    case Popup::MoreGameScreen: return "More Games";
    case Popup::MoreGameAdView: return "Try This Game";
    case Popup::LevelCompleteCoinReward:
    case Popup::LevelCompleteThemeReward:
    case Popup::LevelCompleteThemeNotAvailable: return "Level Complete";
    case Popup::LevelCompleteCarSceneRentPopUp: return "Rent a Theme";
    case Popup::LevelCompleteCarSceneRentTimeFinished: return "Rent Ended";
    case Popup::BossChallengeComplete: return "Boss Defeated";
    case Popup::BossChallengeStart: return "Boss Challenge";
    case Popup::GameOver: return "Game Over";
    case Popup::ThemeSelection: return "Themes";
    case Popup::HintBuyPopUp: return "Get a Hint";
    case Popup::Empty: break;
    }
    return "Vornique";
}

// Popups that end a level lead home; the others simply close.
bool EndsTheLevel(Popup popup)
{
    // The answer settles four things in BuildPopup: the height, whether there is a close button,
    // whether there is a HOME button, and where leaving leads. BossChallengeStart belongs here
    // although it opens a challenge, because leaving it also goes home. A value not named here is
    // simply closed.
    switch (popup) {
    case Popup::LevelCompleteCoinReward:
    case Popup::LevelCompleteThemeReward:
    case Popup::LevelCompleteThemeNotAvailable:
    case Popup::LevelCompleteCarSceneRentPopUp:
    case Popup::LevelCompleteCarSceneRentTimeFinished:
    case Popup::BossChallengeComplete:
    case Popup::BossChallengeStart:
    case Popup::GameOver: return true;
    default: return false;
    }
}

// The picture in the middle of a popup that has no content of its own yet.
Kit::Icon IconOf(Popup popup)
{
    // The three level-complete rewards have no case of their own and take the star from the
    // default, the same picture as RateUsPopUp.
    switch (popup) {
    case Popup::SettingPopUp: return Kit::Icon::Settings;
    case Popup::ExitPopUp: return Kit::Icon::Home;
    case Popup::FreeCoinPopUp: return Kit::Icon::Coin;
    case Popup::RateUsPopUp: return Kit::Icon::Star;
    case Popup::MoreGameScreen: return Kit::Icon::MoreGames;
    case Popup::MoreGameAdView: return Kit::Icon::Video;
    case Popup::LevelCompleteCarSceneRentPopUp:
    case Popup::LevelCompleteCarSceneRentTimeFinished: return Kit::Icon::Lock;
    case Popup::BossChallengeStart:
    case Popup::BossChallengeComplete: return Kit::Icon::Challenge;
    case Popup::GameOver: return Kit::Icon::Reset;
    case Popup::ThemeSelection: return Kit::Icon::Shop;
    case Popup::HintBuyPopUp: return Kit::Icon::Hint;
    default: return Kit::Icon::Star;
    }
}

// Narrower than EndsTheLevel: the rent popups, the boss challenge's start and the game over end a
// level too, but get neither the ribbon nor the confetti.
bool IsWin(Popup popup)
{
    return popup == Popup::LevelCompleteCoinReward || popup == Popup::LevelCompleteThemeReward ||
           popup == Popup::LevelCompleteThemeNotAvailable || popup == Popup::BossChallengeComplete;
}

void GoHome()
{
    // Does nothing while no scene controller exists.
    if (Manager::SceneController* scenes = Manager::SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_GameStart();
}

void CloseTopPopup()
{
    // The call names no popup, so which one goes is up to the manager. Without a manager nothing
    // happens.
    if (Manager::GameManager* manager = Manager::GameManager::Instance.get()) manager->Hide_Popup();
}

// Until a popup gets its own controller: one way out, which the back key takes too.
class PopupWayOut : public engine::Component, public Manager::BackKeyHandler {
public:
    // False means leaving closes the popup. The builder sets it right after adding the component,
    // before a click or the back key can reach Leave.
    bool home = false;
    void OnBackKey() override { Leave(); }
    void Leave() const { home ? GoHome() : CloseTopPopup(); }
};

// Fills the kit's frame for a popup that has no builder of its own. The lookups above decide how
// it looks, and the close button, the HOME button and the back key all end in PopupWayOut::Leave,
// so they cannot lead to different places.
void BuildPopup(engine::GameObject& root, Popup popup)
{
    Kit::PopupOptions options;
    options.title = TitleOf(popup);
    const bool ends = EndsTheLevel(popup);
    // A popup that ends a level is 100 taller, as it carries a HOME button at the bottom, and has
    // no close button, so HOME and the back key are its ways out.
    options.height = ends ? 400.f : 300.f;
    options.closeButton = !ends;
    if (IsWin(popup)) {
        options.header = Kit::HeaderStyle::Ribbon;
        options.headerColour = Kit::Palette::Green;
    }
    // Only the colour changes; the header keeps its default style. A game over is not a win, so
    // this never overrides the green set above.
    if (popup == Popup::GameOver) options.headerColour = Kit::Palette::Red;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);

    auto& wayOut = root.AddComponent<PopupWayOut>();
    wayOut.home = ends;
    // The handlers keep a Ref instead of the component's address, so a click that arrives after
    // the popup is destroyed finds null and does nothing.
    engine::Ref<PopupWayOut> leave(&wayOut);
    auto onLeave = [leave] {
        if (PopupWayOut* w = leave.get()) w->Leave();
    };
    // Tested because a popup that ends a level asks for a frame without a close button.
    if (frame.close) frame.close->onClick.AddListener(onLeave);
    auto& badge = ui::CreateElement("Picture", &frame.body);
    ui::PlaceAt(badge, {0.5f, 1.f}, {0.f, 0.f}, {128.f, 128.f});
    auto& disc = badge.gameObject().AddComponent<ui::Image>();
    disc.sprite = Kit::Sprites::Round();
    disc.SetColor(Kit::Palette::PanelInset);
    disc.raycastTarget = false;
    auto& mark = ui::CreateElement("Icon", &badge);
    // An icon of 76 on a disc of 128 leaves a rim of (128 - 76) / 2 = 26 on each side.
    ui::PlaceAt(mark, {0.5f, 0.5f}, {0.f, 0.f}, {76.f, 76.f});
    auto& icon = mark.gameObject().AddComponent<ui::Image>();
    icon.sprite = Kit::Sprites::IconSprite(IconOf(popup));
    icon.SetColor(popup == Popup::GameOver ? Kit::Palette::Red : Kit::Palette::DeepBlue);
    // Neither the disc nor the icon takes part in hit tests, so the picture cannot swallow a tap.
    icon.raycastTarget = false;
    if (ends) {
        auto home = Kit::MakeButton(frame.body, "HomeButton", Kit::ButtonKind::Secondary, "HOME", 260.f);
        ui::PlaceAt(home.rect, {0.5f, 0.f}, {0.f, 0.f}, home.rect.size());
        home.button.onClick.AddListener(onLeave);
    }
    if (IsWin(popup)) Kit::ConfettiBurst(frame.panel, {0.f, 120.f});
    // The shake waits for the popup's entry time, so that it does not mix with the entry motion.
    if (popup == Popup::GameOver) Kit::Shake(frame.header, 12.f, 0.45f).Delay(Kit::Timing::PopupEntry);
}

// The popups that have their own contents; the others are the frame with a way out.
std::function<void(engine::GameObject&)> BuilderOf(Popup popup)
{
    // Returns the builder without running it. A popup with its own contents needs a case here;
    // otherwise it silently falls through to the plain frame.
    switch (popup) {
    case Popup::LevelCompleteCoinReward: return BuildLevelCompleteCoinRewardPopup;
    case Popup::GameOver: return BuildGameOverPopup;
    case Popup::BossChallengeStart: return BuildBossChallengeStartPopup;
    case Popup::BossChallengeComplete: return BuildBossChallengeCompletePopup;
    case Popup::SettingPopUp: return BuildSettingPopup;
    case Popup::ExitPopUp: return BuildExitPopup;
    case Popup::RateUsPopUp: return BuildRateUsPopup;
    case Popup::FreeCoinPopUp: return BuildFreeCoinsPopup;
    case Popup::HintBuyPopUp: return BuildHintBuyPopup;
    case Popup::MoreGameScreen: return BuildMoreGameScreenPopup;
    case Popup::MoreGameAdView: return BuildMoreGameAdViewPopup;
    case Popup::LevelCompleteThemeReward: return BuildLevelCompleteThemeRewardPopup;
    case Popup::LevelCompleteThemeNotAvailable: return BuildLevelCompleteThemeNotAvailablePopup;
    case Popup::LevelCompleteCarSceneRentPopUp: return BuildLevelCompleteCarSceneRentPopup;
    case Popup::LevelCompleteCarSceneRentTimeFinished: return BuildLevelCompleteCarSceneRentTimeFinishedPopup;
    case Popup::ThemeSelection: return ThemeSelection::BuildThemeSelectionScreen;
    // The popup is captured by value because the function is stored as a template and runs long
    // after this call has returned.
    default: return [popup](engine::GameObject& root) { BuildPopup(root, popup); };
    }
}

}  // namespace

// Registration and the manager's fields both go through this function, which keeps the two in
// step. The names from ToString must differ between popups, since two equal ones would share a
// path; a name of "GameOver" gives "Prefab/Popup/GameOver".
std::string PopupTemplatePath(Popup popup) { return std::string("Prefab/Popup/") + Manager::ToString(popup); }

// Overwrites whatever paths the manager's popup fields held before.
void RegisterPopupTemplates(Manager::GameManager& manager)
{
    auto& engine = engine::Engine::Get();
    // The grid popup copies the cell template while it is being built, so the row and cell
    // templates have to be known before that popup is first opened.
    RegisterMoreGamesTemplates();
    for (Popup popup : kAllPopups) engine.RegisterTemplate(PopupTemplatePath(popup), BuilderOf(popup));
    // The toast is registered under the manager's own constant, so it needs no field below.
    engine.RegisterTemplate(Manager::GameManager::kToastTemplate, [](engine::GameObject& root) { Kit::BuildToast(root); });

    // Each popup in kAllPopups has exactly one field here. All the values are strings, so a path
    // given to the wrong field still compiles and shows up only as the wrong popup opening.
    manager.settingPopUpPrefab = PopupTemplatePath(Popup::SettingPopUp);
    manager.exitPopUpPrefab = PopupTemplatePath(Popup::ExitPopUp);
    manager.freeCoinPopupPrefab = PopupTemplatePath(Popup::FreeCoinPopUp);
    manager.rateUsPopUpPrefab = PopupTemplatePath(Popup::RateUsPopUp);
    manager.moregameScreenPrefab = PopupTemplatePath(Popup::MoreGameScreen);
    manager.moreGame_AdViewPrefab = PopupTemplatePath(Popup::MoreGameAdView);
    manager.levelCompleteCoinRewardPopUp = PopupTemplatePath(Popup::LevelCompleteCoinReward);
    manager.levelCompleteThemeRewardPopUp = PopupTemplatePath(Popup::LevelCompleteThemeReward);
    manager.levelCompleteThemeNotAvailable = PopupTemplatePath(Popup::LevelCompleteThemeNotAvailable);
    manager.levelCompleteCarSceneRentPopUp = PopupTemplatePath(Popup::LevelCompleteCarSceneRentPopUp);
    manager.levelCompleteCarSceneRentTimeFinished = PopupTemplatePath(Popup::LevelCompleteCarSceneRentTimeFinished);
    manager.bosschallengeCompletePopUp = PopupTemplatePath(Popup::BossChallengeComplete);
    manager.bossChallengeStartPopUp = PopupTemplatePath(Popup::BossChallengeStart);
    manager.gameOverPopUp = PopupTemplatePath(Popup::GameOver);
    manager.themeSelection = PopupTemplatePath(Popup::ThemeSelection);
    manager.hintBuyPopUp = PopupTemplatePath(Popup::HintBuyPopUp);
}

}  // namespace Screens
