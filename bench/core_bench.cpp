// Costs of the object model and the routine scheduler at the sizes a busy play scene can reach.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "testing/test_world.h"

namespace qv {
namespace {

struct Spinner : Component {
  float angle = 0.f;
  void Update() override { angle += 1.f; }
};

// One frame with 10,000 objects, each with one updating component (nothing else runs).
void BM_UpdatePass10k(benchmark::State& state) {
  TestWorld tw;
  for (int i = 0; i < 10'000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  tw.StepFrames(2);
  for (auto _ : state) tw.world().StepFrame();
}
BENCHMARK(BM_UpdatePass10k)->Unit(benchmark::kMicrosecond);

Routine Waits() {
  for (;;) co_await Wait(1000.f);
}

// One routine pass over 10,000 routines waiting on Wait.
void BM_RoutinePass10k(benchmark::State& state) {
  TestWorld tw;
  Component* host = GameObject::Create("host")->AddComponent<Spinner>();
  for (int i = 0; i < 10'000; ++i) host->StartRoutine(Waits());
  Scheduler& s = tw.world().scheduler();
  for (auto _ : state) {
    ++s.clock.frame;
    s.RunFramePass();
  }
}
BENCHMARK(BM_RoutinePass10k)->Unit(benchmark::kMicrosecond);

Routine OneStep() {
  co_await NextFrame();
}

// Starting a routine, then stopping it where it waits.
void BM_StartAndFinishRoutine(benchmark::State& state) {
  TestWorld tw;
  Component* host = GameObject::Create("host")->AddComponent<Spinner>();
  for (auto _ : state) {
    RoutineHandle h = host->StartRoutine(OneStep());
    host->StopRoutine(h);
  }
}
BENCHMARK(BM_StartAndFinishRoutine)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace qv
