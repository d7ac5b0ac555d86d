#pragma once
// Fixture for tween tests: a fresh engine per test and a few ways to watch a value over time.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace tween_tests {

using namespace engine;
using namespace engine::tween;

class TweenTest : public testing_support::EngineTest {
protected:
    // Frames of 0.05 s: 20 to the second, so times in tests are round.
    static constexpr float kStep = 0.05f;

    void Step(int frames = 1) { Frames(frames, kStep); }
    void StepFor(float seconds) { RunFor(seconds, kStep); }

    GameObject& Make(const char* name = "thing", Vec3 at = Vec3{0.f})
    {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        return go;
    }
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tween_tests
