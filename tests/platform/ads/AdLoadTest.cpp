// Loads answer on game time after the latency, in a later frame, on the main thread; they fill
// or fail by the unit, the fill rate, the network and the initialisation; the network's random
// stream is its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/ads/BannerView.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRead.h"
#include "tests/platform/ads/AdsTestScene.h"

namespace ads_test {
namespace {

// Follows ad loads from the request to the single answer, an ad or an error code, and checks when
// it comes and what decides it. Tests configure the simulated network, start a load through the
// shared fixture's helpers and step frames until the answer arrives, since it is never given
// inside the call. Settings and initialisation are global state, so a test sets them before it
// loads. The last tests cover refused input and how the settings are read and corrected.
class AdLoad : public AdsTest {};

struct LoadCase {
    const char* name;
    AdFormat format;
    std::string unit;
    float fillRate;
    bool noNetwork;
    std::optional<AdErrorCode> expected;  // none: it fills
};

// The test framework prints a parameter through this operator, so a failure shows the case's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const LoadCase& c) { return out << c.name; }

// Joins the ad fixture with the parameter interface, so each row of the table runs as a test of
// its own with fresh set-up.
class LoadOutcome : public AdLoad, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadOutcome, FillsOrFailsWithItsCode)
{
    const LoadCase& c = GetParam();
    AdSettings settings = QuickSettings();
    // The row's values replace the quick defaults, and Configure must come before the load for
    // them to count.
    settings.fillRate = c.fillRate;
    settings.noNetwork = c.noNetwork;
    Configure(settings);

