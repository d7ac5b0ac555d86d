#pragma once
// A small screen to test against: a 1080 x 1920 reference canvas on a phone-sized screen, and
// helpers that press the pointer through the real input queue.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "tests/support/EngineTest.h"

namespace ui_test {

using namespace engine;
using namespace engine::ui;

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f, const std::string& label = "")
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << label;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << label;
}

class UITest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        canvasRoot = &CreateElement("Canvas");
        canvas = &canvasRoot->gameObject().AddComponent<Canvas>();
        auto& scaler = canvasRoot->gameObject().AddComponent<CanvasScaler>();
        scaler.referenceResolution = {1080.f, 1920.f};
        scaler.matchWidthOrHeight = 0.f;
        Canvas::ForceUpdateCanvases();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        Screen::SetSize(540, 960);
    }

    // An element anchored at the canvas centre, in reference units.
    RectTransform& Box(const std::string& name, Vec2 position, Vec2 size, RectTransform* parent = nullptr)
    {
        RectTransform& rt = CreateElement(name, parent ? parent : canvasRoot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
    // A box with a picture that catches the pointer (or not).
    Image& Picture(const std::string& name, Vec2 position, Vec2 size, RectTransform* parent = nullptr, bool raycast = true)
    {
        auto& image = Box(name, position, size, parent).gameObject().AddComponent<Image>();
        image.raycastTarget = raycast;
        return image;
    }

    // Screen pixels of a point given in reference units from the canvas centre (scale 0.5).
    static Vec2 Pixel(Vec2 reference) { return Vec2{270.f, 480.f} + reference * 0.5f; }

    void Tap(Vec2 pixel)
    {
        Input::QueuePointerDown(pixel);
        Input::QueuePointerUp(pixel);
        Frames(1);
    }
    void Press(Vec2 pixel)
    {
        Input::QueuePointerDown(pixel);
        Frames(1);
    }
    void MoveTo(Vec2 pixel)
    {
        Input::QueuePointerMove(pixel);
        Frames(1);
    }
    void Release(Vec2 pixel)
    {
        Input::QueuePointerUp(pixel);
        Frames(1);
    }
    // Press, move in steps, release: a finger swipe across the screen.
    void Drag(Vec2 from, Vec2 to, int steps = 6)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }

    RectTransform* canvasRoot = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace ui_test
