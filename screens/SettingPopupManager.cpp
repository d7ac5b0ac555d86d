/*
 * Runs the settings popup. Awake shows the stored values and locks the switches, Start begins a
 * short wait, and only after it are the switches connected and unlocked. A flip then inverts the
 * stored setting, saves it, and sets the switch again to match. The remaining buttons hand over to
 * the game's managers, to a link or to the device's sharing. Managers are looked up at each use
 * and may be absent, in which case that step is skipped.
 */
#include "screens/SettingPopupManager.h"

#include "ads/AdsManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"
#include "flow/Links.h"
#include "platform/device/Device.h"
#include "platform/net/WebAddress.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/ui/Toggle.h"
#include "screens/ToggleController.h"
#include "sound/SoundManager.h"

namespace Screens {

namespace ui = engine::ui;
using Audio::SoundManager;

namespace {

// The switch shows a value at once, without raising its change.
void Show(const engine::Ref<ui::Toggle>& toggle, bool on)
{
    ui::Toggle* t = toggle.get();
    if (!t) return;
    t->SetIsOnWithoutNotify(on);
    // No change event was raised, so the switch's look has to be refreshed by hand.
    if (auto* look = t->GetComponent<ToggleController>()) look->Set_Toggle();
}

void OnFlip(const engine::Ref<ui::Toggle>& toggle, SettingPopupManager& owner, void (SettingPopupManager::*action)())
{
    ui::Toggle* t = toggle.get();
    if (!t) return;
    // The toggle's own new value is ignored; each action works out the new state from the stored
    // setting. Connecting comes before unlocking, so the first possible press is already heard.
    t->onValueChanged.Connect(owner, [&owner, action](bool) { (owner.*action)(); });
    t->SetInteractable(true);
}

void HoldStill(const engine::Ref<ui::Toggle>& toggle)
{
    if (ui::Toggle* t = toggle.get()) t->SetInteractable(false);
}

}  // namespace

void SettingPopupManager::Awake()
{
    // The values are set without notifying, so opening the popup never changes a setting.
    Show(soundToggle, SoundManager::isSoundEffectsOn());
    Show(musicToggle, SoundManager::isMusicOn());
    Show(vibrationToggle, Manager::CommonGameData::IsHapticVibrationOn());
    // Until the opening ends a press would flip a switch that nothing stores.
    for (const auto* toggle : {&soundToggle, &musicToggle, &vibrationToggle}) HoldStill(*toggle);
}

void SettingPopupManager::Start() { StartCoroutine(Opening()); }

engine::Routine SettingPopupManager::Opening()
{
    // The wait is 0.06 seconds. The switches stay locked during it.
    co_await engine::WaitForSeconds(kOpeningSeconds);
    // Presses count from now on.
    OnFlip(soundToggle, *this, &SettingPopupManager::OnSoundToggleClick);
    OnFlip(musicToggle, *this, &SettingPopupManager::OnMusicToggleClick);
    OnFlip(vibrationToggle, *this, &SettingPopupManager::OnVibrationToggleClick);
}

void SettingPopupManager::OnSoundToggleClick()
{
    // The stored setting decides, not the switch: if sound effects are stored as on, this flip
    // turns them off and Show brings the switch into line. Show does not notify, so the flip
    // cannot call itself again.
    const bool on = !SoundManager::isSoundEffectsOn();
    // With a sound manager the change goes through it; without one only the setting itself is
    // written.
    if (SoundManager* sound = SoundManager::inst.get()) sound->SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, on);
    else SoundManager::SetIsSoundEffectsOn(on);
    Show(soundToggle, on);
}

void SettingPopupManager::OnMusicToggleClick()
{
    const bool on = !SoundManager::isMusicOn();
    if (SoundManager* sound = SoundManager::inst.get()) sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, on);
    else SoundManager::SetIsMusicOn(on);
    Show(musicToggle, on);
}

void SettingPopupManager::OnVibrationToggleClick()
{
    const bool on = !Manager::CommonGameData::IsHapticVibrationOn();
    Manager::CommonGameData::SetIsHapticVibrationOn(on);
    Show(vibrationToggle, on);
}

void SettingPopupManager::Rate_Us_Button_Click()
{
    // Unlike the rating popup's button, this leaves the popup open.
    if (auto* data = Manager::GeneralDataManager::Instance.get()) data->Rate_Link_Open();
}

void SettingPopupManager::Contact_Button_Click() { SendEmail(); }

void SettingPopupManager::Share_Button_Click() { Share_Game_Link(); }

void SettingPopupManager::Privacy_Policy_Button_Click() { Manager::OpenLink(privacyPolicyLink); }

void SettingPopupManager::Close_Popup_Button_Click()
{
    if (auto* game = Manager::GameManager::Instance.get()) {
        game->Play_Click_Sound();
        game->Hide_Popup();
    }
}

std::string SettingPopupManager::MyEscapeURL(const std::string& text)
{
    // This escaping writes a space as %20 and a plus as %2B already: no "+" is left to replace.
    return engine::net::EscapeURL(text);
}

std::string SettingPopupManager::Version() { return VQ_GAME_VERSION; }

std::string SettingPopupManager::SupportMailAddress(const std::string& mailbox)
{
    // Escaped because the product name, platform and version are joined with spaces, which become
    // %20 in the address. The mailbox is inserted as it stands, so it must already be fit for a
    // mailto address.
    const std::string subject =
        MyEscapeURL(std::string(kProductName) + " " + engine::Device::PlatformName() + " Support V" + Version());
    const std::string body = MyEscapeURL("");
    return "mailto:" + mailbox + "?subject=" + subject + "&body=" + body;
}

void SettingPopupManager::SendEmail() { Manager::OpenLink(SupportMailAddress(supportMailbox)); }

std::string SettingPopupManager::ShareText(const std::string& invitation, const std::string& storeLink)
{
    return std::string(kProductName) + "\n" + invitation + "\nDownload now and play with me!\n\nAndroid :" + storeLink;
}

void SettingPopupManager::Share_Game_Link()
{
    const auto* data = Manager::GeneralDataManager::Instance.get();
    // Without the data manager the text is still shared, but ends after "Android :" with no link.
    const std::string text = ShareText(shareInvitation, data ? data->androidShareAndRateLink : std::string());
    const engine::ShareResult result = engine::Device::Share(text);
    // A desktop has no share sheet: the text waits on the clipboard, and the player is told so.
    auto* game = Manager::GameManager::Instance.get();
    // Sharing has already happened by now, so a missing game manager costs only the message.
    // Results other than these two show nothing.
    if (!game) return;
    if (result == engine::ShareResult::Clipboard) game->MakeToast("Copied to the clipboard!");
    else if (result == engine::ShareResult::Failed) game->MakeToast("Sharing Not Available!");
}

void SettingPopupManager::OnDestroy()
{
    // Tied to the component's destruction and not to the close button, so the advert is requested
    // whichever way the popup goes.
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("Show_Loded", nullptr);
}

}  // namespace Screens
