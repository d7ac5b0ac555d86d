// The rent store: records as stored, the 24-hour rule, the kinds that can be rented, and stored
// values that cannot be read.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "flow/CarSceneRentRewardData.h"
#include "flow/LocalTime.h"
#include "flow/PrefManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/EngineTest.h"

using Manager::CarSceneRentRewardData;
using Manager::PrefManager;
using ThemeSelection::ItemType;
using namespace std::chrono_literals;

namespace {

// The keys are spelled out here instead of being taken from the store. If the store's keys
// changed, records already saved on devices would no longer be found, and these tests would fail.
const std::string kCarKey = "CarSceneRentRewardData_RentCarItemInGame";
const std::string kSceneKey = "CarSceneRentRewardData_RentSceneItemInGame";

// Dereferences the parse result without a check, so the text must be a valid month/day/year date
// with a time, as in the fixture's start.
Manager::TimePoint LocalTime(const std::string& text) { return *Manager::ParsePointInTime(text); }

// Each test starts with empty preferences and a clock standing still at noon, so the age of a rent
// is exact to the second and changes only when a test moves the clock.
class RentStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Prefs::UseInMemory();
        engine::Time::SetNow(start);
    }
    // The set time is global to the engine, so it is cleared here to keep it from reaching later
    // tests.
    void TearDown() override { engine::Time::SetNow(std::nullopt); }

    // Mid-June: no daylight-saving change near it in any zone the tests run in.
    const Manager::TimePoint start = LocalTime("06/15/2025 12:00:00");
    // Google Test builds a new fixture object for each test, so each one gets its own capture.
    testing_support::LogCapture log;
};

TEST_F(RentStoreTest, FreshInstallHasNothingOnRentAndEveryCounterAtOne)
{
    const auto car = CarSceneRentRewardData::RentCarItemInGame();
    const auto scene = CarSceneRentRewardData::RentSceneItemInGame();
    EXPECT_EQ(car.ItemType, ItemType::Car);
    EXPECT_EQ(scene.ItemType, ItemType::Environment);
    for (const auto& rent : {car, scene}) {
        // 999 is the index that stands for nothing rented, and an empty start time goes with it.
        EXPECT_EQ(rent.Index, 999);
        EXPECT_EQ(rent.DateTime, "");
    }
    EXPECT_EQ(CarSceneRentRewardData::LastRentCar(), 1);
    EXPECT_EQ(CarSceneRentRewardData::LastRentScene(), 1);
    EXPECT_EQ(CarSceneRentRewardData::LastSelectedCar(), 1);
    EXPECT_EQ(CarSceneRentRewardData::LastSelectedScene(), 1);
    EXPECT_EQ(CarSceneRentRewardData::CarSceneThemeRewardItemTypeNumber(), 1);
    // Nothing on rent looks like a rent that ended long ago.
    EXPECT_EQ(CarSceneRentRewardData::GetLastOpenDate(ItemType::Car), start - 48h);
    EXPECT_EQ(CarSceneRentRewardData::GetLastOpenDate(ItemType::Environment), start - 48h);
    // Here 999 equals the index of the absent record, so comparing indexes alone would say yes.
    // The answer still has to be no.
    EXPECT_FALSE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType::Car, 999));
    EXPECT_FALSE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType::Environment, 1));
    EXPECT_FALSE(PrefManager::HasKey(kCarKey)) << "reads write nothing";
}

// One kind of theme with the keys its rent is stored under. otherRecordKey belongs to the opposite
// kind and serves to show that a rent leaves it alone.
struct KindCase {
    ItemType kind;
    std::string recordKey, lastRentKey, otherRecordKey;

    // Google Test finds this function when it prints a parameter. Without it a failure would show
    // the struct as raw bytes.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << ThemeSelection::ToString(c.kind); }
};

// Each TEST_P below runs once for cars and once for environments, so both kinds are held to the
// same rules.
class RentKindTest : public RentStoreTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RentKindTest, AddingARentStoresTheRecordAndTheLastRentedTheme)
{
    const auto& c = GetParam();
    CarSceneRentRewardData::AddRentItem(c.kind, 3, start);
    // Compares the exact stored text, so member order, spacing, the number for the kind and the
    // date format are all fixed. Changing any of them changes the saved format.
    EXPECT_EQ(PrefManager::GetString(c.recordKey),
              R"({"ItemType":)" + std::to_string(static_cast<int>(c.kind)) + R"(,"Index":3,"DateTime":"06/15/2025 12:00:00"})");
    // The fallback of -1 differs from the rented index, so a missing key cannot pass for a stored
    // 3.
    EXPECT_EQ(PrefManager::GetInt(c.lastRentKey, -1), 3);
    EXPECT_FALSE(PrefManager::HasKey(c.otherRecordKey)) << "the other kind's rent is untouched";
    EXPECT_EQ(CarSceneRentRewardData::GetLastOpenDate(c.kind), start);
    EXPECT_EQ(CarSceneRentRewardData::GetRentItem(c.kind).Index, 3);
}

