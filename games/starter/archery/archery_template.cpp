// The object trees of Archery: the game template (meadow, ringed target, reticle, wind flag and its
// texts, shot clock dial, prize carrier and the three broken-arrow slots) and the arrow template.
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
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "games/frame/clock_dial.h"
#include "games/starter/archery/archery.h"
#include "games/starter/archery/archery_content.h"

namespace qv::archery {

namespace {

// Places in the screen's units. The target's middle is the middle of the reticle's range.
constexpr Vector3 kTargetPos{0.f, (Archery::kAimMinY + Archery::kAimMaxY) * 0.5f, 0.f};
constexpr Vector3 kStandPos{0.f, -1.05f, 0.f};
// The flag stands in from the left edge so its cloth, mirrored in a wind from the right, stays on
// the screen, and low enough that the hurry icon beside the main text clears the cloth.
constexpr Vector3 kFlagPos{-3.f, -0.1f, 0.f};
constexpr Vector3 kClothPos{0.05f, 1.05f, 0.f};   // the cloth's left edge on the pole
// Off the target's middle: a tap the moment the clock starts is no free bullseye.
constexpr Vector3 kAimStart{-0.85f, Archery::kAimMaxY, 0.f};
constexpr Vector3 kCarrierPos{3.25f, -0.75f, 0.f};
constexpr Vector3 kRackPos{3.3f, -2.9f, 0.f};
constexpr float kSlotApart = 0.85f;
// Canvas places (canvas units).
constexpr Vector2 kWindValPos{-300.f, -45.f};
constexpr Vector2 kWindValSize{160.f, 70.f};
constexpr int kWindFont = 50;
constexpr Vector2 kWindLabelPos{-300.f, -95.f};
constexpr Vector2 kWindLabelSize{160.f, 36.f};
constexpr int kWindLabelFont = 24;
constexpr Vector2 kClockPos{370.f, 190.f};
constexpr Vector2 kDialSize{150.f, 150.f};
constexpr Vector2 kCountSize{140.f, 90.f};
constexpr int kCountFont = 56;

// Sorting orders within the screen's layer; the game sets the reticle, arrows and prizes itself.
constexpr int kBackgroundOrder = 0;
constexpr int kStandOrder = 1;
constexpr int kTargetOrder = 2;
constexpr int kFlagOrder = 2;
constexpr int kRackOrder = 2;
constexpr int kHighlightOrder = 3;

constexpr float kWaveLength = 0.6f;  // seconds of one flap at full wind

void RegisterFlagController() {
  Resources::Register<AnimatorController>(kFlagController, Resources::Factory<AnimatorController>([] {
    // The cloth flaps through its frames; the wind's strength (and sign) is the playback speed.
    std::vector<SpriteKey> keys;
    const std::vector<Sprite*> frames = Resources::LoadAll<Sprite>(kFlagCloth);
    for (size_t i = 0; i < frames.size(); ++i)
      keys.push_back({kWaveLength * static_cast<float>(i) / static_cast<float>(frames.size()), frames[i]});
    AnimationClip wave = ClipBuilder("Wave", kWaveLength).Loop().Sprites("Cloth", keys).Build();
    return ControllerBuilder("Flag").Float("WaveSpeed", 1.f).State("Wave", std::move(wave)).SpeedParameter("WaveSpeed").Build();
  }));
}

void BuildArcheryTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Background", .path = kBackground, .order = kBackgroundOrder});

  GameObject* target =
      &CreateSprite(&root, {.name = "Target", .path = kTarget, .position = kTargetPos, .order = kTargetOrder})
           ->gameObject();
  CreateSprite(target, {.name = "Stand", .path = kTargetStand, .position = kStandPos, .order = kStandOrder});

  GameObject* flag = GameObject::Create("Flag", &root, kFlagPos);
  CreateSprite(flag, {.name = "Pole", .path = kFlagPole, .order = kFlagOrder});
  CreateSprite(flag,
               {.name = "Cloth", .sprite = SheetFrame(kFlagCloth, 0), .position = kClothPos, .order = kFlagOrder + 1});
  flag->AddComponent<Animator>()->SetController(kFlagController);

  GameObject::Create("PowerupPos", &root, kCarrierPos);
  CreateSprite(&root,
               {.name = "PowerHighlight", .path = kHighlight, .position = kCarrierPos, .order = kHighlightOrder});

  GameObject* rack =
      &CreateSprite(&root, {.name = "BrokenTargets", .path = kRack, .position = kRackPos, .order = kRackOrder})
           ->gameObject();
  for (int i = 0; i < Archery::kSlotCount; ++i)
    GameObject::Create(std::to_string(i), rack, {kSlotApart * static_cast<float>(i - 1), 0.08f, 0.f});

  CreateSprite(&root, {.name = "Aim", .path = kAim, .position = kAimStart, .order = Archery::kAimOrder});

  // The wind of the shot under the flag, the shot clock's dial at the top right.
  GameObject* canvas = skeleton.canvas;
  CreateTextPair(canvas, GameTextPair("WindVal", kWindValPos, kWindValSize, kWindFont));
  CreateLabel(canvas, {.name = "WindLabel",
                       .rect = UiRect::Centered(kWindLabelPos, kWindLabelSize),
                       .text = "WIND",
                       .fontSize = kWindLabelFont,
                       .colour = HtmlColor("#535353"),
                       .overflow = HorizontalWrapMode::Wrap});
  // The wind's label and number sort below the tutorial overlay's card, which covers them.
  for (const char* name : {"WindLabel", "WindVal", "WindValFill"}) {
    if (GameObject* label = canvas->transform().FindChild(name)) {
      auto* own = label->AddComponent<Canvas>();
      own->overrideSorting = true;
      own->sortingOrder = Game::kTutorialOrder - 1;
    }
  }

  frame::BuildClockDial(*canvas, {.position = kClockPos, .size = kDialSize, .backSprite = kDialBack, .dialSprite = kDial,
                                  .countSize = kCountSize, .countFont = kCountFont})
      ->SetActive(false);

  // The base's texts come last among the canvas's children, so they stay in front of the game's.
  KeepTextsInFront(skeleton);

  root.AddComponent<Archery>();
}

void BuildArrowTemplate(GameObject& root) {
  auto* sr = root.AddComponent<SpriteRenderer>();
  const std::vector<Sprite*> frames = Resources::LoadAll<Sprite>(kArrowSheet);
  if (frames.size() > 1) sr->sprite = frames[1];
  sr->sortingOrder = Archery::kArrowOrder;
}

}  // namespace

void RegisterArcheryTemplates() {
  RunOnce([] {
    RegisterFlagController();
    RegisterPrefab(kArrowTemplate, BuildArrowTemplate);
    RegisterPrefab(kGameTemplate, BuildArcheryTemplate);
  });
}

}  // namespace qv::archery

namespace qv {

void RegisterArcheryGame() {
  archery::RegisterArcheryArt();
  archery::RegisterArcheryTemplates();
}

}  // namespace qv