    std::optional<AdErrorCode> code;
    bool answered = false;
    bool filled = false;
    std::optional<AdError> error;
    // Each format has its own way to load. The branches reduce them to the same three facts,
    // answered, filled and error, which are checked together after the switch.
    switch (c.format) {
    case AdFormat::Interstitial: {
        auto answer = StartInterstitial(c.unit);
        ASSERT_TRUE(RunUntil([&] { return answer->answered; }));
        filled = answer->ad != nullptr;
        error = answer->error;
        break;
    }
    case AdFormat::Rewarded: {
        auto answer = StartRewarded(c.unit);
        ASSERT_TRUE(RunUntil([&] { return answer->answered; }));
        filled = answer->ad != nullptr;
        error = answer->error;
        break;
    }
    case AdFormat::Banner: {
        // The banner reports through listeners, which are attached before LoadAd. They write to
        // locals declared outside this block, so those outlive the banner.
        BannerView banner(c.unit, AdSize::Banner(), AdPosition::Bottom);
        banner.OnBannerAdLoaded.AddListener([&] { answered = filled = true; });
        banner.OnBannerAdLoadFailed.AddListener([&](const AdError& e) {
            answered = true;
            error = e;
        });
        banner.LoadAd(AdRequest());
        ASSERT_TRUE(RunUntil([&] { return answered; }));
        EXPECT_EQ(banner.IsLoaded(), filled);
        break;
    }
    }
    // The two flags must differ: an ad together with an error fails here, and so does an answer
    // with neither.
    EXPECT_NE(filled, error.has_value()) << "exactly one of an ad and an error";
    if (error) code = error->code;
    // With an ad there is no code, which equals the unset expectation of the filling rows.
    EXPECT_EQ(code, c.expected) << (error ? error->ToString() : "filled");
    if (error) {
        EXPECT_FALSE(error->message.empty());
    }
    const FormatCounters& counted = MobileAds::Counters().For(c.format);
    // A load refused for its unit still counts as requested and failed, so the totals balance in
    // each row.
    EXPECT_EQ(counted.requested, 1);
    EXPECT_EQ(counted.filled + counted.failed, 1);
}

// These IDs have three parts, and the middle one must name the format that is being loaded. Unlike
// the test units, they are subject to the fill rate.
const std::string kProductionInterstitial = "vornique/interstitial/level-end";
const std::string kProductionRewarded = "vornique/rewarded/watch-video";
const std::string kProductionBanner = "vornique/banner/home";

// Fill rates of 0 and 1 make the outcome certain, so no row depends on chance. Test units fill
// even at rate 0, but a missing network fails them even at rate 1. A malformed unit, or one of
// another format, fails at full rate. The function at the end turns each row's name into the
// test's name, so names must be unique and plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Units, LoadOutcome,
    ::testing::Values(
        LoadCase{"TestInterstitialAlwaysFills", AdFormat::Interstitial, kTestInterstitialUnitId, 0.f, false, std::nullopt},
        LoadCase{"TestRewardedAlwaysFills", AdFormat::Rewarded, kTestRewardedUnitId, 0.f, false, std::nullopt},
        LoadCase{"TestBannerAlwaysFills", AdFormat::Banner, kTestBannerUnitId, 0.f, false, std::nullopt},
        LoadCase{"ProductionFillsAtFullRate", AdFormat::Interstitial, kProductionInterstitial, 1.f, false, std::nullopt},
        LoadCase{"ProductionNoFillAtZeroRate", AdFormat::Interstitial, kProductionInterstitial, 0.f, false, AdErrorCode::NoFill},
        LoadCase{"ProductionRewardedNoFill", AdFormat::Rewarded, kProductionRewarded, 0.f, false, AdErrorCode::NoFill},
        LoadCase{"ProductionBannerNoFill", AdFormat::Banner, kProductionBanner, 0.f, false, AdErrorCode::NoFill},
        LoadCase{"NoNetworkFailsTestUnitsToo", AdFormat::Rewarded, kTestRewardedUnitId, 1.f, true, AdErrorCode::NetworkError},
        LoadCase{"NoNetworkBanner", AdFormat::Banner, kTestBannerUnitId, 1.f, true, AdErrorCode::NetworkError},
        LoadCase{"UnitOfAnotherFormat", AdFormat::Interstitial, kTestRewardedUnitId, 1.f, false, AdErrorCode::InvalidUnit},
        LoadCase{"UnknownFormat", AdFormat::Banner, "vornique/poster/home", 1.f, false, AdErrorCode::InvalidUnit},
        LoadCase{"NotAUnitId", AdFormat::Interstitial, "level-end", 1.f, false, AdErrorCode::InvalidUnit},
        LoadCase{"EmptyUnit", AdFormat::Rewarded, "", 1.f, false, AdErrorCode::InvalidUnit},
        LoadCase{"UnitWithControlCharacters", AdFormat::Interstitial, "vornique/interstitial/a\nb", 1.f, false,
                 AdErrorCode::InvalidUnit}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

TEST_F(AdLoad, AnswersAfterTheLatencyOnGameTime)
{
    const float start = Time::time();
    auto answer = StartInterstitial(kTestInterstitialUnitId);
    // The latency is 0.5 seconds: at 0.45 nothing may have arrived, at about 0.55 the answer must
    // be there. Its recorded time may be late by at most one frame, with a small margin for float
    // rounding.
    RunFor(0.45f);
    EXPECT_FALSE(answer->answered) << "not before the latency";
    RunFor(0.1f);
    ASSERT_TRUE(answer->answered);
    EXPECT_GE(answer->time - start, 0.5f - 1e-4f);
    EXPECT_LT(answer->time - start, 0.5f + kFrame + 1e-4f);
}

TEST_F(AdLoad, AnswersInALaterFrameEvenWithoutLatency)
{
    AdSettings settings = QuickSettings();
    settings.loadLatencySeconds = 0.f;
    Configure(settings);
    // The broken unit could be refused at once, but it waits for the next frame like a good one.
    // Callers can thus rely on their own call having returned before the callback runs, whatever
    // the outcome.
    for (const std::string& unit : {std::string(kTestInterstitialUnitId), std::string("broken unit")}) {
        const std::int64_t asked = Engine::Get().frameIndex();
        auto answer = StartInterstitial(unit);
        EXPECT_FALSE(answer->answered) << unit << ": never inside the call";
        Frames(1);
        ASSERT_TRUE(answer->answered) << unit;
        EXPECT_EQ(answer->frame, asked + 1) << unit;
    }
}

TEST_F(AdLoad, LoadBeforeInitialisationFails)
{
    // Clearing the engine also drops the ad system's state, which puts this test before
    // initialisation although the fixture had already done it.
    Engine::Get().Reset();  // forgets the initialisation
    auto answer = StartRewarded(kTestRewardedUnitId);
    Frames(1);
    ASSERT_TRUE(answer->answered);
    ASSERT_TRUE(answer->error);
    EXPECT_EQ(answer->error->code, AdErrorCode::NotInitialized);

    bool initialised = false;
    // The completion is deferred just like a load's answer, so code that needs ads has to wait for
    // it and not for the return of this call.
    MobileAds::Initialize([&](const InitializationStatus& status) { initialised = status.ready; });
    EXPECT_FALSE(initialised) << "the completion comes in a later frame";
    Frames(1);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(LoadRewarded());
}

TEST_F(AdLoad, FillRateIsSeededAndLeavesTheGameRandomAlone)
{
    // One run of 200 loads of a production unit at a 30% fill rate, given a seed.
    auto run = [&](std::uint32_t seed) {
        AdSettings settings = QuickSettings();
        settings.fillRate = 0.3f;
        settings.loadLatencySeconds = 0.f;
        settings.seed = seed;
        Configure(settings);
        std::vector<std::shared_ptr<Answer<InterstitialAd>>> answers;
        for (int i = 0; i < 200; ++i) answers.push_back(StartInterstitial("vornique/interstitial/level-end"));
        Frames(1);
        std::string fills;
        // Each load adds two characters, the start of the creative's ID or two dashes. Comparing
        // two strings therefore compares both which loads filled and which game each one got.
        for (const auto& a : answers) fills += a->ad ? (a->ad->creative().id.substr(0, 2)) : std::string("--");
        return fills;
    };
    Random::Seed(42);
    // The first draw after seeding with 42 is noted, then the source is seeded again. If the ads
    // took even one number during the 200 loads, the next draw would differ.
    const std::uint64_t gameDraw = [] {
        Random::Seed(42);
        return Random::NextBits();
    }();
    Random::Seed(42);
    const std::string first = run(3);
    EXPECT_EQ(Random::NextBits(), gameDraw) << "ads never draw from the game's random source";

    // Two characters stand for one fill, hence the halving. The average is 200 * 0.3 = 60, and 40
    // to 80 is about three standard deviations either way.
    const auto filled = static_cast<int>(std::count_if(first.begin(), first.end(), [](char c) { return c != '-'; })) / 2;
    EXPECT_GT(filled, 40);
    EXPECT_LT(filled, 80);
    // Configuring again with the same seed has to restart the ad stream, or the second run would
    // continue where the first stopped.
    EXPECT_EQ(run(3), first) << "the same seed gives the same fills and creatives";
    EXPECT_NE(run(4), first);
}

TEST_F(AdLoad, CreativesRotateThroughTheSisterGames)
{
    std::set<std::string> seen;
    std::string last;
    for (int i = 0; i < 30; ++i) {
        auto ad = LoadInterstitial();
        ASSERT_TRUE(ad);
        // The comparison is with the previous load, so a game may return after one other. Thirty
        // loads are enough here for each of them to appear.
        EXPECT_NE(ad->creative().package, last) << "never the same game twice in a row";
        last = ad->creative().package;
        seen.insert(last);
    }
    EXPECT_EQ(seen.size(), HouseAds().size());
}

TEST_F(AdLoad, AdsCarryTheirRequestAndUnit)
{
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->unitId(), kTestRewardedUnitId);
    EXPECT_TRUE(ad->isTestAd());
    // The keyword is set by the helper that makes the request, so finding it here shows that the
    // request travels with the ad.
    EXPECT_EQ(ad->request().keywords(), std::vector<std::string>{"puzzle"});
    EXPECT_EQ(ad->GetRewardItem().type, "coins");
    EXPECT_EQ(ad->GetRewardItem().amount, 50.0);
    EXPECT_TRUE(ad->CanShowAd());
}

TEST_F(AdLoad, BadInputIsRefusedWithOneLogLine)
{
    InterstitialAd::Load(kTestInterstitialUnitId, AdRequest(), nullptr);
    EXPECT_EQ(log.Count("refused: no completion callback"), 1);
    // A load without a callback is dropped at once and leaves nothing waiting.
    EXPECT_EQ(AdInspector::PendingLoads(), 0u);

    log.Clear();
    // The line break and quotes in the unit must appear in the log in escaped form, so that one
    // failure stays one line. The earlier line was cleared so that the checks below see this
    // load's output.
    auto answer = StartInterstitial("evil/interstitial/x\n\"injected\"");
    Frames(1);
    ASSERT_EQ(log.Count("failed: invalid unit"), 1);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
    EXPECT_TRUE(log.Contains("\\x0a\\\"injected\\\""));
}

TEST_F(AdLoad, SettingsComeFromTheSettingsFile)
{
    AdSettings s;
    FromJson(ParseJson(R"({"fillRate": 0.25, "loadLatencySeconds": 1.5, "noNetwork": true, "interstitialCloseSeconds": 4,
                          "rewardedVideoSeconds": 20, "seed": 9, "rewardType": "coins", "rewardAmount": 3})"),
             s);
    EXPECT_EQ(s.fillRate, 0.25f);
    EXPECT_EQ(s.loadLatencySeconds, 1.5f);
    EXPECT_TRUE(s.noNetwork);
    EXPECT_EQ(s.interstitialCloseSeconds, 4.f);
    EXPECT_EQ(s.rewardedVideoSeconds, 20.f);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.rewardType, "coins");
    EXPECT_EQ(s.rewardAmount, 3);
}

