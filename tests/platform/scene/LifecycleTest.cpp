// Component hooks, destruction and the order of work inside one frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Every hook and handler that reports writes here in the order it runs, so comparing the whole
// list checks the order as well as the calls. It is shared by all tests in the file and cleared in
// SetUp.
std::vector<std::string> journal;

// Writes a line for each hook. The label is read when the hook runs, so a label set after
// AddComponent shows only in the hooks that come later.
class Recorder : public Component {
public:
    std::string label = "r";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so anything it might cause to be written is cleared with the
        // rest.
        EngineTest::SetUp();
        journal.clear();
    }
};

int CountOf(const std::string& entry)
{
    int n = 0;
    // The comparison counts as 1 or 0 and is added up; only whole entries match.
    for (auto& e : journal) n += e == entry;
    return n;
}

TEST_F(LifecycleTest, HooksRunInOrderOverALife)
{
    auto& go = GameObject::Create("car");
    auto& r = go.AddComponent<Recorder>();
    // Both hooks ran inside AddComponent, while Start waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    // A frame of 0.02 s is as long as one fixed step, so FixedUpdate runs exactly once in it.
    Frames(1, 0.02f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));

    Ref<Recorder> ref(&r);
    Destroy(&go);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    journal.clear();
    Frames(1, 0.02f);
    // The object still gets its updates in the frame that ends it; OnDisable and OnDestroy follow
    // after LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    // A dead Ref reads as null through get(), but using it with an arrow throws instead of
    // touching the old memory.
    EXPECT_THROW(ref->label, NullReferenceError);
}

TEST_F(LifecycleTest, WorkInsideAFrameFollowsTheFixedOrder)
{
    class Ordered : public Component {
    public:
        void Start() override
        {
            // Gives the name "Tick" something to call, which Invoke then finds by that name.
            Expose("Tick", [] { journal.push_back("timer"); });
            // 0.01 s is shorter than the 0.02 s frame, so the timer is due in the frame after
            // Start, the one the test examines.
            Invoke("Tick", 0.01f);
            StartCoroutine(Steps());
        }
        Routine Steps()
        {
            // Start begins the routine in the first frame, so this wait moves its first entry into
            // the second one, after the journal has been cleared.
            co_await NextFrame();
            journal.push_back("routine");
            co_await WaitForEndOfFrame();
            journal.push_back("end-of-frame routine");
        }
        void FixedUpdate() override { journal.push_back("FixedUpdate"); }
        void Update() override { journal.push_back("Update"); }
        void LateUpdate() override { journal.push_back("LateUpdate"); }
        void OnDestroy() override { journal.push_back("OnDestroy"); }
    };
    auto& go = GameObject::Create("o");
    go.AddComponent<Ordered>();
    const int tweens = Engine::Get().AddPhaseHandler(FramePhase::Tweens, [] { journal.push_back("tweens"); });
    const int fixedTweens = Engine::Get().AddPhaseHandler(FramePhase::FixedTweens, [] { journal.push_back("fixed tweens"); });
    const int physics = Engine::Get().AddPhaseHandler(FramePhase::Physics, [] { journal.push_back("physics"); });
    const int render = Engine::Get().AddPhaseHandler(FramePhase::Render, [] { journal.push_back("render"); });
    Frames(1, 0.02f);  // Start runs here and schedules the timer and the routine
    journal.clear();
    // Destroyed before the examined frame, so that OnDestroy shows where the end of the frame
    // lies: after the routines that waited for it.
    Destroy(&go);
    Frames(1, 0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "fixed tweens", "physics", "Update", "timer", "routine",
                                                 "LateUpdate", "tweens", "render", "end-of-frame routine", "OnDestroy"}));
    // The handlers belong to the engine and not to the object, so they are removed one by one with
    // the tokens they were given.
    for (int token : {tweens, fixedTweens, physics, render}) Engine::Get().RemovePhaseHandler(token);
}

