// Animators: triggers switch states, clips move things, timed events fire once at their time.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UITestScene.h"

using namespace ui_test;

namespace {

// The loading overlay: clouds close ("In"), stay, and open ("Out"); the clip calls the
// overlay's operations at set moments.
class Overlay : public Component {
public:
    // One entry per call, in call order, with the engine time at which it ran, so tests can check
    // count, order and moment.
    std::vector<std::pair<std::string, float>> calls;
    void Awake() override
    {
        // Clip events refer to an operation by its string alone, so the names exposed here must
        // match those given to Event in OverlayController.
        Expose("CameraZoomIn", [this] { calls.emplace_back("CameraZoomIn", Time::time()); });
        Expose("Hide", [this] { calls.emplace_back("Hide", Time::time()); });
    }
};

// Either trigger can start its clip from any state, and each clip state moves on by itself at its
// end to a state without a clip. The animator begins in Idle, the state added first.
std::shared_ptr<AnimatorController> OverlayController()
{
    auto in = std::make_shared<AnimationClip>("In", 0.5f);
    in->Track("Cloud", AnimatedProperty::AnchoredPosition).Key(0.f, Vec2{-900, 0}).Key(0.5f, Vec2{0, 0});
    // An empty path means the object that carries the animator, so this track drives the panel's
    // CanvasGroup, while "Cloud" names a child.
    in->Track("", AnimatedProperty::Alpha).Key(0.f, 0.f).Key(0.25f, 1.f, tween::Ease::OutQuad);
    auto out = std::make_shared<AnimationClip>("Out", 1.f);
    out->Track("Cloud", AnimatedProperty::AnchoredPosition).Key(0.f, Vec2{0, 0}).Key(1.f, Vec2{900, 0});
    out->Event(0.4f, "CameraZoomIn");
    out->Event(1.f, "Hide");

    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("In").AddTrigger("Out");
    c->AddState("Idle").AddState("In", in).AddState("Shown").AddState("Out", out).AddState("Gone");
    c->FromAnyState("In").When("In");
    c->Transition("In", "Shown").AfterExitTime();
    c->FromAnyState("Out").When("Out");
    c->Transition("Out", "Gone").AfterExitTime();
    return c;
}

class AnimatorFixture : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        RectTransform& root = Box("LoadingPanel", {0, 0}, {1080, 1920});
        root.gameObject().AddComponent<CanvasGroup>();
        // The clip tracks find this box by its name, so it must stay "Cloud" and stay under the
        // root.
        cloud = &Box("Cloud", {0, 0}, {600, 600}, &root);
        overlay = &root.gameObject().AddComponent<Overlay>();
        animator = &root.gameObject().AddComponent<Animator>();
        animator->SetController(OverlayController());
        group = root.GetComponent<CanvasGroup>();
    }

    // Plain pointers into the scene: the game objects own the components, so these dangle once the
    // panel is destroyed.
    RectTransform* cloud = nullptr;
    Overlay* overlay = nullptr;
    Animator* animator = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(AnimatorFixture, TriggerRunsTheClipAndMovesOnAtItsEnd)
{
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("In");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("In"));
    // The frame above already played the first kFrame of the clip, so it is taken off here. At
    // 0.25 s of 0.5 s the cloud is halfway from -900 to 0.
    RunFor(0.25f - kFrame);  // a quarter second into the clip
    EXPECT_NEAR(cloud->anchoredPosition().x, -450.f, 1.f);
    EXPECT_NEAR(group->alpha(), 1.f, 1e-4f);
    // This passes the clip's end, as 0.25 + 0.3 is more than 0.5 s.
    RunFor(0.3f);
    EXPECT_NEAR(cloud->anchoredPosition().x, 0.f, 1e-4f);  // lands on the last key exactly
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Shown"));
    // The trigger was used up: nothing restarts the clip.
    Frames(30);
    EXPECT_TRUE(animator->IsInState("Shown"));
}

TEST_F(AnimatorFixture, TimedEventsFireOnceAtTheirTime)
{
    Frames(1);
    animator->SetTrigger("Out");
    Frames(1);
    // Taken after the frame that starts the clip, so event times can differ from the clip's own by
    // up to one frame.
    const float started = Time::time();
    // Twice the clip's length, so an event that fired again would show up as a third call.
    RunFor(2.f);
    ASSERT_EQ(overlay->calls.size(), 2u);
    EXPECT_EQ(overlay->calls[0].first, "CameraZoomIn");
    // The event fires in the frame whose step crosses 0.4 s into the clip.
    EXPECT_NEAR(overlay->calls[0].second - started, 0.4f, kFrame + 1e-4f);
    // This event sits exactly on the clip's end, so it has to fire before the exit transition
    // leaves the state.
    EXPECT_EQ(overlay->calls[1].first, "Hide");
    EXPECT_NEAR(overlay->calls[1].second - started, 1.f, kFrame + 1e-4f);
    EXPECT_TRUE(animator->IsInState("Gone"));
    EXPECT_NEAR(cloud->anchoredPosition().x, 900.f, 1e-4f);
}