TEST_P(RentKindTest, RemovingARentKeepsTheLastRentedTheme)
{
    const auto& c = GetParam();
    CarSceneRentRewardData::AddRentItem(c.kind, 4, start);
    CarSceneRentRewardData::RemoveRentItem(c.kind);
    const auto rent = CarSceneRentRewardData::GetRentItem(c.kind);
    EXPECT_EQ(rent.ItemType, c.kind);
    EXPECT_EQ(rent.Index, 999);
    EXPECT_EQ(rent.DateTime, "");
    // The last rented theme has its own key, so it remains 4 while the record itself returns to
    // 999.
    EXPECT_EQ(CarSceneRentRewardData::GetLastRentItem(c.kind), 4);
    EXPECT_FALSE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(c.kind, 4));
}

TEST_P(RentKindTest, ARentRunsForLessThanTwentyFourHours)
{
    const auto& c = GetParam();
    CarSceneRentRewardData::AddRentItem(c.kind, 2, start);
    struct Step {
        std::chrono::seconds elapsed;
        bool running;
    };
    // The end is exclusive: at 86399 seconds the rent still runs, at 86400 it is over. Each step
    // is measured from the start, not from the step before.
    for (const Step step : {Step{0s, true}, Step{23h + 59min + 59s, true}, Step{24h, false}, Step{25h, false}}) {
        engine::Time::SetNow(start + step.elapsed);
        EXPECT_EQ(CarSceneRentRewardData::ItemIsActivatedFor24Hour(c.kind, 2), step.running)
            << step.elapsed.count() << " s after the start";
        EXPECT_FALSE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(c.kind, 3)) << "only the rented theme";
    }
}

// The last argument names each run after its kind, which makes failures easy to tell apart. Google
// Test accepts only letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Kinds, RentKindTest,
                         ::testing::Values(KindCase{ItemType::Car, kCarKey, "CarSceneRentRewardData_LastRentCar", kSceneKey},
                                           KindCase{ItemType::Environment, kSceneKey, "CarSceneRentRewardData_LastRentScene",
                                                    kCarKey}),
                         [](const auto& test) { return std::string(ThemeSelection::ToString(test.param.kind)); });

TEST_F(RentStoreTest, OnlyCarsAndEnvironmentsCanBeRented)
{
    // Wraps the four operations in one signature, so that each refused kind can be tried on each
    // of them.
    const std::function<void(ItemType)> calls[] = {
        [this](ItemType k) { CarSceneRentRewardData::AddRentItem(k, 2, start); },
        [](ItemType k) { CarSceneRentRewardData::RemoveRentItem(k); },
        [](ItemType k) { CarSceneRentRewardData::GetLastOpenDate(k); },
        [](ItemType k) { CarSceneRentRewardData::GetLastRentItem(k); },
    };
    for (ItemType kind : {ItemType::Road, ItemType::Trail, ItemType::Charecter, static_cast<ItemType>(7)}) {
        for (const auto& call : calls) {
            // Caught by hand instead of with EXPECT_THROW, because the name of the refused
            // argument is checked too. An exception of another type is not caught here and fails
            // the test.
            try {
                call(kind);
                ADD_FAILURE() << "kind " << static_cast<int>(kind) << " was accepted";
            } catch (const engine::ArgumentOutOfRange& error) {
                EXPECT_EQ(error.Argument(), "itemType");
            }
        }
    }
    // A refusal has to come before any write: after all the rejected calls neither a record nor a
    // last rented theme may exist.
    EXPECT_FALSE(PrefManager::HasKey(kCarKey));
    EXPECT_FALSE(PrefManager::HasKey(kSceneKey));
    EXPECT_FALSE(PrefManager::HasKey("CarSceneRentRewardData_LastRentCar"));
    EXPECT_FALSE(PrefManager::HasKey("CarSceneRentRewardData_LastRentScene"));

    // Asking whether a road theme is on rent is a fair question with the answer no.
    EXPECT_FALSE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType::Road, 1));
    EXPECT_FALSE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType::Charecter, 999));
    // The question accepts kinds that cannot be rented, but a number that is no kind at all still
    // throws.
    EXPECT_THROW(CarSceneRentRewardData::ItemIsActivatedFor24Hour(static_cast<ItemType>(-1), 1), engine::ArgumentOutOfRange);
}

