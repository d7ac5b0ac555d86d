// Copies and use counting: a template stays loaded exactly while a handle or a copy uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/assets/AssetInstance.h"
#include "tests/platform/assets/AssetsFixture.h"

using namespace engine;
using assets_test::AssetsTest;
using assets_test::Probe;

namespace {

using UseCountTest = AssetsTest;

// The three holders of a template's uses, released one by one in every order.
class ReleaseOrderTest : public AssetsTest, public ::testing::WithParamInterface<std::array<int, 3>> {};

// Runs once for each order of giving up the load handle and the two copies. Whichever use goes
// last, the template must survive the first two releases and unload at the third, without waiting
// for a frame.
TEST_P(ReleaseOrderTest, TheTemplateUnloadsExactlyWhenTheLastUseGoes)
{
    auto load = Assets::LoadAssetAsync("Test/Car");
    auto first = Assets::InstantiateAsync("Test/Car");
    auto second = Assets::InstantiateAsync("Test/Car");
    Frames(1);
    // The requests finish during the frame above. A fatal check is needed because the steps below
    // take raw pointers out of both results.
    ASSERT_TRUE(first.Result() && second.Result());
    // One use for the load handle and one for each of the two copies.
    EXPECT_EQ(Assets::UseCount("Test/Car"), 3);

    const auto order = GetParam();
    for (std::size_t step = 0; step < order.size(); ++step) {
        ASSERT_TRUE(Assets::IsLoaded("Test/Car")) << "before step " << step;
        switch (order[step]) {
        case 0: Assets::Release(load); break;
        case 1: EXPECT_TRUE(Assets::ReleaseInstance(first.Result().get())); break;
        case 2: EXPECT_TRUE(Assets::ReleaseInstance(second.Result().get())); break;
        }
        // The count falls inside the release call itself. Step 0 leaves 2, step 1 leaves 1 and
        // step 2 leaves 0, whichever holder the step named.
        EXPECT_EQ(Assets::UseCount("Test/Car"), 2 - static_cast<int>(step));
    }
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
    Frames(1);
    // The use was given back at once, but the object lives on until the frame ends, so the result
    // only turns empty after the frame above.
    EXPECT_FALSE(first.Result()) << "a released copy is destroyed at the end of the frame";
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 1);

    auto reload = Assets::InstantiateAsync("Test/Car");
    // The load count rises as soon as the request is made, so no frame is needed here. It was
    // still 1 after three requests because they shared one load.
    EXPECT_EQ(Assets::LoadCount("Test/Car"), 2) << "the next request loads anew";
}

std::vector<std::array<int, 3>> AllOrders()
{
    // next_permutation stops after the last order in sorted sequence, so the start must be sorted
    // to reach all 3! = 6 orders. The do loop stores this first order before stepping on.
    std::array<int, 3> order{0, 1, 2};
    std::vector<std::array<int, 3>> orders;
    do orders.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, ReleaseOrderTest, ::testing::ValuesIn(AllOrders()));

TEST_F(UseCountTest, DestroyingOneOfTwoCopiesKeepsTheTemplateLoaded)
{
    auto load = Assets::LoadAssetAsync("Test/Car");
    auto first = Assets::InstantiateAsync("Test/Car");
    auto second = Assets::InstantiateAsync("Test/Car");
    Frames(1);
    // Leaves only the two copies as users, so the checks below depend on noticing destroyed
    // objects and not on a handle.
    Assets::Release(load);

    // The copy is destroyed directly and not through ReleaseInstance. Destroy is deferred, hence
    // the frame before the count is read.
    Destroy(first.Result().get());
    Frames(1);
    EXPECT_TRUE(Assets::IsLoaded("Test/Car"));
    EXPECT_EQ(Assets::UseCount("Test/Car"), 1);

    // DestroyImmediate acts within the call, so the last use is gone and the template unloaded
    // with no frame in between.
    DestroyImmediate(second.Result().get());
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
}

