// The template "Prefabs/Games/NoGame": the shared canvas with the main text, the cartridge picture
// with its white flash, the title and its flashing twin, and the loading bar.
#include "core/game/game_content.h"
#include "core/game/game_template.h"
#include "core/loading/no_game.h"
#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace qv {

namespace {

constexpr float kCartScale = 1.1f;  // the roulette's cartridge, a little larger than the overlay's
constexpr Vector2 kCartPos{0.f, 40.f};
constexpr Vector2 kCartTextPos{0.f, -235.f};
constexpr Vector2 kCartTextSize{900.f, 110.f};
constexpr int kCartTextFont = 64;
constexpr Vector3 kBarPos{-145.f, -310.f, 0.f};  // canvas units: the bar's left end
constexpr float kBarFramePad = 0.08f;

void RegisterLoadingSprites() {
  RunOnce([] {
    // The cartridge's outline in white, for the flash over the chosen one.
    RegisterPaintedSprite("Sprites/Loading/CartFlash", kCartridgePixelWidth, kCartridgePixelHeight, {0.5f, 0.5f},
                          kCartridgePixelsPerUnit, [](Painter& p) {
                            const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
                            p.FillPolygon({{10, 3}, {w - 10, 3}, {w - 3, 10}, {w - 3, h - 3}, {3, h - 3}, {3, 10}},
                                          Color::white());
                          });
    // A unit square, stretched by the bar's scale from its left edge.
    RegisterPaintedSprite("Sprites/Loading/BarFill", 8, 8, {0.f, 0.5f}, 8.f, [](Painter& p) { p.Clear(Color::white()); });
    RegisterPaintedSprite("Sprites/Loading/BarFrame", 160, 32, {0.f, 0.5f}, 160.f / (NoGame::kBarScaleFull + 2 * kBarFramePad),
                          [](Painter& p) {
                            p.FillRoundRect(1, 1, 158, 30, 8, Color(0.1f, 0.1f, 0.12f, 0.85f));
                            p.StrokeRoundRect(1.5f, 1.5f, 157, 29, 8, 3, Color::white());
                          });
  });
}

}  // namespace

void RegisterNoGameTemplate() {
  RegisterGameSharedContent();
  RegisterLoadingSprites();
  RegisterPrefab("Prefabs/Games/NoGame", [](GameObject& root) {
    GameObject* canvas = BuildGameCanvas(root);
    const Vector2 cartSize{kCartridgePixelWidth * kCartScale / kCartridgePixelsPerUnit * kCanvasUnitsPerUnit,
                           kCartridgePixelHeight * kCartScale / kCartridgePixelsPerUnit * kCanvasUnitsPerUnit};
    Image* cart = CreateImage("CartImg", canvas, UiRect::Centered(kCartPos, cartSize), nullptr);
    cart->preserveAspect = true;
    cart->raycastTarget = false;
    Image* flash = CreateImage("CartImgFlash", canvas, UiRect::Centered(kCartPos, cartSize),
                               Resources::Load<Sprite>("Sprites/Loading/CartFlash"), Color::clear());
    flash->preserveAspect = true;
    flash->raycastTarget = false;

    GameObject* cartText = CreateUiObject("CartText", canvas, UiRect::Fill());
    TextPairDef cartDef = GameTextPair("Text", kCartTextPos, kCartTextSize, kCartTextFont);
    cartDef.behind = PairBehind::Text;
    CreateTextPair(cartText, cartDef);
    // The flashing pair always shares one colour: no shadow.
    cartDef.name = "TextFlash";
    cartDef.colour = cartDef.fillColour = Color::clear();
    cartDef.shadow = 0.f;
    CreateTextPair(cartText, cartDef);

    // The bar works in screen units, like the main text.
    GameObject* bar = GameObject::Create("LoadingBar", canvas);
    bar->transform().localPosition = kBarPos;
    bar->transform().localScale = {kCanvasUnitsPerUnit, kCanvasUnitsPerUnit, 1.f};
    GameObject* frame = GameObject::Create("Frame", bar);
    frame->transform().localPosition = {-kBarFramePad, 0.f, 0.f};
    frame->AddComponent<SpriteRenderer>()->sprite = Resources::Load<Sprite>("Sprites/Loading/BarFrame");
    GameObject* fill = GameObject::Create("BarFill", bar);
    auto* fillSprite = fill->AddComponent<SpriteRenderer>();
    fillSprite->sprite = Resources::Load<Sprite>("Sprites/Loading/BarFill");
    fillSprite->color = Color::red();
    fillSprite->sortingOrder = 1;
    fill->transform().localScale = {0.f, NoGame::kBarHeight, 1.f};

    root.AddComponent<NoGame>();
  });
}

}  // namespace qv
