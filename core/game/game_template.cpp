#include "core/game/game_template.h"

#include "core/game/game.h"
#include "core/game/screen_geometry.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace qv {

namespace {

constexpr float kGameTextShadow = 5.f;
constexpr float kFlashShadow = 3.f;  // canvas units the white twin sits below and right of the label
constexpr float kCountShadow = 7.f;
constexpr std::string_view kTextColStr = "#535353";
constexpr std::string_view kTemplateBGStr = "#DDDD80";
constexpr float kMaskPixelsPerUnit = 10.f;

// Painted at 10 pixels per unit: a screen-sized white card.
constexpr int kMaskWidth = static_cast<int>(kScreenWidth * kMaskPixelsPerUnit);
constexpr int kMaskHeight = static_cast<int>(kScreenHeight * kMaskPixelsPerUnit);

// Layout of the overlay in screen units: the cartridge on the left, instructions to its right,
// the count below them.
constexpr Vector3 kCartridgePos{-2.75f, 0.15f, 0.f};
constexpr Vector2 kFlashPos{140.f, 90.f};
constexpr const char* kTextPanelSprite = "Sprites/Game/TutorialPanel";
constexpr Vector3 kTextPanelPos{1.4f, 0.9f, 0.f};  // under the flash text (screen units)
constexpr Vector2 kTextPanelSize{5.9f, 4.4f};
constexpr float kPanelPixelsPerUnit = 40.f;
constexpr Vector2 kFlashSize{540.f, 380.f};  // inside the plate, with a margin
constexpr Vector2 kCountPos{140.f, -250.f};
constexpr Vector2 kCountSize{400.f, 150.f};
constexpr int kFlashFontMax = 50;
constexpr int kFlashFontMin = 14;
constexpr int kCountFont = 110;
constexpr Vector2 kMainTextPos{0.f, 230.f};  // canvas units above the screen's centre
constexpr Vector2 kMainTextSize{9.6f, 1.4f};  // screen units
constexpr int kMainTextFont = 60;
constexpr Vector2 kHurryIconPos{-3.9f, 0.f};
constexpr Vector2 kHurryIconSize{1.1f, 1.1f};

}  // namespace

TextPairDef GameTextPair(std::string name, Vector2 position, Vector2 size, int fontSize) {
  return {.name = std::move(name),
          .rect = UiRect::Centered(position, size),
          .fontSize = fontSize,
          .colour = HtmlColor(kTextColStr),
          .fillColour = Color::white(),
          .shadow = kGameTextShadow};
}

void RegisterSkeletonSprites() {
  RunOnce([] {
    RegisterPaintedSprite("Sprites/Screen/Mask", kMaskWidth, kMaskHeight, {0.5f, 0.5f}, kMaskPixelsPerUnit,
                          [](Painter& p) { p.Clear(Color::white()); });
    // The overlay card: rounded, with a soft darker rim so the screen's edge reads.
    RegisterPaintedSprite("Sprites/Game/TutorialBG", kMaskWidth * 2, kMaskHeight * 2, {0.5f, 0.5f}, kMaskPixelsPerUnit * 2,
                          [](Painter& p) {
                            const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
                            p.FillRect(0, 0, w, h, Color(0.82f, 0.82f, 0.82f, 1.f));
                            p.FillRoundRect(4, 4, w - 8, h - 8, 10, Color::white());
                          });
    // The plate under the title and instructions: white, never tinted, so the dark text reads on
    // every card colour as the rest of the game's texts read on theirs.
    RegisterPaintedSprite(kTextPanelSprite, static_cast<int>(kTextPanelSize.x * kPanelPixelsPerUnit),
                          static_cast<int>(kTextPanelSize.y * kPanelPixelsPerUnit), {0.5f, 0.5f}, kPanelPixelsPerUnit,
                          [](Painter& p) {
                            const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
                            p.FillRoundRect(0, 0, w, h, 14, Color(0.f, 0.f, 0.f, 0.18f));
                            p.FillRoundRect(3, 3, w - 6, h - 6, 12, Color(0.98f, 0.98f, 0.97f, 1.f));
                          });
    // A hurry icon: a red disc with a white exclamation mark.
    RegisterPaintedSprite("Sprites/Game/HurryIcon", 64, 64, {0.5f, 0.5f}, 64.f, [](Painter& p) {
      p.FillCircle(32, 32, 29, Color::FromBytes(230, 57, 70));
      p.StrokeCircle(32, 32, 29, 4, Color::white());
      p.FillRoundRect(28, 13, 8, 26, 4, Color::white());
      p.FillCircle(32, 48, 4.5f, Color::white());
    });
  });
}

