/*
 * Awake draws one theme the player lacks and stores its type, number and catalogue entry in
 * members. Everything after that works from those three, so the theme shown, the wording and the
 * theme finally granted are the same one. The entry animation's events run the fill, the rate
 * popup and the button's pulse, while the video's callback grants the theme and restarts the entry
 * animator for the payoff.
 */
#include "screens/LevelCompleteThemeUnlocked.h"

#include <algorithm>
#include <cctype>

#include "ads/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "flow/ThemeRewardChoice.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ThemePopupParts.h"
#include "screens/ThemeRewardSteps.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeSavedDataManager.h"

namespace Screens {

using Manager::GameManager;
using ThemeSelection::ItemType;
using ThemeSelection::ThemeSavedDataManager;

// Sets up everything that does not need the theme first and draws the theme last. The draw throws
// if nothing is left to offer, so the popup must be opened only when a locked theme exists.
void LevelCompleteThemeUnlocked::Awake()
{
    SetInstance();
    Expose("FillAnimation", [this] { FillAnimation(); });
    Expose("PlayUnlockThemeAnimation", [this] { PlayUnlockThemeAnimation(); });
    Expose("ShowRateUsPopUp", [this] { ShowRateUsPopUp(); });
    Ads::AdsManager::SetRewardHandler(kRewardKind, *this, [this] { UnlockThemeReward(); });
    // The texts and the counter, the interstitial, the bar one short of full, the theme.
    Set_Data_And_Ui();
    ThemeRewardSteps::PreloadInterstitial();
    if (auto* fill = fillImage.get()) fill->SetFillAmount(ThemeRewardSteps::kFillStart);
    if (auto* text = fillAmountText.get()) text->SetText(ThemeRewardSteps::Percent(ThemeRewardSteps::kFillStart, false));
    ThemeRewardSet();
}

void LevelCompleteThemeUnlocked::Set_Data_And_Ui() { ThemeRewardSteps::SetLevelTextAndAdvance(levelText.get()); }

void LevelCompleteThemeUnlocked::ThemeRewardSet()
{
    // One of the due type's themes the player does not own, drawn at random.
    themeRewardItemType = Manager::GetThemeTypeToUnlock();
    // Candidates hold the entries' own index values, not positions in the list. With 2, 5 and 7
    // locked, the draw picks a position from 0 to 2, and position 1 gives theme 5. That is why the
    // entry is then searched for by its index and not read with a subscript.
    const auto items = ThemeSelection::ThemeCatalogue::GetCategoryItems(themeRewardItemType);
    std::vector<int> candidates;
    for (const auto& entry : items)
        if (ThemeSavedDataManager::Is_Theme_Locked(themeRewardItemType, entry.index)) candidates.push_back(entry.index);
    // The level end opens this popup only while such a theme is left.
    if (candidates.empty()) throw std::logic_error("LevelCompleteThemeUnlocked: every theme of the due type is owned");
    themeNumberToUnlock = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const auto found = std::find_if(items.begin(), items.end(), [this](const auto& e) { return e.index == themeNumberToUnlock; });
    // The number came from this same list, so a match is expected; the test keeps the line below
    // from reading past the end.
    if (found == items.end()) throw std::logic_error("LevelCompleteThemeUnlocked: no catalogue entry for the theme drawn");
    // Kept in a member, because the list ends with this method while the entry is needed again
    // when the video has been watched.
    unlockedThemeShopData = *found;
    ShowTheme(themeIcon.get(), themeNameText.get(), unlockedThemeShopData);
    SetHeaderText();
    SetLoseText();
}

void LevelCompleteThemeUnlocked::SetHeaderText()
{
    std::size_t header = 0;
    switch (themeRewardItemType) {
    case ItemType::Road: header = 0; break;
    case ItemType::Trail: header = 1; break;
    default: throw engine::OutOfRange("themeRewardItemType", themeRewardItemType);
    }
    // The size test leaves the present picture in place if the template supplied fewer sprites
    // than there are types.
    if (auto* image = headerImage.get(); image && header < headerSprites.size()) image->sprite = headerSprites[header];
}

void LevelCompleteThemeUnlocked::SetLoseText()
{
    std::string type = ThemeSelection::ToString(themeRewardItemType);
    // The character is taken as unsigned because toupper is undefined for negative values. A type
    // named Road ends up as LOSE ROAD.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (auto* text = loseText.get()) text->SetText("LOSE " + type);
}

// Starts from what the bar shows now, which is the kFillStart set in Awake unless something has
// moved it since.
void LevelCompleteThemeUnlocked::FillAnimation()
{
    if (auto* fill = fillImage.get())
        ThemeRewardSteps::FillAndReveal(*fill, fillAmountText.get(), fill->fillAmount(), themeQuestionObj.get(),
                                        themeItemObj.get());
}

// The entry animator goes off here and stays off until UnlockThemeReward needs it for the payoff.
void LevelCompleteThemeUnlocked::PlayUnlockThemeAnimation()
{
    if (auto* entry = entryAnimation.get()) entry->SetEnabled(false);
    if (auto* attention = unlockThemeAnimation.get()) attention->SetTrigger("Play");
}

void LevelCompleteThemeUnlocked::ShowRateUsPopUp() { GameManager::Instance->Show_Rate_Popup(); }

void LevelCompleteThemeUnlocked::ThemeUnlockedButton()
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestAndLoadRewardedAd(kRewardKind);
}

// Runs only as the reward callback; the button itself merely asks for the video.
void LevelCompleteThemeUnlocked::UnlockThemeReward()
{
    // Owned and in use from the next board on.
    ThemeSavedDataManager::Add_In_UnlockedData(unlockedThemeShopData, themeNumberToUnlock);
    // The theme is recorded as owned first and chosen second, so the choice never points to a
    // theme the player does not have yet.
    ThemeSavedDataManager::Set_CategoryThemeNumber(unlockedThemeShopData, themeNumberToUnlock);
    // Nothing is lost by going on now.
    if (auto* text = loseText.get()) text->SetText("NEXT");
    if (auto* entry = entryAnimation.get()) {
        // The trigger must carry the name given in the template, and the animator has to be
        // enabled again after the pulse step turned it off.
        entry->SetTrigger("Unlock");
        entry->SetEnabled(true);
    }
}

void LevelCompleteThemeUnlocked::NextButtonClick() { GameManager::Instance->LevelCompleteNextButtonClick(); }

void LevelCompleteThemeUnlocked::ThemeButton() { GameManager::Instance->Show_Popup(GameManager::Popup::ThemeSelection, false); }

// Going home before the video was watched leaves the theme locked. The scene change does not wait
// for the interstitial.
void LevelCompleteThemeUnlocked::HomeButton()
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("LevelComplete", nullptr);
    if (auto* scenes = Manager::SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_GameStart();
}

}  // namespace Screens