TEST_F(UseCountTest, ASceneChangeThatDestroysTheCopiesReleasesTheTemplate)
{
    Engine::Get().RegisterScene("Lot", [] { GameObject::Create("cars"); });
    Engine::Get().RegisterScene("Empty", [] {});
    Engine::Get().LoadSceneNow("Lot");
    auto& keeper = GameObject::Create("keeper");
    // Keeps the object, and the truck copy made under it, alive when the scene is replaced.
    DontDestroyOnLoad(keeper);
    Transform* cars = &GameObject::Find("cars")->transform();

    auto load = Assets::LoadAssetAsync("Test/Car");
    // The handles are dropped at once. The copies are still made and each holds its own use, which
    // ends when the scene takes their parent away.
    for (int i = 0; i < 3; ++i) Assets::InstantiateAsync("Test/Car", cars);
    auto kept = Assets::InstantiateAsync("Test/Truck", &keeper.transform());
    Frames(1);
    Assets::Release(load);
    // Four uses less the released load leaves the three copies.
    ASSERT_EQ(Assets::UseCount("Test/Car"), 3);

    Engine::Get().LoadSceneAsync("Empty");
    Frames(1);
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
    EXPECT_TRUE(kept.Result()) << "a copy kept across scene changes keeps its template";
    EXPECT_TRUE(Assets::IsLoaded("Test/Truck"));
}

TEST_F(UseCountTest, ACopyWhoseMarkerNeverWokeIsStillNoticedWhenDestroyed)
{
    auto copy = Assets::InstantiateAsync("Test/Sleeping");
    Frames(1);
    ASSERT_TRUE(copy.Result());
    // The copy is inactive from the start, so its components have not been woken and the usual
    // destroy notice cannot be relied on.
    EXPECT_FALSE(copy.Result()->activeSelf());
    Destroy(copy.Result().get());
    Frames(1);
    // The 1 returned is the template unloaded by this call, so destroying the copy had not
    // unloaded it by itself.
    EXPECT_EQ(Assets::ReleaseUnused(), 1);
    EXPECT_FALSE(Assets::IsLoaded("Test/Sleeping"));
}

TEST_F(UseCountTest, ReleaseInstanceActsOnlyOnLiveCopiesOfTheLoader)
{
    auto copy = Assets::InstantiateAsync("Test/Car");
    auto& stranger = GameObject::Create("stranger");
    Frames(1);
    EXPECT_FALSE(Assets::ReleaseInstance(&stranger));
    EXPECT_FALSE(Assets::ReleaseInstance(nullptr));
    // Destruction through the loader is deferred to the end of a frame, so a stranger released by
    // mistake would only be missing after this one.
    Frames(1);
    EXPECT_TRUE(Ref<GameObject>(&stranger)) << "objects the loader did not make are left alone";

    GameObject* car = copy.Result().get();
    EXPECT_TRUE(Assets::ReleaseInstance(car));
    // The pointer is still good because the released copy lives until the frame ends. The copy is
    // already marked as released, so the count cannot fall twice.
    EXPECT_FALSE(Assets::ReleaseInstance(car)) << "a second release of the same copy does nothing";
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
}

// The spawners release a copy from the copy's own destroy notice; that must not count twice.
class ReleasesItselfOnDestroy : public Component {
public:
    // Runs while the copy is already being destroyed, so the loader is asked to release an object
    // whose end it is also noticing.
    void OnDestroy() override { Assets::ReleaseInstance(&gameObject()); }
};

TEST_F(UseCountTest, ReleasingACopyFromItsOwnDestroyNoticeCountsOnce)
{
    auto load = Assets::LoadAssetAsync("Test/Car");
    auto first = Assets::InstantiateAsync("Test/Car");
    auto second = Assets::InstantiateAsync("Test/Car");
    Frames(1);
    first.Result()->AddComponent<ReleasesItselfOnDestroy>();
    Destroy(first.Result().get());
    Frames(1);
    // Three uses less one gives 2. Counting both the release and the destruction would give 1 and
    // take a use from somebody else.
    EXPECT_EQ(Assets::UseCount("Test/Car"), 2) << "the load and the second copy";
    EXPECT_TRUE(Assets::IsLoaded("Test/Car"));
    EXPECT_TRUE(second.Result());
}