GameObject* BuildGameCanvas(GameObject& root) {
  RegisterSkeletonSprites();
  // A world-space canvas exactly over the screen.
  GameObject* canvasObject = GameObject::Create("Canvas", &root);
  canvasObject->AddComponent<RectTransform>()->sizeDelta = {kScreenWidth * kCanvasUnitsPerUnit,
                                                        kScreenHeight * kCanvasUnitsPerUnit};
  canvasObject->transform().localScale = {1.f / kCanvasUnitsPerUnit, 1.f / kCanvasUnitsPerUnit, 1.f};
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->sortingOrder = Game::kCanvasOrder;

  // The main text works in screen units (the hurry warning lowers it by 0.18 of them), its two
  // labels in canvas units again.
  GameObject* mainText = CreateUiObject("MainText", canvasObject, UiRect::Centered(kMainTextPos, kMainTextSize));
  mainText->transform().localScale = {kCanvasUnitsPerUnit, kCanvasUnitsPerUnit, 1.f};
  const Vector2 labelSize = kMainTextSize * kCanvasUnitsPerUnit;
  TextPair main = CreateTextPair(mainText, GameTextPair("Text", {}, labelSize, kMainTextFont));
  for (Text* t : {main.text, main.fill}) {
    t->transform().localScale = {1.f / kCanvasUnitsPerUnit, 1.f / kCanvasUnitsPerUnit, 1.f};
    t->gameObject().GetComponent<RectTransform>()->anchoredPosition = {-0.02f, 0.f};
    t->gameObject().SetActive(false);
  }
  Image* icon = CreateImage("HurryIcon", mainText, UiRect::Centered(kHurryIconPos, kHurryIconSize),
                            Resources::Load<Sprite>("Sprites/Game/HurryIcon"));
  icon->raycastTarget = false;
  icon->preserveAspect = true;

  return canvasObject;
}

void SetMainTextWords(const GameSkeleton& skeleton, const std::string& words) {
  if (!skeleton.mainText) return;
  for (Text* t : skeleton.mainText->GetComponentsInChildren<Text>(true)) t->text = words;
}

void KeepTextsInFront(const GameSkeleton& skeleton) {
  if (skeleton.mainText) skeleton.mainText->transform().SetAsLastSibling();
  if (skeleton.tutorialText) skeleton.tutorialText->transform().SetAsLastSibling();
}

GameSkeleton BuildGameSkeleton(GameObject& root) {
  RegisterSkeletonSprites();
  GameSkeleton s;

  // The overlay's sprites.
  s.tutorial = GameObject::Create("Tutorial", &root);
  {
    GameObject* bg = GameObject::Create("BG", s.tutorial);
    auto* r = bg->AddComponent<SpriteRenderer>();
    r->sprite = Resources::Load<Sprite>("Sprites/Game/TutorialBG");
    r->color = HtmlColor(kTemplateBGStr);
    r->sortingOrder = Game::kTutorialOrder;
    GameObject* cart = GameObject::Create("Cartridge", s.tutorial);
    cart->transform().localPosition = kCartridgePos;
    cart->AddComponent<SpriteRenderer>()->sortingOrder = Game::kTutorialOrder + 1;
    GameObject* panel = GameObject::Create("TextPanel", s.tutorial, kTextPanelPos);
    auto* pr = panel->AddComponent<SpriteRenderer>();
    pr->sprite = Resources::Load<Sprite>(kTextPanelSprite);
    pr->sortingOrder = Game::kTutorialOrder + 1;
  }
  s.tutorial->SetActive(false);

  s.canvas = BuildGameCanvas(root);
  s.mainText = s.canvas->transform().FindChild("MainText");

  // The overlay's texts.
  s.tutorialText = CreateUiObject("Tutorial", s.canvas, UiRect::Fill());
  TextPairDef flashDef = GameTextPair("Flash", kFlashPos, kFlashSize, kFlashFontMax);
  flashDef.shadow = kFlashShadow;
  TextPair flash = CreateTextPair(s.tutorialText, flashDef);
  for (Text* t : {flash.text, flash.fill}) {
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = kFlashFontMin;
    t->resizeTextMaxSize = kFlashFontMax;
  }
  TextPairDef countDef = GameTextPair("Count", kCountPos, kCountSize, kCountFont);
  countDef.shadow = kCountShadow;
  CreateTextPair(s.tutorialText, countDef);
  s.tutorialText->SetActive(false);

  // The mask over the screen; its layer range is set when the screen is known.
  s.mask = GameObject::Create("Mask", &root);
  s.mask->AddComponent<SpriteMask>()->sprite = Resources::Load<Sprite>("Sprites/Screen/Mask");
  return s;
}

}  // namespace qv
