#pragma once
// The settings popup: switches for sound effects, music and vibration, stored and applied at
// once, and the ways out to rating, sharing, the support mail and the privacy page.
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class Toggle;
}

namespace Screens {

class SettingPopupManager : public engine::Component {
public:
    static constexpr const char* kProductName = "Vornique";
    static constexpr float kOpeningSeconds = 0.06f;

    engine::Ref<engine::ui::Toggle> soundToggle, musicToggle, vibrationToggle;
    // Settings (HomeSettings), set by the template.
    std::string privacyPolicyLink, supportMailbox, shareInvitation;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnSoundToggleClick();
    void OnMusicToggleClick();
    void OnVibrationToggleClick();
    void Rate_Us_Button_Click();
    void Contact_Button_Click();
    void Share_Button_Click();
    void Privacy_Policy_Button_Click();
    void Close_Popup_Button_Click();

    // The text URL-escaped, spaces as %20 (never "+", which mail programs keep as a plus).
    static std::string MyEscapeURL(const std::string& text);
    void SendEmail();
    void Share_Game_Link();
    // The support mail's address and the shared text, as SendEmail and Share_Game_Link send them.
    static std::string SupportMailAddress(const std::string& mailbox);
    static std::string ShareText(const std::string& invitation, const std::string& storeLink);
    static std::string Version();

private:
    engine::Routine Opening();
};

}  // namespace Screens
