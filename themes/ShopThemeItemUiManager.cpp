/*
 * Styles one theme card from its catalogue entry and its button state. Each state method passes a
 * row of switches to ApplyLook, which shows or hides the parts, sets the colours and starts or
 * stops the rent countdown. A tick that runs out leads back into the same path with the locked
 * look. The widgets are optional: one that is not set is passed over.
 */
#include "themes/ShopThemeItemUiManager.h"

#include <chrono>
#include <cmath>

#include "flow/CarSceneRentRewardData.h"
#include "flow/GameManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/SoftMask.h"
#include "platform/ui/Text.h"
#include "themes/ThemeIcons.h"
#include "themes/ThemeSelectionScreenController.h"

namespace ThemeSelection {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// For any component; a Ref to a GameObject takes the plain overload above, which the language
// prefers over a template.
template <class T>
void Show(const engine::Ref<T>& component, bool shown)
{
    if (T* c = component.get()) c->gameObject().SetActive(shown);
}

struct Colours {
    engine::ui::Color top = CardColour::SelectedTop, bottom = CardColour::SelectedBottom, plain = CardColour::Default;
    engine::ui::Color locked = CardColour::NameLocked, unlocked = CardColour::NameUnlocked;
};

// The screen's colours, or the same defaults when a card stands alone.
Colours ColoursNow()
{
    const ThemeSelectionScreenController* s = ThemeSelectionScreenController::Instance();
    if (!s) return {};
    // Filled by position, in the field order of Colours: top, bottom, plain, locked, unlocked.
    return {s->selectionUiGradTop, s->selectionUiGradBottom, s->selectionUiDefault, s->carThemeNameColorLocked,
            s->carThemeNameColorUnlocked};
}

}  // namespace

void ShopThemeItemUiManager::Awake()
{
    // The countdown is scheduled and cancelled by this name, so the name has to be bound to the
    // method first.
    Expose(kTimerTick, [this] { TimerTick(); });
}

void ShopThemeItemUiManager::SetShopItemData(const ShopItemData& item)
{
    shopItemData = item;
    gameObject().SetName(std::string("ThemeCard_") + ToString(item.itemType) + std::to_string(item.index));
}

// Reads shopItemData, so SetShopItemData comes first. The price text is filled for every category;
// ApplyLook decides whether it is seen.
void ShopThemeItemUiManager::Set_Button_Data()
{
    if (auto* text = nameText.get()) text->SetText(shopItemData.name);
    if (auto* text = infoText.get()) text->SetText(shopItemData.info);
    if (auto* text = coinPriceText.get()) text->SetText(std::to_string(shopItemData.coinPrice));
    // Road, trail and pedestrian cards are clipped by their tab's soft mask; car and scene cards not.
    const bool soft = shopItemData.itemType != ItemType::Car && shopItemData.itemType != ItemType::Environment;
    engine::ui::SoftMask::SetSoftMaskable(gameObject(), soft);
    if (auto* icon = carIcon.get()) icon->sprite = ThemeIcons::SpriteFor(shopItemData);
}

void ShopThemeItemUiManager::Apply(ButtonState state)
{
    switch (state) {
    case ButtonState::Selected: Theme_Selected(); return;
    case ButtonState::Unlocked: Theme_Not_Selected(); return;
    case ButtonState::Locked: Theme_Locked(); return;
    case ButtonState::SelectedFor24Hours: Theme_SelectedFor24Hours(); return;
    case ButtonState::NotSelectedFor24Hours: Theme_NotSelectedFor24Hours(); return;
    // Empty means no look yet and leaves the card untouched.
    case ButtonState::Empty: return;
    }
    throw engine::OutOfRange("buttonState", state);
}