// A phase handler may add and remove handlers, itself included, while its pass runs.
TEST_F(LifecycleTest, PhaseHandlersChangedDuringTheirPassTakeEffectFromTheNextOne)
{
    std::vector<std::string> seen;
    Engine& engine = Engine::Get();
    // Declared before the handlers and captured by reference: once gets its value only when
    // AddPhaseHandler returns, and the handler reads it later, during the frame.
    int once = 0, later = 0, added = 0;
    once = engine.AddPhaseHandler(FramePhase::Render, [&] {
        seen.push_back("once");
        engine.RemovePhaseHandler(once);
        engine.RemovePhaseHandler(later);
        added = engine.AddPhaseHandler(FramePhase::Render, [&] { seen.push_back("added"); });
    });
    later = engine.AddPhaseHandler(FramePhase::Render, [&] { seen.push_back("later"); });
    Frames(1);
    // The removed handler "later" is skipped in the very pass that removed it, and the one added
    // during the pass waits for the next.
    EXPECT_EQ(seen, (std::vector<std::string>{"once"}));
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"once", "added"}));
    engine.RemovePhaseHandler(added);
    Frames(1);
    // With the last handler removed, another frame adds nothing to the two entries.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeAtAFixedRate)
{
    GameObject::Create("o").AddComponent<Recorder>();
    RunFor(1.f, 1.f / 60.f);  // 60 frames of 1/60 s
    // One second holds 50 steps of 0.02 s but 60 frames, so some frames run no step at all.
    EXPECT_EQ(CountOf("r.FixedUpdate"), 50);
    EXPECT_EQ(CountOf("r.Update"), 60);
}