TEST_F(AnimatorFixture, DisabledAnimatorHoldsStillAndRestartsWhenEnabled)
{
    Frames(1);
    animator->SetEnabled(false);
    animator->SetTrigger("Out");  // set while disabled, as the reward popups do
    Frames(10);
    EXPECT_TRUE(overlay->calls.empty());
    animator->SetEnabled(true);
    // The trigger set while disabled is still there and starts the clip now. Half a second covers
    // the event at 0.4 s but not the one at 1 s, hence one call.
    RunFor(0.5f);
    EXPECT_TRUE(animator->IsInState("Out"));
    EXPECT_EQ(overlay->calls.size(), 1u);

    // Play jumps straight into a state, partway through its clip.
    animator->Play("In", 0.5f);
    // The 0.5 is a fraction of the clip, not seconds: half of 0.5 s is 0.25 s, which puts the
    // cloud at -450. No frame runs in between, so Play applies the pose itself.
    EXPECT_NEAR(cloud->anchoredPosition().x, -450.f, 1e-3f);
}

TEST_F(AnimatorFixture, BadNamesAreLoggedAndChangeNothing)
{
    Frames(1);
    animator->SetTrigger("Unlock");
    animator->SetBool("In", true);
    animator->Play("Nowhere");
    // One message for each bad call: an unknown trigger, a bool set on a trigger, an unknown
    // state. The SetBool must not arm "In", or the animator would leave Idle below.
    EXPECT_EQ(log.Count("Animator on LoadingPanel"), 3);
    EXPECT_TRUE(log.Contains("unknown parameter 'Unlock'"));
    EXPECT_TRUE(log.Contains("'In', which is a trigger parameter"));
    Frames(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorFixture, LoopingClipFiresItsEventEveryRoundAndParametersPickTheState)
{
    auto pulse = std::make_shared<AnimationClip>("Pulse", 0.5f, /*loop=*/true);
    pulse->Track("", AnimatedProperty::LocalScale).Key(0.f, Vec3{1}).Key(0.25f, Vec3{1.2f}).Key(0.5f, Vec3{1});
    int beats = 0;
    pulse->Event(0.25f, [&] { ++beats; });
    auto c = std::make_shared<AnimatorController>();
    c->AddInt("Stars").AddState("Still").AddState("Pulse", pulse);
    // Greater than 2 and less than 3 split the whole numbers without a gap. Unlike a trigger, the
    // integer stays set, so this condition holds during Pulse as well; entering the state anew
    // each frame would keep the clip from ever reaching its beat.
    c->FromAnyState("Pulse").When("Stars", AnimatorCondition::Mode::Greater, 2.f);
    c->FromAnyState("Still").When("Stars", AnimatorCondition::Mode::Less, 3.f);
    animator->SetController(c);

    animator->SetInteger("Stars", 3);
    // Ends well between the beats at 1.25 s and 1.75 s, so frame rounding cannot change the count.
    RunFor(1.6f);
    EXPECT_TRUE(animator->IsInState("Pulse"));
    EXPECT_EQ(beats, 3);  // at 0.25, 0.75 and 1.25 s
    animator->SetInteger("Stars", 1);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Still"));
    // Another second of pulsing would add beats, so an unchanged count shows that the clip has
    // stopped.
    RunFor(1.f);
    EXPECT_EQ(beats, 3);
}

TEST_F(AnimatorFixture, AnEventThatDestroysTheObjectEndsTheAnimationCleanly)
{
    auto toast = std::make_shared<AnimationClip>("Toast", 0.3f);
    // Destroys the object from inside its own animator's playback; the animator must then stop
    // without reaching the event at 0.25 s.
    toast->Event(0.2f, [this] { DestroyImmediate(&animator->gameObject()); });
    toast->Event(0.25f, [] { ADD_FAILURE() << "ran after its object was destroyed"; });
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Toast", toast);
    animator->SetController(c);
    // The Ref turns false when its target is destroyed, whereas the fixture's raw pointer could
    // not be tested afterwards.
    Ref<Animator> ref(animator);
    RunFor(0.5f);
    EXPECT_FALSE(ref);
}

}  // namespace
