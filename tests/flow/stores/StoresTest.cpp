// Stored values: encodings, defaults, counters and the start-up conversion of earlier saves.
#include <gtest/gtest.h>

#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GeneralDataManager.h"
#include "flow/LocalTime.h"
#include "flow/PrefManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/EngineTest.h"
#include "themes/ThemeSavedDataManager.h"

using namespace Manager;

namespace {

class StoresTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Prefs::UseInMemory();
    }
    void TearDown() override
    {
        engine::Device::SetReachabilityOverride(std::nullopt);
        engine::Device::Reset();
        EngineTest::TearDown();
    }

    // Starts the persistent data manager as the start-up scene does.
    GeneralDataManager& StartDataManager(bool testMode = false)
    {
        auto& go = engine::GameObject::Create("GeneralDataManager");
        auto& manager = go.AddComponent<GeneralDataManager>();
        manager.testMode = testMode;
        Frames(1);
        return manager;
    }
};

TEST_F(StoresTest, AFreshInstallReadsTheDefaults)
{
    EXPECT_EQ(CommonGameData::Coin(), 0);
    EXPECT_EQ(CommonGameData::LevelNumber(), 0);
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), 1);
    EXPECT_EQ(ChallengeDataManager::UnblockChallengeNumber(), 1);
    EXPECT_TRUE(CommonGameData::IsHapticVibrationOn());
    EXPECT_FALSE(GeneralDataManager::userGiveRating());
    EXPECT_EQ(ThemeSelection::ThemeSavedDataManager::CarThemeNumber(), 1);
    EXPECT_EQ(ThemeSelection::ThemeSavedDataManager::EnvironmentThemeNumber(), 1);
}

TEST_F(StoresTest, FlagsReadTrueOnlyForOne)
{
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        PrefManager::SetInt("IsHapticVibrationOn", c.stored);
        EXPECT_EQ(CommonGameData::IsHapticVibrationOn(), c.expected) << c.stored;
    }
    PrefManager::SetBool("userGiveRating", true);
    EXPECT_EQ(PrefManager::GetInt("userGiveRating", 0), 1);
}

TEST_F(StoresTest, CountersAdvanceAsTheRulesSay)
{
    CommonGameData::IncreaseThemeRewardItemNumber();
    EXPECT_EQ(CommonGameData::ThemeRewardItemTypeNumber(), 1);
    CommonGameData::IncreaseThemeRewardItemNumber();
    EXPECT_EQ(CommonGameData::ThemeRewardItemTypeNumber(), 2);
    CommonGameData::IncreaseThemeRewardItemNumber();
    EXPECT_EQ(CommonGameData::ThemeRewardItemTypeNumber(), 1);

    CommonGameData::AddCoin(30);
    CommonGameData::DeductCoin(45);
    EXPECT_EQ(CommonGameData::Coin(), -15) << "deducting never refuses; callers check first";
    EXPECT_EQ(PrefManager::GetInt("CommonGameData_Coin", 0), -15);

    ChallengeDataManager::NextChallenge();
    EXPECT_EQ(PrefManager::GetInt("ChallengeDataManager_UnblockChallengeNumber", 0), 2);

    for (int i = 0; i < 2000; ++i) {
        const int reward = CommonGameData::GetBossChallengeReward();
        ASSERT_GE(reward, 200);
        ASSERT_LE(reward, 249);
    }
}

TEST_F(StoresTest, TheEarlierSaveIsConvertedAfterTheCompletionCountIsCopied)
{
    PrefManager::SetString("GameData", R"({"Coin":120,"levelNumber":7})");
    PrefManager::SetString("_challengeDataOldGameData", R"({"CurrentChallengeNumber":9,"IsAnimationPlayed":false})");
    auto& manager = StartDataManager();
    EXPECT_EQ(CommonGameData::Coin(), 120);
    EXPECT_EQ(CommonGameData::LevelNumber(), 7);
    EXPECT_EQ(CommonGameData::CurrentCompletedLevel(), 0) << "copied before the conversion";
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), 9);
    EXPECT_EQ(manager.oldGameData.levelNumber, 7);
    EXPECT_EQ(ThemeSelection::ThemeSavedDataManager::CarThemeNumber(), 1);
    EXPECT_FALSE(PrefManager::HasKey("GameData"));
    EXPECT_FALSE(PrefManager::HasKey("_challengeDataOldGameData"));

    // The second start copies the converted level number.
    engine::Engine::Get().Reset();
    StartDataManager();
    EXPECT_EQ(CommonGameData::CurrentCompletedLevel(), 7);

    // Once the rent-offer key exists, the count is left alone.
    CommonGameData::SetCurrentCompletedLevel(9);
    PrefManager::SetInt("CarSceneRentRewardData_CarSceneThemeRewardItemTypeNumber", 1);
    engine::Engine::Get().Reset();
    StartDataManager();
    EXPECT_EQ(CommonGameData::CurrentCompletedLevel(), 9);
}

TEST_F(StoresTest, AnUnreadableEarlierSaveIsDroppedWithOneLineAndTheStartGoesOn)
{
    PrefManager::SetString("GameData", "{not json");
    PrefManager::SetString("_challengeDataOldGameData", R"({"CurrentChallengeNumber":"nine"})");
    CommonGameData::SetCoin(5);
    StartDataManager();
    EXPECT_EQ(CommonGameData::Coin(), 5);
    EXPECT_FALSE(PrefManager::HasKey("GameData"));
    EXPECT_FALSE(PrefManager::HasKey("_challengeDataOldGameData"));
    EXPECT_EQ(log.Count("value GameData is not readable"), 1);
    EXPECT_EQ(log.Count("_challengeDataOldGameData is not readable"), 1);
}

TEST_F(StoresTest, TestModeAddsCoinsAtEveryStartAndStartUpSwitchesOffMultiTouch)
{
    StartDataManager(true);
    EXPECT_EQ(CommonGameData::Coin(), 50000);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(engine::Screen::targetFrameRate(), 1000);
    engine::Engine::Get().Reset();
    StartDataManager(true);
    EXPECT_EQ(CommonGameData::Coin(), 100000);
}

TEST_F(StoresTest, RatingLinkCountsOnlyWithANetwork)
{
    auto& manager = StartDataManager();
    engine::Device::SetReachabilityOverride(false);
    manager.Rate_Link_Open();
    EXPECT_EQ(engine::Device::openedLinks().back(), manager.androidShareAndRateLink);
    EXPECT_FALSE(GeneralDataManager::userGiveRating());
    engine::Device::SetReachabilityOverride(true);
    manager.Rate_Link_Open();
    EXPECT_TRUE(GeneralDataManager::userGiveRating());
}

TEST_F(StoresTest, PointsInTimeParseBackToTheSameSecond)
{
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    for (auto offset : {std::chrono::hours(0), std::chrono::hours(-24 * 200), std::chrono::hours(24 * 90)}) {
        const auto when = now + offset;
        const auto back = ParsePointInTime(FormatPointInTime(when));
        ASSERT_TRUE(back.has_value()) << FormatPointInTime(when);
        EXPECT_EQ(*back, when);
    }
    for (const char* bad : {"", "yesterday", "13/01/2025 10:00:00", "02/31/2025 10:00:00", "01/01/2025 10:00:00x"})
        EXPECT_FALSE(ParsePointInTime(bad).has_value()) << bad;
}

}  // namespace
