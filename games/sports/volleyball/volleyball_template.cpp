// The object tree of Volleyball: the hall with its floor and the net, the roof over the top of the
// view that the highest balls fly behind, the two figures, the ball with its prize carrier, the walls
// of the court that send a wild ball out, and the lost-life markers; the landing marker's and the
// arrow's templates; and the figures' clips, each a pose held while the state lasts.
#include <memory>
#include <string>

#include "core/game/game_template.h"
#include "core/game/screen_geometry.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/parts.h"
#include "games/sports/volleyball/volleyball.h"
#include "games/sports/volleyball/volleyball_ball_scr.h"
#include "games/sports/volleyball/volleyball_content.h"

namespace qv::volleyball {

namespace {

constexpr Vector3 kPlayerStart{-2.2f, Volleyball::kWalkY, 0.f};
// Relative to the ball, whose child the carrier is: prizes ride 0.45 above its centre.
constexpr Vector3 kPowerupPos{0.f, 0.45f, 0.f};
constexpr Vector3 kLivesPos{-4.2f, 3.05f, 0.f};
constexpr float kLifeApart = 0.55f;
// The walls: both sides, and under the floor, below every fall to a marker.
constexpr float kWallThickness = 0.3f;
constexpr float kSideWallX = 4.75f;
constexpr float kFloorWallTop = -1.8f;

// Sorting orders within the screen's layer.
constexpr int kHallOrder = -5;
// The net is behind the landing marker, the figures and the ball, so none of them is hidden when
// it comes near the middle.
constexpr int kNetOrder = -1;
constexpr int kHighlightOrder = 0;
constexpr int kFigureOrder = 2;
constexpr int kBallOrder = 4;
// Above the ball, to hide it when it flies high, and below the arrow, which must stay visible just
// then.
constexpr int kRoofOrder = 8;
constexpr int kArrowOrder = 9;
constexpr int kLifeOrder = 10;

// Seconds for one breath of the idle pose. The figure is 3 percent taller halfway, at 0.6 s. It
// stretches about the waist, so the feet move by only 0.011 units, about half a pixel.
constexpr float kBreath = 1.2f;

// Builds the states of one figure. Both can idle and return, and only the opponent gets the serve
// and the spike, so the player's controller has no such states to play.
std::unique_ptr<AnimatorController> FigureController(const char* name, const char* folder, bool opponent) {
  // A clip with a single key at time 0, looped, so the frame stays until another state begins and
  // the clip's length does not matter.
  const auto pose = [folder](const char* state, int frame) {
    return ClipBuilder(state, 0.5f).Loop().Sprites("", {{0.f, SheetFrame(folder, frame)}}).Build();
  };
  ControllerBuilder b(name);
  b.State("Idle", ClipBuilder("Idle", kBreath)
                      .Loop()
                      .Sprites("", {{0.f, SheetFrame(folder, kStand)}})
                      .ScaleY("", {{0.f, 1.f}, {kBreath * 0.5f, 1.03f}, {kBreath, 1.f}})
                      .Build());
  b.State("Return", pose("Return", kBump));
  if (opponent) {
    b.State("Serve", pose("Serve", kToss));
    b.State("ReturnDown", pose("ReturnDown", kSpike));
  }
  return b.Build();
}

// Builds the tree in the order scenery, figures, ball, walls, lives. The game component is added
// at the very end, when all of these objects exist.
void BuildVolleyballTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Hall", .path = kHall, .order = kHallOrder});
  CreateSprite(&root, {.name = "Net", .path = kNet, .position = {0.f, kFloorY, 0.f}, .order = kNetOrder});
  CreateSprite(&root, {.name = "Roof", .path = kRoof, .position = {0.f, kRoofEdge, 0.f}, .order = kRoofOrder});

