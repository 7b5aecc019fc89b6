// The object trees of Turnip Farmer: the game template (the field's row of soil tiles, the
// farmhand, the truck and where it drives to, the three dead-turnip spots, the score's place and
// the holder of the water clocks), the turnip template and the water clock template; and the
// animator controllers of the turnip and the farmhand.
#include <memory>
#include <string>
#include <vector>

#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "games/starter/turnip_farmer/farmer.h"
#include "games/starter/turnip_farmer/field.h"
#include "games/starter/turnip_farmer/plant.h"
#include "games/starter/turnip_farmer/turnip_farmer.h"
#include "games/starter/turnip_farmer/turnip_farmer_content.h"

namespace qv::turnip {

namespace {

constexpr float kSeedTime = 3.f;     // from planting to the first thirst
constexpr float kGrowClipTime = 3.f;  // each growth clip's own length; "GrowTime" stretches it to 12 s
constexpr float kStepTime = 0.14f;   // one step of the farmhand's walk
constexpr Vector2 kClockSize{72.f, 72.f};  // canvas units: big enough to read at a glance
constexpr Vector2 kClockRim{10.f, 10.f};
constexpr const char* kWaterWords = "Water Me!";

// A clip of no length with a single picture at time 0. It carries no event, so a turnip shown this
// way stays as it is until something else changes "State".
AnimationClip Still(const std::string& name, int frame) {
  return ClipBuilder(name, 0.f).Sprites("", {{0.f, SheetFrame(kTurnipSheet, frame)}}).Build();
}

// Builds one state per step of a turnip's life and links them through the integer "State". The
// timed clips report their end with the event "NextState"; thirst, death and carrying have no such
// event and wait for the code to set the number.
void RegisterTurnipController() {
  Resources::Register<AnimatorController>(kTurnipController, Resources::Factory<AnimatorController>([] {
    // The seed and both growth clips end by moving the turnip on; the growth clips play at
    // "GrowTime", which the turnip sets so that each lasts twelve seconds.
    AnimationClip seed = ClipBuilder("Seed", kSeedTime)
                             .Sprites("", {{0.f, SheetFrame(kTurnipSheet, kSeedFrame)}})
                             .Event(kSeedTime, "NextState")
                             .Build();
    // The picture changes at 0.6 of the clip, 1.8 s in. "GrowTime" acts as the playing speed: at
    // 0.25 the 3 s clip lasts 3 / 0.25 = 12 s, the change shows after 7.2 s, and the closing event
    // moves out to 12 s with it.
    AnimationClip grow1 = ClipBuilder("Watered1", kGrowClipTime)
                              .Sprites("", {{0.f, SheetFrame(kTurnipSheet, kSproutUpFrame)},
                                            {kGrowClipTime * 0.6f, SheetFrame(kTurnipSheet, kYoungUpFrame)}})
                              .Event(kGrowClipTime, "NextState")
                              .Build();
    // Starts on the picture that the first growth ended with, so the drooping one of the second
    // thirst lifts again as soon as water arrives.
    AnimationClip grow2 = ClipBuilder("Watered2", kGrowClipTime)
                              .Sprites("", {{0.f, SheetFrame(kTurnipSheet, kYoungUpFrame)},
                                            {kGrowClipTime * 0.6f, SheetFrame(kTurnipSheet, kGrownFrame)}})
                              .Event(kGrowClipTime, "NextState")
                              .Build();
    struct StateDef {
      const char* name;
      int value;
    };
    // Pairs each state's name with the number that selects it. The names must match those given to
    // the builder below, and a state added there without a row here would get no transition
    // leading into it.
    const StateDef states[] = {{"Seed", Plant::kSeed},         {"Thirsty1", Plant::kThirst1}, {"Watered1", Plant::kGrowing1},
                               {"Thirsty2", Plant::kThirst2},  {"Watered2", Plant::kGrowing2}, {"Grown", Plant::kGrown},
                               {"Dead1", Plant::kDead1},       {"Dead2", Plant::kDead2},      {"InTruck", Plant::kInTruck},
                               {"Carried", Plant::kCarried}};
    ControllerBuilder b("Turnip");
    // The speed starts at 1, so a growth clip played before the turnip sets "GrowTime" would run
    // for its bare 3 s.
    b.Int("State", 0).Float("GrowTime", 1.f);
    b.State("Seed", std::move(seed));
    b.State("Thirsty1", Still("Thirsty1", kSproutFrame));
    b.State("Watered1", std::move(grow1)).SpeedParameter("GrowTime");
    b.State("Thirsty2", Still("Thirsty2", kYoungFrame));
    b.State("Watered2", std::move(grow2)).SpeedParameter("GrowTime");
    b.State("Grown", Still("Grown", kGrownFrame));
    b.State("Dead1", Still("Dead1", kDeadSproutFrame));
    b.State("Dead2", Still("Dead2", kDeadYoungFrame));
    b.State("InTruck", Still("InTruck", kPulledFrame));
    b.State("Carried", Still("Carried", kPulledFrame));
    // Transitions from any state let the number alone decide what is shown. A turnip can go from
    // "Thirsty1" to "Watered1" or to "Dead1" with no link needed for either pair.
    for (const StateDef& s : states) b.AnyStateTransition(s.name).WhenEquals("State", s.value);
    return b.Build();
  }));
}

// Two states switched by "State": 0 stands, 1 walks. Other values match no transition and leave
// the current clip playing.
void RegisterFarmerController() {
  Resources::Register<AnimatorController>(
      kFarmerController, Resources::Factory<AnimatorController>([] {
        AnimationClip idle = ClipBuilder("Idle", 0.f).Sprites("", {{0.f, SheetFrame(kFarmerSheet, 0)}}).Build();
        std::vector<SpriteKey> steps;
        // Picture 0 is the standing one, so the walk takes 1 to 4, at 0, 0.14, 0.28 and 0.42 s.
        for (int i = 1; i < kFarmerFrameCount; ++i)
          steps.push_back({kStepTime * static_cast<float>(i - 1), SheetFrame(kFarmerSheet, i)});
        // Four steps of 0.14 s make 0.56 s, which gives the last picture, begun at 0.42 s, as long
        // as the others before the loop restarts.
        AnimationClip walk = ClipBuilder("Walk", kStepTime * (kFarmerFrameCount - 1)).Loop().Sprites("", steps).Build();
        return ControllerBuilder("Farmer")
            .Int("State", 0)
            .State("Idle", std::move(idle))
            .State("Walk", std::move(walk))
            .Transition("Idle", "Walk")
            .WhenEquals("State", 1)
            .Transition("Walk", "Idle")
            .WhenEquals("State", 0)
            .Build();
      }));
}

// Makes one tile with its flash and its two tap areas. The tap boxes are 1.15 wide and the tiles
// 1.2 apart, so neighbouring areas leave a gap of 0.05 and a tap cannot fall in two tiles at once.
void BuildTile(GameObject& tile) {
  tile.tag = "Soil";
  AddSprite(tile, {.path = kSoil, .order = kSoilOrder, .masked = true});
  tile.AddComponent<BoxCollider2D>()->size = kTileTapSize;
  SpriteRenderer* f =
      CreateSprite(&tile, {.name = "Flash", .path = kSoilFlash, .order = kSoilFlashOrder, .masked = true});
  // Both flashes in these templates start clear and switched off, so nothing shows until the tile
  // or turnip first needs one.
  f->color = Color::clear();
  f->SetEnabled(false);
  // The leaves stand above the tile: a tap on them counts for the tile.
  GameObject* leaves = GameObject::Create("Leaves", &tile, kLeavesTapOffset);
  leaves->tag = "rt";
  // Centred 0.8 above the tile and 0.8 high, this box spans 0.4 to 1.2 above the tile's middle.
  // The tile's own box reaches 0.45, so the two overlap slightly and leave no dead strip between
  // soil and leaves.
  leaves->AddComponent<BoxCollider2D>()->size = kLeavesTapSize;
  tile.AddComponent<SoilTile>();
}

// Builds the whole tree before the Farming component goes on. Children are found by name, as in
// "Dead/1" or "Back", so renaming one here means changing the code that looks it up.
void BuildTurnipFarmerTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Background", .path = kBackground, .order = kBackgroundOrder, .masked = true});

