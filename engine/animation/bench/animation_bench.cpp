// One Animate pass over 200 animators, each playing a looping three-track clip: the per-frame
// cost of animation in a busy scene (target: under 0.2 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/animation/animation_system.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/time.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr int kAnimators = 200;

// With `onChild` the tracks pose a child and the clip calls a method once per pass, as a game's
// walkers and waving flags do.
void AnimatePass(benchmark::State& state, bool onChild) {
  const char* path = onChild ? "Body" : "";
  ClipBuilder clip("Walk", 1.f);
  clip.Loop()
      .PositionX(path, {{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}})
      .PositionY(path, {{0.f, 0.f}, {0.25f, 0.2f}, {0.5f, 0.f}, {0.75f, 0.2f}, {1.f, 0.f}})
      .EulerZ(path, {{0.f, -10.f}, {0.5f, 10.f}, {1.f, -10.f}});
  if (onChild) clip.Event(0.5f, "Step");
  std::unique_ptr<AnimatorController> controller = ControllerBuilder("Walker").State("Walk", clip.Build()).Build();

  TestWorld tw;
  int steps = 0;
  for (int i = 0; i < kAnimators; ++i) {
    GameObject* go = GameObject::Create("Walker");
    if (onChild) {
      GameObject::Create("Body", go);
      go->AddComponent<Component>()->ExposeMethod("Step", [&steps] { ++steps; });
    }
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(controller.get());
    // Spread the walkers over the cycle so that events fall in different frames.
    anim->Play("Walk", 0, static_cast<float>(i) / kAnimators);
  }
  AnimationSystem& system = tw.world().GetSystem<AnimationSystem>();
  Time::deltaTime = World::kFrameStep;
  Time::unscaledDeltaTime = World::kFrameStep;
  for (auto _ : state) {
    system.Animate(tw.world());
    benchmark::ClobberMemory();
  }
  state.counters["animators"] = static_cast<double>(system.animatorCount());
  state.counters["eventsPerPass"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

void BM_AnimateSelf(benchmark::State& state) { AnimatePass(state, false); }
void BM_AnimateChildWithEvent(benchmark::State& state) { AnimatePass(state, true); }

BENCHMARK(BM_AnimateSelf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimateChildWithEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
