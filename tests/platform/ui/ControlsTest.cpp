// Toggles and sliders: their values, their events and what they show.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UITweens.h"
#include "tests/platform/ui/UITestScene.h"

using namespace ui_test;

namespace {

class Controls : public UITest {
protected:
    // The settings popup's sound switch: a track with a knob that shows while on.
    Toggle& MakeSwitch()
    {
        Image& track = Picture("SoundToggle", {0, 0}, {200, 100});
        auto& toggle = track.gameObject().AddComponent<Toggle>();
        Image& knob = Picture("Knob", {50, 0}, {80, 80}, &track.rectTransform(), false);
        toggle.graphic = &knob;
        toggle.onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
        return toggle;
    }

    // The countdown bar: a slider whose fill stretches over a fill area.
    Slider& MakeBar(Vec2 position = {0, -400})
    {
        RectTransform& root = Box("TimeSlider", position, {800, 60});
        root.gameObject().AddComponent<Image>();  // the track behind the fill
        auto& slider = root.gameObject().AddComponent<Slider>();
        RectTransform& area = Box("FillArea", {0, 0}, {1, 1}, &root);
        Stretch(area);
        RectTransform& fill = Box("Fill", {0, 0}, {1, 1}, &area);
        fill.gameObject().AddComponent<Image>();
        fill.SetSizeDelta({0, 0});
        slider.fillRect = &fill;
        slider.onValueChanged.AddListener([this](float v) { values.push_back(v); });
        return slider;
    }

    std::vector<bool> changes;
    std::vector<float> values;
};

TEST_F(Controls, ToggleFlipsOnClickAndReportsEachChange)
{
    Toggle& toggle = MakeSwitch();
    Image& knob = *GameObject::Find("Knob")->GetComponent<Image>();
    EXPECT_TRUE(toggle.isOn());
    Tap(Pixel({0, 0}));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(knob.tint().a, 0.f);
    Tap(Pixel({0, 0}));
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(knob.tint().a, 1.f);

    // The popup shows the stored value without raising the event; setting the same value is no change.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(knob.tint().a, 0.f);

    toggle.SetInteractable(false);
    Tap(Pixel({0, 0}));
    EXPECT_FALSE(toggle.Click());
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(Controls, SliderClampsRoundsAndReportsOnlyRealChanges)
{
    Slider& slider = MakeBar();
    slider.SetMaxValue(65.f);
    slider.SetValue(65.f);
    struct Case {
        bool whole;
        float set;
        float expected;
    };
    const Case cases[] = {
        {false, 30.25f, 30.25f}, {false, 80.f, 65.f}, {false, -3.f, 0.f},
        {true, 30.25f, 30.f},    {true, 30.5f, 31.f}, {true, 64.7f, 65.f},
    };
    for (const auto& c : cases) {
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set << (c.whole ? " whole" : "");
    }
    values.clear();
    slider.SetValue(65.2f);  // rounds to the value it already has
    EXPECT_TRUE(values.empty());

    // Lowering the maximum pulls the value in and says so.
    slider.SetMaxValue(40.f);
    EXPECT_EQ(values, std::vector<float>{40.f});
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.f);
}

TEST_F(Controls, SliderFillFollowsTheValueInEveryDirection)
{
    Slider& slider = MakeBar();
    RectTransform& fill = *slider.fillRect;
    slider.SetMaxValue(60.f);
    slider.SetValue(15.f);
    // The bar spans x 140..940 in reference units; a quarter is 200 wide from the left.
    Rect r = fill.CanvasRect();
    EXPECT_NEAR(r.x, 140.f, 1e-3f);
    EXPECT_NEAR(r.width, 200.f, 1e-3f);

    slider.SetDirection(Slider::Direction::RightToLeft);
    r = fill.CanvasRect();
    EXPECT_NEAR(r.xMax(), 940.f, 1e-3f);
    EXPECT_NEAR(r.width, 200.f, 1e-3f);

    // A filled image is driven through its fill amount instead.
    auto& image = *fill.GetComponent<Image>();
    image.type = Image::Type::Filled;
    slider.SetValue(45.f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.75f);
}

TEST_F(Controls, SliderFollowsThePointerWhileInteractable)
{
    Slider& slider = MakeBar({0, 0});
    slider.SetMaxValue(100.f);
    Press(Pixel({200, 0}));  // three quarters along the 800-wide bar
    EXPECT_NEAR(slider.value(), 75.f, 1e-3f);
    MoveTo(Pixel({-400, 0}));
    Release(Pixel({-400, 0}));
    EXPECT_NEAR(slider.value(), 0.f, 1e-3f);

    slider.SetInteractable(false);
    Tap(Pixel({400, 0}));
    EXPECT_NEAR(slider.value(), 0.f, 1e-3f);
}

TEST_F(Controls, ACountdownTweenDrainsTheSliderToZero)
{
    Slider& slider = MakeBar();
    slider.SetMaxValue(3.f);
    slider.SetValue(3.f);
    values.clear();
    auto drain = TweenValue(slider, 0.f, 3.f).Ease(tween::Ease::Linear);
    RunFor(1.5f);
    EXPECT_NEAR(slider.value(), 1.5f, 0.05f);
    EXPECT_FALSE(values.empty());
    drain.Pause();  // the last car reached the edge: the bar stops with time left
    RunFor(1.f);
    EXPECT_NEAR(slider.value(), 1.5f, 0.05f);
    drain.Play();
    RunFor(2.f);
    EXPECT_FLOAT_EQ(slider.value(), 0.f);
    EXPECT_FLOAT_EQ(values.back(), 0.f);

    // A tween bound to the slider dies with it instead of touching freed memory.
    auto refill = TweenValue(slider, 3.f, 1.f);
    DestroyImmediate(&slider.gameObject());
    Frames(2);
    EXPECT_FALSE(refill.IsActive());
}

}  // namespace