  // The holder of the water clocks comes before the base's texts, which stay in front.
  CreateUiObject("PlantIndHolder", skeleton.canvas, UiRect::Fill());
  KeepTextsInFront(skeleton);
  SetMainTextWords(skeleton, kWaterWords);

  GameObject* tiles = GameObject::Create("Tiles", &root);
  // The tiles stand at x -2.4, -1.2, 0, 1.2 and 2.4. Their order matters too: when two are equally
  // near the farmhand, the earlier one is served first.
  for (int i = 0; i < kTileCount; ++i)
    BuildTile(*GameObject::Create("Tile" + std::to_string(i + 1), tiles,
                                  {kTileFirstX + kTileApart * static_cast<float>(i), kTileY, 0.f}));

  GameObject* dead = GameObject::Create("Dead", &root);
  // The spots are named from 1, while kDeadX is read from 0. That table has three places, so
  // kDeadSpots must not grow beyond them without it.
  for (int i = 0; i < Farming::kDeadSpots; ++i)
    GameObject::Create(std::to_string(i + 1), dead, {kDeadX[i], kDeadY, 0.f});

  GameObject* truck =
      &CreateSprite(&root,
                    {.name = "Truck", .path = kTruck, .position = kTruckPos, .order = kTruckOrder, .masked = true})
           ->gameObject();
  // A child of the truck, so turnips laid on it drive along. The target is a child of the root
  // instead, since under the truck it would move away with it; at x 7.6 it lies beyond the
  // screen's right edge at 4.8.
  GameObject::Create("Back", truck, kTruckBackPos);
  GameObject::Create("TruckTarget", &root, kTruckTargetPos);
  GameObject::Create("ScorePos", &root, kScorePos);

