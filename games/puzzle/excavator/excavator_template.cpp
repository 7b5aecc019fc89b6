// The object trees of Excavator: the game template (sky, the tile holder, the ore works, the
// machine with its drill point, the three lines and the hearts), the soil tile, the rival machine
// and the jewels; and the animator controllers of the machine and of a tile.
#include <memory>
#include <string>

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
#include "engine/ui/text.h"
#include "games/frame/frame_art.h"
#include "games/puzzle/excavator/dig_tile.h"
#include "games/puzzle/excavator/digger_scr.h"
#include "games/puzzle/excavator/excavator.h"
#include "games/puzzle/excavator/excavator_content.h"

namespace qv::excavator {

namespace {

constexpr float kDriveStep = 0.15f;
constexpr float kDigDownTime = 0.9f;   // the drill's time in a tile, down
constexpr float kDigBiteTime = 0.15f;  // when the tile starts to crumble
constexpr float kDigSideTime = 0.8f;
constexpr float kDrillStep = 0.08f;
constexpr float kBurstTime = 0.6f;
constexpr const char* kWarningWords = "Dig Deeper!";
const Color kDangerLine = Color::FromBytes(230, 40, 40, 200);
const Color kWarningLine = Color::FromBytes(255, 220, 60, 150);

// i is a MachineFrame value: the sheet's cells are painted in the order of that enum.
const Sprite* MachineFrame(int i) { return SheetFrame(kMachineSheet, i); }

/// Two frames in turn, `step` apart, over `length`.
std::vector<SpriteKey> Alternate(int a, int b, float step, float length) {
  // Keys start at 0 and stop before length, so none falls on the clip's end. Driving, 0.15 apart
  // over 0.3, gets two keys; drilling down, 0.08 apart over 0.9, gets twelve, the last at 0.88.
  // The step must be above zero or the loop never ends.
  std::vector<SpriteKey> keys;
  int i = 0;
  for (float t = 0.f; t < length; t += step, ++i) keys.push_back({t, MachineFrame(i % 2 ? b : a)});
  return keys;
}

void RegisterControllers() {
  Resources::Register<AnimatorController>(
      kMachineController, Resources::Factory<AnimatorController>([] {
        // The one looping clip here. Its length is exactly two track steps, so both frames are
        // shown equally long on each round.
        AnimationClip drive = ClipBuilder("IdleDrive", kDriveStep * 2.f)
                                  .Loop()
                                  .Sprites("", Alternate(kDrive0, kDrive1, kDriveStep, kDriveStep * 2.f))
                                  .Build();
        // The clip also times the dig: one event at 0.15 s, when the tile starts to crumble, and
        // one at its end. The event names are plain strings, so a rename has to be made at the
        // receiver too; changing the clip's length moves the end of the dig.
        AnimationClip down = ClipBuilder("DigDown", kDigDownTime)
                                 .Sprites("", Alternate(kDown0, kDown1, kDrillStep, kDigDownTime))
                                 .Event(kDigBiteTime, "StartDiggingTile")
                                 .Event(kDigDownTime, "FinishedDig")
                                 .Build();
        // Drilling sideways raises a single event, at the end of the clip, so there is no separate
        // moment for the bite as there is when drilling down.
        AnimationClip side = ClipBuilder("DigSide", kDigSideTime)
                                 .Sprites("", Alternate(kSide0, kSide1, kDrillStep, kDigSideTime))
                                 .Event(kDigSideTime, "FinishedSideDig")
                                 .Build();
        return ControllerBuilder("Machine")
            .State("IdleDrive", std::move(drive))
            .State("DigDown", std::move(down))
            .State("DigSide", std::move(side))
            .Build();
      }));
  Resources::Register<AnimatorController>(
      kTileController, Resources::Factory<AnimatorController>([] {
        // A single key at time zero that keeps the burst invisible while nothing is being dug.
        AnimationClip idle = ClipBuilder("Idle", 0.f).Colors("DigAnim", {{0.f, Color::clear()}}).Build();
        // The burst doubles its size and turns by 40 degrees over 0.6 s. It stays opaque until
        // 0.36 s and fades after that. "DigAnim" is the name of the child made in BuildTile; the
        // two must match for the tracks to find it.
        AnimationClip dig =
            ClipBuilder("DigUp", kBurstTime)
                .Colors("DigAnim", {{0.f, Color::white()}, {kBurstTime * 0.6f, Color::white()}, {kBurstTime, Color::clear()}})
                .ScaleX("DigAnim", {{0.f, 0.6f}, {kBurstTime, 1.2f}})
                .ScaleY("DigAnim", {{0.f, 0.6f}, {kBurstTime, 1.2f}})
                .EulerZ("DigAnim", {{0.f, 0.f}, {kBurstTime, 40.f}})
                .Event(kBurstTime, "Idle")
                .Build();
        return ControllerBuilder("DigTile").State("Idle", std::move(idle)).State("DigUp", std::move(dig)).Build();
      }));
}

void BuildTile(GameObject& root) {
  root.tag = "Soil";
  AddSprite(root, {.sprite = SheetFrame(kDigSprites, 0), .order = kTileOrder});
  // The box is as wide as the pitch, so neighbouring tiles touch without gaps and a point inside
  // the grid doesn't fall between them.
  root.AddComponent<BoxCollider2D>()->size = {kTilePitch, kTilePitch};
  // Created fully transparent, so no dirt shows on a fresh tile even before its animator has set a
  // colour.
  CreateSprite(&root, {.name = "DigAnim", .path = kDirtBurst, .order = kDigAnimOrder, .color = Color::clear()});
  root.AddComponent<Animator>()->SetController(kTileController);
  root.AddComponent<DigTile>();
}

void BuildEnemy(GameObject& root) {
  root.tag = "Enemy";
  root.transform().localScale = {-1.f, 1.f, 1.f};  // painted facing right; it sets off to the left
  AddSprite(root, {.path = kEnemy, .order = kEnemyOrder});
  auto* trigger = root.AddComponent<BoxCollider2D>();
  // The trigger is 1.0 by 0.6 on a picture of 1.7 by 1.35, so the machines must visibly overlap
  // before they count as touching.
  trigger->size = kEnemyTrigger;
  trigger->isTrigger = true;
}

// Without a tint the object gets no sprite and only marks a height; that is how the top limit
// stays invisible.
void BuildLine(GameObject& root, const char* name, float y, std::optional<Color> tint) {
  GameObject* line = GameObject::Create(name, &root, {0.f, y, 0.f});
  if (tint) AddSprite(*line, {.path = kLine, .order = kLineOrder, .color = *tint});
}

void BuildExcavatorTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  // The skeleton may come without a main text. Where there is one, each Text below it gets the
  // same words, so layered copies don't differ.
  if (skeleton.mainText)
    for (Text* t : skeleton.mainText->GetComponentsInChildren<Text>(true)) t->text = kWarningWords;