TEST_F(AdLoad, SettingsOutOfRangeAreBroughtInWithALine)
{
    AdSettings bad;
    bad.fillRate = 1.5f;
    bad.loadLatencySeconds = -2.f;
    // NaN compares false with any bound, so it cannot be clamped to the nearest one. It falls back
    // to the default, as the empty reward type does, while numbers out of range move to the limit:
    // 1.5 to 1, -2 and -3 to 0.
    bad.interstitialCloseSeconds = std::nanf("");
    bad.rewardedVideoSeconds = 15.f;
    bad.rewardType = "";
    bad.rewardAmount = -3;
    Configure(bad);
    const AdSettings& s = MobileAds::settings();
    EXPECT_EQ(s.fillRate, 1.f);
    EXPECT_EQ(s.loadLatencySeconds, 0.f);
    EXPECT_EQ(s.interstitialCloseSeconds, AdSettings{}.interstitialCloseSeconds);
    EXPECT_EQ(s.rewardedVideoSeconds, 15.f);
    EXPECT_EQ(s.rewardType, AdSettings{}.rewardType);
    EXPECT_EQ(s.rewardAmount, 0);
    // Five of the six values set are corrected and each is named once. The video length of 15 is
    // in range, so it is kept and not mentioned.
    EXPECT_EQ(log.Count("Ads settings:"), 5);
    for (const char* name : {"fillRate", "loadLatencySeconds", "interstitialCloseSeconds", "rewardType", "rewardAmount"})
        EXPECT_EQ(log.Count(name), 1) << name;
}

}  // namespace
}  // namespace ads_test
