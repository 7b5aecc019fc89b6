// The object tree of Frisbee: the park, the thrower at the left with the frisbee at his side and
// the prizes waiting over his head, the dog beside him with its mouth, the frisbee it carries back
// and its bark bubble, and the three life markers at the top left, each on a faint empty place;
// the thrown frisbee's own template with its prize carrier; and the dog's and the thrower's clips.
#include <memory>
#include <string>

#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/sports/frisbee/dog.h"
#include "games/sports/frisbee/frisbee.h"
#include "games/sports/frisbee/frisbee_content.h"

namespace qv::frisbee {

namespace {

// Places in the screen's units; the thrower's and the dog's parts in their own, facing right.
constexpr Vector3 kPlayerPos{-3.9f, -0.75f, 0.f};
constexpr Vector2 kHoldHand{0.25f, -0.42f};
constexpr Vector2 kWindUpHand{-0.62f, -0.03f};
// Used twice: the throw clip brings the held disc here as it disappears, and FrisbeeSpawnPos
// stands here. With the two apart, the disc would seem to jump at the release.
constexpr Vector2 kReleaseHand{0.56f, 0.27f};
constexpr Vector3 kPowerupPos{-0.15f, 1.5f, 0.f};
constexpr Vector3 kMouthPos{0.58f, 0.12f, 0.f};
constexpr Vector3 kCarriedPos{0.64f, 0.06f, 0.f};
constexpr float kCarriedScale = 0.75f;
constexpr Vector3 kSpeechPos{0.4f, 0.98f, 0.f};
constexpr Vector3 kSpeechIconPos{0.f, 0.1f, 0.f};
constexpr float kSpeechIconScale = 0.8f;
constexpr Vector3 kFrisbeePowerupPos{0.f, 0.32f, 0.f};
constexpr float kMarkerY = 3.0f, kMarkerLeft = -4.05f, kMarkerApart = 0.72f;

// The thrower's swing and the dog's trot and leap.
constexpr float kThrowLength = 0.5f, kRelease = 0.2f;
constexpr float kTrot = 0.3f, kTrotBob = 0.05f;
constexpr float kJumpLength = 0.5f, kJumpHeight = 0.55f;

// Sorting orders below the prizes' (0), which ride over everything of the game's.
constexpr int kParkOrder = -20;
// Each part lies one step above what it is drawn on: the held disc (-9) over the thrower (-10),
// the carried one (-7) over the dog (-8), the icon (-5) over its bubble (-6). The thrown disc, at
// -3, passes in front of them all.
constexpr int kSlotOrder = -18;
constexpr int kPlayerOrder = -10;
constexpr int kHeldOrder = -9;
constexpr int kDogOrder = -8;
constexpr int kCarriedOrder = -7;
constexpr int kSpeechOrder = -6;
constexpr int kSpeechIconOrder = -5;
constexpr int kThrownOrder = -3;

std::unique_ptr<AnimatorController> PlayerController() {
  const auto frame = [](int i) { return SheetFrame(kPlayerFolder, i); };
  // Both still clips write the held disc's position as well as its visibility, because the throw
  // clip leaves it at the release hand; without these keys it could come back there instead of at
  // his side.
  const auto still = [&](const char* name, bool holding) {
    return ClipBuilder(name, 1.f)
        .Loop()
        .Sprites("", {{0.f, frame(kPlayerHold)}})
        .Active("Frisbee", {{0.f, holding ? 1.f : 0.f}})
        .PositionX("Frisbee", {{0.f, kHoldHand.x}})
        .PositionY("Frisbee", {{0.f, kHoldHand.y}})
        .Build();
  };
  // States are found by name, as in PlayPlayer("PlayerIdleNoFrisbee"), so a rename has to reach
  // the callers. In the throw the arm goes out at 0.16 s; at 0.2 s the held disc is switched off
  // together with the ThrowFrisbee event, so one disc gives way to the other. The hold picture is
  // back at 0.4 s, and the closing event comes at 0.5 s.
  return ControllerBuilder("FrisbeeThrower")
      .State("PlayerIdleNoFrisbee", still("PlayerIdleNoFrisbee", false))
      .State("PlayerIdle", still("PlayerIdle", true))
      .State("ThrowFrisbee", ClipBuilder("ThrowFrisbee", kThrowLength)
                                 .Sprites("", {{0.f, frame(kPlayerWindUp)}, {kRelease - 0.04f, frame(kPlayerRelease)},
                                               {kThrowLength - 0.1f, frame(kPlayerHold)}})
                                 .Active("Frisbee", {{0.f, 1.f}, {kRelease, 0.f}})
                                 .PositionX("Frisbee", {{0.f, kWindUpHand.x}, {kRelease, kReleaseHand.x}})
                                 .PositionY("Frisbee", {{0.f, kWindUpHand.y}, {kRelease, kReleaseHand.y}})
                                 .Event(kRelease, "ThrowFrisbee")
                                 .Event(kThrowLength, "PlayerIdle")
                                 .Build())
      .Build();
}

// Each clip sets the body's height and tilt and the carried disc's visibility, even where the
// value is zero, so that a state keeps nothing of the one before it, such as the tilt of a leap.
std::unique_ptr<AnimatorController> DogController() {
  const auto frame = [](int i) { return SheetFrame(kDogFolder, i); };
  // The carried disc hangs from the dog and not from the body, so its height repeats the body's
  // bob key for key; if one is changed alone, the disc slides about in the mouth.
  const auto trot = [&](const char* name, bool carrying) {
    // With a trot of 0.3 s this is 0.15 s, the time of one picture. Each picture gets its own bob,
    // highest at 0.075 s and 0.225 s, and the last key equals the first so that the loop closes
    // smoothly.
    const float h = kTrot * 0.5f;
    return ClipBuilder(name, kTrot)
        .Loop()
        .Sprites("Body", {{0.f, frame(kDogStand)}, {h, frame(kDogStep)}})
        .PositionY("Body", {{0.f, 0.f}, {h * 0.5f, kTrotBob}, {h, 0.f}, {h * 1.5f, kTrotBob}, {kTrot, 0.f}})
        .EulerZ("Body", {{0.f, 0.f}})
        .Active("Frisbee", {{0.f, carrying ? 1.f : 0.f}})
        .PositionY("Frisbee", {{0.f, kCarriedPos.y}, {h * 0.5f, kCarriedPos.y + kTrotBob}, {h, kCarriedPos.y},
                               {h * 1.5f, kCarriedPos.y + kTrotBob}, {kTrot, kCarriedPos.y}})
        .Build();
  };
  const auto stand = [&](const char* name, bool carrying) {
    return ClipBuilder(name, 1.2f)
        .Loop()
        .Sprites("Body", {{0.f, frame(kDogStand)}})
        .PositionY("Body", {{0.f, 0.f}, {0.6f, 0.02f}, {1.2f, 0.f}})
        .EulerZ("Body", {{0.f, 0.f}})
        .Active("Frisbee", {{0.f, carrying ? 1.f : 0.f}})
        .PositionY("Frisbee", {{0.f, kCarriedPos.y}, {0.6f, kCarriedPos.y + 0.02f}, {1.2f, kCarriedPos.y}})
        .Build();
  };
  // CheckDogCatch only starts the leap; the points come in DogCatch, whose name the event at 0.5 s
  // carries, so a catch is settled as the dog lands. The body is highest, and tilted most, halfway
  // at 0.25 s.
  return ControllerBuilder("FrisbeeDog")
      .State("Idle", stand("Idle", false))
      .State("Walk", trot("Walk", false))
      .State("WalkFrisbee", trot("WalkFrisbee", true))
      .State("IdleFrisbee", stand("IdleFrisbee", true))
      .State("Jump", ClipBuilder("Jump", kJumpLength)
                         .Sprites("Body", {{0.f, frame(kDogJump)}, {kJumpLength - 0.08f, frame(kDogStand)}})
                         .PositionY("Body", {{0.f, 0.f}, {kJumpLength * 0.5f, kJumpHeight}, {kJumpLength, 0.f}})
                         .EulerZ("Body", {{0.f, 0.f}, {kJumpLength * 0.5f, 18.f}, {kJumpLength, 0.f}})
                         .Active("Frisbee", {{0.f, 0.f}})
                         .Event(kJumpLength, "DogCatch")
                         .Build())
      .Build();
}

// The callers name every such disc "Frisbee", since the clips address it by that name under their
// own object; the parent tells the held, carried and pictured ones apart.
SpriteRenderer* Disc(GameObject* parent, const char* name, Vector3 at, int order, float scale = 1.f) {
  SpriteRenderer* s = CreateSprite(parent, {.name = name, .path = kDisc, .position = at, .order = order});
  s->transform().localScale = {scale, scale, 1.f};
  return s;
}

void BuildFrisbeeTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Park", .path = kPark, .order = kParkOrder});

