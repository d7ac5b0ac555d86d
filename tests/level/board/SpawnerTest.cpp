// The themed spawners over the asynchronous loader: one load per template, queued requests in
// order, and the template given back when its last copy goes.
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/scene/Engine.h"
#include "tests/support/EngineTest.h"
#include "themes/EnvironmentObjectSpawner.h"
#include "themes/RoadSpawner.h"

using namespace AddressableManager;
using engine::Assets;
using engine::Vec3;

namespace {

// Drives two spawners through whole engine frames and looks at their queues, load handles and
// copies as well as at the scene. The first request for a key starts a load, requests made
// meanwhile wait in a queue, and the finished load serves them in order. Both spawners sit on one
// carrier object and can name the same template, but the checks read each one's own records.
// Loading and destroying take frames, so the tests run some before they look at the results.
class Spawners : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto& engine = engine::Engine::Get();
        // A template is registered twice: with the engine, which builds it, and in the asset
        // catalogue, where its key is looked up. A key missing from the catalogue is the invalid
        // key case below.
        engine.RegisterTemplate("Test/Block", [](engine::GameObject&) {});
        engine.RegisterTemplate("Test/Other", [](engine::GameObject&) {});
        Assets::Catalogue().AddTemplate("Test/Block");
        Assets::Catalogue().AddTemplate("Test/Other");
        auto& carrier = engine::GameObject::Create("Spawner");
        spawner = &carrier.AddComponent<EnvironmentObjectSpawner>();
        spawner->wallAssetReference = "Test/Block";
        spawner->wallCornerAssetReference = "Test/Other";
        roads = &carrier.AddComponent<RoadSpawner>();
        roads->roadReference = {"Test/Block"};
        Frames(1);
    }

    // Copies of a template still alive, in the order they were made.
    std::vector<engine::GameObject*> Copies(const std::string& key)
    {
        std::vector<engine::GameObject*> copies;
        // Entries whose object has been destroyed test false and are skipped, so sizes and indices
        // count living copies.
        for (const auto& copy : spawner->_spawnedObjects[key])
            if (copy) copies.push_back(copy.get());
        return copies;
    }

    EnvironmentObjectSpawner* spawner = nullptr;
    RoadSpawner* roads = nullptr;
};

TEST_F(Spawners, TenRequestsInOneFrameLoadOnceAndSpawnInOrder)
{
    EXPECT_TRUE(spawner->CheckAllLoaded());
    for (int i = 0; i < 10; ++i) spawner->SpawnWall({Vec3{static_cast<float>(i), 0, 0}, Vec3{0.f}, nullptr});
    EXPECT_FALSE(spawner->CheckAllLoaded());
    // The first of the ten requests started the load and is not queued, which leaves nine.
    EXPECT_EQ(spawner->_queuedSpawnRequests["Test/Block"].size(), 9u);
    Frames(4);
    EXPECT_TRUE(spawner->CheckAllLoaded());
    EXPECT_EQ(Assets::LoadCount("Test/Block"), 1);
    const auto copies = Copies("Test/Block");
    ASSERT_EQ(copies.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(copies[static_cast<std::size_t>(i)]->transform().position().x, static_cast<float>(i));
}

TEST_F(Spawners, ALoadedTemplateIsCopiedWithoutANewLoadAndGivenBackWithItsLastCopy)
{
    spawner->SpawnWall({});
    Frames(4);
    spawner->SpawnWall({Vec3{5, 0, 0}, Vec3{0, 90, 0}, nullptr});
    // Asked before another frame runs, this shows that the second request did not start a load.
    EXPECT_TRUE(spawner->CheckAllLoaded());
    Frames(2);
    auto copies = Copies("Test/Block");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(Assets::LoadCount("Test/Block"), 1);
    EXPECT_NEAR(copies[1]->transform().localEulerAngles().y, 90.f, 1e-3f);

    // The template must outlive the first copy because the second still uses it. When that one
    // goes too, the asset is released and its handle erased, so the next request has to load again
    // and the count reaches 2.
    engine::Destroy(copies[0]);
    Frames(1);
    EXPECT_TRUE(Assets::IsLoaded("Test/Block"));
    EXPECT_EQ(spawner->_asyncOperationHandles.count("Test/Block"), 1u);
    engine::Destroy(copies[1]);
    Frames(1);
    EXPECT_FALSE(Assets::IsLoaded("Test/Block"));
    EXPECT_EQ(spawner->_asyncOperationHandles.count("Test/Block"), 0u);

    spawner->SpawnWall({});
    Frames(4);
    EXPECT_EQ(Assets::LoadCount("Test/Block"), 2);
    EXPECT_EQ(Copies("Test/Block").size(), 1u);
}

TEST_F(Spawners, KeysAndRoadTypesOutsideTheListsSpawnNothing)
{
    // The road list has one entry, so type 1 is just past its end. It is ignored without a log
    // line, whereas an unknown key logs one.
    roads->SpawnRoad({}, 1);
    Frames(3);
    EXPECT_TRUE(roads->_asyncOperationHandles.empty());
    EXPECT_TRUE(log.lines().empty());

    spawner->environmentObjects = {"Test/Unknown"};
    spawner->SpawnedEnvironmentObject({});
    EXPECT_EQ(log.Count("Invalid Key Test/Unknown"), 1);
    EXPECT_TRUE(spawner->_asyncOperationHandles.empty());
    // A refused key must not count as a pending load, or code waiting for this would never
    // proceed.
    EXPECT_TRUE(spawner->CheckAllLoaded());
    spawner->environmentObjects.clear();
    spawner->SpawnedEnvironmentObject({});
    EXPECT_TRUE(spawner->_asyncOperationHandles.empty());
}

TEST_F(Spawners, ACopyIsPlacedInTheWorldThenAttachedKeepingItsPlacement)
{
    auto& parent = engine::GameObject::Create("Parent");
    parent.transform().SetPosition({100, 0, 0});
    spawner->SpawnWallCorner({Vec3{10, -4, 20}, Vec3{0, -90, 0}, &parent});
    Frames(4);
    const auto copies = Copies("Test/Other");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->transform().parent(), &parent.transform());
    // The placement is in world space. Under a parent at x 100 the copy's local x becomes -90;
    // applied as a local position after attaching, 10 would have put it at 110.
    EXPECT_EQ(copies[0]->transform().position(), Vec3(10, -4, 20));
}

}  // namespace