  CreateSprite(&root, {.name = "Sky", .path = kSky, .order = kSkyOrder});
  // Left empty here; the rows are laid during the game and hang below this holder.
  GameObject::Create("Tiles", &root);
  CreateSprite(&root, {.name = "Refinery", .path = kRefinery, .position = kRefineryPos, .order = kRefineryOrder});

  GameObject* machine =
      &CreateSprite(&root, {.name = "Digger", .sprite = MachineFrame(kDrive0), .position = kMachineStart, .order = kMachineOrder})
           ->gameObject();
  // A child of the machine, so it moves with it. Its offset has no x part, so mirroring the
  // machine when it turns leaves the drill point in place.
  GameObject::Create("Drill", machine, kDrillOffset);
  auto* body = machine->AddComponent<Rigidbody2D>();
  // Kinematic, so the machine goes where the game's code puts it and isn't pulled down by gravity.
  body->SetBodyType(RigidbodyType2D::Kinematic);
  auto* trigger = machine->AddComponent<BoxCollider2D>();
  trigger->size = kMachineTrigger;
  trigger->isTrigger = true;
  machine->AddComponent<Animator>()->SetController(kMachineController);
  machine->AddComponent<DiggerScr>();

  BuildLine(root, "Top", kTopY, std::nullopt);
  BuildLine(root, "DiggerTop", kDiggerTopY, kDangerLine);
  BuildLine(root, "WarningLine", kWarningLineY, kWarningLine);

  // The full heart's colour is #E23B3B, which the tests compare against; change both together.
  frame::CreateHearts(root, kHeart, kFirstHeart, kHeartApart, kHeartOrder, Color::FromBytes(226, 59, 59));
  root.AddComponent<Digger>();
}

}  // namespace

void RegisterExcavatorTemplates() {
  RunOnce([] {
    RegisterControllers();
    RegisterPrefab(kTileTemplate, BuildTile);
    RegisterPrefab(kEnemyTemplate, BuildEnemy);
    for (const char* name : kJewelNames) {
      // Must spell the same path as the jewel loop in RegisterExcavatorArt, since nothing else
      // ties the template to its picture.
      const std::string sprite = std::string("Sprites/Digger/Jewels/") + name;
      RegisterPrefab(std::string(kJewelFolder) + "/" + name,
                     [sprite](GameObject& root) { AddSprite(root, {.path = sprite, .order = kJewelOrder}); });
    }
    RegisterPrefab(kGameTemplate, BuildExcavatorTemplate);
  });
}

}  // namespace qv::excavator

namespace qv {

// The art goes first so that the sprite paths and sheets named by the templates are already
// registered when a template is built.
void RegisterExcavatorGame() {
  excavator::RegisterExcavatorArt();
  excavator::RegisterExcavatorTemplates();
}

}  // namespace qv
