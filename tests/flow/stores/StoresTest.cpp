// Stored values: encodings, defaults, counters and the start-up conversion of earlier saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "ads/AdsSettings.h"
#include "flow/CarSceneRentRewardData.h"
#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameSettings.h"
#include "flow/GeneralDataManager.h"
#include "flow/LocalTime.h"
#include "flow/PrefManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "sound/SoundManager.h"
#include "tests/support/EngineTest.h"
#include "themes/ThemeSavedDataManager.h"

using namespace Manager;

namespace {

// Every test here runs on a store held in memory, put in place after the engine fixture has
// started, and most call the game's static accessors directly. Tests about start-up put earlier
// values into the store first, then call StartDataManager. To play a second launch they reset the
// engine and start again: the store keeps its values across that reset, which is what lets a later
// start see what an earlier one wrote.
class StoresTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The defaults test writes nothing before it reads, so it depends on this giving each test
        // an empty store.
        engine::Prefs::UseInMemory();
    }
    void TearDown() override
    {
        // The override is static state set by the rating test. Clearing it here keeps a forced
        // online or offline answer from reaching the next test.
        engine::Device::SetReachabilityOverride(std::nullopt);
        engine::Device::Reset();
        EngineTest::TearDown();
    }

    // Starts the persistent data manager as the start-up scene does.
    GeneralDataManager& StartDataManager(bool testMode = false)
    {
        auto& go = engine::GameObject::Create("GeneralDataManager");
        auto& manager = go.AddComponent<GeneralDataManager>();
        // This must come after AddComponent and before the frame below: the start-up work that
        // looks at testMode runs in that frame, and a later assignment would miss it.
        manager.testMode = testMode;
        Frames(1);
        return manager;
    }
};

// Coins and levels count from 0 but challenge and theme numbers from 1, and vibration starts on
// while the rating flag starts off. A missing key therefore needs its own default, not a shared
// zero or false.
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
    // The values 2 and -1 separate "equals 1" from "is not 0": a plain conversion of the integer
    // to bool would read both as true.
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        PrefManager::SetInt("IsHapticVibrationOn", c.stored);
        EXPECT_EQ(CommonGameData::IsHapticVibrationOn(), c.expected) << c.stored;
    }
    // A flag is stored as the integer 1, the same value the cases above read as true, so SetBool
    // and a raw SetInt are interchangeable.
    PrefManager::SetBool("userGiveRating", true);
    EXPECT_EQ(PrefManager::GetInt("userGiveRating", 0), 1);
}

TEST_F(StoresTest, CountersAdvanceAsTheRulesSay)
{
    // The number goes 0, 1, 2, 1: after its starting 0 it alternates between 1 and 2, and the
    // third increase must not give 3 or return to 0.
    CommonGameData::IncreaseThemeRewardItemNumber();
    EXPECT_EQ(CommonGameData::ThemeRewardItemTypeNumber(), 1);
    CommonGameData::IncreaseThemeRewardItemNumber();
    EXPECT_EQ(CommonGameData::ThemeRewardItemTypeNumber(), 2);
    CommonGameData::IncreaseThemeRewardItemNumber();
    EXPECT_EQ(CommonGameData::ThemeRewardItemTypeNumber(), 1);

    // 30 - 45 gives -15, with no clamp at zero. The raw key is read as well, to show that the
    // accessor has already written the balance to the store.
    CommonGameData::AddCoin(30);
    CommonGameData::DeductCoin(45);
    EXPECT_EQ(CommonGameData::Coin(), -15) << "deducting never refuses; callers check first";
    EXPECT_EQ(PrefManager::GetInt("CommonGameData_Coin", 0), -15);

    // Nothing is stored under this key yet, so the step starts from the default 1 and stores 2. An
    // advance counted from 0 would store 1.
    ChallengeDataManager::NextChallenge();
    EXPECT_EQ(PrefManager::GetInt("ChallengeDataManager_UnblockChallengeNumber", 0), 2);

    // One call proves little about a range, so the reward is asked for many times. Both ends are
    // allowed, which leaves fifty possible values, and the first one outside stops the test.
    for (int i = 0; i < 2000; ++i) {
        const int reward = CommonGameData::GetBossChallengeReward();
        ASSERT_GE(reward, 200);
        ASSERT_LE(reward, 249);
    }
}

