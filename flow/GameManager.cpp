/*
 * Runs the interface as one screen with a stack of popups above it. Two records describe that
 * stack: the popup list in GeneralDataManager, which tells the kinds that are open and blocks
 * duplicates, and the objects under popupsParent, with ActivePopUpObj pointing at the one on top.
 * Show_Popup, Hide_Popup and HideAllPopUp change both, and the back key reads both to decide who
 * answers. An ended rent arrives by signal and reaches its popup through the same path.
 */
#include "flow/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "flow/CarSceneRentRewardData.h"
#include "flow/LoadingPanelController.h"
#include "flow/ScreenActions.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SingletonComponent.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"
#include "themes/ThemeSavedDataManager.h"

namespace Manager {
namespace {

// Popups whose own home or back action answers the back key.
bool HandlesBackItself(GeneralDataManager::Popup popup)
{
    using P = GeneralDataManager::Popup;
    // A kind listed here is left to its BackKeyHandler when back is pressed; any other is simply
    // closed by Hide_Popup.
    switch (popup) {
    case P::LevelCompleteCoinReward:
    case P::LevelCompleteThemeReward:
    case P::LevelCompleteThemeNotAvailable:
    case P::LevelCompleteCarSceneRentPopUp:
    case P::LevelCompleteCarSceneRentTimeFinished:
    case P::BossChallengeComplete:
    case P::BossChallengeStart:
    case P::GameOver:
    case P::ThemeSelection: return true;
    default: return false;
    }
}

std::string TwoDigits(int value)
{
    // Sixteen characters hold any 32-bit int with its sign and terminator. The width is a minimum:
    // 7 gives 07, while 123 stays 123.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

void GameManager::Awake()
{
    // An instance that does not get the claim leaves before subscribing, so an ended rent is not
    // handled by two managers.
    if (!engine::ClaimPersistentInstance(Instance, *this)) return;
    ThemeSelection::ThemeSavedDataManager::onRentEnded.Connect(
        *this, [this](const ThemeSelection::ShopItemData& endedTheme) { ShowRentTimeFinished(endedTheme); });
}

void GameManager::ShowRentTimeFinished(const ThemeSelection::ShopItemData& endedTheme)
{
    const auto& list = Registry().currentOpenedPopupList;
    const auto isOpen = [&list](Popup popup) { return std::find(list.begin(), list.end(), popup) != list.end(); };
    // Both rents may end on one Next: the second theme joins the popup the first one opened.
    if (!isOpen(Popup::LevelCompleteCarSceneRentTimeFinished)) {
        // A newly opened popup starts with an empty list, so themes from an earlier showing do not
        // appear again.
        endedRentItems.clear();
        // With the theme selection open the flag is false and the popup goes on top of it;
        // otherwise the top popup is hidden first.
        Show_Popup(Popup::LevelCompleteCarSceneRentTimeFinished, !isOpen(Popup::ThemeSelection));
    }
    endedRentItems.push_back(endedTheme);
    RentEndedReceiver* receiver = nullptr;
    // There is no break, so if several children can receive the theme, the last one, drawn
    // topmost, gets it.
    for (engine::Transform* child : popupsParent->transform().children())
        if (auto* r = child->gameObject().GetComponent<RentEndedReceiver>()) receiver = r;
    if (receiver) {
        receiver->AddEndedTheme(endedTheme);
        return;
    }
    // Nothing can show it, so nothing else would end it: the rent ends here.
    engine::Log::Error("[GameManager] No rent-finished popup took " + std::string(ThemeSelection::ToString(endedTheme.itemType)) +
                       " theme " + std::to_string(endedTheme.index) + "; its rent ends without it");
    CarSceneRentRewardData::RemoveRentItem(endedTheme.itemType);
}

GeneralDataManager& GameManager::Registry() const { return *GeneralDataManager::Instance; }

const std::string& GameManager::TemplateOf(Popup popup) const
{
    // The function returns a reference, so the empty path needs a string that outlives the call.
    static const std::string none;
    switch (popup) {
    case Popup::Empty: return none;
    case Popup::SettingPopUp: return settingPopUpPrefab;
    case Popup::ExitPopUp: return exitPopUpPrefab;
    case Popup::FreeCoinPopUp: return freeCoinPopupPrefab;
    case Popup::RateUsPopUp: return rateUsPopUpPrefab;
    case Popup::MoreGameScreen: return moregameScreenPrefab;
    case Popup::MoreGameAdView: return moreGame_AdViewPrefab;
    case Popup::LevelCompleteCoinReward: return levelCompleteCoinRewardPopUp;
    case Popup::LevelCompleteThemeReward: return levelCompleteThemeRewardPopUp;
    case Popup::LevelCompleteThemeNotAvailable: return levelCompleteThemeNotAvailable;
    case Popup::LevelCompleteCarSceneRentPopUp: return levelCompleteCarSceneRentPopUp;
    case Popup::LevelCompleteCarSceneRentTimeFinished: return levelCompleteCarSceneRentTimeFinished;
    case Popup::BossChallengeComplete: return bosschallengeCompletePopUp;
    case Popup::BossChallengeStart: return bossChallengeStartPopUp;
    case Popup::GameOver: return gameOverPopUp;
    case Popup::ThemeSelection: return themeSelection;
    case Popup::HintBuyPopUp: return hintBuyPopUp;
    }
    throw engine::OutOfRange("activePopup", popup);
}

void GameManager::Show_Popup(Popup activePopup, bool isPreviousPopUpHide)
{
    auto& list = Registry().currentOpenedPopupList;
    // A kind can be open only once; a repeated request returns before anything is hidden.
    if (std::find(list.begin(), list.end(), activePopup) != list.end()) return;
    // This must come before the push, because Hide_Popup removes the last list entry, which would
    // otherwise be the new popup. With A open, showing B gives the list B when the flag is true
    // and A, B when it is false.
    if (isPreviousPopUpHide) Hide_Popup();
    Registry().currentOpenedPopupList.push_back(activePopup);
    const std::string& path = TemplateOf(activePopup);
    // A kind without a template is recorded as open but creates no object, and ActivePopUpObj
    // keeps its value.
    if (path.empty()) return;
    // A new child goes last, so the popup is drawn above the others.
    if (engine::GameObject* popup = engine::Instantiate(path, &popupsParent->transform()))
        GeneralDataManager::ActivePopUpObj = popup;
}

void GameManager::Hide_Popup()
{
    auto& list = Registry().currentOpenedPopupList;
    engine::GameObject* active = GeneralDataManager::ActivePopUpObj.get();
    if (!active) {
        // With no object to close, the list is emptied, so a leftover entry cannot block a later
        // Show_Popup of the same kind.
        list.clear();
        return;
    }
    // The removal has to be immediate, since the child count read next must no longer include this
    // popup. Of three popups two remain, and GetChild(1) becomes the active one.
    engine::DestroyImmediate(active);
    const int remaining = popupsParent->transform().childCount();
    GeneralDataManager::ActivePopUpObj =
        remaining > 0 ? &popupsParent->transform().GetChild(remaining - 1).gameObject() : nullptr;
    if (!list.empty()) list.pop_back();
}

void GameManager::HideAllPopUp()
{
    // The loop walks a list taken beforehand, since destroying a child at once alters the parent's
    // own children.
    auto children = popupsParent->transform().children();
    for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
    Registry().currentOpenedPopupList.clear();
}

void GameManager::Show_Screen(Screen activeScreen, bool destroyPreviousScreen)
{
    // Asking for the current screen does nothing. To get a new board while one is in play, leave
    // GamePlay first, for example through Hide_Screen, which sets Empty.
    if (activeScreen == GeneralDataManager::CurrentScreen) return;
    // The old screen closes before CurrentScreen and ActiveScreenObj take their new values, so
    // whatever its closing does to them cannot undo the change. A screen without ScreenActions is
    // not closed here.
    if (destroyPreviousScreen)
        if (engine::GameObject* screen = GeneralDataManager::ActiveScreenObj.get())
            if (auto* actions = screen->GetComponent<ScreenActions>()) actions->CloseThisScreen();
    GeneralDataManager::CurrentScreen = activeScreen;
    switch (activeScreen) {
    case Screen::GamePlay:
        if (homeScreen) homeScreen->SetActive(false);
        GeneralDataManager::ActiveScreenObj = engine::Instantiate(gamePlayScreen, &screenParent->transform());
        break;
    case Screen::Home: Show_Home_Screen(); break;
    case Screen::Empty: break;
    }
}

void GameManager::Show_Home_Screen()
{
    HideAllPopUp();
    // The home screen is switched on again below rather than created anew, so it must not be a
    // child of screenParent.
    for (engine::Transform* child : screenParent->transform().children()) engine::Destroy(&child->gameObject());
    if (homeScreen) homeScreen->SetActive(true);
    GeneralDataManager::CurrentScreen = Screen::Home;
}

void GameManager::Hide_Screen()
{
    engine::Destroy(GeneralDataManager::ActiveScreenObj.get());
    GeneralDataManager::CurrentScreen = Screen::Empty;
}

void GameManager::MakeToast(const std::string& toastMessage)
{
    // Only one toast is kept: the previous one goes at once, so quick repeats do not pile up.
    if (engine::GameObject* previous = toast_.get()) engine::DestroyImmediate(previous);
    engine::GameObject* toast = engine::Instantiate(kToastTemplate, canvas ? &canvas->transform() : nullptr);
    if (!toast) return;
    toast_ = toast;
    // The message goes to the template's first child; if that has no Text, the toast appears with
    // its own content.
    if (toast->transform().childCount() > 0)
        if (auto* text = toast->transform().GetChild(0).gameObject().GetComponent<engine::ui::Text>())
            text->SetText(toastMessage);
}

void GameManager::Enable_Loading_Panel()
{
    if (!loadingPanel) return;
    loadingPanel->SetActive(true);
    if (auto* overlay = loadingPanel->GetComponent<LoadingPanelController>()) overlay->CameraZoomOut();
}

void GameManager::Disable_Loading_Panel()
{
    if (loadingPanel)
        if (auto* overlay = loadingPanel->GetComponent<LoadingPanelController>()) overlay->Set_Disable();
}

bool GameManager::IsLoadingPanelShowing() const { return loadingPanel && loadingPanel->activeInHierarchy(); }

bool GameManager::IS_SplashScreenEnable() const { return splashScreen && splashScreen->activeInHierarchy(); }

bool GameManager::Is_Internet_Available() { return engine::Device::IsNetworkReachable(); }

void GameManager::Play_Click_Sound()
{
    if (auto* sound = Audio::SoundManager::inst.get()) sound->Play("Click");
}

void GameManager::Stop_Car_Sounds()
{
    if (auto* sound = Audio::SoundManager::inst.get()) {
        sound->Stop("CarDrift");
        sound->Stop("CarEngine");
    }
}

std::string GameManager::Int_To_Minute_Second_Time(int value)
{
    // The sign is dropped, so -65 and 65 both give 01:05. Whole hours are left out of the result:
    // 3725 is 62 minutes and 5 seconds, and 62 % 60 gives 02:05.
    const int seconds = std::abs(value);
    return TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

std::string GameManager::Int_To_Hour_Minute_Second_Time(int value)
{
    const int seconds = std::abs(value);
    // Whole days are left out: 90061 is 25 hours, 1 minute and 1 second, and 25 % 24 gives
    // 01:01:01.
    return TwoDigits(seconds / 3600 % 24) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

engine::Routine GameManager::Set_Temporary_Gravity()
{
    // This is twenty times the normal 9.81. Gravity is shared by the whole physics world, and the
    // last line restores it, so the routine has to run through its three-second wait.
    engine::Physics::SetGravity({0.f, -196.2f, 0.f});
    co_await engine::WaitForSeconds(3.f);
    engine::Physics::SetGravity({0.f, -9.81f, 0.f});
}

void GameManager::Set_BossChallenge_Data(int challengeNumber, bool giantChallenge, int reward)
{
    currentBossChallengeNumber = challengeNumber;
    isGiantBossChallenge = giantChallenge;
    levelOrChallengeCompleteReward = reward;
}

void GameManager::Show_Free_Coin_PopUp()
{
    // The request is dropped while the loading overlay shows; otherwise the popup opens above the
    // current one without closing it.
    if (!IsLoadingPanelShowing()) Show_Popup(Popup::FreeCoinPopUp, false);
}

void GameManager::TakeScreenshot()
{
    const std::string name = "TestImage" + std::to_string(engine::Screen::width()) + " x " +
                             std::to_string(engine::Screen::height()) + " " + std::to_string(number) + ".png";
    engine::ScreenCapture::SaveToDataFolder(name);
    // Counting up gives the next picture another name, even at the same screen size.
    ++number;
}

void GameManager::Update()
{
    if (engine::Input::GetKeyDown(engine::Key::Escape) || engine::Input::GetKeyDown(engine::Key::Backspace)) OnBackKey();
    if (engine::Input::GetKeyDown(engine::Key::A)) TakeScreenshot();
}

void GameManager::OnBackKey()
{
    // A full-screen advertisement answers the back key itself.
    if (IsLoadingPanelShowing() || engine::ads::IsShowingFullScreenAd()) return;
    // One press has one effect: the loader panel goes first, then the top popup, and the screen
    // answers only when neither is there.
    if (adLoaderPanel && adLoaderPanel->activeInHierarchy()) {
        adLoaderPanel->SetActive(false);
        return;
    }
    if (engine::GameObject* popup = GeneralDataManager::ActivePopUpObj.get()) {
        const auto& list = Registry().currentOpenedPopupList;
        if (list.empty()) return;
        // The last list entry is taken as the kind of the active popup object, so the list and the
        // objects must stay in the same order.
        if (HandlesBackItself(list.back())) {
            if (auto* handler = popup->GetComponent<BackKeyHandler>()) handler->OnBackKey();
        } else Hide_Popup();
        return;
    }
    switch (GeneralDataManager::CurrentScreen) {
    case Screen::GamePlay:
        if (engine::GameObject* screen = GeneralDataManager::ActiveScreenObj.get())
            if (auto* actions = screen->GetComponent<ScreenActions>()) actions->OnEscape();
        break;
    // No popup is active at this point, so the true flag only empties the list before the exit
    // popup joins it.
    case Screen::Home: Show_Popup(Popup::ExitPopUp, true); break;
    case Screen::Empty: break;
    }
}

}  // namespace Manager
