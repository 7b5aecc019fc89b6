// The templates of Train Conductor: the game ("Prefabs/Games/Train Conductor") with its board and
// hearts; the four trains ("Prefabs/Train/RedTrain" ...), each a root, its animated "Train" child and
// the parts along it; the edge alert; and the eight run clips, sampled from the routes of
// train_paths.h, with the event that scores a train at the end of each.
#include <cmath>
#include <string>
#include <vector>

#include "core/game/game_content.h"
#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/frame_art.h"
#include "games/puzzle/train_conductor/train_conductor.h"
#include "games/puzzle/train_conductor/train_conductor_content.h"
#include "games/puzzle/train_conductor/train_parts.h"
#include "games/puzzle/train_conductor/train_paths.h"

namespace qv::train {

namespace {

// A train's engine comes in from just beyond the edge and its last coach leaves beyond the other.
constexpr float kEnterX = 5.3f;
constexpr float kLeaveX = 5.3f;
// Where a finished train's points show: on its station line, inside the screen, a little above.
constexpr float kPointsX = 4.0f;
constexpr float kPointsAbove = 0.45f;
constexpr float kKeyEvery = 0.1f;  // scaled seconds of running between two keys

/// The pose in the train's own frame of a world pose on its route: a backwards train's root is
/// turned through a half circle and raised by its offset.
RoutePose ToTrainFrame(RoutePose world, int direction, float offset) {
  if (direction == 1) return world;
  return {{-world.point.x, offset - world.point.y}, world.heading - 180.f};
}

float Unwrapped(float angle, float previous) {
  while (angle - previous > 180.f) angle -= 360.f;
  while (angle - previous < -180.f) angle += 360.f;
  return angle;
}

AnimationClip RunClip(const std::string& letter, int direction) {
  const Route& route = WorldRoute(letter, direction);
  const float offset = Train::GetYOffset(letter, direction);
  const auto dir = static_cast<float>(direction);
  const float from = route.DistanceAtX(-dir * kEnterX);
  const float to = route.DistanceAtX(dir * kLeaveX) + kPartBehind.back();
  const float runTime = (to - from) / RunSpeed(letter);
  const float length = runTime * TrainScr::kAnimSpeed;
  const int steps = std::max(2, static_cast<int>(std::ceil(runTime / kKeyEvery)));

  ClipBuilder clip((direction == 1 ? "Forwards" : "Backwards") + letter, length);
  for (size_t part = 0; part < kPartNames.size(); ++part) {
    std::vector<FloatKey> xs, ys, turns;
    float previous = 0.f;
    for (int i = 0; i <= steps; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(steps);
      const RoutePose pose = ToTrainFrame(route.At(from + (to - from) * u - kPartBehind[part]), direction, offset);
      const float turn = i == 0 ? Unwrapped(pose.heading, 0.f) : Unwrapped(pose.heading, previous);
      previous = turn;
      xs.push_back({length * u, pose.point.x});
      ys.push_back({length * u, pose.point.y});
      turns.push_back({length * u, turn});
    }
    clip.PositionX(kPartNames[part], std::move(xs)).PositionY(kPartNames[part], std::move(ys)).EulerZ(kPartNames[part], std::move(turns));
  }
  const float pointsAt = route.DistanceAtX(dir * kPointsX);
  RoutePose points = route.At(pointsAt);
  points.point.y += kPointsAbove;
  points = ToTrainFrame(points, direction, offset);
  clip.PositionX("Points", {{0.f, points.point.x}}).PositionY("Points", {{0.f, points.point.y}});
  clip.Event(length, "FinishedPoints");
  return clip.Build();
}

void RegisterRunController() {
  Resources::Register<AnimatorController>(kRunController, Resources::Factory<AnimatorController>([] {
    ControllerBuilder b("TrainRuns");
    for (const int direction : {1, -1})
      for (const char* letter : kColourLetters)
        b.State((direction == 1 ? "Forwards" : "Backwards") + std::string(letter), RunClip(letter, direction));
    return b.Build();
  }));
}

void AddPart(GameObject& train, size_t index, const Sprite* sprite, Vector2 box, int order) {
  GameObject* part = GameObject::Create(kPartNames[index], &train);
  part->tag = "Train";
  AddSprite(*part, {.sprite = sprite, .order = order, .masked = true});
  part->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* collider = part->AddComponent<BoxCollider2D>();
  collider->size = box;
  collider->isTrigger = true;
  part->AddComponent<TrainPartScr>();
}

void BuildTrain(GameObject& root, size_t colour) {
  GameObject* train = GameObject::Create("Train", &root);
  train->AddComponent<Animator>()->SetController(kRunController);
  train->AddComponent<TrainScr>();
  const std::vector<Sprite*> engines = Resources::LoadAll<Sprite>(kEngineSheet);
  const std::vector<Sprite*> coaches = Resources::LoadAll<Sprite>(kCoachSheet);
  const Sprite* engineSprite = colour < engines.size() ? engines[colour] : nullptr;
  const Sprite* coachSprite = colour < coaches.size() ? coaches[colour] : nullptr;
  // The coaches first, so the engine draws over a coupling on a bend.
  AddPart(*train, 0, engineSprite, kEngineBox, kEngineOrder);
  AddPart(*train, 1, coachSprite, kCoachBox, kCoachOrder);
  AddPart(*train, 2, coachSprite, kCoachBox, kCoachOrder);
  GameObject* engine = train->transform().FindChild("Engine");
  GameObject::Create("Front", engine, {kFrontAhead, 0.f, 0.f});
  // The same box as the engine's own, so a touch on it is always a touch on the engine too.
  GameObject* click = GameObject::Create("Click", engine);
  click->tag = "TrainClick";
  auto* box = click->AddComponent<BoxCollider2D>();
  box->size = kEngineBox;
  box->isTrigger = true;
  GameObject::Create("Points", train);
}

void BuildGame(GameObject& root) {
  // The look-ahead warning shows these words.
  SetMainTextWords(BuildGameSkeleton(root), "Watch out!");
  CreateSprite(&root, {.name = "Board", .path = kBoardSprite, .order = kBoardOrder, .masked = true});
  GameObject* hearts = frame::CreateHearts(root, kHeartSprite, kFirstHeart, kHeartApart, kHeartOrder, HtmlColor("#E23B3B"));
  for (SpriteRenderer* s : hearts->GetComponentsInChildren<SpriteRenderer>(true)) s->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  root.AddComponent<Train>();
}

}  // namespace

void RegisterTrainTemplates() {
  RunOnce([] {
    RegisterRunController();
    for (size_t i = 0; i < kTrainTemplates.size(); ++i)
      RegisterPrefab(kTrainTemplates[i], [i](GameObject& root) { BuildTrain(root, i); });
    if (!Resources::Has<Prefab>(kAlertTemplate))
      RegisterPrefab(kAlertTemplate, [](GameObject& root) { AddSprite(root, {.path = kAlertSprite}); });
    RegisterPrefab(kGameTemplate, BuildGame);
  });
}

}  // namespace qv::train

namespace qv {

void RegisterTrainConductorGame() {
  RunOnce([] {
    RegisterGameSharedContent();
    train::RegisterTrainArt();
    train::RegisterTrainTemplates();
  });
}

}  // namespace qv
