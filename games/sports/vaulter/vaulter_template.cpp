// The object tree of Vaulter: the stadium behind, the mat (the track with the click line and its
// prompt, the bar, the landing pad's height and the prize carrier over the bar) that scrolls
// toward the runner, the runner with his pole, and the hearts; and the runner's two clips. The
// swing on the pole carries him up along an arc about the pole's planted tip, turning him feet
// first, so the release direction tilts upward as the vault goes on.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/sports/vaulter/vaulter.h"
#include "games/sports/vaulter/vaulter_content.h"
#include "games/sports/vaulter/vaulter_scr.h"

namespace qv::vaulter {

namespace {

// Places on the mat, in its units: the click line reaches the runner as the mat reaches the end
// of the prompt's range; the bar comes a little after it.
constexpr Vector3 kClickLinePos{-6.3f, kTrackTop - kTrackDepth * 0.5f, 0.f};
constexpr Vector3 kPromptPos{0.f, 2.2f, 0.f};  // over the line, from its middle
constexpr Vector3 kBarPos{-2.9f, kBarY, 0.f};
constexpr Vector3 kLandPos{-0.9f, -0.45f, 0.f};
constexpr Vector3 kPowerPos{-2.9f, 2.45f, 0.f};
// The runner's pole: held from the hands, tipped down a little while running.
constexpr Vector3 kHands{0.22f, 0.1f, 0.f};
constexpr float kCarryAngle = -12.f;
// The swing: about the planted tip, from the start, bending first and then straightening.
constexpr Vector2 kPlantOffset{1.6f, -0.8f};
constexpr float kSwingTime = 1.5f;
constexpr float kSwingEndAngle = 95.f;
constexpr float kSwingTurn = 100.f;  // how far the runner turns, feet first
constexpr int kSwingKeys = 16;
constexpr float kStrideTime = 0.12f;

constexpr Vector3 kHeartsPos{-4.25f, 3.1f, 0.f};
constexpr float kHeartApart = 0.5f;

constexpr int kStadiumOrder = 0;
constexpr int kMatOrder = 1;
constexpr int kLineOrder = 2;
constexpr int kPoleOrder = 3;
constexpr int kRunnerOrder = 4;
constexpr int kHeartOrder = 9;
constexpr int kPromptFont = 60;

constexpr float kDegToRad = 3.14159265f / 180.f;

struct SwingPose {
  Vector2 at;
  float angle;  // the runner's turn
  float poleAngle;  // in the runner's own frame
  float poleScale;
};

/// The runner and his pole at `u` (0..1) through the swing.
SwingPose SwingAt(float u) {
  const Vector2 start = Vector2(Vaulter::kRunnerStart);
  const Vector2 tip = start + kPlantOffset;
  const Vector2 fromTip = start - tip;
  const float startAngle = std::atan2(fromTip.y, fromTip.x) / kDegToRad;
  const float startRadius = fromTip.magnitude();
  // Bends to 85% early, then straightens past its length to lift the runner over it.
  const float radius = startRadius * (1.f - 0.15f * std::sin(u * 3.14159265f)) + 1.45f * std::pow(u, 1.3f);
  const float a = (startAngle + (kSwingEndAngle - startAngle) * std::pow(u, 1.2f)) * kDegToRad;
  SwingPose pose;
  pose.at = tip + Vector2{std::cos(a), std::sin(a)} * radius;
  pose.angle = kSwingTurn * u * u;
  const float turn = pose.angle * kDegToRad;
  const Vector2 hands = pose.at + Vector2{kHands.x * std::cos(turn) - kHands.y * std::sin(turn),
                                          kHands.x * std::sin(turn) + kHands.y * std::cos(turn)};
  const Vector2 toTip = tip - hands;
  pose.poleAngle = std::atan2(toTip.y, toTip.x) / kDegToRad - pose.angle;
  pose.poleScale = toTip.magnitude() / kPoleLength;
  return pose;
}

std::unique_ptr<AnimatorController> RunnerController() {
  std::vector<FloatKey> xs, ys, turns, poleTurns, poleScales;
  for (int i = 0; i <= kSwingKeys; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(kSwingKeys);
    const SwingPose p = SwingAt(u);
    const float t = kSwingTime * u;
    xs.push_back({t, p.at.x});
    ys.push_back({t, p.at.y});
    turns.push_back({t, p.angle});
    poleTurns.push_back({t, p.poleAngle});
    poleScales.push_back({t, p.poleScale});
  }
  AnimationClip swing = ClipBuilder("PoleDown", kSwingTime)
                            .PositionX("", xs)
                            .PositionY("", ys)
                            .EulerZ("", turns)
                            .Sprites("", {{0.f, SheetFrame(kRunnerFolder, kSwing)}})
                            .EulerZ("Pole", poleTurns)
                            .ScaleX("Pole", poleScales)
                            .Event(kSwingTime, "FinishedVault")
                            .Build();
  AnimationClip run = ClipBuilder("VaulterRun", 4.f * kStrideTime)
                          .Loop()
                          .Sprites("", {{0.f, SheetFrame(kRunnerFolder, kStrideA)},
                                        {kStrideTime, SheetFrame(kRunnerFolder, kStrideB)},
                                        {2.f * kStrideTime, SheetFrame(kRunnerFolder, kStrideC)},
                                        {3.f * kStrideTime, SheetFrame(kRunnerFolder, kStrideB)}})
                          .EulerZ("", {{0.f, 0.f}})
                          .EulerZ("Pole", {{0.f, kCarryAngle}, {2.f * kStrideTime, kCarryAngle + 3.f}, {4.f * kStrideTime, kCarryAngle}})
                          .ScaleX("Pole", {{0.f, 1.f}})
                          .Build();
  return ControllerBuilder("Runner").State("VaulterRun", std::move(run)).State("PoleDown", std::move(swing)).Build();
}

/// The prompt over the click line: a world-space label and its twin, drawn with the mat.
void BuildPrompt(GameObject& line) {
  GameObject* text = GameObject::Create("Text", &line, kPromptPos);
  text->AddComponent<RectTransform>()->sizeDelta = {300.f, 90.f};
  text->transform().localScale = {1.f / kCanvasUnitsPerUnit, 1.f / kCanvasUnitsPerUnit, 1.f};
  auto* canvas = text->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->sortingOrder = Game::kCanvasOrder - 1;
  TextPairDef label = GameTextPair("Label", {}, {300.f, 90.f}, kPromptFont);
  label.text = "TAP!";
  TextPair pair = CreateTextPair(text, label);
  pair.text->color = HtmlColor("#FFE14D");
  pair.fill->color = HtmlColor("#1D2B5A");
  text->SetActive(false);
}

void BuildVaulterTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Stadium", .path = kStadium, .order = kStadiumOrder});

