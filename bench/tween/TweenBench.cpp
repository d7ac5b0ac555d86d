// Cost of live tweens: 1,000 objects, each moved by its own endless tween, advanced one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kObjects = 1000;

std::vector<GameObject*> MakeObjects()
{
    std::vector<GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        GameObject& go = GameObject::Create("car");
        go.transform().SetPosition(Vec3{static_cast<float>(i), 0.f, 0.f});
        objects.push_back(&go);
    }
    return objects;
}

// The whole frame (physics steps included) with 1,000 move tweens running.
void BM_ThousandMoveTweensOneFrame(benchmark::State& state)
{
    Engine::Get().Reset();
    for (GameObject* go : MakeObjects())
        tween::Move(go->transform(), go->transform().position() + Vec3{0, 0, 50}, 2.f)
            .Ease(tween::Ease::InOutSine)
            .Loops(-1, tween::LoopType::Yoyo);
    for (auto _ : state) Engine::Get().Frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kObjects);
    Engine::Get().Reset();
}
BENCHMARK(BM_ThousandMoveTweensOneFrame)->Unit(benchmark::kMicrosecond);

// The same frame without tweens, to read the tweens' share off the difference.
void BM_ThousandObjectsOneFrameNoTweens(benchmark::State& state)
{
    Engine::Get().Reset();
    MakeObjects();
    for (auto _ : state) Engine::Get().Frame(1.f / 60.f);
    Engine::Get().Reset();
}
BENCHMARK(BM_ThousandObjectsOneFrameNoTweens)->Unit(benchmark::kMicrosecond);

// 1,000 three-step sequences (the bump tilt) running side by side.
void BM_ThousandTiltSequencesOneFrame(benchmark::State& state)
{
    Engine::Get().Reset();
    for (GameObject* go : MakeObjects()) {
        Transform& t = go->transform();
        tween::Sequence()
            .Append(tween::Rotate(t, Vec3{8, 0, 0}, 0.12f).Ease(tween::Ease::Linear))
            .Append(tween::Rotate(t, Vec3{-4, 0, 0}, 0.12f).Ease(tween::Ease::Linear))
            .Append(tween::Rotate(t, Vec3{0, 0, 0}, 0.12f).Ease(tween::Ease::OutSine))
            .Loops(-1);
    }
    for (auto _ : state) Engine::Get().Frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kObjects);
    Engine::Get().Reset();
}
BENCHMARK(BM_ThousandTiltSequencesOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
