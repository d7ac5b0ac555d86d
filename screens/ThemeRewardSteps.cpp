/*
 * Moves the game on at the end of a level and plays the bar's reveal. SetLevelTextAndAdvance
 * changes the progress on every call, so it belongs once in each finished level. FillAndReveal
 * chains a second tween to the end of the first, and its callbacks hold Refs because the popup's
 * objects may be gone by then.
 */
#include "screens/ThemeRewardSteps.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "platform/core/Errors.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace Screens::ThemeRewardSteps {

using Manager::CurrentChallengeType;
using Manager::GameManager;

void SetLevelTextAndAdvance(engine::ui::Text* levelText)
{
    GameManager& game = *GameManager::Instance;
    switch (game.challengeType) {
    case CurrentChallengeType::UnblockChallenge:
        if (levelText) levelText->SetText("CHALLENGE " + std::to_string(game.currentChallengeNumber));
        Manager::ChallengeDataManager::NextChallenge();
        return;
    case CurrentChallengeType::Level:
        // The + 1 is read before the increase: level number 7 shows LEVEL 8. The counter moves on
        // even when there is no text to set.
        if (levelText) levelText->SetText("LEVEL " + std::to_string(Manager::CommonGameData::LevelNumber() + 1));
        Manager::CommonGameData::IncreaseLevelNumber();
        return;
    case CurrentChallengeType::BossChallenge: break;
    }
    // A boss challenge breaks out of the switch to here, with text and counters untouched.
    throw engine::OutOfRange("challengeType", game.challengeType);
}

void PreloadInterstitial()
{
    const int n = GameManager::Instance->GetCurrentChallengeTypeCurrentNumber();
    // Skips 1, 3, 5, 7 and 9; even numbers and everything from 10 up request an ad, so 11 does
    // too.
    if (!(n <= 10 && n % 2 != 0))
        if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestInterstitialAd(false);
}

std::string Percent(float fill, bool roundUp)
{
    // With a hair of room, so 0.875 reads 87 and 1 reads 100 exactly.
    const float percent = fill * 100.f;
    // The 0.001 absorbs float error: 50.0001 rounded up stays 50 instead of 51, and 49.9999
    // rounded down reads 50. A fill of 0.875 gives 87 down and 88 up.
    const int shown = roundUp ? static_cast<int>(std::ceil(percent - 1e-3f)) : static_cast<int>(std::floor(percent + 1e-3f));
    return std::to_string(shown) + "%";
}

engine::tween::Tween FillAndReveal(engine::ui::Image& fill, engine::ui::Text* percent, float from, engine::GameObject* question,
                                   engine::GameObject* item)
{
    engine::Ref<engine::ui::Image> bar(&fill);
    engine::Ref<engine::ui::Text> label(percent);
    engine::Ref<engine::GameObject> mark(question), reward(item);
    fill.SetFillAmount(from);
    return engine::ui::TweenFillAmount(fill, 1.f, 0.3f)
        .Ease(engine::tween::Ease::Linear)
        .OnUpdate([bar, label] {
            if (bar && label) label->SetText(Percent(bar->fillAmount(), true));
        })
        .OnComplete([mark, reward] {
            // The mark needs a CanvasGroup to fade, so one is added if missing. The item below
            // does not wait for the 0.4 s fade: it shows as soon as the bar is full.
            if (engine::GameObject* m = mark.get()) {
                auto* group = m->GetComponent<engine::ui::CanvasGroup>();
                if (!group) group = &m->AddComponent<engine::ui::CanvasGroup>();
                engine::ui::TweenGroupAlpha(*group, 0.f, 0.4f)
                    .OnComplete([mark] {
                        if (mark) mark->SetActive(false);
                    })
                    .Link(*m);
            }
            if (engine::GameObject* r = reward.get()) r->SetActive(true);
        });
}

}  // namespace Screens::ThemeRewardSteps
