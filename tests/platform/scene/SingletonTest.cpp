// The single-instance forms: scene singletons found lazily, and persistent managers.
#include <gtest/gtest.h>

#include "platform/scene/SingletonComponent.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Board : public engine::SingletonComponent<Board> {
public:
    int id = 0;
};

// Replaces the creation hook without registering, so it is reached only by search.
class SearchedOnly : public engine::SingletonComponent<SearchedOnly> {
public:
    void Awake() override {}
};

class Director : public Component {
public:
    // Static, so it is shared by all copies and outlives each of them. Awake claims it, and a copy
    // that finds it taken by a live one is destroyed.
    static inline Ref<Director> Instance;
    static inline int starts = 0;
    int state = 0;
    void Awake() override { engine::ClaimPersistentInstance(Instance, *this); }
    void Start() override { ++starts; }
};

using SingletonTest = testing_support::EngineTest;

TEST_F(SingletonTest, TheFirstCopyStaysRegisteredAndTheSecondWarnsAndRuns)
{
    auto& first = GameObject::Create("a").AddComponent<Board>();
    first.id = 1;
    auto& second = GameObject::Create("b").AddComponent<Board>();
    second.id = 2;
    EXPECT_EQ(Board::Instance(), &first);
    // The warning comes from adding the second copy, and exactly one is expected. The first copy
    // keeps the slot.
    EXPECT_EQ(log.Count("[SingletonComponent] Instance already set for type "), 1);
    EXPECT_TRUE(log.Contains("Board"));
    EXPECT_TRUE(second.isActiveAndEnabled()) << "neither destroyed nor disabled";
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedByTheNextLiveCopyOnAccess)
{
    auto& first = GameObject::Create("a").AddComponent<Board>();
    auto& second = GameObject::Create("b").AddComponent<Board>();
    // The registered copy goes while the second lives on. The second was turned away when it was
    // added, so Instance has to look for it on the next access.
    DestroyImmediate(&first.gameObject());
    EXPECT_EQ(Board::Instance(), &second);
    EXPECT_TRUE(Board::Exists());
    DestroyImmediate(&second.gameObject());
    EXPECT_EQ(Board::Instance(), nullptr);
}

TEST_F(SingletonTest, NoCopyAnywhereReadsAsNoneSilently)
{
    EXPECT_EQ(Board::Instance(), nullptr);
    EXPECT_FALSE(Board::Exists());
    // Asking for a missing instance must return null without a warning, so callers can probe for
    // one freely.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SingletonTest, AComponentThatSkipsRegistrationIsFoundBySearch)
{
    auto& s = GameObject::Create("theme screen").AddComponent<SearchedOnly>();
    EXPECT_EQ(SearchedOnly::Instance(), &s);
}

TEST_F(SingletonTest, ASecondPersistentCopyDestroysItselfAndTheFirstKeepsItsState)
{
    Engine::Get().RegisterScene("Env", [] { GameObject::Create("scene manager").AddComponent<Director>(); });
    // The counter is static and would carry over from an earlier run in the same process, so it is
    // zeroed before any copy exists.
    Director::starts = 0;
    auto& first = GameObject::Create("manager").AddComponent<Director>();
    first.state = 42;
    Engine::Get().LoadSceneNow("Env");  // brings a second copy
    // One frame lets the first copy reach Start and would let the loser do so too, which is what
    // the count of 1 rules out.
    Frames(1);
    EXPECT_EQ(Director::Instance.get(), &first);
    EXPECT_EQ(first.state, 42);
    EXPECT_EQ(GameObject::Find("scene manager"), nullptr);
    EXPECT_EQ(Director::starts, 1) << "the losing copy never starts";
    Engine::Get().LoadSceneNow("Env");
    EXPECT_NE(GameObject::Find("manager"), nullptr) << "the winner survives scene changes";
}

}  // namespace