  GameObject* player = &CreateSprite(&root, {.name = "Player", .sprite = SheetFrame(kPlayerFolder, kStand),
                                             .position = kPlayerStart, .order = kFigureOrder})->gameObject();
  player->AddComponent<Animator>()->SetController(kPlayerController);
  GameObject* enemy = &CreateSprite(&root, {.name = "Enemy", .sprite = SheetFrame(kEnemyFolder, kStand),
                                            .position = Volleyball::kEnemyHome, .order = kFigureOrder})->gameObject();
  enemy->AddComponent<Animator>()->SetController(kEnemyController);

  GameObject* ball = &CreateSprite(&root, {.name = "Ball", .path = kBall, .position = Volleyball::kServeSpot,
                                           .order = kBallOrder})->gameObject();
  auto* body = ball->AddComponent<Rigidbody2D>();
  // A kinematic body goes where it is put, without gravity or forces, so the physics does not bend
  // the flight.
  body->SetBodyType(RigidbodyType2D::Kinematic);
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->radius = kBallRadius;
  // As a trigger the ball reports a touch and is not pushed back by it. VolleyballBallScr, on the
  // same object, receives the report.
  circle->isTrigger = true;
  ball->AddComponent<VolleyballBallScr>();
  GameObject::Create("PowerupPos", ball, kPowerupPos);

  // Twice the view's height, because the ball can rise above the view and must still meet the
  // sides there.
  const float wallHeight = kScreenHeight * 2.f;
  frame::AddTaggedBox(root, "WallLeft", "Wall", {-kSideWallX, 0.f, 0.f}, {kWallThickness, wallHeight});
  frame::AddTaggedBox(root, "WallRight", "Wall", {kSideWallX, 0.f, 0.f}, {kWallThickness, wallHeight});
  // The box is placed by its middle, so half the thickness is taken off: the middle at -1.95 puts
  // the top at -1.8, under the painted floor at -1.38.
  frame::AddTaggedBox(root, "WallFloor", "Wall", {0.f, kFloorWallTop - kWallThickness * 0.5f, 0.f},
                      {kScreenWidth * 2.f, kWallThickness});

  GameObject* lives = GameObject::Create("Lives", &root, kLivesPos);
  for (int i = 0; i < 3; ++i) {
    const Vector3 at{kLifeApart * static_cast<float>(i), 0.f, 0.f};
    // The ball picture has the name Slot1 to Slot3, while the cross over it is named by the bare
    // number. Code that looks for Lives/3 finds the cross, so the names must stay apart.
    CreateSprite(lives, {.name = "Slot" + std::to_string(i + 1), .path = kLifeSlot, .position = at, .order = kLifeOrder});
    GameObject* lost = &CreateSprite(lives, {.name = std::to_string(i + 1), .path = kLifeLost, .position = at,
                                             .order = kLifeOrder + 1})->gameObject();
    // With all lives left no cross is shown. A lost life activates one, from the third back to the
    // first.
    lost->SetActive(false);
  }

  KeepTextsInFront(skeleton);
  root.AddComponent<Volleyball>();
}

}  // namespace

void RegisterVolleyballTemplates() {
  RunOnce([] {
    // What is registered is a factory, so the clips and their sheet frames are not built at this
    // point.
    Resources::Register<AnimatorController>(kPlayerController, Resources::Factory<AnimatorController>([] {
      return FigureController("VolleyPlayer", kPlayerFolder, false);
    }));
    Resources::Register<AnimatorController>(kEnemyController, Resources::Factory<AnimatorController>([] {
      return FigureController("VolleyEnemy", kEnemyFolder, true);
    }));
    RegisterPrefab(kHighlightTemplate, [](GameObject& root) { AddSprite(root, {.path = kHighlight, .order = kHighlightOrder}); });
    RegisterPrefab(kArrowTemplate, [](GameObject& root) { AddSprite(root, {.path = kArrow, .order = kArrowOrder}); });
    RegisterPrefab(kGameTemplate, BuildVolleyballTemplate);
  });
}

}  // namespace qv::volleyball

namespace qv {

// The one entry point for the game's content. A repeated call changes nothing, since both halves
// run once.
void RegisterVolleyballGame() {
  volleyball::RegisterVolleyballArt();
  volleyball::RegisterVolleyballTemplates();
}

}  // namespace qv
