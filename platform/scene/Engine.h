#pragma once
// The engine: owns every scene object and runs the frame.
//
// One frame, in order:
//   physics steps at a fixed 0.02 s, each: pending starts, FixedUpdate hooks, step-driven
//     tweens (phase FixedTweens), the physics step with its trigger callbacks (phase Physics),
//     routines waiting for the physics step;
//   input (phase Input); pending starts; Update hooks; named timers, then routines;
//   LateUpdate hooks; frame-driven tweens (phase Tweens); render (phase Render);
//   end-of-frame routines; deferred destruction; a requested scene load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Timers.h"
#include "platform/scene/GameObject.h"

namespace engine {

enum class FramePhase { FixedTweens, Physics, Input, Tweens, Render };

// Progress of a scene load requested with LoadSceneAsync.
struct SceneLoad {
    std::string name;
    bool isDone = false;
};

class Engine {
public:
    static Engine& Get();

    // Runs one frame of `frameSeconds`.
    void Frame(float frameSeconds);
    std::int64_t frameIndex() const { return frameIndex_; }
    static constexpr int kMaxStepsPerFrame = 8;

    // Subsystems (physics, tweens, input, render) plug into their place in the frame.
    int AddPhaseHandler(FramePhase phase, std::function<void()> handler);
    // A handler removed while a pass runs no longer runs in it.
    void RemovePhaseHandler(int token);
    // Called when the engine is reset, so a subsystem can drop what it holds.
    int AddResetHandler(std::function<void()> handler);

    // Destroys every object (persistent ones too), stops routines and timers, resets the clock.
    // Registered scenes, templates and handlers stay.
    void Reset();

    RoutineScheduler& routines() { return routines_; }
    Timers& timers() { return timers_; }

    // Objects.
    GameObject& CreateObject(const std::string& name, Transform* parent);
    const std::vector<GameObject*>& objects() const { return objectView_; }
    // Counts the objects destroyed so far, so a follower can skip its sweep when none was.
    std::uint64_t destroyedObjects() const { return destroyedObjects_; }
    // Counts objects and components made and destroyed: a list of them gathered earlier still
    // holds while it stays the same.
    std::uint64_t sceneChanges() const { return nextSerial_ + destroyedObjects_ + destroyedComponents_; }
    void DestroyLater(GameObject& object, float delaySeconds);
    void DestroyLater(Component& component, float delaySeconds);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    // Component life, called by GameObject and Component.
    void OnComponentAdded(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void OnEnabledChanged(Component& component);

    // While a template or scene is being built, Awake and OnEnable wait until it is complete,
    // so builders can set fields after adding a component.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Scenes: builders registered by name. Loading replaces every loaded scene; objects kept
    // across scene loads stay. The load happens at the end of the current frame.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    void LoadScene(const std::string& name) { LoadSceneAsync(name); }
    void LoadSceneNow(const std::string& name);
    void UnloadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneId() const { return activeSceneId_; }
    static constexpr int kPersistentScene = 0;

    // Templates: builders registered by name or resource path, copied with Instantiate.
    using TemplateBuilder = std::function<void(GameObject& root)>;
    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const;
    GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

private:
    void ErasePhaseHandlers();
    Engine() = default;
    void RunPhase(FramePhase phase);
    void FixedStep();
    void RunPendingStarts();
    template <class Hook>
    void CallHooks(int list, const char* hookName, Hook hook);
    void MergeNewHooks();
    void SweepHooks();
    void ProcessDestroys();
    void PerformSceneLoad();
    void FreeGraveyard();
    void DestroySubtree(GameObject& object);
    void CompactObjects();

    // First member: built before and destroyed after every object the engine holds.
    ObjectRegistry registry_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> objectView_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    bool componentsToSweep_ = false;
    int hookPasses_ = 0;  // hook passes running; objects destroyed meanwhile are compacted after

    // Per hook, the components whose type has it, in the order the frame calls them (objects in
    // creation order, each object's components in the order they were added). Components added
    // since the last pass wait in newHooks_; destroyed ones leave at the end of the frame, before
    // their memory goes.
    static constexpr int kHookLists = 3;
    std::vector<Component*> hookLists_[kHookLists];
    std::vector<Component*> newHooks_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t destroyedObjects_ = 0, compactedAt_ = 0, destroyedComponents_ = 0;

    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> builtComponents_;
    int buildDepth_ = 0;

    struct DelayedDestroy {
        ObjectId id;
        bool isObject;
        double dueAt;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> endOfFrameObjects_;
    std::vector<Ref<Component>> endOfFrameComponents_;

    struct PhaseHandler {
        int token;
        FramePhase phase;
        std::function<void()> handler;
        bool removed = false;
    };
    // Each in its own place, so a handler that adds or removes handlers while it runs (itself
    // included) leaves the running one where it is; removals wait for the end of the pass.
    std::vector<std::unique_ptr<PhaseHandler>> phaseHandlers_;
    int phasesRunning_ = 0;
    bool handlersRemoved_ = false;
    std::vector<std::pair<int, std::function<void()>>> resetHandlers_;
    int nextToken_ = 1;

    RoutineScheduler routines_;
    Timers timers_;
    double accumulator_ = 0;
    std::int64_t frameIndex_ = 0;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, TemplateBuilder> templates_;
    std::map<int, std::string> loadedScenes_;  // id -> name
    std::string activeSceneName_;
    int activeSceneId_ = 1;
    int nextSceneId_ = 2;
    std::shared_ptr<SceneLoad> pendingLoad_;
};

// Shorthands that read like the game's scripts.
inline GameObject* Instantiate(const std::string& path, Transform* parent = nullptr)
{
    return Engine::Get().Instantiate(path, parent);
}

}  // namespace engine
