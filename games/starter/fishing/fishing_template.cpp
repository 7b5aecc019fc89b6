// The templates of Fishing: the game ("Prefabs/Games/Fishing") with its lake, fisher, rod, line and
// hook, markers, life slots and clock; the fish and the three pieces of rubbish; the fisher's
// animations; and the one registration call.
#include <cmath>
#include <string>
#include <vector>

#include "core/game/game_content.h"
#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "games/starter/fishing/fish.h"
#include "games/starter/fishing/fisher.h"
#include "games/starter/fishing/fishing.h"
#include "games/starter/fishing/fishing_content.h"
#include "games/starter/fishing/rubbish.h"

namespace qv {

namespace {

using namespace fishing;

constexpr const char* kFisherController = "Animations/Fishing/Fisher";

// Sorting orders on the screen's layer, all below the base's overlay.
constexpr int kLakeOrder = -100;
constexpr int kSlotOrder = -50;
constexpr int kFishOrder = 0;
constexpr int kRubbishOrder = 5;
constexpr int kFisherOrder = 10;
constexpr int kRodOrder = 11;
constexpr int kLineOrder = 12;
constexpr int kHookOrder = 13;

// The fisher on the jetty, the rod in his hands (in his own frame).
constexpr Vector3 kFisherAt{-3.55f, kDeckY, -1.f};
constexpr Vector2 kHands{0.375f, 1.0f};
// The swing stays low enough that the rod tip, and so the line, never leaves the screen.
constexpr float kRodIdle = 35.f;     // degrees above the water, held at rest
constexpr float kRodBack = 60.f;     // swung back
constexpr float kRodForward = 10.f;  // pointing out over the water after the cast
constexpr float kCastLength = 0.36f;
constexpr float kBackAt = 0.16f;
constexpr float kReleaseAt = 0.28f;
constexpr float kHookHang = 0.28f;  // the hook hangs this far below the tip at first

// The hook's spring back to the rod tip: stiff enough to come back at once, damped so that it
// settles under the tip instead of swinging for ever.
constexpr float kSpringFrequency = 2.5f;
constexpr float kSpringDamping = 0.7f;
constexpr float kHookDrag = 2.f;
constexpr float kHookMass = 0.2f;
constexpr float kLineWidth = 0.025f;
const Color kLineColour = Color::FromBytes(245, 245, 245, 230);

constexpr Vector2 kCatchAt{-2.75f, 1.45f};
constexpr float kSlotY = 3.12f;
constexpr float kSlotX0 = -4.3f, kSlotSpacing = 0.68f;
// The clock, in canvas units: the top right corner.
constexpr Vector2 kClockAt{405.f, 285.f};
constexpr const char* kHurryWords = "Hurry up!";
constexpr Vector2 kHurryIconAt{2.2f, 0.f};  // screen units from the main text's middle
constexpr float kDialDiameter = 110.f;
constexpr Vector2 kCountSize{110.f, 90.f};
constexpr int kCountFont = 54;

constexpr float kPrizeAbove = 0.6f;  // the carrier over a fish's back

Vector2 RodTip(float degrees) {
  const float a = degrees * Mathf::Deg2Rad;
  return {kHands.x + kRodLength * std::cos(a), kHands.y + kRodLength * std::sin(a)};
}

// The rod's angle and its tip's place keyed together, so the line follows the tip as it swings.
void RodKeys(ClipBuilder& clip, const std::vector<FloatKey>& angles) {
  std::vector<FloatKey> tipX, tipY;
  constexpr int kSteps = 4;  // tip keys between two angle keys, so the tip stays on the arc
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    for (int s = 0; s < kSteps; ++s) {
      const float f = static_cast<float>(s) / kSteps;
      const float t = angles[i].time + (angles[i + 1].time - angles[i].time) * f;
      const Vector2 tip = RodTip(angles[i].value + (angles[i + 1].value - angles[i].value) * f);
      tipX.push_back({t, tip.x});
      tipY.push_back({t, tip.y});
    }
  const Vector2 last = RodTip(angles.back().value);
  tipX.push_back({angles.back().time, last.x});
  tipY.push_back({angles.back().time, last.y});
  clip.EulerZ("Rod", angles).PositionX("RodHinge", tipX).PositionY("RodHinge", tipY);
}

void RegisterFisherController() {
  Resources::Register<AnimatorController>(kFisherController, Resources::Factory<AnimatorController>([] {
    ClipBuilder idle("Idle", 1.f);
    RodKeys(idle.Loop(), {{0.f, kRodIdle}, {1.f, kRodIdle}});
    ClipBuilder cast("CastRod", kCastLength);
    RodKeys(cast, {{0.f, kRodIdle}, {kBackAt, kRodBack}, {kCastLength, kRodForward}});
    cast.Event(kReleaseAt, "CastRodToTarget").Event(kCastLength, "SwitchToCasting");
    ClipBuilder casting("Casting", 1.f);
    RodKeys(casting.Loop(), {{0.f, kRodForward}, {1.f, kRodForward}});
    return ControllerBuilder("Fisher")
        .State("Idle", idle.Build())
        .State("CastRod", cast.Build())
        .State("Casting", casting.Build())
        .DefaultState("Idle")
        .Build();
  }));
}

void BuildPlayer(GameObject& root) {
  GameObject* player =
      &CreateSprite(
           &root,
           {.name = "Player", .path = kFisherSprite, .position = kFisherAt, .order = kFisherOrder, .masked = true})
           ->gameObject();
  player->tag = "Player";

  CreateSprite(player, {.name = "Rod", .path = kRodSprite, .position = kHands, .order = kRodOrder, .masked = true})
      ->transform()
      .SetLocalAngle(kRodIdle);

  const Vector2 tip = RodTip(kRodIdle);
  GameObject* hinge = GameObject::Create("RodHinge", player, tip);
  auto* hingeBody = hinge->AddComponent<Rigidbody2D>();
  hingeBody->SetBodyType(RigidbodyType2D::Kinematic);
  auto* line = hinge->AddComponent<LineRenderer>();
  line->SetWidth(kLineWidth);
  line->SetColor(kLineColour);
  line->sortingOrder = kLineOrder;
  line->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;  // the line never leaves its screen
  line->SetPositions({Vector3{}, Vector3{}});

  GameObject* hook = &CreateSprite(player, {.name = "StringEnd",
                                            .path = kHookSprite,
                                            .position = {tip.x, tip.y - kHookHang, 0.f},
                                            .order = kHookOrder,
                                            .masked = true})
                          ->gameObject();
  auto* body = hook->AddComponent<Rigidbody2D>();
  body->SetMass(kHookMass);
  body->SetDrag(kHookDrag);
  body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  auto* spring = hook->AddComponent<SpringJoint2D>();
  spring->connectedBody = hingeBody;
  spring->frequency = kSpringFrequency;
  spring->dampingRatio = kSpringDamping;

  player->AddComponent<Animator>()->SetController(kFisherController);
  player->AddComponent<Fisher>();
}

void BuildClock(GameObject& canvas) {
  GameObject* group = CreateUiObject("CountDown", &canvas, UiRect::Centered(kClockAt, {kDialDiameter, kDialDiameter}));
  CreateImage("CountBack", group, UiRect::Centered({}, {kDialDiameter, kDialDiameter}),
              Resources::Load<Sprite>(kDialBackSprite))
      ->raycastTarget = false;
  Image* dial = CreateImage("CountCircle", group, UiRect::Centered({}, {kDialDiameter * 0.86f, kDialDiameter * 0.86f}),
                            Resources::Load<Sprite>(kDialSprite));
  dial->type = ImageType::Filled;
  dial->fillMethod = FillMethod::Radial360;
  dial->fillOrigin = FillOrigin::kRadialTop;
  dial->fillClockwise = true;
  dial->raycastTarget = false;
  TextPairDef count = GameTextPair("Count", {}, kCountSize, kCountFont);
  count.text = std::to_string(static_cast<int>(kClockSeconds));
  count.shadow = 4.f;
  count.behind = PairBehind::Text;
  CreateTextPair(group, count);
}

void BuildFishing(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Lake", .path = kBackgroundSprite, .order = kLakeOrder, .masked = true});
  BuildPlayer(root);

  GameObject::Create("YPos", &root, {0.f, kCastCeiling, 0.f});
  GameObject::Create("CatchPos", &root, kCatchAt);
  GameObject::Create("Right", &root, {kEdgeX, 0.f, 0.f});
  GameObject::Create("Left", &root, {-kEdgeX, 0.f, 0.f});
  GameObject* lives = GameObject::Create("Lives", &root);
  for (int i = 1; i <= 3; ++i) {
    GameObject* slot =
        GameObject::Create(std::to_string(i), lives, {kSlotX0 + static_cast<float>(i - 1) * kSlotSpacing, kSlotY, 0.f});
    CreateSprite(slot, {.name = "Ring", .path = kSlotSprite, .order = kSlotOrder, .masked = true});
  }
  BuildClock(*skeleton.canvas);
  // The hurry warning shows the words the template holds, its icon right of them, clear of the
  // fisher's face at the top left.
  SetMainTextWords(skeleton, kHurryWords);
  if (GameObject* icon = skeleton.mainText ? skeleton.mainText->transform().FindChild("HurryIcon") : nullptr)
    icon->GetComponent<RectTransform>()->anchoredPosition = kHurryIconAt;
  root.AddComponent<Fishing>();
}

void BuildFish(GameObject& root) {
  AddSprite(root, {.path = kFishSprite, .order = kFishOrder, .masked = true});
  root.AddComponent<BoxCollider2D>()->size = kFishBox;
  GameObject::Create("PowerupPos", &root, {0.f, kPrizeAbove, 0.f});
  root.AddComponent<Fish>();
}

struct RubbishShape {
  const char* path;
  const char* sprite;
  Vector2 box;
};
constexpr RubbishShape kRubbishShapes[] = {
    {"Prefabs/Fishing/Boot", kBootSprite, kBootBox},
    {"Prefabs/Fishing/Can", kCanSprite, kCanBox},
    {"Prefabs/Fishing/Bottle", kBottleSprite, kBottleBox},
};

}  // namespace

void RegisterFishingGame() {
  RunOnce([] {
    RegisterGameSharedContent();
    RegisterFishingArt();
    RegisterFisherController();
    RegisterPrefab("Prefabs/Fishing/Fish", BuildFish);
    for (const RubbishShape& shape : kRubbishShapes) {
      RegisterPrefab(shape.path, [shape](GameObject& root) {
        AddSprite(root, {.path = shape.sprite, .order = kRubbishOrder, .masked = true});
        root.AddComponent<BoxCollider2D>()->size = shape.box;
        root.AddComponent<Rubbish>();
      });
    }
    RegisterPrefab("Prefabs/Games/Fishing", BuildFishing);
  });
}

}  // namespace qv
