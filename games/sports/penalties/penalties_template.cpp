// The object tree of Penalties: the pitch with the goal's mouth, the keeper on his line, the
// goal's frame and net in front of the prizes, the ball on its spot and the aim marker, the power
// bar at the right, the balls of the three lives at the top left and the clock's dial at the top
// right; and the keeper's three clips. A dive lays the keeper along the line to one side and holds
// him there a moment before he gets up, so a quick kick meets the full stretch.
#include <memory>
#include <string>

#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/clock_dial.h"
#include "games/sports/penalties/goalie.h"
#include "games/sports/penalties/penalties.h"
#include "games/sports/penalties/penalties_content.h"

namespace qv::penalties {

namespace {

// The keeper's body centre, standing on the goal line, and his dives.
constexpr float kKeeperY = kGoalLineY + kKeeperBodyHeight * 0.5f;
constexpr Vector3 kSavePos{0.f, 0.55f, 0.f};  // at his chest, where a saved ball is held
constexpr float kDiveReach = 1.55f;
constexpr float kDiveLift = 0.12f;
constexpr float kDiveAngle = -72.f;
constexpr float kDiveOut = 0.3f, kDiveHold = 1.3f, kDiveBack = 1.7f;
constexpr float kLeap = 0.65f;
constexpr float kLeapUp = 0.3f, kLeapHold = 0.8f, kLeapBack = 1.15f;
constexpr float kShuffle = 0.12f;

constexpr Vector3 kBarPos{4.15f, -3.3f, 0.f};
constexpr Vector3 kBarFillPos{0.f, 0.06f, 0.f};
constexpr Vector3 kLivesPos{-4.25f, 3.1f, 0.f};
constexpr float kLifeApart = 0.5f;
// The clock's dial (canvas units).
constexpr Vector2 kClockPos{392.f, 272.f};
constexpr Vector2 kDialSize{112.f, 112.f};
constexpr Vector2 kCountSize{112.f, 70.f};
constexpr int kCountFont = 46;

// Sorting orders within the screen's layer (the prizes sit at -1, behind the net).
constexpr int kPitchOrder = -10;
constexpr int kNetOrder = 0;
constexpr int kKeeperOrder = 1;
constexpr int kAimOrder = 3;
constexpr int kBarOrder = 4;
constexpr int kLifeOrder = 6;

std::unique_ptr<AnimatorController> KeeperController() {
  const auto frame = [](int i) { return SheetFrame(kKeeperFolder, i); };
  return ControllerBuilder("PenaltiesKeeper")
      .State("Idle", ClipBuilder("Idle", 1.6f)
                         .Loop()
                         .Sprites("Goalie", {{0.f, frame(kKeeperIdle)}})
                         .PositionX("Goalie", {{0.f, -kShuffle}, {0.8f, kShuffle}, {1.6f, -kShuffle}})
                         .PositionY("Goalie", {{0.f, kKeeperY}, {0.4f, kKeeperY + 0.04f}, {0.8f, kKeeperY}, {1.2f, kKeeperY + 0.04f}, {1.6f, kKeeperY}})
                         .EulerZ("Goalie", {{0.f, 0.f}})
                         .Build())
      .State("Right", ClipBuilder("Right", kDiveBack)
                          .Sprites("Goalie", {{0.f, frame(kKeeperDive)}, {kDiveBack - 0.05f, frame(kKeeperIdle)}})
                          .PositionX("Goalie", {{0.f, 0.f}, {kDiveOut, kDiveReach}, {kDiveHold, kDiveReach}, {kDiveBack, 0.f}})
                          .PositionY("Goalie", {{0.f, kKeeperY}, {kDiveOut * 0.5f, kKeeperY + kDiveLift * 2.f}, {kDiveOut, kKeeperY + kDiveLift},
                                                {kDiveHold, kKeeperY + kDiveLift}, {kDiveBack, kKeeperY}})
                          .EulerZ("Goalie", {{0.f, 0.f}, {kDiveOut, kDiveAngle}, {kDiveHold, kDiveAngle}, {kDiveBack, 0.f}})
                          .Event(kDiveBack, "FinishedSave")
                          .Build())
      .State("Up", ClipBuilder("Up", kLeapBack)
                       .Sprites("Goalie", {{0.f, frame(kKeeperUp)}, {kLeapBack - 0.05f, frame(kKeeperIdle)}})
                       .PositionX("Goalie", {{0.f, 0.f}})
                       .PositionY("Goalie", {{0.f, kKeeperY}, {kLeapUp, kKeeperY + kLeap}, {kLeapHold, kKeeperY + kLeap}, {kLeapBack, kKeeperY}})
                       .EulerZ("Goalie", {{0.f, 0.f}})
                       .Event(kLeapBack, "FinishedSave")
                       .Build())
      .Build();
}

void BuildPenaltiesTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Pitch", .path = kPitch, .order = kPitchOrder});

