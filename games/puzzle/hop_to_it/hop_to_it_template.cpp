// The object trees of Hop To It: the game template (the pond, the frog with its angle and power
// gauges and landing marker, the hearts), the lily pad and the fish; and the fish's leap.
#include <cmath>
#include <string>
#include <vector>

#include "core/game/game_template.h"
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
#include "games/frame/frame_art.h"
#include "games/puzzle/hop_to_it/frog.h"
#include "games/puzzle/hop_to_it/hop_to_it.h"
#include "games/puzzle/hop_to_it/hop_to_it_content.h"
#include "games/puzzle/hop_to_it/jump_fish.h"

namespace qv::hop {

namespace {

// One round lasts 3.2 seconds: hidden until 1.8, in the air until 2.7, hidden again to the end.
// Start plus leap time has to stay below the period, or the closing keys would come before the
// last keys of the arc.
constexpr float kLeapPeriod = 3.2f;
constexpr float kLeapStart = 1.8f;
constexpr float kLeapTime = 0.9f;
constexpr float kLeapReach = 0.55f;  // the leap's half width
// Smaller than the picture of 0.75 by 0.4, so a near miss by a fin or the tail does not count as a
// touch.
constexpr Vector2 kFishTrigger{0.55f, 0.28f};

void RegisterFishController() {
  Resources::Register<AnimatorController>(
      kFishController, Resources::Factory<AnimatorController>([] {
        // Under the water, then one arc up and over, nose first, with a splash out and in.
        std::vector<FloatKey> x{{0.f, -kLeapReach}, {kLeapStart, -kLeapReach}}, y{{0.f, -0.6f}, {kLeapStart, -0.6f}};
        std::vector<FloatKey> turn{{0.f, 60.f}, {kLeapStart, 60.f}};
        constexpr int kSteps = 8;
        // Starts at 1 because the keys at kLeapStart already give the point for u = 0. Eight
        // straight pieces stand in for the curve.
        for (int i = 1; i <= kSteps; ++i) {
          const float u = static_cast<float>(i) / kSteps;
          const float t = kLeapStart + kLeapTime * u;
          x.push_back({t, -kLeapReach + 2.f * kLeapReach * u});
          // 4u(1 - u) is 0 at both ends and 1 in the middle, so y goes from -0.6 up to kFishRise
          // and back. At u = 0.5 it is -0.6 + 1.95 = 1.35, and at u = 0.25 it is 0.8625.
          y.push_back({t, -0.6f + (kFishRise + 0.6f) * 4.f * u * (1.f - u)});
          turn.push_back({t, 60.f - 120.f * u});
        }
        // The fish waits at the far side until the clip loops. The jump back to the near side is
        // not seen, as the colour is clear at both ends of the clip.
        x.push_back({kLeapPeriod, kLeapReach});
        y.push_back({kLeapPeriod, -0.6f});
        turn.push_back({kLeapPeriod, -60.f});
        const float in = kLeapStart + kLeapTime;
        // The tracks address the child "Body", so the root stays where the game puts it and the
        // trigger on the body travels with the leap. The splashes fall at 1.84 and 2.66 seconds,
        // just inside the leap at either end.
        AnimationClip leap = ClipBuilder("Leap", kLeapPeriod)
                                 .Loop()
                                 .PositionX("Body", x)
                                 .PositionY("Body", y)
                                 .EulerZ("Body", turn)
                                 .Colors("Body", {{0.f, Color::clear()},
                                                  {kLeapStart, Color::clear()},
                                                  {kLeapStart + 0.06f, Color::white()},
                                                  {in - 0.06f, Color::white()},
                                                  {in, Color::clear()}})
                                 .Event(kLeapStart + 0.04f, "PlaySplash")
                                 .Event(in - 0.04f, "PlaySplash")
                                 .Build();
        return ControllerBuilder("JumpFish").State("Leap", std::move(leap)).Build();
      }));
}

void BuildPad(GameObject& root) {
  root.tag = "Lilypad";
  AddSprite(root, {.sprite = SheetFrame(kLilySheet, 0), .order = kPadOrder});
  auto* trigger = root.AddComponent<BoxCollider2D>();
  trigger->size = kPadTrigger;
  // With the pad at y -1.1 the trigger spans -1.34 to -1.04. The sitting frog's circle ends at
  // -0.94, so it rests a tenth of a unit clear and touches the trigger only when it comes down.
  trigger->offset = kPadTriggerOffset;
  trigger->isTrigger = true;
  GameObject::Create("PowerPos", &root, kPowerPosOnPad);
}

// Root and body both carry the tag, though only the body has a collider. The body starts clear so
// that no fish shows before the clip takes over its colour.
void BuildFish(GameObject& root) {
  root.tag = "Fish";
  GameObject* body =
      &CreateSprite(&root, {.name = "Body", .path = kFish, .order = kFishOrder, .color = Color::clear()})->gameObject();
  body->tag = "Fish";
  auto* trigger = body->AddComponent<BoxCollider2D>();
  trigger->size = kFishTrigger;
  trigger->isTrigger = true;
  root.AddComponent<Animator>()->SetController(kFishController);
  root.AddComponent<JumpFish>();
}

// Object names and nesting matter here, since other code finds parts by them. The game component
// is added last, once the frog, gauges and hearts exist.
void BuildHopToItTemplate(GameObject& root) {
  BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Pond", .path = kPond, .order = kPondOrder});

  GameObject* frog =
      &CreateSprite(&root, {.name = "Frog", .sprite = SheetFrame(kFrogSheet, 0), .position = kFrogStart, .order = kFrogOrder})
           ->gameObject();
  auto* body = frog->AddComponent<Rigidbody2D>();
  // Kinematic keeps gravity off the frog while it sits, because the pad is only a trigger and
  // would not hold it up.
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  auto* feet = frog->AddComponent<CircleCollider2D>();
  feet->radius = kFrogRadius;
  feet->offset = kFrogColliderOffset;
  frog->AddComponent<Frog>();

  // The gauges hang on the frog so that they drift along with it. They start switched off and are
  // shown one at a time, angle before power.
  GameObject* angle = GameObject::Create("Angle", frog, kAnglePos);
  CreateSprite(angle, {.name = "JumpBar", .path = kArc, .order = kGaugeOrder});
  GameObject* arrow = &CreateSprite(angle, {.name = "AngleArrow", .path = kArrow, .order = kGaugeOrder + 1})->gameObject();
  GameObject::Create("End", arrow, {kArrowLength, 0.f, 0.f});
  angle->SetActive(false);

  GameObject* power = GameObject::Create("Power", frog, kPowerPos);
  CreateSprite(power, {.name = "Bar", .path = kPowerBar, .order = kGaugeOrder});
  CreateSprite(power, {.name = "PowerArrow", .path = kPowerArrow, .position = kPowerArrowStart, .order = kGaugeOrder + 1});
  power->SetActive(false);

  // As a child of the frog, the marker's local x is directly the distance of the jump ahead.
  CreateSprite(frog, {.name = "JumpTarget", .path = kTarget, .position = kTargetStart, .order = kTargetOrder})
      ->gameObject()
      .SetActive(false);

  frame::CreateHearts(root, kHeart, kFirstHeart, kHeartApart, kHeartOrder, Color::FromBytes(226, 59, 59));
  root.AddComponent<FrogHop>();
}

}  // namespace

void RegisterHopToItTemplates() {
  RunOnce([] {
    RegisterFishController();
    RegisterPrefab(kLilyTemplate, BuildPad);
    RegisterPrefab(kFishTemplate, BuildFish);
    RegisterPrefab(kGameTemplate, BuildHopToItTemplate);
  });
}

}  // namespace qv::hop

namespace qv {

// Art goes before the templates, which refer to it by path. Calling this again is harmless, as
// both steps run once.
void RegisterHopToItGame() {
  hop::RegisterHopToItArt();
  hop::RegisterHopToItTemplates();
}

}  // namespace qv
