// The object tree of Boxing: the arena, the opponent in the middle of the ring with its prize
// carrier above its head, the player's boxer at the foot of the screen, the two upright health bars
// at the sides and the clock's dial at the top left; and the two boxers' animations.
#include <memory>
#include <string>
#include <vector>

#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/clock_dial.h"
#include "games/sports/boxing/boxing.h"
#include "games/sports/boxing/boxing_content.h"

namespace qv::boxing {

namespace {

// Places in the screen's units.
constexpr float kPlayerY = -2.3f;
constexpr Vector3 kPowerPos{0.f, 2.25f, 0.f};
constexpr float kBarX = 4.3f;
constexpr float kBarBottom = -1.2f;
// The clock's dial (canvas units).
constexpr Vector2 kClockPos{-370.f, 255.f};
constexpr Vector2 kDialSize{130.f, 130.f};
constexpr Vector2 kCountSize{130.f, 80.f};
constexpr int kCountFont = 50;

// Sorting orders within the screen's layer.
constexpr int kRingOrder = 0;
constexpr int kEnemyOrder = 3;
constexpr int kPlayerOrder = 6;
constexpr int kBarBackOrder = 7;
constexpr int kBarOrder = 8;


/// The player's four states: a breathing stance, the guard, and each hand's jab thrusting the
/// boxer up into the ring and back within the punch's half second.
std::unique_ptr<AnimatorController> PlayerController() {
  const auto punch = [](const char* name, int frame) {
    return ClipBuilder(name, Boxing::kPunchTime)
        .Sprites("", {{0.f, SheetFrame(kPlayerFolder, frame)}})
        .PositionY("", {{0.f, kPlayerY}, {0.1f, kPlayerY + 0.3f}, {0.3f, kPlayerY + 0.25f}, {Boxing::kPunchTime, kPlayerY}})
        .Build();
  };
  return ControllerBuilder("BoxingPlayer")
      .State("Idle", ClipBuilder("Idle", 1.2f)
                         .Loop()
                         .Sprites("", {{0.f, SheetFrame(kPlayerFolder, kPlayerIdle)}})
                         .PositionY("", {{0.f, kPlayerY}, {0.6f, kPlayerY - 0.06f}, {1.2f, kPlayerY}})
                         .Build())
      .State("Block", ClipBuilder("Block", 1.f)
                          .Loop()
                          .Sprites("", {{0.f, SheetFrame(kPlayerFolder, kPlayerBlock)}})
                          .PositionY("", {{0.f, kPlayerY + 0.1f}})
                          .Build())
      .State("PunchLeft", punch("PunchLeft", kPlayerPunchLeft))
      .State("PunchRight", punch("PunchRight", kPlayerPunchRight))
      .Build();
}

/// The opponent's six states. Its place is the walk's, so the clips key only pictures, its lean
/// and its size: a sway when idle, a shake while it winds up, a lunge toward the player.
std::unique_ptr<AnimatorController> EnemyController() {
  const auto windUp = [](const char* name, int frame, float lean) {
    return ClipBuilder(name, 0.3f)
        .Loop()
        .Sprites("", {{0.f, SheetFrame(kEnemyFolder, frame)}})
        .EulerZ("", {{0.f, lean}, {0.15f, lean + 3.f * (lean > 0.f ? 1.f : -1.f)}, {0.3f, lean}})
        .Build();
  };
  const auto punch = [](const char* name, int frame) {
    return ClipBuilder(name, Boxing::kPunchTime)
        .Sprites("", {{0.f, SheetFrame(kEnemyFolder, frame)}})
        .EulerZ("", {{0.f, 0.f}})
        .ScaleX("", {{0.f, 1.f}, {0.12f, 1.15f}, {Boxing::kPunchTime, 1.f}})
        .ScaleY("", {{0.f, 1.f}, {0.12f, 1.15f}, {Boxing::kPunchTime, 1.f}})
        .Build();
  };
  return ControllerBuilder("BoxingEnemy")
      .State("EnemyIdle", ClipBuilder("EnemyIdle", 1.6f)
                              .Loop()
                              .Sprites("", {{0.f, SheetFrame(kEnemyFolder, kEnemyIdle)}})
                              .EulerZ("", {{0.f, -2.f}, {0.8f, 2.f}, {1.6f, -2.f}})
                              .ScaleX("", {{0.f, 1.f}})
                              .ScaleY("", {{0.f, 1.f}})
                              .Build())
      .State("EnemyBlock", ClipBuilder("EnemyBlock", 1.f)
                               .Loop()
                               .Sprites("", {{0.f, SheetFrame(kEnemyFolder, kEnemyBlock)}})
                               .EulerZ("", {{0.f, 0.f}})
                               .ScaleX("", {{0.f, 0.96f}})
                               .ScaleY("", {{0.f, 0.96f}})
                               .Build())
      .State("ShowLeft", windUp("ShowLeft", kEnemyShowLeft, 4.f))
      .State("ShowRight", windUp("ShowRight", kEnemyShowRight, -4.f))
      .State("EnemyPunchL", punch("EnemyPunchL", kEnemyPunchLeft))
      .State("EnemyPunchR", punch("EnemyPunchR", kEnemyPunchRight))
      .Build();
}

void RegisterControllers() {
  Resources::Register<AnimatorController>(kPlayerController, Resources::Factory<AnimatorController>(PlayerController));
  Resources::Register<AnimatorController>(kEnemyController, Resources::Factory<AnimatorController>(EnemyController));
}

void BuildHealthBar(GameObject& root, const char* name, float x, const char* fillSprite) {
  GameObject* bar =
      &CreateSprite(&root, {.name = name, .path = kBarBack, .position = {x, kBarBottom, 0.f}, .order = kBarBackOrder})->gameObject();
  CreateSprite(bar, {.name = "Fill", .path = fillSprite, .order = kBarOrder});
}

void BuildBoxingTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Ring", .path = kRing, .order = kRingOrder});

  GameObject* enemy = GameObject::Create("Enemy", &root, {Boxing::kEnemyEntryX, 0.f, 0.f});
  AddSprite(*enemy, {.sprite = SheetFrame(kEnemyFolder, kEnemyIdle), .order = kEnemyOrder});
  enemy->AddComponent<Animator>()->SetController(kEnemyController);
  GameObject::Create("PowerPos", enemy, kPowerPos);

  GameObject* player = GameObject::Create("Player", &root, {0.f, kPlayerY, 0.f});
  AddSprite(*player, {.sprite = SheetFrame(kPlayerFolder, kPlayerIdle), .order = kPlayerOrder});
  player->AddComponent<Animator>()->SetController(kPlayerController);

  BuildHealthBar(root, "PlayerHealth", -kBarX, kPlayerBar);
  BuildHealthBar(root, "EnemyHealth", kBarX, kEnemyBar);

  frame::BuildClockDial(*skeleton.canvas, {.position = kClockPos, .size = kDialSize, .backSprite = kDialBack,
                                           .dialSprite = kDial, .countSize = kCountSize, .countFont = kCountFont});

  // The base's texts come last among the canvas's children, so they stay in front of the game's.
  KeepTextsInFront(skeleton);

  root.AddComponent<Boxing>();
}

}  // namespace

void RegisterBoxingTemplates() {
  RunOnce([] {
    RegisterControllers();
    RegisterPrefab(kGameTemplate, BuildBoxingTemplate);
  });
}

}  // namespace qv::boxing

namespace qv {

void RegisterBoxingGame() {
  boxing::RegisterBoxingArt();
  boxing::RegisterBoxingTemplates();
}

}  // namespace qv