//                                                       timer  lock   frame  info   name   price  alpha  locked selected
void ShopThemeItemUiManager::Theme_Selected()
{
    // The values go into Look by position. Most are bools, so reordering the fields of Look would
    // swap meanings here and in the other rows without a compile error.
    ApplyLook(ButtonState::Selected, {false, false, true, true, true, false, 1.f, false, true});
}
void ShopThemeItemUiManager::Theme_Not_Selected()
{
    ApplyLook(ButtonState::Unlocked, {false, false, false, true, true, false, 1.f, false, false});
}
void ShopThemeItemUiManager::Theme_Locked()
{
    // A locked theme's picture is faded, pedestrians a little less than the rest.
    const float alpha = shopItemData.itemType == ItemType::Charecter ? 0.8f : 0.7f;
    ApplyLook(ButtonState::Locked, {false, true, false, false, false, true, alpha, true, false});
}
void ShopThemeItemUiManager::Theme_SelectedFor24Hours()
{
    ApplyLook(ButtonState::SelectedFor24Hours, {true, false, true, false, false, false, 1.f, false, true});
}
void ShopThemeItemUiManager::Theme_NotSelectedFor24Hours()
{
    ApplyLook(ButtonState::NotSelectedFor24Hours, {true, false, false, false, false, false, 1.f, false, false});
}

void ShopThemeItemUiManager::ApplyLook(ButtonState state, const Look& look)
{
    // Applying the same state again changes nothing and does not restart a running countdown. A
    // new card starts as Empty, so its first look goes through. New shop data alone does not
    // restyle a card whose state stays the same.
    if (_currentButtonState == state) return;
    const Colours colours = ColoursNow();
    Show(lockedObj, look.lockBadge);
    Show(borderObj, look.frame);
    Show(infoText, look.info);
    // Car cards hide their name while locked or rented; scene and pedestrian cards always show
    // it; road and trail cards keep it as their template has it.
    switch (shopItemData.itemType) {
    case ItemType::Car: Show(nameText, look.name); break;
    case ItemType::Environment:
    case ItemType::Charecter: Show(nameText, true); break;
    case ItemType::Road:
    case ItemType::Trail: break;
    }
    // Only cars and scenes are bought with coins: a locked road, trail or pedestrian shows no price.
    const bool sold = shopItemData.itemType == ItemType::Car || shopItemData.itemType == ItemType::Environment;
    // Both must hold: the look asks for a price and the category is sold for coins. A locked car
    // passes, a locked road does not.
    Show(buttonsObj, look.price && sold);
    if (auto* icon = carIcon.get()) icon->SetAlpha(look.pictureAlpha);
    if (auto* text = nameText.get()) text->SetColor(look.lockedName ? colours.locked : colours.unlocked);
    if (auto* gradient = _uiGradient.get()) {
        // The plain look gives both ends one colour, which makes the gradient flat.
        if (look.selectedGradient) gradient->SetColors(colours.top, colours.bottom);
        else gradient->SetColors(colours.plain, colours.plain);
    }
    // Stored before the timer starts, because the first tick can call Theme_Locked. Stored
    // afterwards, it would overwrite Locked with the rented state.
    _currentButtonState = state;
    // Last: a countdown with nothing left locks the card at once.
    if (look.timer) StartTimer();
    else StopTimer();
}

void ShopThemeItemUiManager::StartTimer()
{
    using Rent = Manager::CarSceneRentRewardData;
    // A rent lasts 24 hours from the saved opening time. Opened 20 hours ago, it has 4 hours left,
    // which is 14400 seconds; opened more than a day ago, it gives a negative number.
    const auto left = Rent::GetLastOpenDate(shopItemData.itemType) + std::chrono::hours(24) - engine::Time::Now();
    const double seconds = std::chrono::duration<double>(left).count();
    // Rounded up, so a part of a second still counts: 59.2 becomes 60.
    _totalSeconds = static_cast<int>(std::ceil(seconds));
    CancelInvoke(kTimerTick);
    TimerTick();
    InvokeRepeating(kTimerTick, 1.f, 1.f);
}

// Also run for looks without a timer, where it hides a countdown left from a rented state.
void ShopThemeItemUiManager::StopTimer()
{
    CancelInvoke(kTimerTick);
    Show(timerObj, false);
}

void ShopThemeItemUiManager::TimerTick()
{
    Show(timerObj, true);
    // The text is set before the count goes down, so a count of 14400 is shown as such and 14399
    // is kept for the next tick.
    if (auto* text = timerText.get()) text->SetText(Manager::GameManager::Int_To_Hour_Minute_Second_Time(_totalSeconds));
    --_totalSeconds;
    if (_totalSeconds <= 0) Theme_Locked();
}

}  // namespace ThemeSelection
