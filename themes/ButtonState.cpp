/*
 * Reduces rent, selection and ownership to one card state, and gives each state a printable name.
 * The saved lock is read last, only for a theme that is neither rented nor selected.
 */
#include "themes/ButtonState.h"

#include "flow/CarSceneRentRewardData.h"
#include "platform/core/Errors.h"
#include "themes/ThemeSavedDataManager.h"

namespace ThemeSelection {

ButtonState DeriveButtonState(ItemType type, int number, int selectedNumber)
{
    const bool rented = Manager::CarSceneRentRewardData::ItemIsActivatedFor24Hour(type, number);
    const bool selected = number == selectedNumber;
    if (rented) return selected ? ButtonState::SelectedFor24Hours : ButtonState::NotSelectedFor24Hours;
    if (selected) return ButtonState::Selected;
    return ThemeSavedDataManager::Is_Theme_Locked(type, number) ? ButtonState::Locked : ButtonState::Unlocked;
}

const char* ToString(ButtonState state)
{
    switch (state) {
    case ButtonState::Empty: return "Empty";
    case ButtonState::SelectedFor24Hours: return "SelectedFor24Hours";
    case ButtonState::NotSelectedFor24Hours: return "NotSelectedFor24Hours";
    case ButtonState::Locked: return "Locked";
    case ButtonState::Unlocked: return "Unlocked";
    case ButtonState::Selected: return "Selected";
    }
    // Reached only by a value outside the enumerators, such as a cast from 6; without a default
    // label, compilers can warn about an unhandled state.
    throw engine::OutOfRange("buttonState", state);
}

}  // namespace ThemeSelection
