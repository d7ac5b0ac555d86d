#include "platform/scene/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

Engine& Engine::Get()
{
    static Engine engine;
    static const bool clockSet = [] {
        engine.routines_.SetClock([] { return static_cast<double>(Time::time()); });
        return true;
    }();
    (void)clockSet;
    return engine;
}

const std::vector<GameObject*>& AllGameObjects() { return Engine::Get().objects(); }

// ---------------------------------------------------------------- frame

int Engine::AddPhaseHandler(FramePhase phase, std::function<void()> handler)
{
    const int token = nextToken_++;
    phaseHandlers_.push_back(std::make_unique<PhaseHandler>(PhaseHandler{token, phase, std::move(handler)}));
    return token;
}

void Engine::RemovePhaseHandler(int token)
{
    for (auto& h : phaseHandlers_)
        if (h->token == token) h->removed = true;
    handlersRemoved_ = true;
    if (phasesRunning_ == 0) ErasePhaseHandlers();
    std::erase_if(resetHandlers_, [&](const auto& h) { return h.first == token; });
}

void Engine::ErasePhaseHandlers()
{
    if (!handlersRemoved_) return;
    std::erase_if(phaseHandlers_, [](const auto& h) { return h->removed; });
    handlersRemoved_ = false;
}

int Engine::AddResetHandler(std::function<void()> handler)
{
    const int token = nextToken_++;
    resetHandlers_.emplace_back(token, std::move(handler));
    return token;
}

void Engine::RunPhase(FramePhase phase)
{
    // A handler added while the pass runs waits for the next one; one removed is skipped.
    ++phasesRunning_;
    const std::size_t count = phaseHandlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        PhaseHandler& h = *phaseHandlers_[i];
        if (h.phase == phase && !h.removed) Guarded("frame phase handler", h.handler);
    }
    if (--phasesRunning_ == 0) ErasePhaseHandlers();
}

namespace {

constexpr std::uint8_t kHookBits[] = {Component::kFixedUpdateHook, Component::kUpdateHook, Component::kLateUpdateHook};

bool HookBefore(const Component* a, const Component* b) { return a->hookOrder < b->hookOrder; }

}  // namespace

void Engine::MergeNewHooks()
{
    if (newHooks_.empty()) return;
    std::sort(newHooks_.begin(), newHooks_.end(), HookBefore);
    for (int list = 0; list < kHookLists; ++list) {
        auto& hooks = hookLists_[list];
        const auto middle = static_cast<std::ptrdiff_t>(hooks.size());
        for (Component* c : newHooks_)
            if (c->hooks() & kHookBits[list]) hooks.push_back(c);
        // New components mostly sit on new objects, at the end already.
        if (middle > 0 && middle < static_cast<std::ptrdiff_t>(hooks.size()) && HookBefore(hooks[middle], hooks[middle - 1]))
            std::inplace_merge(hooks.begin(), hooks.begin() + middle, hooks.end(), HookBefore);
    }
    newHooks_.clear();
}

void Engine::SweepHooks()
{
    auto gone = [](Component* c) { return c->life().destroyed; };
    for (auto& hooks : hookLists_) std::erase_if(hooks, gone);
    std::erase_if(newHooks_, gone);
}

template <class Hook>
void Engine::CallHooks(int list, const char* hookName, Hook hook)
{
    // Components added during the pass wait for the next one (they have not started yet anyway).
    // Objects destroyed during the pass stay in the view, marked, until it ends, so no neighbour
    // shifts out of it.
    struct Pass {
        Engine& engine;
        explicit Pass(Engine& e) : engine(e) { ++engine.hookPasses_; }
        ~Pass()
        {
            if (--engine.hookPasses_ == 0) engine.CompactObjects();
        }
    } pass(*this);
    if (hookPasses_ == 1) MergeNewHooks();
    const auto& hooks = hookLists_[list];
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = hooks[i];
        if (c->life().destroyed || !c->enabled() || !c->life().started) continue;
        const GameObject& go = c->gameObject();
        if (go.destroyed() || !go.activeInHierarchy()) continue;
        GuardedLazy([&] { return c->TypeName() + "." + hookName; }, [&] { hook(*c); });
    }
}

