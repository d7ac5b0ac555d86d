// Bad keys and failed loads: the request finishes Failed in a later frame with one log line.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "tests/platform/assets/AssetsFixture.h"

using namespace engine;
using assets_test::AssetsTest;
using assets_test::SoundInfoRecord;

namespace {

using FailureTest = AssetsTest;

TEST_F(FailureTest, AKeyIsValidWhenItNamesAnAssetOfTheCatalogue)
{
    EXPECT_FALSE(AssetReference().RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference("").RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference("Test/Bus").RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference("test/car").RuntimeKeyIsValid()) << "keys match exactly";
    EXPECT_TRUE(AssetReference("Test/Car").RuntimeKeyIsValid());
    EXPECT_TRUE(AssetReference("Sound/Horn").RuntimeKeyIsValid());
    // Registering with the engine does not touch the catalogue, and the validity check asks the
    // catalogue alone. The reverse also holds: Test/Unbuilt in the fixture has an entry but no
    // template, and its load fails later.
    Engine::Get().RegisterTemplate("Test/Bus", [](GameObject&) {});
    EXPECT_FALSE(AssetReference("Test/Bus").RuntimeKeyIsValid()) << "an engine template alone is not an asset";

    // References key the spawners' tables.
    std::unordered_map<AssetReference, int> copies;
    // A string and a literal both convert to a reference, and references with equal keys share one
    // entry. Three increments therefore leave two entries, with 2 under Test/Car.
    copies[AssetReference("Test/Car")] += 1;
    copies[std::string("Test/Car")] += 1;
    copies["Test/Truck"] += 1;
    EXPECT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies.at("Test/Car"), 2);
}

using Texts = std::map<std::string, std::string>;

// One row of the failure table. The rows are built before any fixture is set up, so they hold
// functions to run later instead of handles or texts.
struct FailedRequest {
    const char* name;
    // Runs on the fixture's texts before the request starts, to take a resource away or spoil it.
    std::function<void(Texts&)> prepare;
    // Starts the request; the result checks it once it is done, releases it and gives its status.
    std::function<std::function<AsyncStatus()>()> start;
    const char* logged;  // a text the one log line contains
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FailedRequest& request, std::ostream* out) { *out << request.name; }

// For rows whose fault lies in the key, the label or the template, so the texts stay as the
// fixture made them.
void Untouched(Texts&) {}

// Hides the handle's result type, so that loads of assets, records and lists as well as copies fit
// the one function type the table stores. The closure keeps its own copy of the handle until the
// check runs.
template <class R>
std::function<AsyncStatus()> Watch(AsyncHandle<R> handle)
{
    return [handle] {
        EXPECT_TRUE(handle.IsDone());
        EXPECT_TRUE(handle.IsValid()) << "a failed handle still needs its release";
        // Read before the release, because a released handle is no longer valid.
        const AsyncStatus status = handle.Status();
        Assets::Release(handle);
        return status;
    };
}

// Each row pairs a fault with a piece of the line it must log. Expected texts start with the key
// where there is one, so a line about the wrong asset would not match. Copies of an unknown key or
// an unbuilt template are expected to give the same reasons as loads of them.
const FailedRequest kFailedRequests[] = {
    {"UnknownKey", Untouched, [] { return Watch(Assets::LoadAssetAsync("Test/Bus")); }, "Test/Bus: no asset has this key"},
    {"EmptyKey", Untouched, [] { return Watch(Assets::LoadAssetAsync("")); }, "the key is empty"},
    {"TemplateTheEngineLacks", Untouched, [] { return Watch(Assets::LoadAssetAsync("Test/Unbuilt")); },
     "Test/Unbuilt: no template is registered"},
    {"MissingResource", [](Texts& texts) { texts.erase("Audio/horn"); },
     [] { return Watch(Assets::LoadAssetAsync<SoundInfoRecord>("Sound/Horn")); }, "Sound/Horn: the resource \"Audio/horn\""},
    {"TextThatIsNotJson", [](Texts& texts) { texts["Audio/horn"] = "{id: Horn"; },
     [] { return Watch(Assets::LoadAssetAsync<SoundInfoRecord>("Sound/Horn")); }, "Sound/Horn: not valid JSON"},
    {"JsonThatIsNotTheRecord", [](Texts& texts) { texts["Audio/horn"] = R"({"clipVolume": "loud"})"; },
     [] { return Watch(Assets::LoadAssetAsync<SoundInfoRecord>("Sound/Horn")); }, "Sound/Horn: clipVolume"},
    {"TemplateReadAsData", Untouched, [] { return Watch(Assets::LoadAssetAsync<std::string>("Test/Car")); },
     "Test/Car: a template cannot be read as data"},
    {"LabelWithNoAssets", Untouched, [] { return Watch(Assets::LoadAssetsAsync("Bosses")); },
     "no asset has the label \"Bosses\""},
    {"CopyOfADataAsset", Untouched, [] { return Watch(Assets::InstantiateAsync("Sound/Horn")); },
     "Sound/Horn: it is a data asset"},
    {"CopyOfAnUnknownKey", Untouched, [] { return Watch(Assets::InstantiateAsync("Test/Bus")); },
     "Test/Bus: no asset has this key"},
    {"CopyOfATemplateTheEngineLacks", Untouched, [] { return Watch(Assets::InstantiateAsync("Test/Unbuilt")); },
     "Test/Unbuilt: no template is registered"},
};

