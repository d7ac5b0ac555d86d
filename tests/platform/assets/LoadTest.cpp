// When loads finish and in which order they call back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "tests/platform/assets/AssetsFixture.h"

using namespace engine;
using assets_test::AssetsTest;

namespace {

using LoadTest = AssetsTest;

TEST_F(LoadTest, TenLoadsOfOneKeyInOneFrameStartOneLoadAndCallBackInRequestOrder)
{
    // Five frames keep the load in flight long enough to look at it just before it finishes.
    Assets::SetLatencyFrames(5);
    std::vector<AssetHandle> handles;
    std::vector<int> order;
    for (int i = 0; i < 10; ++i) {
        handles.push_back(Assets::LoadAssetAsync("Test/Car"));
        handles.back().Completed([&order, i](const AssetHandle&) { order.push_back(i); });
    }
    // Both counts are right during the call: the first request starts the load, the other nine
    // join it, and each of the ten adds a use.
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 1);
    EXPECT_EQ(Assets::UseCount("Test/Car"), 10);

    // One frame short of the latency, so nothing may have finished or called back.
    Frames(4);
    EXPECT_TRUE(order.empty());
    for (const auto& handle : handles) EXPECT_FALSE(handle.IsDone());
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));

    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const auto& handle : handles) {
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Status(), AsyncStatus::Succeeded);
        EXPECT_EQ(handle.Result().key(), "Test/Car");
        EXPECT_TRUE(handle.Result().IsTemplate());
    }
    EXPECT_TRUE(Assets::IsLoaded("Test/Car"));
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 1);
}

TEST_F(LoadTest, ALoadTakesTheLatencyInFramesAndNeverFinishesDuringTheCall)
{
    for (int latency : {1, 3}) {
        SCOPED_TRACE("latency " + std::to_string(latency));
        // Drops the previous pass's load, so the next one has to wait out its own latency. It also
        // puts the latency back to the default, so the latency must be set after it.
        Engine::Get().Reset();
        Assets::SetLatencyFrames(latency);
        int calls = 0;
        auto handle = Assets::LoadAssetAsync("Test/Truck");
        handle.Completed([&](const AssetHandle&) { ++calls; });
        EXPECT_FALSE(handle.IsDone());
        // With latency 1 this runs no frame and checks the state right after the call; with
        // latency 3 it runs two.
        Frames(latency - 1);
        EXPECT_FALSE(handle.IsDone());
        EXPECT_EQ(calls, 0);
        Frames(1);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(calls, 1);
        Frames(3);
        EXPECT_EQ(calls, 1) << "a subscriber is called once";
    }
}

TEST_F(LoadTest, RequestsForAnAssetAlreadyLoadedFinishInTheNextFrame)
{
    // The latency stays at 5 for the whole test, so the later requests finishing after one frame
    // shows that it applies only to assets not yet loaded.
    Assets::SetLatencyFrames(5);
    auto first = Assets::LoadAssetAsync("Test/Car");
    Frames(5);
    ASSERT_TRUE(first.IsDone());

    // Made from inside a completion callback, the next request still waits for a later frame.
    AssetHandle second;
    // -1 is no frame seen here, so the comparison at the end fails if the callback did not run.
    std::int64_t secondDoneIn = -1;
    auto third = Assets::LoadAssetAsync("Test/Car");
    third.Completed([&](const AssetHandle&) {
        second = Assets::LoadAssetAsync("Test/Car");
        second.Completed([&](const AssetHandle&) { secondDoneIn = Engine::Get().frameIndex(); });
    });
    EXPECT_FALSE(third.IsDone());
    Frames(1);
    EXPECT_TRUE(third.IsDone());
    ASSERT_TRUE(second.IsValid());
    EXPECT_FALSE(second.IsDone());
    // Still the frame in which the third request finished, which is also the one in which the
    // second was made; the second must finish exactly one later.
    const std::int64_t thirdDoneIn = Engine::Get().frameIndex();
    Frames(1);
    EXPECT_EQ(secondDoneIn, thirdDoneIn + 1);
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 1);
}

