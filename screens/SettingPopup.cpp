/*
 * Lays out the settings popup from top to bottom: three switch rows, a rule, the rate button,
 * three round link buttons and the version line. The builder only places things and wires presses
 * to the SettingPopupManager on the root; the manager sets the switches to their stored values and
 * reacts to changes. Vertical positions count down from the top of the body in multiples of
 * kRowStep, so changing the step moves everything below the switches, apart from the version line
 * at the bottom.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIElement.h"
#include "screens/HomePopupParts.h"
#include "screens/HomePopups.h"
#include "screens/HomeSettings.h"
#include "screens/PopupParts.h"
#include "screens/SettingPopupManager.h"
#include "screens/ToggleController.h"
#include "screens/kit/Pieces.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;

namespace {

// A step of 76 with rows of 64 leaves 12 between them; the rows start at 0, 76 and 152.
constexpr float kRowHeight = 64.f, kRowStep = 76.f;

// An icon, the switch's name and the switch, across the body.
ui::Toggle& SwitchRow(ui::RectTransform& body, const char* name, Kit::Icon icon, float y)
{
    auto& line = ui::CreateElement(std::string(name) + "Row", &body);
    // Anchored to both top corners, so the row takes the body's full width and the size delta only
    // sets its height.
    line.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    line.SetPivot({0.5f, 1.f});
    line.SetSizeDelta({0.f, kRowHeight});
    line.SetAnchoredPosition({0.f, -y});
    auto& badge = ui::CreateElement("Icon", &line);
    ui::PlaceAt(badge, {0.f, 0.5f}, {0.f, 0.f}, {56.f, 56.f});
    auto& disc = badge.gameObject().AddComponent<ui::Image>();
    disc.sprite = Kit::Sprites::Round();
    disc.SetColor(Kit::Palette::SkyBlue);
    disc.raycastTarget = false;
    AddPicture(badge, "Glyph", Kit::Sprites::IconSprite(icon), {0.5f, 0.5f}, {0.f, 0.f}, {34.f, 34.f})
        .rectTransform()
        .SetPivot({0.5f, 0.5f});
    // Child 0 is the glyph just added. Anything put into the badge before it would be tinted in
    // its place.
    badge.transform().GetChild(0).gameObject().GetComponent<ui::Image>()->SetColor(Kit::Palette::DeepBlue);
    Kit::TextStyle style = Kit::Styles::Body();
    style.alignment = ui::TextAnchor::MiddleLeft;
    style.font = Kit::Type::Title;
    // The left inset of 72 clears the 56-wide badge with 16 to spare; the right inset of 120
    // leaves room for the switch.
    Kit::Label(line, "Label", name, style, {72.f, 0.f, 120.f, 0.f});
    auto toggle = Kit::MakeSwitch(line, "Switch");
    ui::PlaceAt(toggle.rect, {1.f, 0.5f}, {0.f, 0.f}, toggle.rect.size());
    // The manager looks for this component on the toggle to redraw the switch after setting it
    // silently.
    ToggleController::AddTo(toggle);
    return toggle.toggle;
}

// A round button with its caption under it, in a row of three across the body.
Kit::ButtonParts LinkButton(ui::RectTransform& body, const char* name, Kit::Icon icon, int column, float y, const char* words)
{
    auto parts = Kit::MakeIconButton(body, name, icon, Kit::Palette::DeepBlue);
    // Columns 0, 1 and 2 land at x -140, 0 and 140.
    CentreAt(parts.rect, {0.5f, 1.f}, {static_cast<float>(column - 1) * 140.f, -y});
    auto& caption = ui::CreateElement("Caption", &parts.rect);
    // Hangs below the button's lower edge. As a child of the button, the caption moves with it.
    ui::PlaceAt(caption, {0.5f, 0.f}, {0.f, -32.f}, {140.f, 30.f});
    Kit::Label(caption, "Text", words, Kit::Styles::Caption(Kit::Palette::Ink));
    return parts;
}

}  // namespace

void BuildSettingPopup(engine::GameObject& root)
{
    const HomeSettings settings = HomeSettings::Load();
    Kit::PopupOptions options;
    options.title = "Settings";
    options.height = 690.f;
    options.closeButton = true;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<SettingPopupManager>();
    // Copied into the manager, so the links and texts stay available after the local settings are
    // gone.
    c.privacyPolicyLink = settings.privacyPolicyLink;
    c.supportMailbox = settings.supportMailbox;
    c.shareInvitation = settings.shareInvitation;
    ui::RectTransform& body = frame.body;

    // The manager's Awake and Opening reach the switches through these three references.
    c.soundToggle = &SwitchRow(body, "Sound", Kit::Icon::Sound, 0.f);
    c.musicToggle = &SwitchRow(body, "Music", Kit::Icon::Music, kRowStep);
    c.vibrationToggle = &SwitchRow(body, "Vibration", Kit::Icon::Vibration, 2 * kRowStep);

    auto& rule = ui::CreateElement("Rule", &body);
    rule.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rule.SetSizeDelta({0.f, 3.f});
    // Just below the last row's slot: 3 * 76 + 6 = 234 down. The rate button follows at 298 and
    // the links at 410.
    rule.SetAnchoredPosition({0.f, -3 * kRowStep - 6.f});
    auto& line = rule.gameObject().AddComponent<ui::Image>();
    line.SetColor(Kit::Palette::PanelInset);
    line.raycastTarget = false;

    auto rate = MakePictureButton(body, "RateUsButton", Kit::ButtonKind::Main, Kit::Sprites::Star(true), "RATE US", 300.f);
    CentreAt(rate.rect, {0.5f, 1.f}, {0.f, -3 * kRowStep - 70.f});
    OnClick(rate, c, &SettingPopupManager::Rate_Us_Button_Click);

    constexpr float linksY = 3 * kRowStep + 182.f;
    auto share = LinkButton(body, "ShareButton", Kit::Icon::Share, 0, linksY, "SHARE");
    OnClick(share, c, &SettingPopupManager::Share_Button_Click);
    auto contact = LinkButton(body, "ContactButton", Kit::Icon::Mail, 1, linksY, "SUPPORT");
    OnClick(contact, c, &SettingPopupManager::Contact_Button_Click);
    auto privacy = LinkButton(body, "PrivacyPolicyButton", Kit::Icon::Lock, 2, linksY, "PRIVACY");
    OnClick(privacy, c, &SettingPopupManager::Privacy_Policy_Button_Click);

    auto& version = ui::CreateElement("Version", &body);
    ui::PlaceAt(version, {0.5f, 0.f}, {0.f, 0.f}, {300.f, 26.f});
    Kit::Label(version, "Text", "Version " + SettingPopupManager::Version(), Kit::Styles::Caption(Kit::Palette::Muted));

    if (frame.close) {
        // Close_Popup_Button_Click plays the click sound itself, so the button must not add its
        // own.
        Silence(*frame.close);
        frame.close->onClick.AddListener([self = engine::Ref<SettingPopupManager>(&c)] {
            if (SettingPopupManager* s = self.get()) s->Close_Popup_Button_Click();
        });
    }
}

}  // namespace Screens
