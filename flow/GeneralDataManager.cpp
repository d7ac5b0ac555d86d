/*
 * Keeps the run's shared settings and moves stored values of the earlier format into the managers
 * that now own them. Awake claims the single instance; Start then sets up input and frame rate and
 * calls Load_Data, which ends by firing onDataLoaded. The rating and tutorial flags have no fields
 * here: their accessors read and write PrefManager directly. For testMode to count in the load,
 * ApplySettings has to run before Start.
 */
#include "flow/GeneralDataManager.h"

#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/Links.h"
#include "flow/PrefManager.h"
#include "flow/StaticState.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/scene/SingletonComponent.h"
#include "themes/ThemeSavedDataManager.h"

namespace Manager {
namespace {

// Load_Data tests only whether this key exists and does not look at its value.
constexpr const char* kRentOfferKindKey = "CarSceneRentRewardData_CarSceneThemeRewardItemTypeNumber";

// An earlier-format value that does not parse is dropped: the start goes on without it.
template <class Record>
std::optional<Record> ReadOldRecord(const char* key)
{
    const std::string text = PrefManager::GetString(key, "");
    try {
        return engine::ReadJson<Record>(text);
    } catch (const engine::JsonError& e) {
        // The empty result makes the caller skip the hand-over but still delete the key, so a bad
        // value is reported once and not at each start.
        engine::Log::Error(std::string("Stored value ") + key + " is not readable and was dropped: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

bool GeneralDataManager::userGiveRating() { return PrefManager::GetBool("userGiveRating", false); }
void GeneralDataManager::SetUserGiveRating(bool value) { PrefManager::SetBool("userGiveRating", value); }
bool GeneralDataManager::isUnlockCarTutorialShowed() const { return PrefManager::GetBool("isUnlockCarTutorialShowed", false); }
void GeneralDataManager::SetIsUnlockCarTutorialShowed(bool value) { PrefManager::SetBool("isUnlockCarTutorialShowed", value); }

void GeneralDataManager::ApplySettings(const GameSettings& settings)
{
    totalLevel = settings.totalLevel;
    totalBossChallenge = settings.totalBossChallenge;
    totalChallenge = settings.totalChallenge;
    watchVideoCoin = settings.watchVideoCoin;
    testMode = settings.testMode;
    storeAppPageAddress_ = settings.storeAppPageAddress;
    applicationId_ = settings.applicationId;
    // The link is a joined copy of the two parts, so it has to be rebuilt whenever either of them
    // changes.
    androidShareAndRateLink = storeAppPageAddress_ + applicationId_;
}

void GeneralDataManager::Awake()
{
    RegisterStaticStateReset();
    if (!engine::ClaimPersistentInstance(Instance, *this)) return;
    // Built here too, so that the link exists from the members' initial values even if
    // ApplySettings has not run.
    androidShareAndRateLink = storeAppPageAddress_ + applicationId_;
}

void GeneralDataManager::Start()
{
    if (Instance.get() != this) return;  // a losing copy is on its way out
    engine::Input::SetMultiTouchEnabled(false);
    engine::Screen::SetTargetFrameRate(1000);
    Load_Data();
}

void GeneralDataManager::Load_Data()
{
    // Until the first rent-offer check writes its key, every start restarts the completion count.
    if (!PrefManager::HasKey(kRentOfferKindKey)) CommonGameData::SetCurrentCompletedLevel(CommonGameData::LevelNumber());

    // The key's presence marks a save that has not been converted. It is deleted whether or not
    // the record could be read; otherwise the next start would hand the old values over again, on
    // top of newer progress.
    if (PrefManager::HasKey(GameDataKey)) {
        if (auto record = ReadOldRecord<GameData>(GameDataKey)) {
            oldGameData = *record;
            CommonGameData::SetOldData(*record);
            ThemeSelection::ThemeSavedDataManager::SetOldData(*record);
        }
        PrefManager::DeleteKey(GameDataKey);
    }
    if (PrefManager::HasKey(ChallengeOldDataKey)) {
        if (auto record = ReadOldRecord<ChallengeDataNew>(ChallengeOldDataKey)) ChallengeDataManager::SetOldData(*record);
        PrefManager::DeleteKey(ChallengeOldDataKey);
    }
    // Nothing remembers an earlier grant, so two loads in test mode add 100000 in all.
    if (testMode) CommonGameData::AddCoin(50000);
    // Fired last, so that listeners see the converted records and the test coins.
    onDataLoaded.Invoke();
}

void GeneralDataManager::Rate_Link_Open()
{
    // OpenLink stands first, so the link is tried even offline; the flag is set only if the link
    // was accepted and the network is reachable. Once set, it stops Show_Rate_Popup from asking
    // again.
    if (OpenLink(androidShareAndRateLink) && engine::Device::IsNetworkReachable()) SetUserGiveRating(true);
}

const char* ToString(GeneralDataManager::Popup popup)
{
    using P = GeneralDataManager::Popup;
    switch (popup) {
    case P::Empty: return "Empty";
    case P::SettingPopUp: return "SettingPopUp";
    case P::ExitPopUp: return "ExitPopUp";
    case P::FreeCoinPopUp: return "FreeCoinPopUp";
    case P::RateUsPopUp: return "RateUsPopUp";
    case P::MoreGameScreen: return "MoreGameScreen";
    case P::MoreGameAdView: return "MoreGameAdView";
    case P::LevelCompleteCoinReward: return "LevelCompleteCoinReward";
    case P::LevelCompleteThemeReward: return "LevelCompleteThemeReward";
    case P::LevelCompleteThemeNotAvailable: return "LevelCompleteThemeNotAvailable";
    case P::LevelCompleteCarSceneRentPopUp: return "LevelCompleteCarSceneRentPopUp";
    case P::LevelCompleteCarSceneRentTimeFinished: return "LevelCompleteCarSceneRentTimeFinished";
    case P::BossChallengeComplete: return "BossChallengeComplete";
    case P::BossChallengeStart: return "BossChallengeStart";
    case P::GameOver: return "GameOver";
    case P::ThemeSelection: return "ThemeSelection";
    case P::HintBuyPopUp: return "HintBuyPopUp";
    }
    // Reached by a value that is no enumerator, such as 16 or 17, which the numbering skips. The
    // switch has no default case, so a compiler can warn when a new popup lacks a name.
    throw engine::OutOfRange("popup", popup);
}

}  // namespace Manager