TEST_F(LoadTest, SubscribingAfterCompletionCallsBackInALaterFrame)
{
    auto handle = Assets::LoadAssetAsync("Test/Car");
    Frames(1);
    ASSERT_TRUE(handle.IsDone());
    int calls = 0;
    handle.Completed([&](const AssetHandle& done) {
        ++calls;
        // The callback gets a handle to the same request, not a new one.
        EXPECT_EQ(done, handle);
    });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(calls, 1);

    // Released before that later frame: nobody is called.
    handle.Completed([&](const AssetHandle&) { ++calls; });
    // The subscription is still waiting for its frame, and the release cancels it, so the count
    // stays at 1.
    Assets::Release(handle);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

// Asks during the physics step, which runs before the loader in the same frame.
class StepRequester : public Component {
public:
    // Invalid until the first physics step makes the request, which also marks the step as done.
    AssetHandle load;
    // Set by the test to a load that has already finished, to try a late subscription from within
    // the step.
    AssetHandle loaded;
    int lateCalls = 0;
    void FixedUpdate() override
    {
        // The step can run again in later frames; only the first one may ask and subscribe.
        if (load.IsValid()) return;
        load = Assets::LoadAssetAsync("Test/Car");  // already loaded: only the frame holds it back
        loaded.Completed([this](const AssetHandle&) { ++lateCalls; });
    }
};

TEST_F(LoadTest, WorkAskedForEarlierInTheSameFrameStillWaitsForTheNextOne)
{
    auto loaded = Assets::LoadAssetAsync("Test/Car");
    Frames(1);
    auto& requester = GameObject::Create("requester").AddComponent<StepRequester>();
    requester.loaded = loaded;
    // A frame of one fixed step's length, so that the physics step runs in it and makes the
    // request before the loader's turn.
    Frames(1, Time::fixedDeltaTime);
    ASSERT_TRUE(requester.load.IsValid()) << "the step ran";
    EXPECT_FALSE(requester.load.IsDone());
    EXPECT_EQ(requester.lateCalls, 0);
    // The next frame completes both the request and the late subscription.
    Frames(1, Time::fixedDeltaTime);
    EXPECT_TRUE(requester.load.IsDone());
    EXPECT_EQ(requester.lateCalls, 1);

    // A subscriber added from inside another request's callback waits for the next frame too.
    int nested = 0;
    // The handle is dropped at once, yet the request goes on and calls back.
    Assets::LoadAssetAsync("Test/Car").Completed([&](const AssetHandle&) {
        loaded.Completed([&](const AssetHandle&) { ++nested; });
    });
    Frames(1);
    EXPECT_EQ(nested, 0);
    Frames(1);
    EXPECT_EQ(nested, 1);
}

TEST_F(LoadTest, RequestsOfEveryKindFinishingInOneFrameCallBackInRequestOrder)
{
    // Started in the same frame with the same latency, all five requests come due together, so
    // only the order of the requests can decide the order of the callbacks.
    Assets::SetLatencyFrames(3);
    std::vector<std::string> order;
    Assets::LoadAssetAsync("Test/Car").Completed([&](const AssetHandle&) { order.push_back("load car"); });
    Assets::InstantiateAsync("Test/Car").Completed([&](const InstanceHandle&) { order.push_back("copy car"); });
    Assets::LoadAssetsAsync<assets_test::SoundInfoRecord>("AudioInfo")
        .Completed([&](const AsyncHandle<std::vector<assets_test::SoundInfoRecord>>&) { order.push_back("sounds"); });
    Assets::InstantiateAsync("Test/Truck").Completed([&](const InstanceHandle&) { order.push_back("copy truck"); });
    Assets::LoadAssetAsync("Test/Car").Completed([&](const AssetHandle&) { order.push_back("load car again"); });
    Frames(3);
    // The second load of Test/Car shares the first one's load but calls back in its own place,
    // last, and the copies are not grouped together either.
    EXPECT_EQ(order, (std::vector<std::string>{"load car", "copy car", "sounds", "copy truck", "load car again"}));
}

TEST_F(LoadTest, AThrowingCallbackLogsOneLineAndTheOthersStillRun)
{
    auto handle = Assets::LoadAssetAsync("Test/Car");
    std::vector<int> ran;
    handle.Completed([&](const AssetHandle&) { ran.push_back(1); });
    handle.Completed([](const AssetHandle&) { throw std::runtime_error("boom"); });
    handle.Completed([&](const AssetHandle&) { ran.push_back(3); });
    auto other = Assets::LoadAssetAsync("Test/Truck");
    other.Completed([&](const AssetHandle&) { ran.push_back(4); });
    Frames(1);
    // The throw ends only its own callback: 3 on the same handle and 4 on another one still run,
    // in order.
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(log.Count("boom"), 1);
    EXPECT_EQ(log.Count("Test/Car"), 1) << "the line says whose callback threw";
}

TEST_F(LoadTest, ReleasingALoadBeforeItFinishesCancelsItsCallbacksAndTheLoad)
{
    Assets::SetLatencyFrames(3);
    int calls = 0;
    auto handle = Assets::LoadAssetAsync("Test/Car");
    handle.Completed([&](const AssetHandle&) { ++calls; });
    Frames(1);
    // One of three frames has passed. The release takes effect at once: the handle becomes invalid
    // and the use count drops to 0.
    Assets::Release(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
    // Well past the latency, so a callback that was merely delayed would have shown up by now.
    Frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
    // A released handle has no result to give, so asking for it throws instead of returning
    // something empty.
    EXPECT_THROW((void)handle.Result(), std::logic_error);
    Assets::Release(handle);  // twice is harmless
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);

    auto again = Assets::LoadAssetAsync("Test/Car");
    // The count is of loads started, so the abandoned one is included. The new load waits the full
    // three frames again.
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 2) << "the abandoned load does not count as loaded";
    Frames(3);
    EXPECT_TRUE(again.IsDone());
    EXPECT_TRUE(Assets::IsLoaded("Test/Car"));
}