  GameObject* keeper = GameObject::Create("GoalieObj", &root, {0.f, 0.f, 0.f});
  keeper->AddComponent<Animator>()->SetController(kKeeperController);
  keeper->AddComponent<Goalie>();
  GameObject* body = &CreateSprite(keeper, {.name = "Goalie", .sprite = SheetFrame(kKeeperFolder, kKeeperIdle),
                                            .position = {0.f, kKeeperY, 0.f}, .order = kKeeperOrder})
                          ->gameObject();
  body->AddComponent<BoxCollider2D>()->size = {kKeeperBodyWidth, kKeeperBodyHeight};
  GameObject::Create("SavePos", body, kSavePos);

  CreateSprite(&root, {.name = "Net", .path = kNet, .position = {0.f, kNetCentreY, 0.f}, .order = kNetOrder});

  GameObject* ball = &CreateSprite(&root, {.name = "Football", .path = kBall,
                                           .position = {Football::kBallSpot.x, Football::kBallSpot.y, 0.f},
                                           .order = Football::kBallOrder})
                          ->gameObject();
  ball->AddComponent<CircleCollider2D>()->radius = kBallRadius;
  CreateSprite(&root, {.name = "ShotInd", .path = kAim, .position = {Football::kAimRest.x, Football::kAimRest.y, 0.f},
                       .order = kAimOrder});

  GameObject* bar = &CreateSprite(&root, {.name = "PowerBar", .path = kBarFrame, .position = kBarPos, .order = kBarOrder})->gameObject();
  GameObject* fill = &CreateSprite(bar, {.name = "Fill", .path = kBarFill, .position = kBarFillPos, .order = kBarOrder + 1,
                                         .color = Football::kBarRed})
                          ->gameObject();
  fill->transform().localScale = {1.f, 0.f, 1.f};

  // The three balls of the lives, and over them the crosses the lost ones get.
  GameObject* slots = GameObject::Create("LifeSlots", &root, kLivesPos);
  GameObject* lives = GameObject::Create("Lives", &root, kLivesPos);
  for (int i = 0; i < 3; ++i) {
    const Vector3 at{static_cast<float>(i) * kLifeApart, 0.f, 0.f};
    CreateSprite(slots, {.name = std::to_string(i + 1), .path = kLifeSlot, .position = at, .order = kLifeOrder});
    CreateSprite(lives, {.name = std::to_string(i + 1), .path = kLifeLost, .position = at, .order = kLifeOrder + 1})
        ->gameObject()
        .SetActive(false);
  }

  GameObject* clock = frame::BuildClockDial(*skeleton.canvas, {.position = kClockPos, .size = kDialSize, .backSprite = kDialBack,
                                                               .dialSprite = kDial, .countSize = kCountSize, .countFont = kCountFont});
  clock->SetActive(false);

  // The base's texts come last among the canvas's children, so they stay in front of the game's.
  KeepTextsInFront(skeleton);

  root.AddComponent<Football>();
}

}  // namespace

void RegisterPenaltiesTemplates() {
  RunOnce([] {
    Resources::Register<AnimatorController>(kKeeperController, Resources::Factory<AnimatorController>(KeeperController));
    RegisterPrefab(kGameTemplate, BuildPenaltiesTemplate);
  });
}

}  // namespace qv::penalties

namespace qv {

void RegisterPenaltiesGame() {
  penalties::RegisterPenaltiesArt();
  penalties::RegisterPenaltiesTemplates();
}

}  // namespace qv