TEST_F(LifecycleTest, TemplateBuildersSetFieldsBeforeAwake)
{
    Engine::Get().RegisterTemplate("Prefab/Labelled", [](GameObject& root) {
        // The label is set after AddComponent returns, yet Awake already sees it: hooks are held
        // back until the builder has finished, unlike for an object made directly.
        root.AddComponent<Recorder>().label = "built";
        auto& child = GameObject::Create("child", &root.transform());
        child.AddComponent<Recorder>().label = "child";
    });
    GameObject* copy = Instantiate("Prefab/Labelled");
    ASSERT_NE(copy, nullptr);
    // The copy is named after the last part of the template's path.
    EXPECT_EQ(copy->name(), "Labelled");
    EXPECT_EQ(journal, (std::vector<std::string>{"built.Awake", "built.OnEnable", "child.Awake", "child.OnEnable"}));

    // An unknown template gives null and a log line, not an exception.
    EXPECT_EQ(Instantiate("Prefab/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("no template Prefab/Missing"));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDeactivationStopsRoutines)
{
    // Counts how often the routine's body runs; the loop has no end of its own, so only the engine
    // can stop it.
    class Looper : public Recorder {
    public:
        int steps = 0;
        Routine Loop()
        {
            for (;;) {
                ++steps;
                co_await NextFrame();
            }
        }
    };
    auto& parent = GameObject::Create("parent");
    // Switched off before the child exists, so the child is inactive through its parent although
    // its own flag was not touched.
    parent.SetActive(false);
    auto& child = GameObject::Create("child", &parent.transform());
    auto& looper = child.AddComponent<Looper>();
    EXPECT_TRUE(journal.empty()) << "no hook runs on an inactive object";
    Frames(2);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    // The delayed hooks run inside SetActive, without waiting for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    looper.StartCoroutine(looper.Loop());
    Frames(3);
    // The body runs once at StartCoroutine, up to its first wait, and once in each of the three
    // frames: 1 + 3 = 4.
    EXPECT_EQ(looper.steps, 4);

    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "r.OnDisable");
    // Activating again does not bring the routine back; whoever wants it must start it anew.
    parent.SetActive(true);
    Frames(3);
    EXPECT_EQ(looper.steps, 4) << "deactivation ended the routine";
    // Awake and Start belong to the component's whole life and do not repeat when the object is
    // activated again.
    EXPECT_EQ(CountOf("r.Awake"), 1);
    EXPECT_EQ(CountOf("r.Start"), 1);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndImmediateDestroyIsAtOnce)
{
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    Ref<GameObject> parentRef(&parent), childRef(&child);
    // No frame runs in this test, so the handles and Find must show the change as soon as the call
    // returns.
    DestroyImmediate(&parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, AComponentCanDestroyItsOwnObjectFromItsHook)
{
    class SelfDestroyer : public Component {
    public:
        int updates = 0;
        void Update() override
        {
            ++updates;
            // The object goes while its own Update is still running, so the handle below is dead
            // although the memory is still there.
            DestroyImmediate(&gameObject());
            ++updates;  // still safe: memory lives until the end of the frame
        }
    };
    // Neighbours on both sides: destroying an object at once inside the pass must not shift
    // the next object out of this frame's updates.
    auto& a = GameObject::Create("a");
    a.AddComponent<Recorder>().label = "a";
    auto& go = GameObject::Create("self");
    Ref<SelfDestroyer> ref(&go.AddComponent<SelfDestroyer>());
    GameObject::Create("b").AddComponent<Recorder>().label = "b";
    GameObject::Create("c").AddComponent<Recorder>().label = "c";
    Frames(1);
    EXPECT_FALSE(ref);
    // A count of 0 would mean a neighbour was skipped, and 2 that it was visited again in the same
    // pass.
    for (const char* entry : {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"})
        EXPECT_EQ(CountOf(entry), 1) << entry;
    Frames(1);
    EXPECT_EQ(CountOf("b.Update"), 2);
}

TEST_F(LifecycleTest, AnErrorStopsOnlyItsOwnHandler)
{
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("broken wheel"); }
    };
    GameObject::Create("a").AddComponent<Thrower>();
    GameObject::Create("b").AddComponent<Recorder>();
    // The handler that throws is not switched off: it is called again each frame, which gives
    // three errors for three frames.
    Frames(3);
    EXPECT_EQ(CountOf("r.Update"), 3) << "the frame goes on after the error";
    EXPECT_EQ(log.Count("broken wheel"), 3);
    // The log also names the hook the error came from.
    EXPECT_TRUE(log.Contains("Update"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime)
{
    auto& go = GameObject::Create("later");
    Ref<GameObject> ref(&go);
    Destroy(&go, 0.5f);
    // 0.45 s is short of the half second and the next 0.1 s brings it to 0.55, so neither check
    // sits on the edge where rounding could decide.
    RunFor(0.45f);
    EXPECT_TRUE(ref);
    RunFor(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DisablingAComponentPausesItsUpdatesOnly)
{
    auto& r = GameObject::Create("o").AddComponent<Recorder>();
    Frames(1);
    r.SetEnabled(false);
    // OnDisable runs inside SetEnabled, before the next frame.
    EXPECT_EQ(journal.back(), "r.OnDisable");
    Frames(2);
    EXPECT_EQ(CountOf("r.Update"), 1);
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(CountOf("r.Update"), 2);
    // Once when the component was added and once when it was switched on again.
    EXPECT_EQ(CountOf("r.OnEnable"), 2);
}

// Updates follow the objects' creation and each object's components in the order they were
// added, wherever and whenever a component joins.
TEST_F(LifecycleTest, UpdatesFollowObjectOrderWhateverOrderComponentsJoinIn)
{
    auto& first = GameObject::Create("first");
    auto& second = GameObject::Create("second");
    // The second object gets its component first and runs a frame with it, so joining order and
    // object order differ.
    second.AddComponent<Recorder>().label = "b";
    Frames(1);
    first.AddComponent<Recorder>().label = "a1";
    first.AddComponent<Recorder>().label = "a2";
    auto& child = GameObject::Create("child", &first.transform());
    child.AddComponent<Recorder>().label = "c";
    second.AddComponent<Component>();  // a component with no per-frame hook takes no turn
    // Lets the new components get through their Start, so that the examined frame holds only the
    // repeated hooks.
    Frames(1);
    journal.clear();
    Frames(1, 0.02f);
    // c comes after b although its object sits under first: what counts is when the object was
    // created, not its place in the tree.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.FixedUpdate", "a2.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate",
                                                 "a1.Update", "a2.Update", "b.Update", "c.Update", "a1.LateUpdate",
                                                 "a2.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

// The remembered active state and component lookups follow every change that moves them.
TEST_F(LifecycleTest, ActiveStateAndLookupsFollowParentsFlagsAndComponents)
{
    auto& parent = GameObject::Create("parent");
    auto& other = GameObject::Create("other");
    auto& child = GameObject::Create("child", &parent.transform());
    auto& grandchild = GameObject::Create("grandchild", &child.transform());
    // Asking now gives the object a state to remember, so the later answers show whether each
    // change reaches it, here two levels down.
    EXPECT_TRUE(grandchild.activeInHierarchy());
    other.SetActive(false);
    child.transform().SetParent(&other.transform());
    EXPECT_FALSE(grandchild.activeInHierarchy()) << "moved under an inactive object";
    other.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    child.SetActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // Moved to the top while its own flag is still off, so it takes SetActive to make the
    // grandchild active again.
    child.transform().SetParent(nullptr);
    child.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());

    // This search finds nothing, and that result must not outlive the addition that follows.
    EXPECT_EQ(grandchild.GetComponent<Recorder>(), nullptr);
    auto& a = grandchild.AddComponent<Recorder>();
    EXPECT_EQ(grandchild.GetComponent<Recorder>(), &a) << "a lookup that found none looks again after an addition";
    auto& b = grandchild.AddComponent<Recorder>();
    // Destroys the component alone; its object stays, and the next lookup must pass on to b.
    DestroyImmediate(&a);
    EXPECT_EQ(grandchild.GetComponent<Recorder>(), &b) << "and after a destruction";
    DestroyImmediate(&b);
    EXPECT_EQ(grandchild.GetComponent<Recorder>(), nullptr);
}

}  // namespace