TEST_F(LoadTest, OneSubscriberReleasingTheHandleStopsTheRest)
{
    auto handle = Assets::LoadAssetAsync("Test/Car");
    std::vector<int> ran;
    handle.Completed([&](const AssetHandle& done) {
        ran.push_back(1);
        // Releases the request while its callbacks are being run. The second subscriber must be
        // skipped, and the asset unloads because this was its only use.
        Assets::Release(done);
    });
    handle.Completed([&](const AssetHandle&) { ran.push_back(2); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
}

TEST_F(LoadTest, AnEngineResetDropsEveryRequestAndUse)
{
    Assets::SetLatencyFrames(4);
    int calls = 0;
    auto pending = Assets::LoadAssetAsync("Test/Car");
    pending.Completed([&](const AssetHandle&) { ++calls; });
    auto copy = Assets::InstantiateAsync("Test/Truck");
    // Both requests are still waiting. The reset makes their handles invalid and clears the use
    // and load counts as well as the latency of 4.
    Engine::Get().Reset();
    EXPECT_FALSE(pending.IsValid());
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 0);
    EXPECT_EQ(Assets::LatencyFrames(), Assets::kDefaultLatencyFrames);
    // One frame more than the old latency, enough for a request that survived the reset to finish.
    Frames(5);
    EXPECT_EQ(calls, 0);
    // Test/Truck puts a Probe on its copies, so a copy made after all would be found here.
    EXPECT_EQ(FindObjectsOfType<assets_test::Probe>().size(), 0u);
}

}  // namespace