TEST_F(UseCountTest, ReleaseUnusedDropsFinishedLoadsNobodyCanReleaseAnyMore)
{
    Assets::LoadAssetAsync("Test/Car");  // handle dropped at once
    auto kept = Assets::LoadAssetAsync("Test/Truck");
    Assets::InstantiateAsync("Test/Car");  // a copy made without keeping its handle
    EXPECT_EQ(Assets::ReleaseUnused(), 0) << "unfinished loads are left to finish";
    Frames(1);
    // One use belongs to the load whose handle was dropped, the other to the copy.
    EXPECT_EQ(Assets::UseCount("Test/Car"), 2);

    // The return value counts templates unloaded, not uses dropped: the orphaned load goes and the
    // count falls from 2 to 1, yet the result is 0.
    EXPECT_EQ(Assets::ReleaseUnused(), 0) << "the copy still uses the car";
    EXPECT_EQ(Assets::UseCount("Test/Car"), 1);
    for (auto* probe : FindObjectsOfType<Probe>()) DestroyImmediate(&probe->gameObject());
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
    EXPECT_TRUE(Assets::IsLoaded("Test/Truck")) << "a kept handle is not unused";
    EXPECT_TRUE(kept.IsValid());

    // Same dropped handle as before, but with no copy this time, so giving up the load's use also
    // unloads the template.
    Assets::LoadAssetAsync("Test/Car");
    Frames(1);
    EXPECT_EQ(Assets::ReleaseUnused(), 1);
    EXPECT_FALSE(Assets::IsLoaded("Test/Car"));
}

TEST_F(UseCountTest, ACopyIsPlacedRelativeToItsParentBeforeItWakes)
{
    auto& lot = GameObject::Create("lot");
    lot.transform().SetPosition({10, 0, 0});
    auto underParent = Assets::InstantiateAsync("Test/Car", &lot.transform());
    auto placed = Assets::InstantiateAsync("Test/Car", Vec3{0, 0, 7}, math::Euler(0, 90, 0));
    Frames(1);

    GameObject& car = *underParent.Result();
    EXPECT_EQ(car.transform().parent(), &lot.transform());
    // The template's own offset of (1, 2, 3) is kept relative to the parent at (10, 0, 0), which
    // gives (11, 2, 3).
    EXPECT_TRUE(math::Approximately(car.transform().position(), Vec3{11, 2, 3}));
    // The probe noted its position in Awake. Placing the copy after waking it would pass the check
    // above and fail here.
    EXPECT_TRUE(math::Approximately(car.GetComponent<Probe>()->positionAtAwake, Vec3{11, 2, 3}));

    GameObject& other = *placed.Result();
    EXPECT_EQ(other.transform().parent(), nullptr);
    // A given position replaces the template's own offset instead of adding to it: (0, 0, 7), not
    // (1, 2, 10).
    EXPECT_TRUE(math::Approximately(other.GetComponent<Probe>()->positionAtAwake, Vec3{0, 0, 7}));
    EXPECT_NEAR(other.transform().eulerAngles().y, 90.f, 1e-3f);
    ASSERT_NE(other.GetComponent<AssetInstance>(), nullptr);
    EXPECT_EQ(other.GetComponent<AssetInstance>()->key(), "Test/Car");
}

TEST_F(UseCountTest, ACopyWhoseParentIsGoneFailsAndGivesItsUseBack)
{
    auto& lot = GameObject::Create("lot");
    auto copy = Assets::InstantiateAsync("Test/Car", &lot.transform());
    // The parent goes after the request and before the frame that would make the copy.
    DestroyImmediate(&lot);
    Frames(1);
    EXPECT_TRUE(copy.IsDone());
    EXPECT_EQ(copy.Status(), AsyncStatus::Failed);
    EXPECT_FALSE(copy.Result());
    EXPECT_EQ(log.Count("Test/Car"), 1);
    // The request held a use while it waited. A failure that kept it would hold the template
    // loaded for good.
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 0u);
}

TEST_F(UseCountTest, ReleasingACopyHandleCancelsTheCopyOrReleasesIt)
{
    // Two frames of loading leave time to cancel the first request before anything has been made.
    Assets::SetLatencyFrames(2);
    int calls = 0;
    auto cancelled = Assets::InstantiateAsync("Test/Car");
    cancelled.Completed([&](const InstanceHandle&) { ++calls; });
    auto made = Assets::InstantiateAsync("Test/Car");
    Assets::Release(cancelled);
    Frames(2);
    EXPECT_EQ(calls, 0);
    // Only the second request produced a copy. The cancelled one made no object, never called back
    // and holds no use.
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(Assets::UseCount("Test/Car"), 1);

    // The same call on a finished handle releases the copy: its use goes at once and the object at
    // the end of the next frame.
    Assets::Release(made);
    EXPECT_EQ(Assets::UseCount("Test/Car"), 0);
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 0u);
}

}  // namespace