  GameObject* slots = GameObject::Create("LifeSlots", &root);
  // Lost frisbees become children of these bare markers, so the faint pictures are kept in a tree
  // of their own; a picture in here would count as a parked frisbee.
  GameObject* lives = GameObject::Create("Lives", &root);
  for (int i = 0; i < 3; ++i) {
    // The markers come to x = -4.05, -3.33 and -2.61.
    const Vector3 at{kMarkerLeft + static_cast<float>(i) * kMarkerApart, kMarkerY, 0.f};
    CreateSprite(slots, {.name = std::to_string(i + 1), .path = kSlot, .position = at, .order = kSlotOrder});
    GameObject::Create(std::to_string(i + 1), lives, at);
  }

  GameObject* player = GameObject::Create("DogPlayer", &root, kPlayerPos);
  AddSprite(*player, {.sprite = SheetFrame(kPlayerFolder, kPlayerHold), .order = kPlayerOrder});
  player->AddComponent<Animator>()->SetController(kPlayerController);
  player->AddComponent<DogPlayer>();
  Disc(player, "Frisbee", {kHoldHand.x, kHoldHand.y, 0.f}, kHeldOrder);
  GameObject::Create("FrisbeeSpawnPos", player, {kReleaseHand.x, kReleaseHand.y, 0.f});
  GameObject::Create("PowerupPos", player, kPowerupPos);

