// The Platformer's templates, the runner's animation and the registration of the whole game:
// the game's object tree on top of the shared skeleton, and the hole that scrolls along the ground.
#include <vector>

#include "core/game/game_content.h"
#include "core/game/game_template.h"
#include "core/game/screen_geometry.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/starter/platformer/platform_player.h"
#include "games/starter/platformer/platformer.h"
#include "games/starter/platformer/platformer_content.h"

namespace qv::platformer {

namespace {

// ---- The runner's body. The jump force acts for one fixed step; with this mass and gravity the
// runner rises about 2.1 units and stays clear of a hole's trigger for about 5.5 seconds of game
// time. A hole's middle is 4.75 units ahead of the runner when its warning shows and scrolls at one
// unit a second, so a tap on the warning (or a little before) lands past the hole, and a tap as
// late as half a unit before the hole still clears it: the same game time at every speed.
constexpr float kJumpAirTime = 5.6f;
constexpr float kJumpHeight = 2.1f;
constexpr float kJumpGravity = 8.f * kJumpHeight / (kJumpAirTime * kJumpAirTime);
constexpr float kJumpSpeed = 4.f * kJumpHeight / kJumpAirTime;
constexpr float kWorldGravity = 9.81f;
constexpr float kRunnerGravityScale = kJumpGravity / kWorldGravity;
constexpr float kRunnerColliderWidth = 0.44f;
/// Feet on the ground's surface when the runner stands at its start point.
constexpr float kRunnerColliderHeight = 2.f * (Platformer::kPlayerStart.y - kGroundTop);

// ---- The hole's trigger: narrow enough that the runner is well over the pit when it touches it,
// and has left it before the hole reaches the scoring line.
constexpr float kHoleTriggerWidth = 0.36f;
constexpr float kHoleTriggerHeight = 0.2f;

constexpr float kGroundBottom = -kScreenHalfHeight;
/// Under the light gravity a runner over a hole reaches this in under two seconds and is hidden a
/// second later, sunk head and all below the ground's surface.
constexpr float kKillZoneTop = -2.f;
constexpr float kKillZoneHeight = 1.f;
constexpr float kStripSecondX = kStripSpacing;
constexpr Vector2 kFirstHeart{-4.15f, 3.05f};
constexpr float kHeartSpacing = 0.6f;

// ---- Clips.
constexpr float kStandLength = 1.f;
constexpr float kWalkFrameTime = 0.12f;
/// Longer than any jump: should the landing contact ever be missed, the clip's end still lets the
/// runner jump again.
constexpr float kJumpLength = kJumpAirTime + 1.f;
constexpr float kLandLength = 0.25f;

/// A strip drawn from repeated tiles, `kStripLength` long from the strip's origin leftwards of centre.
void AddStrip(GameObject& root, const char* name, float x, const char* sprite, int order, float bottom, float top) {
  SpriteRenderer* sr =
      CreateSprite(&root, {.name = name, .path = sprite, .position = {x, 0.f, 0.f}, .order = order, .masked = true});
  sr->drawMode = SpriteDrawMode::Tiled;
  sr->size = {kStripLength, top - bottom};
}

void RegisterHole() {
  RegisterPrefab(kHolePath, [](GameObject& root) {
    root.tag = "Hole";
    AddSprite(root, {.path = kHoleSprite, .order = Platformer::kHoleOrder, .masked = true});
    auto* trigger = root.AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {kHoleTriggerWidth, kHoleTriggerHeight};
    trigger->offset = {0.f, kHoleTopAbovePivot};
  });
}

void BuildPlayer(GameObject& root) {
  GameObject* player = &CreateSprite(&root, {.name = "Player",
                                             .sprite = SheetFrame(kRunnerFolder, 0),
                                             .position = Platformer::kPlayerStart,
                                             .order = Platformer::kPlayerOrder,
                                             .masked = true})
                            ->gameObject();
  auto* body = player->AddComponent<Rigidbody2D>();
  // The force acts for one fixed step: this mass turns it into the jump's take-off speed.
  body->SetMass(Platformer::kJumpForce.y * Time::fixedDeltaTime / kJumpSpeed);
  body->SetGravityScale(kRunnerGravityScale);
  body->SetConstraints(RigidbodyConstraints2D::FreezeRotation | RigidbodyConstraints2D::FreezePositionX);
  body->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
  auto* box = player->AddComponent<BoxCollider2D>();
  box->size = {kRunnerColliderWidth, kRunnerColliderHeight};
  box->friction = 0.f;
  player->AddComponent<Animator>()->SetController(kRunnerControllerPath);
  player->AddComponent<PlatformPlayer>();
}

void BuildGame(GameObject& root) {
  BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Sky", .path = kSkySprite, .order = Platformer::kSkyOrder, .masked = true});

  AddStrip(root, "Clouds", 0.f, kCloudsSprite, Platformer::kCloudOrder, kCloudsBottom, kCloudsTop);
  AddStrip(root, "Clouds1", kStripSecondX, kCloudsSprite, Platformer::kCloudOrder, kCloudsBottom, kCloudsTop);
  AddStrip(root, "Hills", 0.f, kHillsSprite, Platformer::kHillOrder, kHillsBottom, kHillsTop);
  AddStrip(root, "Hills2", kStripSecondX, kHillsSprite, Platformer::kHillOrder, kHillsBottom, kHillsTop);

  GameObject* ground = &CreateSprite(&root, {.name = "Ground",
                                             .path = kGroundSprite,
                                             .position = {0.f, 0.5f * (kGroundTop + kGroundBottom), 0.f},
                                             .order = Platformer::kGroundOrder,
                                             .masked = true})
                            ->gameObject();
  ground->tag = "Ground";
  auto* groundBox = ground->AddComponent<BoxCollider2D>();
  groundBox->size = {kScreenWidth, kGroundTop - kGroundBottom};
  groundBox->friction = 0.f;

  GameObject* killZone = GameObject::Create("KillZone", &root, {0.f, kKillZoneTop - 0.5f * kKillZoneHeight, 0.f});
  killZone->tag = "GameOver";
  auto* killBox = killZone->AddComponent<BoxCollider2D>();
  killBox->isTrigger = true;
  killBox->size = {kScreenWidth, kKillZoneHeight};

  GameObject* hearts = GameObject::Create("Hearts", &root);
  for (int i = 0; i < Platformer::kMaxLives; ++i)
    CreateSprite(hearts, {.name = "Heart" + std::to_string(i + 1),
                          .path = kHeartSprite,
                          .position = {kFirstHeart.x + kHeartSpacing * static_cast<float>(i), kFirstHeart.y, 0.f},
                          .order = Platformer::kHeartOrder,
                          .masked = true});

  BuildPlayer(root);
  root.AddComponent<Platformer>();
}

}  // namespace

void RegisterRunnerAnimation() {
  Resources::Register<AnimatorController>(kRunnerControllerPath, Resources::Factory<AnimatorController>([] {
    const std::vector<Sprite*> f = Resources::LoadAll<Sprite>(kRunnerFolder);
    auto frame = [&f](int i) -> const Sprite* { return i < static_cast<int>(f.size()) ? f[i] : nullptr; };

    ClipBuilder stand("Stand", kStandLength);
    stand.Loop().Sprites("", {{0.f, frame(kRunnerStand)}});
    ClipBuilder walk("Walk", kWalkFrameTime * kRunnerWalkFrames);
    std::vector<SpriteKey> steps;
    for (int i = 0; i < kRunnerWalkFrames; ++i)
      steps.push_back({kWalkFrameTime * static_cast<float>(i), frame(kRunnerWalkFirst + i)});
    walk.Loop().Sprites("", steps);
    ClipBuilder jump("Jump", kJumpLength);
    jump.Sprites("", {{0.f, frame(kRunnerJump)}}).Event(kJumpLength, "PlayerOnGround");
    ClipBuilder land("Land", kLandLength);
    land.Sprites("", {{0.f, frame(kRunnerLand)}}).Event(0.f, "BackToWalking");

    ControllerBuilder b("Runner");
    b.Int("State", Platformer::kStanding)
        .State("Stand", stand.Build())
        .State("Walk", walk.Build())
        .State("Jump", jump.Build())
        .State("Land", land.Build());
    const char* byState[] = {"Stand", "Walk", "Jump", "Land"};
    for (int s = Platformer::kStanding; s <= Platformer::kLanding; ++s)
      b.AnyStateTransition(byState[s]).WhenEquals("State", s);
    return b.Build();
  }));
}

void RegisterTemplates() {
  RegisterHole();
  RegisterPrefab(kGamePath, BuildGame);
}

}  // namespace qv::platformer

namespace qv {

void RegisterPlatformerGame() {
  RunOnce([] {
    RegisterGameSharedContent();
    platformer::RegisterArt();
    platformer::RegisterSounds();
    platformer::RegisterRunnerAnimation();
    platformer::RegisterTemplates();
  });
}

}  // namespace qv
