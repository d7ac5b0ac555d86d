/*
 * Builds the two rent popups: the offer to rent a theme, and the notice that a rent has ended,
 * with buttons to buy the theme. Each builder makes the frame, adds the controller to the root,
 * then creates the parts and stores pointers to them in the controller's fields, which is how the
 * controller reaches them at run time. Animations find their targets by path and raise their
 * events by name, so an element or event name must change on both sides together. The file keeps
 * no state of its own.
 */
#include "screens/RentPopups.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinShowHide.h"
#include "screens/LevelCompleteCarSceneRentTimeFinish.h"
#include "screens/LevelCompleteCarSceneThemeRewardPopUpController.h"
#include "screens/ThemePopupParts.h"
#include "screens/ThemeUnlockAfterRentController.h"
#include "screens/kit/Motion.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;
using engine::Vec2;

namespace {

// Path from the popup's root to the frame's body, for animators that sit on the root. It has to
// follow the object names used inside the popup frame.
const std::string kBody = "Panel/Face/Body/";
// Height at which the main button stands, leaving room beneath it for the row of leave buttons
// plus a gap below and above that row.
constexpr float kAboveRow = Kit::Size::ButtonHeight + 2 * Kit::Size::Gap;

ui::Text& About(ui::RectTransform& body, float top, const std::string& words)
{
    auto& about = ui::CreateElement("About", &body);
    ui::PlaceAt(about, {0.5f, 1.f}, {0.f, top}, {Kit::Size::PopupWidth - 2 * Kit::Size::Margin, 76.f});
    return Kit::Label(about, "Text", words, Kit::Styles::Body());
}

// Confetti that bursts when the animator's event asks for it.
engine::ParticleSystem& Celebration(ui::RectTransform& parent, Vec2 at)
{
    auto& rect = ui::CreateElement("Celebration", &parent);
    ui::PlaceAt(rect, {0.5f, 0.5f}, at, {10.f, 10.f});
    engine::ParticleSystem& particles = Kit::MakeConfetti(rect.gameObject());
    // Nothing may burst when the popup appears; the particles wait for the payoff's event.
    particles.playOnAwake = false;
    return particles;
}

// One ended theme: its showcase, and the button that buys it (its price on it, with the coin).
engine::GameObject& EndedTheme(ui::RectTransform& body, const std::string& name)
{
    auto& rect = ui::CreateElement(name, &body);
    ui::PlaceAt(rect, {0.5f, 1.f}, {0.f, -84.f}, {200.f, 280.f});
    auto& offer = rect.gameObject().AddComponent<ThemeUnlockAfterRentController>();
    ThemeShowcase theme = AddThemeShowcase(rect, "Theme", {0.5f, 1.f}, {0.f, 0.f}, {190.f, 140.f});
    offer.icon = &theme.icon;
    offer.nameText = &theme.name;

    auto buy = Kit::MakeButton(rect, "BuyButton", Kit::ButtonKind::Main, "0", 190.f);
    ui::PlaceAt(buy.rect, {0.5f, 0.f}, {0.f, 0.f}, buy.rect.size());
    buy.rect.SetPivot({0.5f, 0.f});
    AddPicture(buy.face, "Coin", Kit::Sprites::Coin(), {0.f, 0.5f}, {14.f, 0.f}, {48.f, 48.f});
    // The left inset of 64 keeps the price clear of the coin, which is 48 wide and placed at 14.
    // The "0" is only there until a price is written through priceText.
    ui::Stretch(buy.label->rectTransform(), {64.f, 0.f, 16.f, 0.f});
    offer.priceText = buy.label;
    OnClick(buy, offer, &ThemeUnlockAfterRentController::OnBuy);
    // The confirmation shares the button's anchor, pivot and width, so it appears exactly where
    // the button was.
    auto& owned = AddConfirmation(rect, "Owned", "OWNED!", 190.f);
    ui::PlaceAt(owned, {0.5f, 0.f}, {0.f, 0.f}, owned.size());
    owned.SetPivot({0.5f, 0.f});

    offer._particleSystem = &Celebration(rect, {0.f, 70.f});
    // This animator sits on the item itself, so the paths are the bare child names, without the
    // kBody prefix. There are no entry events, only the one raised during the payoff.
    offer.animator = &AddEntryAndPayoff(rect.gameObject(), {}, "Play", "BuyButton", "Owned", {"PlayParticleSystem"});
    return rect.gameObject();
}

}  // namespace

void BuildLevelCompleteCarSceneRentPopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "TRY IT FREE";
    options.height = 720.f;
    options.header = Kit::HeaderStyle::Ribbon;
    options.headerColour = Kit::Palette::Orange;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<LevelCompleteCarSceneThemeRewardPopUpController>();
    root.AddComponent<CoinShowHide>();
    ui::RectTransform& body = frame.body;

    // Car comes first, then scene. The header starts on the car's words, which matches the items
    // below: the car is visible and the scene is hidden.
    c.headerSprites = {HeaderWords("Car", "NEW CAR!"), HeaderWords("Scene", "NEW SCENE!")};
    c.headerImage = &AddPicture(body, "Header", c.headerSprites.front(), {0.5f, 1.f}, {0.f, -30.f}, {330.f, 77.f});
    ThemeShowcase car = AddThemeShowcase(body, "CarItem", {0.5f, 1.f}, {0.f, -118.f}, {240.f, 160.f});
    c.carItemObj = &car.rect.gameObject();
    c.carIcon = &car.icon;
    c.carName = &car.name;
    // Same place and size as the car item, so only one of the two may be active at a time.
    ThemeShowcase scene = AddThemeShowcase(body, "SceneItem", {0.5f, 1.f}, {0.f, -118.f}, {240.f, 160.f});
    c.sceneItemObj = &scene.rect.gameObject();
    c.sceneIcon = &scene.icon;
    c.sceneName = &scene.name;
    scene.rect.gameObject().SetActive(false);
    // Starts empty; the controller gets the label and can word it for the theme on offer.
    c.aboutText = &About(body, -324.f, "");
    c._particleSystem = &Celebration(body, {0.f, 40.f});

    auto rent = Kit::MakeButton(body, "RentButton", Kit::ButtonKind::Video, "RENT FREE", 320.f);
    ui::PlaceAt(rent.rect, {0.5f, 0.f}, {0.f, kAboveRow}, rent.rect.size());
    rent.rect.SetPivot({0.5f, 0.f});
    // The pulse works on the button's face, while the entry and payoff animation addresses
    // RentButton itself, so the two do not drive the same object.
    c.unlockButtonAnimation = &AddAttentionPulse(rent.face.gameObject());
    OnClick(rent, c, &LevelCompleteCarSceneThemeRewardPopUpController::WatchVideoButton);
    auto& rented = AddConfirmation(body, "Rented", "RENTED!", 320.f);
    ui::PlaceAt(rented, {0.5f, 0.f}, {0.f, kAboveRow}, rented.size());
    // With the pivot on the bottom edge, the lower side of both the button and its confirmation
    // rests at kAboveRow.
    rented.SetPivot({0.5f, 0.f});

    LeaveRow row = AddThemeLeaveRow(body, "NextButton", "LOSE");
    c.loseText = row.main.label;
    OnClick(row.main, c, &LevelCompleteCarSceneThemeRewardPopUpController::NextButtonClick);
    OnClick(row.theme, c, &LevelCompleteCarSceneThemeRewardPopUpController::ThemeButton);
    OnClick(row.home, c, &LevelCompleteCarSceneThemeRewardPopUpController::HomeButton);

    // The rate request is raised at 0.9 and the rent button's pulse at 1.1, once the popup has
    // come in. The particle event belongs to the payoff, which swaps RentButton for Rented.
    c.entryAnimation = &AddEntryAndPayoff(root, {{0.9f, "ShowRateUsPopUp"}, {1.1f, "PlayUnlockButtonAnimation"}}, "Play",
                                          kBody + "RentButton", kBody + "Rented", {"PlayParticleAnimation"});
}

void BuildLevelCompleteCarSceneRentTimeFinishedPopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "RENT ENDED";
    options.height = 640.f;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<LevelCompleteCarSceneRentTimeFinish>();
    root.AddComponent<CoinShowHide>();
    ui::RectTransform& body = frame.body;

    About(body, -4.f, "Your rent is over. Keep it for good!");
    // The controller keeps the item objects, not the buttons inside them: each item's own
    // controller already handles buying.
    c.carItemObj = &EndedTheme(body, "CarItem");
    c.sceneItemObj = &EndedTheme(body, "SceneItem");

    LeaveRow row = AddThemeLeaveRow(body, "NextButton", "CLOSE");
    c.loseText = row.main.label;
    OnClick(row.main, c, &LevelCompleteCarSceneRentTimeFinish::NextButtonClick);
    OnClick(row.theme, c, &LevelCompleteCarSceneRentTimeFinish::ThemeButton);
    OnClick(row.home, c, &LevelCompleteCarSceneRentTimeFinish::HomeButton);
    // Only entry events are needed on the root, because each item brought its own payoff animator.
    AddEntryEvents(root, {{0.9f, "ShowRateUsPopUp"}});
}

}  // namespace Screens
