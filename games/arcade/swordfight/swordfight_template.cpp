// The object trees of Swordfight: the game template (the deck at sea, the rail whose height splits
// high taps from low ones, the three arrows with their input markers, the skulls of the lives and
// the count beside the main text), the pirate with its parts, and the bleed effect; and the
// pirate's two animation layers: its steps, and its sword's guards and stabs, whose stab clips
// call the checks once per stab.
#include <string>
#include <vector>

#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/arcade/swordfight/bleed_script.h"
#include "games/arcade/swordfight/pirate_obj.h"
#include "games/arcade/swordfight/swordfight.h"
#include "games/arcade/swordfight/swordfight_content.h"
#include "games/frame/parts.h"

namespace qv::swordfight {

namespace {

// Sorting orders within the screen's layer; the pirates' parts above the deck, the arrows and
// skulls above both.
constexpr int kDeckOrder = -10;
constexpr int kLegsOrder = 1;
constexpr int kCoatOrder = 2;
constexpr int kShirtOrder = 3;
constexpr int kSkinOrder = 4;
constexpr int kBeardOrder = 5;
constexpr int kHatOrder = 6;
constexpr int kHatTrimOrder = 7;
constexpr int kArmOrder = 8;
// Above every part of both pirates, so the two blades cross in front of the sleeves.
constexpr int kSwordOrder = 9;
constexpr int kMarkerOrder = 20;
constexpr int kArrowOrder = 21;
constexpr int kSkullOrder = 21;
constexpr int kBleedOrder = 22;

// Where the rail runs: taps at or above it guard high.
constexpr float kRailY = -0.55f;
constexpr float kArrowsY = 1.5f;
constexpr float kArrowsX = -3.8f;
constexpr float kArrowGap = 0.95f;
constexpr Vector3 kSkullsAt{-4.3f, 3.1f, 0.f};
constexpr float kSkullGap = 0.6f;
// The count at the right, level with the arrows: screen units from the main text's centre, its
// labels in canvas units, as the main text's own.
constexpr Vector2 kCountAt{3.5f, -0.8f};
constexpr Vector2 kCountSize{200.f, 130.f};
constexpr int kCountFont = 96;

// Sword poses: the arm's turn about the shoulder (degrees) and its reach (x of "ArmSword").
constexpr float kLevel = 0.f;
constexpr float kIdleTilt = 18.f;  // both blades raised a little: they cross between the pirates
constexpr float kHigh = 55.f;
constexpr float kLow = -45.f;
constexpr float kStabTilt = 26.f;
constexpr float kThrust = 0.45f;
constexpr float kWindBack = -0.15f;
constexpr float kLunge = 0.75f;
constexpr float kGuardTime = 0.2f;
constexpr float kStabLength = 0.9f;
constexpr float kStabHit = 0.45f;  // the thrust's furthest point: the clash or the cut

AnimationClip Pose(const char* name, float angle, float reach) {
  const float x = kShoulderAt.x + reach;
  return ClipBuilder(name, 0.1f).EulerZ("ArmSword", {{0.f, angle}}).PositionX("ArmSword", {{0.f, x}}).Build();
}

AnimationClip Guard(const char* name, float from, float to) {
  return ClipBuilder(name, kGuardTime)
      .EulerZ("ArmSword", {{0.f, from}, {kGuardTime, to}})
      .PositionX("ArmSword", {{0.f, kShoulderAt.x}})
      .Build();
}

AnimationClip Stab(const char* name, float tilt) {
  const float x = kShoulderAt.x;
  return ClipBuilder(name, kStabLength)
      .EulerZ("ArmSword", {{0.f, kLevel}, {0.25f, tilt * 0.7f}, {kStabHit, tilt}, {0.75f, kLevel}})
      .PositionX("ArmSword", {{0.f, x}, {0.25f, x + kWindBack}, {kStabHit, x + kThrust}, {0.75f, x}})
      .Event(kStabHit, "SwordCheck")
      .Event(kStabHit + 0.05f, "BleedCheck")
      .Build();
}

AnimationClip Steps(const char* name, int frame, bool settles) {
  std::vector<SpriteKey> keys{{0.f, SheetFrame(kLegsFolder, frame)}};
  if (settles) keys.push_back({0.6f, SheetFrame(kLegsFolder, kLegsStand)});
  const float lean = frame == kLegsForward || frame == kLegsLunge ? 0.12f : (frame == kLegsBack ? -0.1f : 0.f);
  ClipBuilder clip(name, 1.f);
  clip.Sprites("Legs", keys);
  // The upper body leans with the step and comes back as the feet settle.
  for (const char* part : {"Body", "Shirt", "Skin", "Beard", "Hat", "HatTrim"}) {
    const float base = std::string(part) == "Shirt"  ? kShirtAt.x
                       : std::string(part) == "Skin" ? kSkinAt.x
                       : std::string(part) == "Beard" ? kBeardAt.x
                       : std::string(part) == "Body"  ? kCoatAt.x
                                                      : kHatAt.x;
    std::vector<FloatKey> xs{{0.f, base + lean}};
    if (settles) xs.push_back({0.6f, base});
    clip.PositionX(part, xs);
  }
  return clip.Build();
}

std::unique_ptr<AnimatorController> PirateController() {
  return ControllerBuilder("Pirate")
      .Int("WalkDir")
      .Int("SwordState")
      .State("NoStep", Steps("NoStep", kLegsStand, false))
      .State("FStep", Steps("FStep", kLegsForward, true))
      .State("BStep", Steps("BStep", kLegsBack, true))
      .State("LStep", Steps("LStep", kLegsLunge, false))
      .Layer("Sword")
      .State("SIdle", Pose("SIdle", kIdleTilt, 0.f))
      .State("StabUp", Stab("StabUp", kStabTilt))
      .State("StabDown", Stab("StabDown", -kStabTilt))
      .State("SLunge", ClipBuilder("SLunge", 0.3f)
                           .EulerZ("ArmSword", {{0.f, kLevel}})
                           .PositionX("ArmSword", {{0.f, kShoulderAt.x}, {0.3f, kShoulderAt.x + kLunge}})
                           .Build())
      .State("LowToHigh", Guard("LowToHigh", kLow, kHigh))
      .State("HighToLow", Guard("HighToLow", kHigh, kLow))
      .State("MidToHigh", Guard("MidToHigh", kLevel, kHigh))
      .State("MidToLow", Guard("MidToLow", kLevel, kLow))
      .Build();
}

std::unique_ptr<AnimatorController> BleedController() {
  return ControllerBuilder("Bleed")
      .State("Splash", ClipBuilder("Splash", 0.4f)
                           .ScaleX("", {{0.f, 0.3f}, {0.4f, 1.2f}})
                           .ScaleY("", {{0.f, 0.3f}, {0.4f, 1.2f}})
                           .Event(0.4f, "BleedFinish")
                           .Build())
      .Build();
}

void BuildPirate(GameObject& root) {
  CreateSprite(&root, {.name = "Legs", .sprite = SheetFrame(kLegsFolder, kLegsStand), .position = kLegsAt, .order = kLegsOrder});
  CreateSprite(&root, {.name = "Body", .path = kCoatSprite, .position = kCoatAt, .order = kCoatOrder, .color = HtmlColor("#2F4A8A")});
  CreateSprite(&root, {.name = "Shirt", .path = kShirtSprite, .position = kShirtAt, .order = kShirtOrder, .color = HtmlColor("#F4F0E6")});
  CreateSprite(&root, {.name = "Skin", .path = kSkinSprite, .position = kSkinAt, .order = kSkinOrder, .color = HtmlColor("#F1C7A4")});
  CreateSprite(&root, {.name = "Beard", .path = kBeardSprite, .position = kBeardAt, .order = kBeardOrder, .color = HtmlColor("#6B3E1E")});
  CreateSprite(&root, {.name = "Hat", .path = kHatSprite, .position = kHatAt, .order = kHatOrder, .color = HtmlColor("#26262E")});
  CreateSprite(&root, {.name = "HatTrim", .path = kHatTrimSprite, .position = kHatAt, .order = kHatTrimOrder});
  GameObject* armSword = GameObject::Create("ArmSword", &root, kShoulderAt);
  CreateSprite(armSword, {.name = "Sword", .path = kSwordSprite, .position = kSwordAt, .order = kSwordOrder});
  CreateSprite(armSword, {.name = "Arm", .path = kArmSprite, .position = kArmAt, .order = kArmOrder, .color = HtmlColor("#2F4A8A")});
  GameObject::Create("PowerPos", &root, kPowerPosAt);
  root.AddComponent<Animator>()->SetController(kController);
  root.AddComponent<PirateObj>();
}

void BuildBleed(GameObject& root) {
  AddSprite(root, {.path = kBleedSprite, .order = kBleedOrder});
  root.AddComponent<Animator>()->SetController(kBleedController);
  root.AddComponent<BleedScript>();
}

void BuildGame(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Deck", .path = kBackground, .order = kDeckOrder});
  GameObject::Create("Walls", &root, {0.f, kRailY, 0.f});

  GameObject* arrows = GameObject::Create("Arrows", &root, {kArrowsX, kArrowsY, 0.f});
  for (int i = 0; i < Pirate::kArrows; ++i) {
    SpriteRenderer* a = CreateSprite(arrows, {.name = "Arrow" + std::to_string(i + 1),
                                              .path = kUpSprite,
                                              .position = {kArrowGap * static_cast<float>(i), 0.f, 0.f},
                                              .order = kArrowOrder});
    CreateSprite(&a->gameObject(), {.name = "Click", .path = kMarkerSprite, .order = kMarkerOrder});
  }

  frame::CreateSpriteRow(root, {.name = "Skulls", .position = kSkullsAt, .path = kSkullSprite, .apart = kSkullGap,
                                .order = kSkullOrder, .color = HtmlColor("#FFFFFF80")});

  if (skeleton.mainText) {
    const TextPair count = CreateTextPair(skeleton.mainText, GameTextPair("Count", kCountAt, kCountSize, kCountFont));
    for (Text* t : {count.text, count.fill}) t->transform().localScale = {1.f / kCanvasUnitsPerUnit, 1.f / kCanvasUnitsPerUnit, 1.f};
  }

  KeepTextsInFront(skeleton);
  root.AddComponent<Pirate>();
}

}  // namespace

void RegisterSwordfightTemplates() {
  RunOnce([] {
    Resources::Register<AnimatorController>(kController, Resources::Factory<AnimatorController>(PirateController));
    Resources::Register<AnimatorController>(kBleedController, Resources::Factory<AnimatorController>(BleedController));
    RegisterPrefab(kPirateTemplate, BuildPirate);
    RegisterPrefab(kBleedTemplate, BuildBleed);
    RegisterPrefab(kGameTemplate, BuildGame);
  });
}

}  // namespace qv::swordfight

namespace qv {

void RegisterSwordfightGame() {
  swordfight::RegisterSwordfightArt();
  swordfight::RegisterSwordfightTemplates();
}

}  // namespace qv
