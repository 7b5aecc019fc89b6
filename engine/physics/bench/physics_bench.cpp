// Cost of one physics step with its contact callbacks at the sizes a busy play scene can reach:
// 500 dynamic bodies and 500 triggers.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr int kCount = 500;
constexpr float kSpacing = 0.5f;
constexpr float kStep = 0.02f;

// Counts what it hears, as a game's contact handler would look at it.
struct Listener : Component {
  int heard = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++heard; }
  void OnTriggerStay2D(Collider2D&) override { ++heard; }
  void OnTriggerExit2D(Collider2D&) override { ++heard; }
  void OnCollisionEnter2D(const Collision2D&) override { ++heard; }
  void OnCollisionStay2D(const Collision2D&) override { ++heard; }
};

GameObject* Box(const char* name, Vector2 at, Vector2 size, bool trigger) {
  GameObject* go = GameObject::Create(name);
  go->transform().localPosition = Vector3(at.x, at.y, 0.f);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

// Steps the scene; reports the pairs held and how much of each step Box2D's own solver took (its
// profile clock), so that our push, pull and callbacks can be told apart from the solver.
void Run(benchmark::State& state, TestWorld& tw) {
  PhysicsSystem& physics = PhysicsSystem::Current();
  for (int i = 0; i < 50; ++i) physics.FixedStep(tw.world(), kStep);  // settle
  double box2dMs = 0.0;
  int64_t steps = 0;
  for (auto _ : state) {
    physics.FixedStep(tw.world(), kStep);
    box2dMs += physics.box2d().GetProfile().step;
    ++steps;
  }
  state.counters["pairs"] = static_cast<double>(physics.contacts().pairCount());
  state.counters["box2d_us"] = steps ? 1000.0 * box2dMs / static_cast<double>(steps) : 0.0;
}

// 500 dynamic bodies held still in the air, each inside a trigger without a body: every step
// delivers 500 trigger stays, each to both sides.
void BM_Step_500DynamicIn500Triggers(benchmark::State& state) {
  TestWorld tw(1, kStep);
  for (int i = 0; i < kCount; ++i) {
    const float x = static_cast<float>(i % 25) * kSpacing * 2.f;
    const float y = static_cast<float>(i / 25) * kSpacing * 2.f;
    GameObject* body = Box("Body", {x, y}, {0.4f, 0.4f}, false);
    body->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
    body->AddComponent<Listener>();
    Box("Trigger", {x, y}, {0.3f, 0.3f}, true)->AddComponent<Listener>();
  }
  Run(state, tw);
}
BENCHMARK(BM_Step_500DynamicIn500Triggers)->Unit(benchmark::kMicrosecond);

// 500 dynamic boxes resting in a row on the ground, each inside a trigger without a body: every
// step has 500 trigger stays and 500 collision stays, each told to both sides.
void BM_Step_500DynamicOn500Triggers(benchmark::State& state) {
  TestWorld tw(1, kStep);
  Box("Ground", {kCount * kSpacing * 0.5f, -0.5f}, {kCount * kSpacing + 2.f, 1.f}, false)->AddComponent<Listener>();
  for (int i = 0; i < kCount; ++i) {
    const float x = static_cast<float>(i) * kSpacing;
    GameObject* body = Box("Body", {x, 0.2f}, {0.4f, 0.4f}, false);
    body->AddComponent<Rigidbody2D>();
    body->AddComponent<Listener>();
    Box("Trigger", {x, 0.2f}, {0.3f, 0.3f}, true)->AddComponent<Listener>();
  }
  Run(state, tw);
}
BENCHMARK(BM_Step_500DynamicOn500Triggers)->Unit(benchmark::kMicrosecond);

// The same bodies falling freely through a column of 500 trigger bands: entries and exits churn.
void BM_Step_500DynamicFallingThrough500Triggers(benchmark::State& state) {
  TestWorld tw(1, kStep);
  constexpr int kColumns = 25;
  for (int i = 0; i < kCount; ++i) {
    const float x = static_cast<float>(i % kColumns) * 1.f;
    const float y = static_cast<float>(i / kColumns) * 1.f;
    GameObject* body = Box("Body", {x, y}, {0.4f, 0.4f}, false);
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetVelocity({0.f, -4.f - static_cast<float>(i % 7)});
    body->AddComponent<Listener>();
  }
  for (int i = 0; i < kCount; ++i)
    Box("Band", {kColumns * 0.5f, 20.f - static_cast<float>(i) * 0.6f}, {kColumns + 2.f, 0.2f}, true);
  Run(state, tw);
}
// Fixed so that the bodies are still among the bands when it ends (300 units of them).
BENCHMARK(BM_Step_500DynamicFallingThrough500Triggers)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// 500 triggers on kinematic bodies over 500 colliders without bodies: pairs that Box2D does not
// report, found each step by our own overlap pass, next to 500 dynamic bodies resting on the ground.
void BM_Step_500KinematicTriggersAnd500Dynamic(benchmark::State& state) {
  TestWorld tw(1, kStep);
  Box("Ground", {kCount * kSpacing * 0.5f, -0.5f}, {kCount * kSpacing + 2.f, 1.f}, false);
  for (int i = 0; i < kCount; ++i) {
    const float x = static_cast<float>(i) * kSpacing;
    GameObject* body = Box("Body", {x, 0.2f}, {0.4f, 0.4f}, false);
    body->AddComponent<Rigidbody2D>();
    Box("Tile", {x, 5.f}, {0.45f, 0.45f}, false);
    GameObject* probe = Box("Probe", {x, 5.f}, {0.3f, 0.3f}, true);
    probe->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    probe->AddComponent<Listener>();
  }
  Run(state, tw);
}
BENCHMARK(BM_Step_500KinematicTriggersAnd500Dynamic)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
