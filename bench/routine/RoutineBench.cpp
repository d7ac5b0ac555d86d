// Cost of resuming routines: 10,000 routines each resumed once per frame.
#include <benchmark/benchmark.h>

#include "platform/routine/Routine.h"
#include "platform/scene/Engine.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    // Every routine on the host adds to this one counter, and reading it after the timed loop
    // keeps the work observable.
    long long turns = 0;
    Routine Spin()
    {
        // Never returns, so the number of live routines stays at 10,000 however many iterations
        // run.
        for (;;) {
            ++turns;
            co_await NextFrame();
        }
    }
};

void BM_ResumeTenThousandRoutines(benchmark::State& state)
{
    Engine::Get().Reset();
    auto& host = GameObject::Create("host").AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i) host.StartCoroutine(host.Spin());
    auto& routines = Engine::Get().routines();
    for (auto _ : state) {
        routines.BeginFrame();
        // The time can stay at 0.0 because Spin waits for frames, not for a clock.
        routines.ResumeFrame(0.0);
    }
    benchmark::DoNotOptimize(host.turns);
    state.SetItemsProcessed(state.iterations() * 10000);
    Engine::Get().Reset();
}
BENCHMARK(BM_ResumeTenThousandRoutines)->Unit(benchmark::kMicrosecond);

void BM_WaitForSecondsRoutines(benchmark::State& state)
{
    Engine::Get().Reset();
    auto& host = GameObject::Create("host").AddComponent<Spinner>();
    struct Waiter {
        // The coroutine keeps the reference across suspensions, so the counter must outlive every
        // routine that uses it.
        static Routine Wait(long long& counter)
        {
            for (;;) {
                ++counter;
                co_await WaitForSeconds(0.f);
            }
        }
    };
    for (int i = 0; i < 10000; ++i) host.StartCoroutine(Waiter::Wait(host.turns));
    auto& routines = Engine::Get().routines();
    double now = 0;
    for (auto _ : state) {
        routines.BeginFrame();
        // Time moves on before the call: the first pass gets 0.02, the second 0.04.
        routines.ResumeFrame(now += 0.02);
    }
    benchmark::DoNotOptimize(host.turns);
    // An item is one routine's turn, so 100 iterations count as 1,000,000.
    state.SetItemsProcessed(state.iterations() * 10000);
    Engine::Get().Reset();
}
BENCHMARK(BM_WaitForSecondsRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