// A start first copies the stored level number into the completion count and then converts the
// earlier records. On the first start level 7 exists only inside the GameData text, so the copy
// takes 0; by the second start the conversion has stored 7 under its own key, and the copy takes
// that. Swapping the two steps would give 7 at once and fail the first check.
TEST_F(StoresTest, TheEarlierSaveIsConvertedAfterTheCompletionCountIsCopied)
{
    PrefManager::SetString("GameData", R"({"Coin":120,"levelNumber":7})");
    PrefManager::SetString("_challengeDataOldGameData", R"({"CurrentChallengeNumber":9,"IsAnimationPlayed":false})");
    auto& manager = StartDataManager();
    EXPECT_EQ(CommonGameData::Coin(), 120);
    EXPECT_EQ(CommonGameData::LevelNumber(), 7);
    EXPECT_EQ(CommonGameData::CurrentCompletedLevel(), 0) << "copied before the conversion";
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), 9);
    // The manager still holds the parsed record after the conversion has removed its key from the
    // store, so later code can read the old values from it.
    EXPECT_EQ(manager.oldGameData.levelNumber, 7);
    EXPECT_EQ(ThemeSelection::ThemeSavedDataManager::CarThemeNumber(), 1);
    // Both keys must go, or the next start would convert the old record again and overwrite
    // progress made since.
    EXPECT_FALSE(PrefManager::HasKey("GameData"));
    EXPECT_FALSE(PrefManager::HasKey("_challengeDataOldGameData"));

    // The second start copies the converted level number.
    engine::Engine::Get().Reset();
    StartDataManager();
    EXPECT_EQ(CommonGameData::CurrentCompletedLevel(), 7);

    // Once the rent-offer key exists, the count is left alone.
    CommonGameData::SetCurrentCompletedLevel(9);
    // The count was just set to 9 while the stored level number is still 7, so a start that copied
    // once more would be seen as 7.
    PrefManager::SetInt("CarSceneRentRewardData_CarSceneThemeRewardItemTypeNumber", 1);
    engine::Engine::Get().Reset();
    StartDataManager();
    EXPECT_EQ(CommonGameData::CurrentCompletedLevel(), 9);
}

TEST_F(StoresTest, AnUnreadableEarlierSaveIsDroppedWithOneLineAndTheStartGoesOn)
{
    // The two records fail in different ways: the first is not JSON at all, while the second
    // parses but holds a text where a number belongs.
    PrefManager::SetString("GameData", "{not json");
    PrefManager::SetString("_challengeDataOldGameData", R"({"CurrentChallengeNumber":"nine"})");
    // A balance other than the default shows that a failed conversion leaves stored coins alone;
    // writing an empty record's values would turn 5 into 0.
    CommonGameData::SetCoin(5);
    StartDataManager();
    EXPECT_EQ(CommonGameData::Coin(), 5);
    EXPECT_FALSE(PrefManager::HasKey("GameData"));
    EXPECT_FALSE(PrefManager::HasKey("_challengeDataOldGameData"));
    // The word "value" in front matters: "GameData is not readable" is also the end of the other
    // key's message, so the shorter text would match both lines.
    EXPECT_EQ(log.Count("value GameData is not readable"), 1);
    EXPECT_EQ(log.Count("_challengeDataOldGameData is not readable"), 1);
}