  GameObject* mat = &CreateSprite(&root, {.name = "Mat", .path = kTrack, .position = Vaulter::kMatStart, .order = kMatOrder})->gameObject();
  CreateSprite(mat, {.name = "VaultBar", .path = kBar, .position = kBarPos, .order = Vaulter::kBarOrder});
  GameObject* line = &CreateSprite(mat, {.name = "ClickLine", .path = kLine, .position = kClickLinePos, .order = kLineOrder})->gameObject();
  BuildPrompt(*line);
  GameObject::Create("LandPos", mat, kLandPos);
  GameObject::Create("PowerPos", mat, kPowerPos);

  GameObject* runner = &CreateSprite(&root, {.name = "Vaulter", .sprite = SheetFrame(kRunnerFolder, kStrideA),
                                             .position = Vaulter::kRunnerStart, .order = kRunnerOrder})->gameObject();
  SpriteRenderer* pole = CreateSprite(runner, {.name = "Pole", .path = kPole, .position = kHands, .order = kPoleOrder});
  pole->transform().SetLocalAngle(kCarryAngle);
  auto* body = runner->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetMass(kRunnerMass);
  body->SetGravityScale(kRunnerGravity);
  runner->AddComponent<Animator>()->SetController(kRunnerController);
  runner->AddComponent<VaulterScr>();

  GameObject* hearts = GameObject::Create("Hearts", &root, kHeartsPos);
  for (int i = 0; i < 3; ++i)
    CreateSprite(hearts, {.name = "Heart" + std::to_string(i + 1), .path = kHeart,
                          .position = {kHeartApart * static_cast<float>(i), 0.f, 0.f}, .order = kHeartOrder});

  // The base's texts come last among the canvas's children, so they stay in front of the game's.
  KeepTextsInFront(skeleton);

  root.AddComponent<Vaulter>();
}

}  // namespace

void RegisterVaulterTemplates() {
  RunOnce([] {
    Resources::Register<AnimatorController>(kRunnerController, Resources::Factory<AnimatorController>(RunnerController));
    RegisterPrefab(kGameTemplate, BuildVaulterTemplate);
  });
}

}  // namespace qv::vaulter

namespace qv {

void RegisterVaulterGame() {
  vaulter::RegisterVaulterArt();
  vaulter::RegisterVaulterTemplates();
}

}  // namespace qv
