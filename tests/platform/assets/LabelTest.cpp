// Loads by label, and data assets read as text, JSON or records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "tests/platform/assets/AssetsFixture.h"

using namespace engine;
using assets_test::AssetsTest;
using assets_test::SoundInfoRecord;

namespace {

using LabelTest = AssetsTest;
using SoundsHandle = AsyncHandle<std::vector<SoundInfoRecord>>;

// Reduces records to their ids, keeping the order, so one comparison checks both which records
// came and in what order.
std::vector<std::string> Ids(const std::vector<SoundInfoRecord>& sounds)
{
    std::vector<std::string> ids;
    for (const auto& sound : sounds) ids.push_back(sound.id);
    return ids;
}

TEST_F(LabelTest, ALabelLoadReadsEveryDataAssetWithTheLabelInCatalogueOrder)
{
    // The order is that in which the fixture added the keys, not alphabetical: Horn, Coin, Music.
    EXPECT_EQ(Assets::KeysWithLabel("AudioInfo"), (std::vector<std::string>{"Sound/Horn", "Sound/Coin", "Sound/Music"}));
    EXPECT_EQ(Assets::KeysWithLabel("Cars"), (std::vector<std::string>{"Test/Car", "Test/Truck"}));

    std::vector<std::string> delivered;
    auto sounds = Assets::LoadAssetsAsync<SoundInfoRecord>("AudioInfo");
    sounds.Completed([&](const SoundsHandle& done) { delivered = Ids(done.Result()); });
    // The label load takes its use of each asset during the call, a frame before anything is
    // loaded.
    EXPECT_EQ(Assets::UseCount("Sound/Coin"), 1);
    Frames(1);
    ASSERT_EQ(sounds.Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(delivered, (std::vector<std::string>{"Horn", "Coin", "HomeBg"}));
    // Refers to the result the handle gives, so it is used only before the release below.
    const auto& records = sounds.Result();
    EXPECT_FLOAT_EQ(records[0].clipVolume, 0.5f);
    EXPECT_FLOAT_EQ(records[1].clipVolume, 1.f) << "a field the text leaves out keeps its default";
    EXPECT_TRUE(records[2].playAndLoopOnStart);
    for (const auto& key : Assets::KeysWithLabel("AudioInfo")) EXPECT_TRUE(Assets::IsLoaded(key)) << key;

    Assets::Release(sounds);
    for (const auto& key : Assets::KeysWithLabel("AudioInfo")) EXPECT_FALSE(Assets::IsLoaded(key)) << key;
}

TEST_F(LabelTest, OneBadAssetFailsTheLabelLoadButTheOthersAreDelivered)
{
    // Valid JSON, but the id is a number where the record wants a string, so only this one asset
    // fails.
    texts["Audio/coin"] = R"({"id": 7})";
    auto sounds = Assets::LoadAssetsAsync<SoundInfoRecord>("AudioInfo");
    Frames(1);
    EXPECT_TRUE(sounds.IsDone());
    EXPECT_EQ(sounds.Status(), AsyncStatus::Failed);
    // The failed record is left out and no gap marks its place: HomeBg moves from index 2 to index
    // 1. Results therefore cannot be matched to the label's keys by position after a failure.
    EXPECT_EQ(Ids(sounds.Result()), (std::vector<std::string>{"Horn", "HomeBg"}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count("Sound/Coin: id: expected string"), 1);
}

TEST_F(LabelTest, ADataAssetReadsAsItsTextItsJsonOrAnAsset)
{
    auto text = Assets::LoadAssetAsync<std::string>("Sound/Horn");
    auto json = Assets::LoadAssetAsync<Json>("Sound/Horn");
    auto asset = Assets::LoadAssetAsync("Sound/Horn");
    Frames(1);
    EXPECT_EQ(text.Result(), texts["Audio/horn"]);
    EXPECT_EQ(json.Result().at("id"), "Horn");
    EXPECT_EQ(reads["Audio/horn"], 1) << "three requests, one read";

    // Copied out of the handle so that it can be read after the three releases, which unload the
    // asset.
    const Asset loaded = asset.Result();
    EXPECT_EQ(loaded.kind(), AssetKind::Data);
    EXPECT_EQ(loaded.location(), "Audio/horn");
    Assets::Release(text);
    Assets::Release(json);
    Assets::Release(asset);
    EXPECT_FALSE(Assets::IsLoaded("Sound/Horn"));
    EXPECT_EQ(loaded.Text(), texts["Audio/horn"]) << "a delivered asset keeps its text";
}

// Board construction's first step: bring in the spawner carrier once, by label.
class BoardBuilder : public Component {
public:
    // Counts the label loads waited for; it stays at 1 when a later build finds the carrier in
    // place.
    int carriersLoaded = 0;

    Routine Build()
    {
        // Lets go of loads whose handles were dropped. The handle below is local and is not
        // released, so its use lasts until the next build reaches this line.
        Assets::ReleaseUnused();
        if (!GameObject::Find("Carrier")) {
            auto carrier = Assets::LoadAssetsAsync("Spawner");
            // By reference: the routine's frame keeps the handle. GCC 12 destroys the by-value
            // captures of a lambda written inside a co_await twice.
            co_await WaitUntil([&carrier] { return carrier.IsDone(); });
            ++carriersLoaded;
            // The explicit position replaces the one the template sets. The copy has a use of its
            // own, so the template stays loaded when the dropped load is let go.
            Assets::InstantiateAsync(carrier.Result().front(), Vec3{0.f}, math::Identity());
        }
    }
};

TEST_F(LabelTest, ATemplateLoadedByLabelIsCopiedOnceAndThenFoundInPlace)
{
    // The template puts itself at (4, 4, 4), so finding the copy at zero shows that the requested
    // position won.
    Engine::Get().RegisterTemplate("Prefab/Carrier", [](GameObject& root) { root.transform().SetLocalPosition({4, 4, 4}); });
    Assets::Catalogue().AddTemplate("Prefab/Carrier", {"Spawner"});
    auto& builder = GameObject::Create("generator").AddComponent<BoardBuilder>();

    builder.StartCoroutine(builder.Build());
    // Leaves frames for the load, for the routine to resume and for the copy to be made.
    Frames(3);
    GameObject* carrier = GameObject::Find("Carrier");
    ASSERT_NE(carrier, nullptr);
    EXPECT_TRUE(math::Approximately(carrier->transform().position(), Vec3{0.f}));
    EXPECT_EQ(builder.carriersLoaded, 1);
    EXPECT_EQ(Assets::UseCount("Prefab/Carrier"), 2) << "the routine's dropped load and the copy";

    builder.StartCoroutine(builder.Build());
    Frames(3);
    EXPECT_EQ(builder.carriersLoaded, 1);
    // The first build left two uses. The second lets go of the dropped load and, since the carrier
    // exists, takes no new one: 2 - 1 = 1.
    EXPECT_EQ(Assets::UseCount("Prefab/Carrier"), 1) << "the next board let go of the old load";
    EXPECT_EQ(Assets::LoadCount("Prefab/Carrier"), 1);
}

}  // namespace