TEST_F(RentStoreTest, TheOfferCounterAlternatesBetweenOneAndTwo)
{
    int seen[4];
    // The counter starts at 1 on a fresh install, so four increases go 2, 1, 2, 1.
    for (int& value : seen) {
        CarSceneRentRewardData::IncreaseCarSceneThemeRewardItemNumber();
        value = CarSceneRentRewardData::CarSceneThemeRewardItemTypeNumber();
    }
    EXPECT_EQ(std::vector<int>(std::begin(seen), std::end(seen)), (std::vector<int>{2, 1, 2, 1}));

    // A stored number outside the pair does not keep growing: from 7 the next increase gives 1,
    // which puts the counter back into its cycle.
    CarSceneRentRewardData::SetCarSceneThemeRewardItemTypeNumber(7);
    CarSceneRentRewardData::IncreaseCarSceneThemeRewardItemNumber();
    EXPECT_EQ(CarSceneRentRewardData::CarSceneThemeRewardItemTypeNumber(), 1);
}

TEST_F(RentStoreTest, AnUnreadableRecordReadsAsNothingRentedAndIsReportedOnce)
{
    // Covers the ways a record can fail: text that is not JSON, JSON that is not an object, and
    // members of the wrong type, such as a fractional index or a number for the start time.
    const std::string texts[] = {"rent",
                                 "[]",
                                 "7",
                                 "",
                                 R"({"Index":"three"})",
                                 R"({"ItemType":0,"Index":3.5})",
                                 R"({"ItemType":0,"Index":3,"DateTime":12})"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        // All the texts share one key, yet each is expected to be reported again. The report is
        // thus once per stored value, not once per key.
        log.Clear();
        PrefManager::SetString(kSceneKey, text);
        // Three rounds of two calls read the same bad record six times, and still only one line
        // may reach the log.
        for (int read = 0; read < 3; ++read) {
            const auto rent = CarSceneRentRewardData::RentSceneItemInGame();
            EXPECT_EQ(rent.ItemType, ItemType::Environment);
            EXPECT_EQ(rent.Index, 999);
            EXPECT_FALSE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType::Environment, 3));
        }
        EXPECT_EQ(log.Count(kSceneKey), 1);
        EXPECT_EQ(log.lines().size(), 1u) << "one line, whatever reads it";
        EXPECT_EQ(PrefManager::GetString(kSceneKey), text) << "reading leaves the stored value alone";
    }
    // A new rent replaces it.
    CarSceneRentRewardData::AddRentItem(ItemType::Environment, 5, start);
    EXPECT_TRUE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType::Environment, 5));
}

TEST_F(RentStoreTest, MissingMembersKeepTheKindsAbsentValues)
{
    // The kind is missing, so it has to come from the key being read. The start lies one hour
    // before the fixture's noon, which keeps the rent running.
    PrefManager::SetString(kSceneKey, R"({"Index":6,"DateTime":"06/15/2025 11:00:00"})");
    const auto rent = CarSceneRentRewardData::RentSceneItemInGame();
    EXPECT_EQ(rent.ItemType, ItemType::Environment);
    EXPECT_EQ(rent.Index, 6);
    EXPECT_TRUE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType::Environment, 6));

    PrefManager::SetString(kCarKey, R"({"DateTime":"06/15/2025 11:00:00"})");
    EXPECT_EQ(CarSceneRentRewardData::RentCarItemInGame().Index, 999) << "no index, nothing rented";
    // An absent member is filled in quietly, unlike a member of the wrong type, which is logged.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RentStoreTest, AStartTimeThatDoesNotParseEndsTheRent)
{
    // Among these are a different date order, a date without a time, a month 13 with day 40, and a
    // valid start with extra text after it. The whole text has to match, not just its beginning.
    const std::string dates[] = {"", "15.06.2025 12:00", "06/15/2025", "13/40/2025 12:00:00", "06/15/2025 12:00:00 PM"};
    for (const auto& date : dates) {
        SCOPED_TRACE(date);
        log.Clear();
        PrefManager::SetString(kCarKey, R"({"ItemType":0,"Index":3,"DateTime":")" + date + R"("})");
        // Falls back to the same 48 hours as when nothing is rented, so the 24-hour rule sees an
        // ended rent without a special case.
        EXPECT_EQ(CarSceneRentRewardData::GetLastOpenDate(ItemType::Car), start - 48h);
        EXPECT_FALSE(CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType::Car, 3));
        EXPECT_EQ(CarSceneRentRewardData::RentCarItemInGame().Index, 3) << "still there for the ended-rent check";
        EXPECT_EQ(log.Count(kCarKey), 1);
    }
}

TEST_F(RentStoreTest, TheStartTimeReadsBackToTheSameSecond)
{
    // 1234567 seconds are 14 days, 6 hours, 56 minutes and 7 seconds, which gives June 29 at
    // 18:56:07. The stored format has no fractions, so the 250 ms are lost and the expected value
    // is cut to whole seconds.
    const auto when = start + 1234567s + 250ms;
    CarSceneRentRewardData::AddRentItem(ItemType::Car, 2, when);
    EXPECT_EQ(CarSceneRentRewardData::GetLastOpenDate(ItemType::Car), std::chrono::time_point_cast<std::chrono::seconds>(when));
}

}  // namespace