// A value of the wrong form (a text where an integer belongs, an integer where a list belongs,
// a text that does not read as the record) reads as its key's recovery, is reported, and stays
// stored as it was until the game next writes that key.
TEST_F(StoresTest, ValuesOfTheWrongFormReadAsTheirRecoveryAndStayStored)
{
    using Rent = CarSceneRentRewardData;
    using Themes = ThemeSelection::ThemeSavedDataManager;
    using Kind = ThemeSelection::ShopItemData::ItemType;
    // These three turn each accessor's result into text, so that one table can hold integers,
    // flags and lists. A list of 1 and 3 becomes "[1,3]" and an empty one "[]".
    const auto number = [](int n) { return std::to_string(n); };
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    const auto list = [](const std::vector<int>& owned) {
        std::string text;
        for (int n : owned) text += (text.empty() ? "" : ",") + std::to_string(n);
        return "[" + text + "]";
    };
    // The brackets balance, so the text is not rejected for a missing end. Its 100000 levels are
    // there for the depth: a parser that calls itself for each level could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Digits kept as text, such as "7" for the level number, still count as the wrong form and are
    // not converted. A list is taken whole or not at all: in "[1, 3000000000]" the second number
    // is beyond a 32-bit int's 2147483647, and the result is the recovery. The "[1, 3" case tells
    // recovery from salvage less clearly, as it also breaks off early.
    const struct {
        std::string key;
        // The alternative held here decides which setter stores the value and which getter checks
        // it afterwards.
        std::variant<int, std::string> stored;
        // A function and not a value, because the read has to happen after the wrong value is
        // stored and the log is cleared.
        std::function<std::string()> read;
        std::string recovery;
    } cases[] = {
        {"CommonGameData_Coin", "120 coins", [&] { return number(CommonGameData::Coin()); }, "0"},
        {"CommonGameData_LevelNumber", "7", [&] { return number(CommonGameData::LevelNumber()); }, "0"},
        {"CommonGameData_CurrentCompletedLevel", "", [&] { return number(CommonGameData::CurrentCompletedLevel()); }, "0"},
        {"CommonGameData_ThemeRewardItemTypeNumber", "two", [&] { return number(CommonGameData::ThemeRewardItemTypeNumber()); },
         "0"},
        {"ChallengeDataManager_CurrentChallengeNumber", "9", [&] { return number(CommonGameData::BossChallengeNumber()); }, "1"},
        {"ChallengeDataManager_UnblockChallengeNumber", "x",
         [&] { return number(ChallengeDataManager::UnblockChallengeNumber()); }, "1"},
        {"CarSceneRentRewardData_LastSelectedCar", "3", [&] { return number(Rent::LastSelectedCar()); }, "1"},
        {"CarSceneRentRewardData_CarSceneThemeRewardItemTypeNumber", "2",
         [&] { return number(Rent::CarSceneThemeRewardItemTypeNumber()); }, "1"},
        {"ThemeSavedDataManager_EnvironmentThemeNumber", "4", [&] { return number(Themes::EnvironmentThemeNumber()); }, "1"},
        {"ThemeSavedDataManager_CharecterThemeNumber", "2", [&] { return number(Themes::CharecterThemeNumber()); }, "1"},
        {"IsHapticVibrationOn", "off", [&] { return flag(CommonGameData::IsHapticVibrationOn()); }, "true"},
        {"userGiveRating", "yes", [&] { return flag(GeneralDataManager::userGiveRating()); }, "false"},
        {"isMusicOn", "0", [&] { return flag(Audio::SoundManager::isMusicOn()); }, "true"},
        {"CarUnlockedData", 5, [&] { return list(Themes::Get_Unlocked_List_For_Current_Category(Kind::Car)); }, "[1]"},
        {"RoadUnlockedData", "[1, 3", [&] { return list(Themes::Get_Unlocked_List_For_Current_Category(Kind::Road)); }, "[1]"},
        {"TrailUnlockedData", R"([1, "three"])",
         [&] { return list(Themes::Get_Unlocked_List_For_Current_Category(Kind::Trail)); }, "[1]"},
        {"CharecterUnlockedData", deep, [&] { return list(Themes::Get_Unlocked_List_For_Current_Category(Kind::Charecter)); },
         "[1]"},
        {"EnvironmentUnlockedData", "[1, 3000000000]",
         [&] { return list(Themes::Get_Unlocked_List_For_Current_Category(Kind::Environment)); }, "[1]"},
        {"CarSceneRentRewardData_RentCarItemInGame", 3, [&] { return number(Rent::RentCarItemInGame().Index); }, "999"},
        {"CarSceneRentRewardData_RentSceneItemInGame", R"({"Index": "five"})",
         [&] { return number(Rent::RentSceneItemInGame().Index); }, "999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        if (const int* value = std::get_if<int>(&c.stored)) PrefManager::SetInt(c.key, *value);
        else PrefManager::SetString(c.key, std::get<std::string>(c.stored));
        // Cleared after the write, so the counts below cover the two reads alone.
        log.Clear();
        EXPECT_EQ(c.read(), c.recovery);
        EXPECT_EQ(c.read(), c.recovery) << "the second read";
        EXPECT_GE(log.Count(c.key), 1) << "the reason is told";
        EXPECT_LE(log.lines().size(), 2u) << "and not again on every read";
        // The fallbacks -1 and "?" appear nowhere in the table, so a key that a read had deleted
        // or replaced by its recovery would show up here.
        if (const int* value = std::get_if<int>(&c.stored)) EXPECT_EQ(PrefManager::GetInt(c.key, -1), *value);
        else EXPECT_EQ(PrefManager::GetString(c.key, "?"), std::get<std::string>(c.stored));
    }
}

// The settings file missing or broken: the game starts on the defaults and says why in one line
// for the game's settings and one for the ad settings.
TEST_F(StoresTest, ASettingsFileMissingOrBrokenGivesTheDefaultsWithOneLineEach)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path content = testing::TempDir() + "vq-settings-" + std::to_string(::getpid());
    const char* saved = std::getenv(engine::Resources::rootVariable);
    // The text is copied before setenv runs, since changing the variable may invalidate the
    // pointer getenv returned. After that, saved is used just to tell whether the variable
    // existed.
    const std::string previous = saved ? saved : "";
    ::setenv(engine::Resources::rootVariable, content.c_str(), 1);
    const struct {
        const char* name;
        const char* text;  // none: no file
        const char* gameLine;
        // None means the ad settings load without a word: in those cases the wrong number belongs
        // to the game's settings, and the ad part has nothing to complain about.
        const char* adsLine;
    } cases[] = {
        {"missing", nullptr, "there is no settings file in", "there is no settings file in"},
        {"not JSON", "{\"totalLevel\": 575,", "not valid JSON", "not valid JSON"},
        {"a text for a number", R"({"totalLevel": "many", "ads": {"keyword": 5}})", "totalLevel: expected integer",
         "ads.keyword: expected string"},
        {"a total the levels cannot replay from", R"({"totalLevel": 100})", "totalLevel is 100, not above 250", nullptr},
        {"no boss challenges", R"({"totalBossChallenge": 0})", "totalBossChallenge is 0, not above 0", nullptr},
        {"a list for a record", "[]", "expected object, found array", "expected object, found array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the "missing" case cannot find a settings file
        // left by an earlier run.
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content);
        if (c.text) std::ofstream(content / "settings.json") << c.text;
        log.Clear();
        const GameSettings game = GameSettings::Load();
        // One bad value puts the default back: a totalLevel of 100 is a proper integer but fails
        // the "above 250" rule, and 575 is read instead.
        EXPECT_EQ(game.totalLevel, 575);
        EXPECT_EQ(game.totalBossChallenge, 530);
        EXPECT_EQ(game.watchVideoCoin, 50);
        // This has to stop the test when it fails, because the next checks index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.gameLine), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("using the defaults"), std::string::npos) << log.lines()[0];

        log.Clear();
        const Ads::AdsSettings ads = Ads::AdsSettings::Load();
        EXPECT_EQ(ads.keyword, "puzzle");
        ASSERT_EQ(log.lines().size(), c.adsLine ? 1u : 0u);
        if (c.adsLine) {
            EXPECT_NE(log.lines()[0].find(c.adsLine), std::string::npos) << log.lines()[0];
        }
    }
    // A sound file is taken as it stands.
    std::ofstream(content / "settings.json") << R"({"watchVideoCoin": 70, "ads": {"keyword": "cars"}})";
    // This file names just two settings. Keys left out are not reported, so the log must stay
    // empty.
    log.Clear();
    EXPECT_EQ(GameSettings::Load().watchVideoCoin, 70);
    EXPECT_EQ(Ads::AdsSettings::Load().keyword, "cars");
    EXPECT_TRUE(log.lines().empty());

    // A variable that did not exist is removed again, not set to an empty text, because getenv
    // tells the two apart.
    if (saved) ::setenv(engine::Resources::rootVariable, previous.c_str(), 1);
    else ::unsetenv(engine::Resources::rootVariable);
    std::filesystem::remove_all(content);
}

