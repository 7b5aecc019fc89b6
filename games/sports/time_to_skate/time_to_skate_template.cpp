// The object tree of Time To Skate: the park with its half-pipe, the skater with the ride's
// animator, the hearts at the top left and the two prize lips; and the ride's clips. A "left" pass
// starts on the left wall and ends at the right lip, a "right" pass the other way; "Begin" drops
// in from the right deck, rolls across and up the left wall, and goes on into "Skate". Every clip
// follows the drawn curve, easing to a stop where it turns on a wall.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game/game_content.h"
#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/sports/time_to_skate/time_to_skate.h"
#include "games/sports/time_to_skate/skater.h"
#include "games/sports/time_to_skate/time_to_skate_content.h"

namespace qv::skate {

namespace {

constexpr float kPassTime = 2.4f;     // one pass at speed 1
constexpr float kDropTime = 0.3f;     // from the deck onto the wall
constexpr float kKeyStep = 0.05f;
constexpr float kLipReach = 2.9f;     // |x| at which a pass reaches its lip
constexpr float kDropInX = 2.97f;
constexpr Vector3 kLeftPowerPos{2.9f, 2.25f, 0.f};   // over the right lip, where a "left" pass ends
constexpr Vector3 kRightPowerPos{-2.9f, 2.25f, 0.f};  // over the left lip
constexpr float kHeartSize = 0.5f;
constexpr float kSkaterScale = kRideHeight / kBoardBelowMiddle;
constexpr Vector3 kHeartsPos{-4.3f, 3.1f, 0.f};
constexpr float kHeartApart = 0.55f;

constexpr int kParkOrder = 0;
constexpr int kSkaterOrder = 5;
constexpr int kHeartOrder = 8;

constexpr float kRadToDeg = 57.29578f;

/// Keys along the curve from x `from` to `to`, starting `at` seconds into the clip and lasting
/// `time`: fastest in the bottom, slowing to a stop at each end, upright to the wall.
void KeyRide(std::vector<FloatKey>& xs, std::vector<FloatKey>& ys, std::vector<FloatKey>& angles, float from, float to,
             float at, float time) {
  const int steps = static_cast<int>(std::round(time / kKeyStep));
  for (int i = 0; i <= steps; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(steps);
    const float x = from + (to - from) * 0.5f * (1.f - std::cos(u * 3.14159265f));
    const float t = at + time * u;
    xs.push_back({t, x});
    ys.push_back({t, PipeY(x)});
    angles.push_back({t, std::atan(PipeSlope(x)) * kRadToDeg});
  }
}

AnimationClip Pass(const char* name, float from, float to) {
  std::vector<FloatKey> xs, ys, angles;
  KeyRide(xs, ys, angles, from, to, 0.f, kPassTime);
  return ClipBuilder(name, kPassTime).PositionX("", xs).PositionY("", ys).EulerZ("", angles).Event(kPassTime, "ReachedSide").Build();
}

AnimationClip Begin() {
  std::vector<FloatKey> xs{{0.f, Halfpipe::kStartPos.x}};
  std::vector<FloatKey> ys{{0.f, Halfpipe::kStartPos.y}};
  std::vector<FloatKey> angles{{0.f, Halfpipe::kStartAngle}};
  KeyRide(xs, ys, angles, kDropInX, Halfpipe::kLandAfterRight.x, kDropTime, kPassTime);
  const float length = kDropTime + kPassTime;
  return ClipBuilder("Begin", length)
      .PositionX("", xs)
      .PositionY("", ys)
      .EulerZ("", angles)
      .Event(0.f, "SetIsSkating")
      .Event(length, "GoToSkate")
      .Build();
}

std::unique_ptr<AnimatorController> SkaterController() {
  return ControllerBuilder("Skater")
      .Float("Speed", 1.f)
      .State("Begin", Begin())
      .SpeedParameter("Speed")
      .State("Skate", Pass("Skate", Halfpipe::kLandAfterRight.x, kLipReach))
      .SpeedParameter("Speed")
      .State("SkateR", Pass("SkateR", Halfpipe::kLandAfterLeft.x, -kLipReach))
      .SpeedParameter("Speed")
      .Build();
}

void BuildSkateTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Park", .path = kPark, .order = kParkOrder});
  GameObject::Create("LeftPower", &root, kLeftPowerPos);
  GameObject::Create("RightPower", &root, kRightPowerPos);

  GameObject* skater = GameObject::Create("Skater", &root, Halfpipe::kStartPos);
  AddSprite(*skater, {.sprite = SheetFrame(kSkaterFolder, 0), .order = kSkaterOrder});
  skater->AddComponent<Animator>()->SetController(kSkaterController);
  skater->AddComponent<Skater>();
  skater->transform().localScale = {kSkaterScale, kSkaterScale, 1.f};

  GameObject* hearts = GameObject::Create("Hearts", &root, kHeartsPos);
  for (int i = 0; i < 3; ++i) {
    SpriteRenderer* h = CreateSprite(hearts, {.name = std::to_string(i + 1), .path = kHeart,
                                              .position = {kHeartApart * static_cast<float>(i), 0.f, 0.f}, .order = kHeartOrder});
    h->transform().localScale = {kHeartSize / kPrizeDiameter, kHeartSize / kPrizeDiameter, 1.f};
  }

  // The base's texts come last among the canvas's children, so they stay in front of the game's.
  KeepTextsInFront(skeleton);

  root.AddComponent<Halfpipe>();
}

}  // namespace

void RegisterSkateTemplates() {
  RunOnce([] {
    Resources::Register<AnimatorController>(kSkaterController, Resources::Factory<AnimatorController>(SkaterController));
    RegisterPrefab(kGameTemplate, BuildSkateTemplate);
  });
}

}  // namespace qv::skate

namespace qv {

void RegisterTimeToSkateGame() {
  skate::RegisterSkateArt();
  skate::RegisterSkateTemplates();
}

}  // namespace qv