  GameObject* dog = GameObject::Create("Dog", &root, {Frisbee::kReturnPos.x, Frisbee::kReturnPos.y, 0.f});
  // The clips lift and tilt this child only, which leaves the dog's own position free for its
  // walk.
  CreateSprite(dog, {.name = "Body", .sprite = SheetFrame(kDogFolder, kDogStand), .order = kDogOrder});
  dog->AddComponent<Animator>()->SetController(kDogController);
  dog->AddComponent<Dog>();
  Disc(dog, "Frisbee", kCarriedPos, kCarriedOrder, kCarriedScale);
  // MouthAt finds this child by name and answers with a point a million units away when it is
  // missing, so no catch could happen. As it hangs from the dog and not from the body, the leap
  // does not move it.
  GameObject::Create("Mouth", dog, kMouthPos);
  GameObject* speech = GameObject::Create("Speech", dog, kSpeechPos);
  speech->AddComponent<SpriteRenderer>()->sortingOrder = kSpeechOrder;  // the bubble's stages are set in play
  Disc(speech, "Frisbee", kSpeechIconPos, kSpeechIconOrder, kSpeechIconScale)->gameObject().SetActive(false);

  // The base's texts come last among the canvas's children, so they stay in front of the game's.
  KeepTextsInFront(skeleton);

  // Added last, when the whole tree it works on is in place.
  root.AddComponent<Frisbee>();
}

void BuildThrownFrisbee(GameObject& root) {
  AddSprite(root, {.path = kDisc, .order = kThrownOrder});
  // ThrowFrisbee hangs the waiting prizes here and moves one to kSecondPrize when the carrier then
  // has two children. It must start empty: with a child already in it, a lone prize would take the
  // second place.
  GameObject::Create("Powerup", &root, kFrisbeePowerupPos);
}

}  // namespace

void RegisterFrisbeeTemplates() {
  RunOnce([] {
    Resources::Register<AnimatorController>(kPlayerController, Resources::Factory<AnimatorController>(PlayerController));
    Resources::Register<AnimatorController>(kDogController, Resources::Factory<AnimatorController>(DogController));
    RegisterPrefab(kFrisbeeTemplate, BuildThrownFrisbee);
    RegisterPrefab(kGameTemplate, BuildFrisbeeTemplate);
  });
}

}  // namespace qv::frisbee

namespace qv {

// The pictures go first, because the templates and clips refer to them by path.
void RegisterFrisbeeGame() {
  frisbee::RegisterFrisbeeArt();
  frisbee::RegisterFrisbeeTemplates();
}

}  // namespace qv
