// The loader as the game's spawners use it, through the spawners' shared base: one template load
// per reference, requests that arrive while it loads wait in a queue, copies tell the spawner
// when they go, the last one gives the template back.
#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineTest.h"
#include "themes/AssetSpawner.h"

using namespace engine;

namespace {

// What the template puts on every copy, so a test can count copies wherever they went.
class CarBody : public Component {};

// The least a member spawner says: where copies go and how each is set up. Requests are
// numbers, so the order copies were set up in shows.
class NumberedSpawner : public AddressableManager::AssetSpawner<NumberedSpawner, int> {
public:
    Transform* parent = nullptr;
    std::vector<int> setUpOrder;

    // As the game's members do: a key nobody registered is logged and asks for nothing.
    void Spawn(const AssetReference& reference, int request)
    {
        if (KeyIsValid(reference)) SpawnObject(reference, request);
    }

protected:
    Transform* ParentFor(const int&) const override { return parent; }
    void Setup(GameObject&, const int& request) override { setUpOrder.push_back(request); }
};

class AssetSpawnerTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Engine::Get().RegisterTemplate("Test/Car", [](GameObject& root) { root.AddComponent<CarBody>(); });
        Assets::Catalogue().Clear();
        Assets::Catalogue().AddTemplate("Test/Car");
        auto& carrier = GameObject::Create("carrier");
        spawner = &carrier.AddComponent<NumberedSpawner>();
        spawner->parent = &GameObject::Create("cars").transform();
    }

    void TearDown() override
    {
        EngineTest::TearDown();
        Assets::Catalogue().Clear();
    }

    std::vector<Ref<GameObject>>& Copies() { return spawner->_spawnedObjects[car]; }

    NumberedSpawner* spawner = nullptr;
    const AssetReference car{"Test/Car"};
};

TEST_F(AssetSpawnerTest, TenRequestsInOneFrameLoadOnceAndAreSetUpInTheOrderTheyWereMade)
{
    EXPECT_TRUE(spawner->CheckAllLoaded()) << "nothing asked for yet";
    Assets::SetLatencyFrames(5);
    for (int i = 0; i < 10; ++i) spawner->Spawn(car, i);
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 1);
    EXPECT_FALSE(spawner->CheckAllLoaded());

    Frames(5);
    EXPECT_TRUE(spawner->CheckAllLoaded());
    EXPECT_TRUE(spawner->CopiesPending());
    EXPECT_TRUE(spawner->setUpOrder.empty()) << "copies are made in a later frame";
    Frames(1);
    EXPECT_FALSE(spawner->CopiesPending());
    EXPECT_EQ(spawner->setUpOrder, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(spawner->parent->childCount(), 10);
    EXPECT_EQ(Assets::UseCount("Test/Car"), 11) << "the template's load and one use per copy";

    spawner->Spawn(car, 10);
    Frames(1);
    EXPECT_EQ(Copies().size(), 11u) << "a loaded template makes a copy without a new load";
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 1);
}

TEST_F(AssetSpawnerTest, TheLastCopyGivesTheTemplateBackAndTheNextRequestLoadsItAnew)
{
    spawner->Spawn(car, 0);
    spawner->Spawn(car, 1);
    Frames(2);
    ASSERT_EQ(Copies().size(), 2u);

    Destroy(Copies()[0].get());
    Frames(1);
    EXPECT_TRUE(Assets::IsLoaded("Test/Car"));
    EXPECT_EQ(spawner->_asyncOperationHandles.count(car), 1u);

    Destroy(Copies()[0].get());
    Frames(1);
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
    EXPECT_EQ(spawner->_asyncOperationHandles.count(car), 0u);

    spawner->Spawn(car, 2);
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 2);
    Frames(2);
    EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(AssetSpawnerTest, AnInvalidKeyIsLoggedAndNothingIsRecorded)
{
    spawner->Spawn(AssetReference("Car/Bus"), 0);
    spawner->Spawn(AssetReference(""), 1);
    EXPECT_EQ(log.Count("Invalid Key Car/Bus"), 1);
    EXPECT_EQ(log.Count("Invalid Key "), 2);
    EXPECT_TRUE(spawner->_asyncOperationHandles.empty());
    EXPECT_TRUE(spawner->CheckAllLoaded());
}

TEST_F(AssetSpawnerTest, ASpawnerSweptAwayMidLoadMakesNoCopyAndGivesItsTemplateBack)
{
    Assets::SetLatencyFrames(3);
    spawner->Spawn(car, 0);
    spawner->Spawn(car, 1);  // queued behind the load
    DestroyImmediate(&spawner->gameObject());
    Frames(4);
    EXPECT_EQ(FindObjectsOfType<CarBody>().size(), 0u) << "no copy for a spawner that is gone";
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
    EXPECT_EQ(Assets::ReleaseUnused(), 0) << "nothing left behind for the next board to clear";
}

}  // namespace