// Joins the fixture to the table, so every row starts with its own catalogue, texts and log, and a
// text spoiled by one row cannot reach the next.
class FailedRequestTest : public AssetsTest, public ::testing::WithParamInterface<FailedRequest> {};

TEST_P(FailedRequestTest, FinishesFailedInALaterFrameWithOneLineNamingIt)
{
    const FailedRequest& c = GetParam();
    c.prepare(texts);
    // Starts the request but does not judge it; the returned check runs after the frame.
    auto check = c.start();
    EXPECT_TRUE(log.lines().empty()) << "nothing is decided during the call";
    Frames(1);
    // The check also releases the handle, so it has to come before the use counts are compared
    // with zero below.
    EXPECT_EQ(check(), AsyncStatus::Failed);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count(c.logged), 1) << (log.lines().empty() ? "" : log.lines().front());
    // These are the four keys that rows of the table ask for. A failed request must leave no use
    // behind once it is released.
    for (const char* key : {"Test/Bus", "Test/Unbuilt", "Test/Car", "Sound/Horn"}) EXPECT_EQ(Assets::UseCount(key), 0) << key;
}

// The row's name becomes part of the test's name, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryFault, FailedRequestTest, ::testing::ValuesIn(kFailedRequests),
                         [](const ::testing::TestParamInfo<FailedRequest>& test) { return std::string(test.param.name); });

TEST_F(FailureTest, TenRequestsForAMissingResourceFailTogetherWithOneLineAndRetryOnceReleased)
{
    texts.erase("Audio/coin");
    std::vector<AsyncHandle<SoundInfoRecord>> handles;
    for (int i = 0; i < 10; ++i) handles.push_back(Assets::LoadAssetAsync<SoundInfoRecord>("Sound/Coin"));
    Frames(1);
    for (const auto& handle : handles) EXPECT_EQ(handle.Status(), AsyncStatus::Failed);
    // The ten requests share one load: one read of the resource, one failure and one log line,
    // while each handle still reports Failed.
    EXPECT_EQ(log.Count("Sound/Coin"), 1);
    EXPECT_EQ(reads["Audio/coin"], 1);

    // While failed requests hold it, the asset stays failed; a new request does not read again.
    auto late = Assets::LoadAssetAsync<SoundInfoRecord>("Sound/Coin");
    // The text is back, but the failure is still held by eleven handles, so the late request gets
    // the old outcome and the read count stays at 1.
    texts["Audio/coin"] = R"({"id": "Coin"})";
    Frames(1);
    EXPECT_EQ(late.Status(), AsyncStatus::Failed);
    EXPECT_EQ(reads["Audio/coin"], 1);

    // Every holder has to let go, the late one included, before a new request starts a fresh load.
    for (const auto& handle : handles) Assets::Release(handle);
    Assets::Release(late);
    auto retry = Assets::LoadAssetAsync<SoundInfoRecord>("Sound/Coin");
    Frames(1);
    EXPECT_EQ(retry.Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(retry.Result().id, "Coin");
    // Two loads: the one shared by the eleven failed requests and the retry.
    EXPECT_EQ(Assets::LoadCount("Sound/Coin"), 2);
}

TEST_F(FailureTest, ATextSourceThatThrowsOrIsMissingFailsTheLoadOnly)
{
    // Replaces the fixture's source. The exception must end in the handle's status and the log,
    // not escape from the frame.
    Assets::SetTextSource([](const std::string&) -> std::optional<std::string> { throw std::runtime_error("disk gone"); });
    auto thrown = Assets::LoadAssetAsync("Sound/Horn");
    Frames(1);
    EXPECT_EQ(thrown.Status(), AsyncStatus::Failed);
    EXPECT_EQ(log.Count("Sound/Horn: reading the resource \"Audio/horn\" failed: disk gone"), 1);

    Assets::SetTextSource(nullptr);
    // Even a load that asks for no record type needs the text of a data asset, so it fails without
    // a source.
    auto unset = Assets::LoadAssetAsync("Sound/Coin");
    auto car = Assets::LoadAssetAsync("Test/Car");
    Frames(1);
    EXPECT_EQ(unset.Status(), AsyncStatus::Failed);
    EXPECT_EQ(log.Count("Sound/Coin: no text source"), 1);
    EXPECT_EQ(car.Status(), AsyncStatus::Succeeded) << "templates need no text";
}

TEST_F(FailureTest, ACopyWhoseTemplateThrowsFailsAndGivesItsUseBack)
{
    // The template is registered and in the catalogue, so loading it works; the fault appears only
    // when the copy is built.
    Engine::Get().RegisterTemplate("Test/Broken", [](GameObject&) { throw std::runtime_error("no wheels"); });
    Assets::Catalogue().AddTemplate("Test/Broken");
    auto copy = Assets::InstantiateAsync("Test/Broken");
    Frames(1);
    EXPECT_EQ(copy.Status(), AsyncStatus::Failed);
    EXPECT_FALSE(copy.Result());
    EXPECT_EQ(log.Count("no wheels"), 1);
    EXPECT_EQ(log.Count("Asset copy failed: Test/Broken"), 1);
    // Nothing was released here: the failed copy gives its use back by itself.
    EXPECT_EQ(Assets::UseCount("Test/Broken"), 0);
    // The half-built object must not stay in the scene. Copies are found by the last part of their
    // key, so Test/Broken would be Broken.
    EXPECT_EQ(GameObject::Find("Broken"), nullptr);
}

}  // namespace