  GameObject* farmer = &CreateSprite(&root, {.name = "Farmer",
                                             .sprite = SheetFrame(kFarmerSheet, 0),
                                             .position = kFarmerStart,
                                             .order = kFarmerOrder,
                                             .masked = true})
                            ->gameObject();
  // Hangs on the farmhand, so whatever is held there follows his walk.
  GameObject::Create("HoldPos", farmer, kHoldPos);
  farmer->AddComponent<Animator>()->SetController(kFarmerController);
  farmer->AddComponent<Farmer>();

  root.AddComponent<Farming>();
}

void BuildTurnipTemplate(GameObject& root) {
  AddSprite(root, {.sprite = SheetFrame(kTurnipSheet, kSeedFrame), .order = kTurnipOrder, .masked = true});
  SpriteRenderer* flash =
      CreateSprite(&root, {.name = "Flash", .path = kTurnipFlash, .order = kTurnipFlashOrder, .masked = true});
  flash->color = Color::clear();
  flash->SetEnabled(false);
  root.AddComponent<Animator>()->SetController(kTurnipController);
  root.AddComponent<Plant>();
}

// The water clock: a round face that empties as its fill amount falls, with a second image around
// it. Neither image is a raycast target, so a clock does not catch the taps meant for the field.
void BuildPlantIndTemplate(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->sizeDelta = kClockSize;
  // Canvas units under the game's canvas; made under a tile it is scaled down to match.
  root.transform().localScale = {1.f / kCanvasUnitsPerUnit, 1.f / kCanvasUnitsPerUnit, 1.f};
  auto* face = root.AddComponent<Image>();
  face->sprite = Resources::Load<Sprite>(kClockFace);
  face->type = ImageType::Filled;
  face->fillMethod = FillMethod::Radial360;
  face->fillOrigin = FillOrigin::kRadialTop;
  face->fillClockwise = false;
  face->raycastTarget = false;
  GameObject* behind = CreateUiObject("Behind", &root, UiRect::Fill());
  // On a rect stretched to its parent, a size delta of 10 adds 5 canvas units on each side, so
  // this image measures 82 against the face's 72.
  if (auto* brt = behind->GetComponent<RectTransform>()) brt->sizeDelta = kClockRim;
  auto* back = behind->AddComponent<Image>();
  back->sprite = Resources::Load<Sprite>(kClockBack);
  back->raycastTarget = false;
}

}  // namespace

// Controllers are registered ahead of the templates that name them by path, so they can be found
// whenever a template is built.
void RegisterTurnipFarmerTemplates() {
  RunOnce([] {
    RegisterTurnipController();
    RegisterFarmerController();
    RegisterPrefab(kTurnipTemplate, BuildTurnipTemplate);
    RegisterPrefab(kPlantIndTemplate, BuildPlantIndTemplate);
    RegisterPrefab(kGameTemplate, BuildTurnipFarmerTemplate);
  });
}

}  // namespace qv::turnip

namespace qv {

void RegisterTurnipFarmerGame() {
  // The art comes first because the templates and controllers refer to its sprites by path.
  turnip::RegisterTurnipFarmerArt();
  turnip::RegisterTurnipFarmerTemplates();
}

}  // namespace qv
