// PaperBoy's templates: the game ("Prefabs/Games/PaperBoy") with its street, house row, join and
// leave points, the animated paper boy and the life markers; the seven houses, the waving customer
// and the newspaper; and the animations of the paper boy and the customer.
#include <memory>
#include <string>

#include "core/game/game_content.h"
#include "core/game/game_template.h"
#include "core/game/screen_geometry.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "games/frame/parts.h"
#include "games/starter/paperboy/paper_boy_rider.h"
#include "games/starter/paperboy/paperboy.h"
#include "games/starter/paperboy/paperboy_content.h"

namespace qv {

namespace {

using namespace paperboy;

// Sorting orders on the screen's layer, back to front. Prizes take order 1, with the doors.
constexpr int kBackgroundOrder = -100;
constexpr int kHouseOrder = 0;
constexpr int kDoorOrder = 1;
constexpr int kCustomerOrder = 2;
constexpr int kPaperOrder = 5;
constexpr int kBikeOrder = 6;
constexpr int kBoyOrder = 7;
constexpr int kArmOrder = 8;
constexpr int kLivesOrder = 10;

// Where the fixed parts stand in the game's frame.
// A house joins at the last one's end once that end is left of here: its garden lies on the screen
// at once, over the copy the last house painted past its end; its own house is still off it.
constexpr Vector3 kSpawnPt{kScreenHalfWidth - kGardenWidth, PaperBoy::kRowY, 0.f};
// Left of the screen: a house goes once its end is out of sight (its copy of the next garden lies
// under that next house), and the longest house's end passes here before the house stops at -10.
constexpr Vector3 kDespawnPt{-5.5f, PaperBoy::kRowY, 0.f};
constexpr Vector3 kPaperBoyAt{-3.0f, -3.15f, -1.f};
constexpr Vector3 kLivesAt{-4.25f, 3.2f, -1.f};  // above the hurry icon
constexpr float kLifeSpacing = 0.55f;

// The throw: the arm swings back, then forward and up; the paper leaves near the top.
constexpr float kThrowLength = 0.35f;
constexpr float kReleaseTime = 0.2f;
constexpr float kArmRest = 50.f;  // degrees: holding the handlebar
constexpr float kArmBack = -100.f;
constexpr float kArmUp = 140.f;
constexpr float kRideBob = 0.04f;
constexpr float kRideCycle = 0.4f;
constexpr float kWaveLow = 150.f;
constexpr float kWaveHigh = 205.f;
constexpr float kWaveCycle = 0.5f;

void RegisterAnimations() {
  Resources::Register<AnimatorController>(std::string(kControllerPath), Resources::Factory<AnimatorController>([] {
    AnimationClip ride = ClipBuilder("Ride", kRideCycle)
                             .Loop()
                             .PositionY("Body", {{0.f, kBodyAt.y}, {kRideCycle * 0.5f, kBodyAt.y + kRideBob},
                                                 {kRideCycle, kBodyAt.y}})
                             .Build();
    AnimationClip idle = ClipBuilder("ThrowIdle", 1.f).Loop().EulerZ("Body/Arm", {{0.f, kArmRest}, {1.f, kArmRest}}).Build();
    AnimationClip throwing = ClipBuilder("Throwing", kThrowLength)
                                 .EulerZ("Body/Arm", {{0.f, kArmRest},
                                                      {0.1f, kArmBack},
                                                      {0.22f, kArmUp},
                                                      {kThrowLength, kArmRest}})
                                 .Event(kReleaseTime, "FinishThrow")
                                 .Event(kThrowLength, "ReturnToIdle")
                                 .Build();
    return ControllerBuilder("PaperBoy")
        .State("Ride", std::move(ride))
        .Layer("Throw")
        .State("ThrowIdle", std::move(idle))
        .State("Throwing", std::move(throwing))
        .DefaultState("ThrowIdle")
        .Build();
  }));
  Resources::Register<AnimatorController>(std::string(kWaveControllerPath), Resources::Factory<AnimatorController>([] {
    AnimationClip wave = ClipBuilder("Wave", kWaveCycle)
                             .Loop()
                             .EulerZ("Arm", {{0.f, kWaveLow}, {kWaveCycle * 0.5f, kWaveHigh}, {kWaveCycle, kWaveLow}})
                             .Build();
    return ControllerBuilder("Waver").State("Wave", std::move(wave)).Build();
  }));
}

void RegisterHouses() {
  for (size_t i = 0; i < kHouseShapes.size(); ++i) {
    const HouseShape s = kHouseShapes[i];
    const std::string n = std::to_string(i + 1);
    RegisterPrefab(std::string(kHouseFolder) + "/House" + n, [s, n](GameObject& root) {
      AddSprite(root, {.path = "Sprites/PaperBoy/House" + n, .order = kHouseOrder});
      const float height = s.wallHeight + s.roofHeight;
      auto* box = root.AddComponent<BoxCollider2D>();
      box->size = {HouseLength(s), height};
      box->offset = {HouseLength(s) * 0.5f, height * 0.5f};
      CreateSprite(
          &root,
          {.name = "Door", .path = "Sprites/PaperBoy/Door" + n, .position = {kGateX, 0.f, 0.f}, .order = kDoorOrder});
      GameObject::Create("End", &root, {HouseLength(s), 0.f, 0.f});
    });
  }
}

void RegisterWaver() {
  RegisterPrefab(std::string(kWaverPath), [](GameObject& root) {
    AddSprite(root, {.path = "Sprites/PaperBoy/Waver", .order = kCustomerOrder});
    CreateSprite(
        &root,
        {.name = "Arm", .path = "Sprites/PaperBoy/WaverArm", .position = kWaverShoulder, .order = kCustomerOrder + 1});
    GameObject::Create("PowerPos", &root, kPowerPosAt);
    root.AddComponent<Animator>()->SetController(kWaveControllerPath);
  });
}

void RegisterNewspaper() {
  RegisterPrefab(std::string(kNewspaperPath), [](GameObject& root) {
    AddSprite(root, {.path = "Sprites/PaperBoy/Newspaper", .order = kPaperOrder});
  });
}

void BuildPaperBoy(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  // The warning shows the main text as it stands; the game never changes it.
  SetMainTextWords(skeleton, "Deliver!");

  CreateSprite(
      &root,
      {.name = "BG", .path = "Sprites/PaperBoy/Background", .position = {0.f, 0.f, 1.f}, .order = kBackgroundOrder});

  GameObject::Create("Houses", &root);
  GameObject::Create("SpawnPt", &root, kSpawnPt);
  GameObject::Create("DespawnPt", &root, kDespawnPt);

  GameObject* boy = GameObject::Create("PaperBoy", &root, kPaperBoyAt);
  CreateSprite(boy, {.name = "Bike", .path = "Sprites/PaperBoy/Bike", .order = kBikeOrder});
  GameObject* body =
      &CreateSprite(boy, {.name = "Body", .path = "Sprites/PaperBoy/Boy", .position = kBodyAt, .order = kBoyOrder})
           ->gameObject();
  CreateSprite(body,
               {.name = "Arm", .path = "Sprites/PaperBoy/BoyArm", .position = kShoulderOnBody, .order = kArmOrder});
  GameObject::Create("PaperSpawn", boy, kPaperSpawnAt);
  boy->AddComponent<Animator>()->SetController(kControllerPath);
  boy->AddComponent<PaperBoyScr>();

  frame::CreateSpriteRow(root, {.name = "Lives", .position = kLivesAt, .path = "Sprites/PaperBoy/Life",
                                .apart = kLifeSpacing, .order = kLivesOrder});

  root.AddComponent<PaperBoy>();
}

}  // namespace

void RegisterPaperBoyGame() {
  RunOnce([] {
    RegisterGameSharedContent();
    RegisterPaperBoyArt();
    RegisterPaperBoySounds();
    RegisterAnimations();
    RegisterHouses();
    RegisterWaver();
    RegisterNewspaper();
    RegisterPrefab("Prefabs/Games/PaperBoy", BuildPaperBoy);
  });
}

}  // namespace qv
