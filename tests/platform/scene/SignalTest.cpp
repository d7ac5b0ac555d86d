// Signals: listeners bound to an owner go with it; firing survives listeners that throw or leave.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Signal.h"
#include "platform/scene/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using SignalTest = testing_support::EngineTest;

TEST_F(SignalTest, AListenerWithAnOwnerIsDroppedWhenTheOwnerIsDestroyed)
{
    Signal<int> coins;
    int total = 0, forever = 0;
    auto& counter = GameObject::Create("counter");
    coins.Connect(counter, [&](int added) { total += added; });
    coins.AddListener([&](int) { ++forever; });
    coins.Invoke(5);
    EXPECT_EQ(coins.listenerCount(), 2);

    DestroyImmediate(&counter);
    // The listener goes at the moment of destruction, without waiting for the next Invoke.
    EXPECT_EQ(coins.listenerCount(), 1);
    coins.Invoke(7);
    EXPECT_EQ(total, 5) << "the destroyed owner's listener never runs again";
    EXPECT_EQ(forever, 2);
}

TEST_F(SignalTest, FiringSurvivesAThrowingListenerAndOneThatDisconnectsItself)
{
    Signal<> changed{"coin total changed"};
    int calls = 0;
    // Declared before the listener that captures it by reference. It receives the real id when
    // AddListener returns, which must happen before the first Invoke.
    int self = 0;
    // Connected first, so the other listeners run only if the error is contained.
    changed.AddListener([] { throw std::runtime_error("broken counter"); });
    self = changed.AddListener([&] {
        ++calls;
        changed.Disconnect(self);
    });
    changed.AddListener([&] { ++calls; });
    changed.Invoke();
    changed.Invoke();
    // The first firing counts both listeners, the second only the one still connected: 2 + 1 = 3.
    // The thrower stays connected and is therefore logged twice.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log.Count("broken counter"), 2);
    EXPECT_TRUE(log.Contains("coin total changed"));
}

}  // namespace
