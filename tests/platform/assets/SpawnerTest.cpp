// The loader as the game's spawners use it: one template load per reference, requests that arrive
// while it loads wait in a queue, copies tell the spawner when they go, the last one gives the
// template back.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/assets/AssetsFixture.h"

using namespace engine;
using assets_test::AssetsTest;

namespace {

// Tells whoever set the callback that its object is being destroyed; the spawner uses it to count
// its copies down.
class NotifyOnDestroy : public Component {
public:
    std::function<void(GameObject&)> destroyed;
    void OnDestroy() override
    {
        // Without a callback, destruction passes silently; calling an empty function would throw.
        if (destroyed) destroyed(gameObject());
    }
};

// Keeps its books per reference: an entry in the handles means the template is loading or loaded,
// the queue holds requests made meanwhile, and the spawned list holds the living copies. When a
// copy's removal empties that list, the handle is released and its entry erased, so the next
// request starts over.
class TestSpawner : public Component {
public:
    Transform* parent = nullptr;
    std::vector<int> spawnedOrder;
    std::unordered_map<AssetReference, std::vector<Ref<GameObject>>> spawned;
    std::unordered_map<AssetReference, std::deque<int>> queued;
    std::unordered_map<AssetReference, AssetHandle> handles;

    // Takes one of three ways: no handle yet starts the load, a finished one makes a copy, and one
    // still loading queues the request. An invalid key stops before any table is touched.
    void SpawnObject(const AssetReference& reference, int request)
    {
        if (!reference.RuntimeKeyIsValid()) {
            Log::Error("Invalid Key " + reference.RuntimeKey());
            return;
        }
        auto handle = handles.find(reference);
        if (handle == handles.end()) LoadAndSpawn(reference, request);
        else if (handle->second.IsDone()) SpawnFromLoaded(reference, request);
        else queued[reference].push_back(request);
    }

    // True when nothing has been asked for. A failed load counts as done too, so this says that
    // nothing is pending, not that everything succeeded.
    bool CheckAllLoaded() const
    {
        for (const auto& [reference, handle] : handles)
            if (!handle.IsDone()) return false;
        return true;
    }

private:
    void LoadAndSpawn(const AssetReference& reference, int request)
    {
        auto handle = Assets::LoadAssetAsync(reference);
        // Stored during the call, so that a second request in the same frame finds it and queues
        // instead of loading again.
        handles[reference] = handle;
        // Captures a Ref rather than the bare pointer, because the spawner may be destroyed before
        // the load finishes; the Ref then tests false and the callback does nothing.
        handle.Completed([self = Ref<TestSpawner>(this), reference, request](const AssetHandle&) {
            if (!self) return;
            self->SpawnFromLoaded(reference, request);
            // The request that started the load goes first, then the queue from the front, which
            // keeps the order of the requests. Spawning does not touch the queue table, so this
            // reference stays good through the loop.
            auto& queue = self->queued[reference];
            while (!queue.empty()) {
                self->SpawnFromLoaded(reference, queue.front());
                queue.pop_front();
            }
        });
    }

    void SpawnFromLoaded(const AssetReference& reference, int request)
    {
        Assets::InstantiateAsync(reference, parent)
            .Completed([self = Ref<TestSpawner>(this), reference, request](const InstanceHandle& copy) {
                // The result is empty when the copy failed, and the spawner may have gone since
                // the request; in both cases nothing is recorded.
                if (!self || !copy.Result()) return;
                self->spawned[reference].push_back(copy.Result());
                self->spawnedOrder.push_back(request);
                copy.Result()->AddComponent<NotifyOnDestroy>().destroyed = [self, reference](GameObject& gone) {
                    if (self) self->Remove(reference, gone);
                };
            });
    }

    void Remove(const AssetReference& reference, GameObject& copy)
    {
        // Gives back the copy's own use; the spawner's load holds a separate one.
        Assets::ReleaseInstance(&copy);
        auto list = spawned.find(reference);
        if (list == spawned.end()) return;
        // Matches by id, so the stored objects themselves need not be reached while one of them is
        // being destroyed.
        std::erase_if(list->second, [&](const Ref<GameObject>& object) { return object.id() == copy.id(); });
        auto handle = handles.find(reference);
        if (list->second.empty() && handle != handles.end()) {
            // An engine reset makes handles invalid while the table still holds them, so there may
            // be nothing to release.
            if (handle->second.IsValid()) Assets::Release(handle->second);
            // A released handle reports that it is not done. Left in the table, it would send
            // later requests to a queue that no callback empties.
            handles.erase(handle);
        }
    }
};

class SpawnerTest : public AssetsTest {
protected:
    void SetUp() override
    {
        AssetsTest::SetUp();
        auto& carrier = GameObject::Create("carrier");
        spawner = &carrier.AddComponent<TestSpawner>();
        // A separate parent for the copies, so its child count is the number of copies.
        spawner->parent = &GameObject::Create("cars").transform();
    }

