// Scenes, lookups, messages and the transform hierarchy.
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/scene/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
    int closed = 0;
    void Awake() override
    {
        // Exposed in Awake, which has to run within AddComponent: a test sends this message right
        // after adding the component, with no frame between.
        Expose("CloseThisScreen", [this] { ++closed; });
    }
};

using SceneTest = testing_support::EngineTest;

TEST_F(SceneTest, LoadingASceneReplacesTheLoadedOneAndKeepsPersistentObjects)
{
    // The callbacks build a scene's contents when it is loaded. Registering alone creates no
    // objects.
    Engine::Get().RegisterScene("Park", [] { GameObject::Create("bench").AddComponent<Marker>(); });
    Engine::Get().RegisterScene("Harbour", [] { GameObject::Create("crane"); });
    Engine::Get().LoadSceneNow("Park");
    auto& manager = GameObject::Create("manager");
    DontDestroyOnLoad(manager);
    // The child is never marked persistent itself. It has to survive the scene change through its
    // parent.
    auto& child = GameObject::Create("popup", &manager.transform());
    // A Ref can be asked whether its object still exists, which a plain pointer to a destroyed
    // object could not answer.
    Ref<GameObject> managerRef(&manager), childRef(&child);
    ASSERT_NE(GameObject::Find("bench"), nullptr);

    auto load = Engine::Get().LoadSceneAsync("Harbour");
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(GameObject::Find("bench"), nullptr) << "the swap happens at the end of the frame";
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(GameObject::Find("bench"), nullptr);
    EXPECT_NE(GameObject::Find("crane"), nullptr);
    EXPECT_TRUE(managerRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(Engine::Get().activeSceneName(), "Harbour");

    // Unloading takes effect within the call, unlike the asynchronous load above, which needed a
    // frame. The persistent manager is again left alone.
    Engine::Get().UnloadScene("Harbour");
    EXPECT_EQ(GameObject::Find("crane"), nullptr);
    EXPECT_TRUE(managerRef);
    // An unregistered name is refused when the load is requested, not later at the swap.
    EXPECT_THROW(Engine::Get().LoadSceneAsync("Nowhere"), std::invalid_argument);
}

TEST_F(SceneTest, FindByTypeSeesActiveObjectsOnlyUnlessAsked)
{
    auto& a = GameObject::Create("a");
    auto& ma = a.AddComponent<Marker>();
    a.SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(true), &ma);
    // This second copy is active, so the plain lookup must pass over the older, inactive one and
    // return it.
    auto& mb = GameObject::Create("b").AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), &mb);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(SceneTest, FindByTagAndNameAndSendAMessageByName)
{
    auto& car = GameObject::Create("0");
    car.SetTag("Vehicle");
    auto& m = car.AddComponent<Marker>();
    EXPECT_EQ(GameObject::FindWithTag("Vehicle"), &car);
    EXPECT_EQ(GameObject::Find("0"), &car);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Road").size(), 0u);

    car.SendMessage("CloseThisScreen");
    EXPECT_EQ(m.closed, 1);
    // A message without a receiver is only logged; the call does not throw.
    car.SendMessage("Honk");
    EXPECT_TRUE(log.Contains("SendMessage Honk has no receiver"));
}

TEST_F(SceneTest, TransformsComposeThroughTheHierarchy)
{
    auto& parent = GameObject::Create("lot");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = GameObject::Create("car", &parent.transform());
    // The parent applies scale, then rotation, then position: an offset of 5 along z becomes 10,
    // turns to 10 along x, and the lot's own 10 brings it to 20.
    child.transform().SetLocalPosition({0, 0, 5});
    // Yaw 90 turns +z towards +x; scale 2 doubles the offset.
    EXPECT_TRUE(math::Approximately(child.transform().position(), Vec3{20, 0, 0}, 1e-4f));
    EXPECT_TRUE(math::Approximately(child.transform().forward(), Vec3{1, 0, 0}, 1e-5f));

    // Passing true keeps the world pose, so the parent's scale of 2 and yaw of 90 have to move
    // into the child's own local values.
    child.transform().SetParent(nullptr, true);
    EXPECT_TRUE(math::Approximately(child.transform().position(), Vec3{20, 0, 0}, 1e-4f));
    EXPECT_TRUE(math::Approximately(child.transform().localScale(), Vec3{2, 2, 2}, 1e-5f));
    EXPECT_NEAR(child.transform().eulerAngles().y, 90.f, 1e-3f);

    // Passing false keeps the local numbers instead. The local position stays at (20, 0, 0)
    // although the child now sits elsewhere in the world.
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(math::Approximately(child.transform().localPosition(), Vec3{20, 0, 0}, 1e-4f));
    // The car is a child of the lot, so this would close a loop in the hierarchy and has to be
    // refused.
    EXPECT_THROW(parent.transform().SetParent(&child.transform()), std::invalid_argument);
}

TEST_F(SceneTest, EulerAnglesRoundTripInTheUsualOrder)
{
    const Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {-60, 0, 0}, {10, 350, 5}, {89, 10, 0}};
    for (const Vec3& e : cases) {
        const Quat q = math::Euler(e);
        // Rotations are compared rather than angles, because one rotation can be written in
        // several ways: a pitch of -60 reads back as 300. The pitch of 89 comes close to the pole
        // at 90, where yaw and roll start to merge.
        const Quat back = math::Euler(math::EulerAngles(q));
        EXPECT_LT(math::Angle(q, back), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_NEAR(math::EulerAngles(math::Euler(-60, 0, 0)).x, 300.f, 1e-3f);
}

TEST(Errors, OutOfRangeNamesTheArgument)
{
    enum class Swipe { None, Left };
    try {
        // The value 7 has no enumerator, so the message has to show the underlying number.
        // Catching by hand instead of using EXPECT_THROW lets the test read the argument name and
        // text.
        throw OutOfRange("swipe", static_cast<Swipe>(7));
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Argument(), "swipe");
        EXPECT_NE(std::string(e.what()).find("swipe = 7"), std::string::npos);
    }
}

}  // namespace
