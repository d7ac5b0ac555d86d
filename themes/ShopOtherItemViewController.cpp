/*
 * Offers a random unowned theme of one shop tab for a rewarded video. The candidates are worked
 * out afresh from the cards and the saved unlock list each time, and both the button's visibility
 * and the reward rest on them. The unlocking itself goes through the selection screen.
 */
#include "themes/ShopOtherItemViewController.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "flow/GeneralDataManager.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "themes/ShopThemeItemUiManager.h"
#include "themes/ThemeItemLoad.h"
#include "themes/ThemeSavedDataManager.h"
#include "themes/ThemeSelectionScreenController.h"

namespace ThemeSelection {

void ShopOtherItemViewController::Awake()
{
    // The cards are counted once they exist.
    if (auto* load = GetComponent<ThemeItemLoad>()) load->onLoadComplete.Connect(*this, [this] { CheckButtonEnable(); });
}

void ShopOtherItemViewController::OnEnable()
{
    // The tab shown is the one the video's reward goes to.
    Ads::AdsManager::SetRewardHandler(kRewardKind, *this, [this] { GiveReward(); });
    // The cards may already exist from an earlier showing, in which case no load event would
    // refresh the button.
    CheckButtonEnable();
    const Manager::GeneralDataManager* data = Manager::GeneralDataManager::Instance.get();
    // Without a data manager the tab counts as not in test mode.
    const bool testing = data && data->testMode;
    if (engine::GameObject* test = testButton.get()) test->SetActive(testing);
    // The developer's button takes the right end of the row.
    if (engine::GameObject* button = watchVideoButtonObj.get())
        if (auto* rect = button->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({testing ? -44.f : 0.f, 4.f});
}

int ShopOtherItemViewController::CardCount() const
{
    const auto* load = GetComponent<ThemeItemLoad>();
    return load ? static_cast<int>(load->Cards().size()) : 0;
}

std::vector<int> ShopOtherItemViewController::Candidates() const
{
    const auto owned = ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(_itemType);
    std::vector<int> candidates;
    // Theme 1 is the category's default and is left out even if the saved list lacks it. With four
    // cards and theme 3 owned, the result is 2 and 4. Without cards it is empty.
    for (int n = 1; n <= CardCount(); ++n)
        if (n != 1 && std::find(owned.begin(), owned.end(), n) == owned.end()) candidates.push_back(n);
    return candidates;
}

void ShopOtherItemViewController::CheckButtonEnable()
{
    // Until the cards exist there is nothing to compare with: the button waits hidden.
    const bool shown = !Candidates().empty();
    if (engine::GameObject* button = watchVideoButtonObj.get()) button->SetActive(shown);
    // Hiding the button drops the bottom offset from buttonRoom to 0, so the list takes over the
    // space.
    if (engine::ui::RectTransform* port = viewPort.get()) port->SetOffsetMin({0.f, shown ? buttonRoom : 0.f});
}

void ShopOtherItemViewController::OnWatchVideoButtonClick()
{
    // The kind is the one OnEnable registered its handler under, which ties the video to
    // GiveReward.
    if (Ads::AdsManager* ads = Ads::AdsManager::inst.get()) ads->RequestAndLoadRewardedAd(kRewardKind);
}

void ShopOtherItemViewController::GiveReward()
{
    // Asked again when the reward arrives, because themes may have been unlocked since the click.
    // With none left the reward does nothing.
    const std::vector<int> candidates = Candidates();
    if (candidates.empty()) return;
    Unlock(candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
    CheckButtonEnable();
}

void ShopOtherItemViewController::UnlockAll()
{
    // The list is made once, before the first unlock, so the unlocks do not change what the loop
    // walks.
    for (int n : Candidates()) Unlock(n);
    CheckButtonEnable();
}

void ShopOtherItemViewController::Unlock(int number)
{
    ThemeSelectionScreenController* screen = ThemeSelectionScreenController::Instance();
    const auto* load = GetComponent<ThemeItemLoad>();
    if (!screen || !load) return;
    // The card is found by its catalogue number, not its place in the list. A number that no card
    // carries unlocks nothing.
    for (ShopThemeItemUiManager* card : load->Cards())
        if (card->shopItemData.index == number) {
            screen->Unlock_Item(number, card->shopItemData);
            return;
        }
}

}  // namespace ThemeSelection