TEST_F(StoresTest, TestModeAddsCoinsAtEveryStartAndStartUpSwitchesOffMultiTouch)
{
    StartDataManager(true);
    // Each test-mode start adds 50000 to what is stored instead of setting the balance, so the
    // second start, on the same store, reaches 100000.
    EXPECT_EQ(CommonGameData::Coin(), 50000);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(engine::Screen::targetFrameRate(), 1000);
    engine::Engine::Get().Reset();
    StartDataManager(true);
    EXPECT_EQ(CommonGameData::Coin(), 100000);
}

// The link is opened whether or not there is a network; what depends on the network is the stored
// flag. The offline attempt comes first, as the flag would already be true after an online one.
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
    // The text form ends at whole seconds, so the fraction is cut off first; otherwise the parsed
    // time could not equal the original.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    for (auto offset : {std::chrono::hours(0), std::chrono::hours(-24 * 200), std::chrono::hours(24 * 90)}) {
        const auto when = now + offset;
        const auto back = ParsePointInTime(FormatPointInTime(when));
        // The result is dereferenced on the next line, so a failed parse must end the test here.
        ASSERT_TRUE(back.has_value()) << FormatPointInTime(when);
        EXPECT_EQ(*back, when);
    }
    // Past the clock's reach (2262) a time cannot be held: found by fuzzing the stored records.
    EXPECT_TRUE(ParsePointInTime("12/31/2200 23:59:59").has_value());
    // February 31 has a month and a day that are each in range, so it takes a calendar check to
    // refuse it. The trailing x shows that the whole text must be used up, not just a valid
    // beginning.
    for (const char* bad : {"", "yesterday", "13/01/2025 10:00:00", "02/31/2025 10:00:00", "01/01/2025 10:00:00x",
                            "01/2/2323 23:59:59", "12/31/9999 23:59:59"})
        EXPECT_FALSE(ParsePointInTime(bad).has_value()) << bad;
}

}  // namespace