void Engine::RunPendingStarts()
{
    if (pendingStart_.empty()) return;
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->life().started) continue;
        if (!c->isActiveAndEnabled()) continue;  // starts when it is next enabled
        c->life().started = true;
        GuardedLazy([&] { return c->TypeName() + ".Start"; }, [&] { c->Start(); });
    }
}

void Engine::FixedStep()
{
    Time::SetStepDelta(Time::fixedDeltaTime);
    RunPendingStarts();
    CallHooks(0, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    RunPhase(FramePhase::FixedTweens);
    RunPhase(FramePhase::Physics);
    routines_.ResumeAfterFixedUpdate();
}

void Engine::Frame(float frameSeconds)
{
    ++frameIndex_;
    Time::BeginFrame(frameSeconds);
    routines_.BeginFrame();
    const double now = Time::time();

    accumulator_ += frameSeconds;
    int steps = 0;
    constexpr double kStepSlack = 1e-7;
    while (accumulator_ + kStepSlack >= Time::fixedDeltaTime && steps < kMaxStepsPerFrame) {
        accumulator_ -= Time::fixedDeltaTime;
        FixedStep();
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, double{Time::fixedDeltaTime});
    Time::SetStepDelta(frameSeconds);

    RunPhase(FramePhase::Input);
    RunPendingStarts();
    CallHooks(1, "Update", [](Component& c) { c.Update(); });
    timers_.Tick(now);
    routines_.ResumeFrame(now);
    CallHooks(2, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Render);
    routines_.ResumeEndOfFrame();

    ProcessDestroys();
    PerformSceneLoad();
    FreeGraveyard();
}

void Engine::Reset()
{
    pendingLoad_.reset();
    delayedDestroys_.clear();
    endOfFrameObjects_.clear();
    endOfFrameComponents_.clear();
    // Children go with their roots.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : objectView_)
        if (!go->transform().parent()) roots.emplace_back(go);
    for (auto& r : roots)
        if (GameObject* go = r.get()) DestroyNow(*go);
    routines_.StopAll();
    timers_.Clear();
    pendingStart_.clear();
    builtComponents_.clear();
    buildDepth_ = 0;
    FreeGraveyard();
    loadedScenes_.clear();
    activeSceneName_.clear();
    activeSceneId_ = nextSceneId_++;
    accumulator_ = 0;
    frameIndex_ = 0;
    Time::Reset();
    auto handlers = resetHandlers_;
    for (auto& [token, handler] : handlers) Guarded("reset handler", handler);
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(const std::string& name, Transform* parent)
{
    auto owned = std::make_unique<GameObject>(name);
    GameObject& go = *owned;
    go.SetSceneId(activeSceneId_);
    go.SetSerial(nextSerial_++);
    objects_.push_back(std::move(owned));
    objectView_.push_back(&go);
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

void Engine::OnComponentAdded(Component& c)
{
    // By object, then by when it was added (the low half of one counter: it wraps after 4 billion).
    c.hookOrder = (c.gameObject().serial() << 32) | (nextSerial_++ & 0xffffffffu);
    if (c.hooks() & Component::kFrameHooks) newHooks_.push_back(&c);
    if (buildDepth_ > 0) {
        builtComponents_.emplace_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) Activate(c);
}

void Engine::EndBuild()
{
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    auto built = std::move(builtComponents_);
    builtComponents_.clear();
    for (auto& ref : built)
        if (Component* c = ref.get(); c && c->gameObject().activeInHierarchy()) Activate(*c);
}

void Engine::Activate(Component& c)
{
    if (buildDepth_ > 0) {
        builtComponents_.emplace_back(&c);
        return;
    }
    Ref<Component> ref(&c);
    if (!c.life().awoken) {
        c.life().awoken = true;
        GuardedLazy([&] { return c.TypeName() + ".Awake"; }, [&] { c.Awake(); });
    }
    if (!ref || !c.gameObject().activeInHierarchy()) return;  // Awake may destroy or deactivate
    if (c.enabled() && !c.life().enabledCalled) {
        c.life().enabledCalled = true;
        GuardedLazy([&] { return c.TypeName() + ".OnEnable"; }, [&] { c.OnEnable(); });
    }
    if (ref && !c.life().started) pendingStart_.push_back(ref);
}

void Engine::Deactivate(Component& c)
{
    if (c.life().enabledCalled) {
        c.life().enabledCalled = false;
        GuardedLazy([&] { return c.TypeName() + ".OnDisable"; }, [&] { c.OnDisable(); });
    }
    routines_.StopAllOwnedBy(c.id());
}

void Engine::OnEnabledChanged(Component& c)
{
    if (!c.life().awoken || !c.gameObject().activeInHierarchy() || c.life().destroyed) return;
    if (c.enabled()) {
        if (!c.life().enabledCalled) {
            c.life().enabledCalled = true;
            GuardedLazy([&] { return c.TypeName() + ".OnEnable"; }, [&] { c.OnEnable(); });
        }
        if (!c.life().started) pendingStart_.emplace_back(&c);
    } else if (c.life().enabledCalled) {
        c.life().enabledCalled = false;
        GuardedLazy([&] { return c.TypeName() + ".OnDisable"; }, [&] { c.OnDisable(); });
    }
}

void Engine::DestroyLater(GameObject& object, float delaySeconds)
{
    if (object.destroyed()) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({object.id(), true, Time::time() + double{delaySeconds}});
        return;
    }
    object.pendingDestroy = true;
    endOfFrameObjects_.emplace_back(&object);
}

void Engine::DestroyLater(Component& component, float delaySeconds)
{
    if (component.life().destroyed) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({component.id(), false, Time::time() + double{delaySeconds}});
        return;
    }
    endOfFrameComponents_.emplace_back(&component);
}

void Engine::DestroyNow(Component& c)
{
    if (c.life().destroyed) return;
    c.life().destroyed = true;
    ++destroyedComponents_;
    c.gameObject().ForgetLookups();
    if (c.life().enabledCalled) {
        c.life().enabledCalled = false;
        GuardedLazy([&] { return c.TypeName() + ".OnDisable"; }, [&] { c.OnDisable(); });
    }
    if (c.life().awoken) GuardedLazy([&] { return c.TypeName() + ".OnDestroy"; }, [&] { c.OnDestroy(); });
    routines_.StopAllOwnedBy(c.id());
    timers_.CancelAll(c.id());
    c.Invalidate();
    componentsToSweep_ = true;
}

void Engine::DestroySubtree(GameObject& go)
{
    if (go.destroyed()) return;
    go.MarkDestroyed();
    ++destroyedObjects_;
    auto children = go.transform().children();
    for (Transform* child : children) DestroySubtree(child->gameObject());
    auto& comps = go.mutableComponents();
    for (std::size_t i = 0; i < comps.size(); ++i) DestroyNow(*comps[i]);
    go.Invalidate();
}

void Engine::DestroyNow(GameObject& go)
{
    if (go.destroyed()) return;
    DestroySubtree(go);
    go.transform().Detach();
    if (hookPasses_ == 0) CompactObjects();
}

void Engine::CompactObjects()
{
    // The memory stays until the end of the frame, so a hook that destroyed its own object
    // can still return safely.
    if (compactedAt_ == destroyedObjects_) return;
    compactedAt_ = destroyedObjects_;
    for (auto it = objects_.begin(); it != objects_.end();) {
        if ((*it)->destroyed()) {
            graveyard_.push_back(std::move(*it));
            it = objects_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(objectView_, [](GameObject* g) { return g->destroyed(); });
}

void Engine::ProcessDestroys()
{
    const double now = Time::time();
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (d.dueAt > now + 1e-6) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        if (Object* o = ObjectRegistry::Resolve(d.id)) {
            if (d.isObject) endOfFrameObjects_.emplace_back(static_cast<GameObject*>(o));
            else endOfFrameComponents_.emplace_back(static_cast<Component*>(o));
        }
    }
    // Destroy hooks may ask for more destruction; run until nothing is left.
    while (!endOfFrameComponents_.empty() || !endOfFrameObjects_.empty()) {
        auto comps = std::move(endOfFrameComponents_);
        endOfFrameComponents_.clear();
        for (auto& ref : comps)
            if (Component* c = ref.get()) DestroyNow(*c);
        auto objs = std::move(endOfFrameObjects_);
        endOfFrameObjects_.clear();
        for (auto& ref : objs)
            if (GameObject* go = ref.get()) DestroyNow(*go);
    }
}

void Engine::FreeGraveyard()
{
    if (componentsToSweep_ || !graveyard_.empty()) SweepHooks();
    graveyard_.clear();
    if (!componentsToSweep_) return;
    componentsToSweep_ = false;
    for (GameObject* go : objectView_) std::erase_if(go->mutableComponents(), [](const auto& c) { return c->life().destroyed; });
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name)
{
    if (!HasScene(name)) throw std::invalid_argument("No scene named " + name);
    pendingLoad_ = std::make_shared<SceneLoad>(SceneLoad{name, false});
    return pendingLoad_;
}

void Engine::PerformSceneLoad()
{
    if (!pendingLoad_) return;
    auto load = std::move(pendingLoad_);
    pendingLoad_.reset();
    LoadSceneNow(load->name);
    load->isDone = true;
}

void Engine::LoadSceneNow(const std::string& name)
{
    auto builder = sceneBuilders_.find(name);
    if (builder == sceneBuilders_.end()) throw std::invalid_argument("No scene named " + name);
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* go : objectView_)
        if (!go->transform().parent() && go->ownSceneId() != kPersistentScene) doomed.emplace_back(go);
    for (auto& r : doomed)
        if (GameObject* go = r.get()) DestroyNow(*go);
    loadedScenes_.clear();
    activeSceneId_ = nextSceneId_++;
    activeSceneName_ = name;
    loadedScenes_[activeSceneId_] = name;
    BeginBuild();
    Guarded("scene " + name, builder->second);
    EndBuild();
}

void Engine::UnloadScene(const std::string& name)
{
    int id = -1;
    for (auto& [sceneId, sceneName] : loadedScenes_)
        if (sceneName == name) id = sceneId;
    if (id < 0) {
        Log::Warning("UnloadScene: scene " + name + " is not loaded");
        return;
    }
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* go : objectView_)
        if (!go->transform().parent() && go->ownSceneId() == id) doomed.emplace_back(go);
    for (auto& r : doomed)
        if (GameObject* go = r.get()) DestroyNow(*go);
    loadedScenes_.erase(id);
    if (activeSceneId_ == id) activeSceneName_.clear();
}

// ---------------------------------------------------------------- templates

void Engine::RegisterTemplate(const std::string& path, TemplateBuilder builder) { templates_[path] = std::move(builder); }

bool Engine::HasTemplate(const std::string& path) const { return templates_.count(path) > 0; }

GameObject* Engine::Instantiate(const std::string& path, Transform* parent)
{
    auto t = templates_.find(path);
    if (t == templates_.end()) {
        Log::Error("Instantiate: no template " + path);
        return nullptr;
    }
    const auto slash = path.find_last_of('/');
    GameObject& root = CreateObject(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    Ref<GameObject> ref(&root);
    BeginBuild();
    const bool built = Guarded("template " + path, [&] { t->second(root); });
    EndBuild();
    if (!built && ref) DestroyNow(root);
    return ref.get();
}

}  // namespace engine