    TestSpawner* spawner = nullptr;
    const AssetReference car{"Test/Car"};
};

TEST_F(SpawnerTest, TenRequestsInOneFrameLoadOnceAndSpawnInTheOrderTheyWereMade)
{
    EXPECT_TRUE(spawner->CheckAllLoaded()) << "nothing asked for yet";
    Assets::SetLatencyFrames(5);
    for (int i = 0; i < 10; ++i) spawner->SpawnObject(car, i);
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 1);
    EXPECT_FALSE(spawner->CheckAllLoaded());

    Frames(5);
    EXPECT_TRUE(spawner->CheckAllLoaded());
    EXPECT_TRUE(spawner->spawnedOrder.empty()) << "copies are made in a later frame";
    Frames(1);
    // Request 0 is spawned by the load's callback and 1 to 9 come from the queue behind it.
    EXPECT_EQ(spawner->spawnedOrder, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(spawner->parent->childCount(), 10);
    // Ten copies and the spawner's load: 10 + 1 = 11.
    EXPECT_EQ(Assets::UseCount("Test/Car"), 11);

    spawner->SpawnObject(car, 10);
    Frames(1);
    EXPECT_EQ(spawner->spawned[car].size(), 11u) << "a loaded template makes a copy without a new load";
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 1);
}

TEST_F(SpawnerTest, TheLastCopyGivesTheTemplateBackAndTheNextRequestLoadsItAnew)
{
    spawner->SpawnObject(car, 0);
    spawner->SpawnObject(car, 1);
    // One frame for the load and one for the copies it asks for.
    Frames(2);
    ASSERT_EQ(spawner->spawned[car].size(), 2u);

    // One copy is left, so the handle stays in the table and the template stays loaded.
    Destroy(spawner->spawned[car][0].get());
    Frames(1);
    EXPECT_TRUE(Assets::IsLoaded("Test/Car"));
    EXPECT_EQ(spawner->handles.count(car), 1u);

    // Index 0 again: the first copy was erased from the list and the second moved to the front.
    Destroy(spawner->spawned[car][0].get());
    Frames(1);
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
    EXPECT_EQ(spawner->handles.count(car), 0u);

    spawner->SpawnObject(car, 2);
    // Counted during the call: with the entry erased, this request starts a second load.
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 2);
    Frames(2);
    EXPECT_EQ(spawner->spawned[car].size(), 1u);
}

TEST_F(SpawnerTest, AnInvalidKeyIsLoggedAndNothingIsRecorded)
{
    spawner->SpawnObject(AssetReference("Car/Bus"), 0);
    spawner->SpawnObject(AssetReference(""), 1);
    EXPECT_EQ(log.Count("Invalid Key Car/Bus"), 1);
    // The text matches both lines, the one for Car/Bus and the one whose key is empty.
    EXPECT_EQ(log.Count("Invalid Key "), 2);
    EXPECT_TRUE(spawner->handles.empty());
    EXPECT_TRUE(spawner->CheckAllLoaded());
}

TEST_F(SpawnerTest, ASpawnerSweptAwayMidLoadLeavesALoadThatTheNextBoardReleases)
{
    Assets::SetLatencyFrames(3);
    spawner->SpawnObject(car, 0);
    // The spawner goes without releasing its handle, so the load runs on with its use still
    // counted.
    DestroyImmediate(&spawner->gameObject());
    // Three frames for the load and one more in which a copy would have appeared.
    Frames(4);
    EXPECT_EQ(FindObjectsOfType<assets_test::Probe>().size(), 0u) << "no copy for a spawner that is gone";
    EXPECT_TRUE(Assets::IsLoaded("Test/Car")) << "the load finished for nobody";
    // One asset was held only by the dropped handle, and this lets it go.
    EXPECT_EQ(Assets::ReleaseUnused(), 1);
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
}

}  // namespace
