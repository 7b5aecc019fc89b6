/*
 * Paints the claw's pictures in code and assembles the shop's claw machine and the won-cartridge
 * pop-up from pictures, buttons and text. Both public builders register the art first, because the
 * pictures they place are looked up by path. The machine is laid out in its own small units under
 * a scaled parent, cabinet before claw and glass last, so that the order of creation gives the
 * order of drawing. The page's and pop-up's components go on after the children are in place.
 */
#include "frontend/scenes/shop_layout.h"

#include <array>
#include <string>

#include "core/catalogue/utilities.h"
#include "core/game/game_content.h"
#include "core/overlay/overlay_art.h"
#include "core/overlay/overlay_widgets.h"
#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frontend/menu/shop_page.h"

namespace qv {

namespace {

using namespace widgets;
using namespace overlay_art;

// The claw picture: a cable that stretches with the claw's length over a head of fixed size.
constexpr int kClawPixelsW = 64;
constexpr int kClawPixelsH = 160;
// The bottom 60 of the 160 pixel rows are the head and the 100 above them are cable. PaintClaw and
// the sliced border both rely on this split.
constexpr int kHeadPixels = 60;
constexpr float kHeadUnits = 0.8f;
// Canvas units per machine unit.
constexpr float kMachineScale = 70.f;
const Vector2 kCartSize{0.62f, 0.775f};
const Color kCabinet = Color::FromBytes(196, 64, 92);
const Color kCabinetDark = Color::FromBytes(128, 36, 64);
const Color kGlass = Color::FromBytes(170, 225, 255, 70);
const Color kCaseBack = Color::FromBytes(36, 44, 78);
const Color kMetal = Color::FromBytes(200, 206, 214);

std::string ClawPath(int i) { return std::string(ShopPageScr::kClawFolder) + "/" + std::to_string(i); }

/// `open` 0 closed around a cartridge, 1 half, 2 spread wide.
void PaintClaw(Painter& p, int open) {
  const Color steel = Color::FromBytes(205, 210, 220);
  const Color dark = Color::FromBytes(70, 74, 86);
  const float top = static_cast<float>(kClawPixelsH - kHeadPixels);
  p.FillRect(29, 0, 6, top + 4, dark);
  p.FillRect(30, 0, 4, top + 4, steel);
  p.FillRoundRect(18, top, 28, 14, 5, steel);
  p.StrokeRoundRect(18, top, 28, 14, 5, 2.f, dark);
  // Each step of opening adds 6 pixels at the knee and 13.2 at the tip: closed they stand 20 and
  // 10 from the middle, half open 26 and 23.2.
  const float spread = 6.f * static_cast<float>(open);
  for (const float side : {-1.f, 1.f}) {
    const Vector2 hub{32.f + side * 9.f, top + 12.f};
    const Vector2 knee{32.f + side * (20.f + spread), top + 30.f};
    const Vector2 tip{32.f + side * (10.f + 2.2f * spread), top + 56.f};
    p.StrokePolyline({hub, knee, tip}, 7.f, dark);
    p.StrokePolyline({hub, knee, tip}, 4.f, steel);
  }
}

GameObject* MachineRect(const char* name, GameObject* parent, Vector2 centre, Vector2 size, Color colour) {
  return &Picture(name, parent, UiRect::Centered(centre, size), nullptr, colour)->gameObject();
}

Image* Cartridge(const char* name, GameObject* parent, Vector2 centre, const std::string& title) {
  const std::string path = std::string(ShopPageScr::kCartridgeFolder) + title;
  return Picture(name, parent, UiRect::Centered(centre, kCartSize), path.c_str(), Color::white());
}

void BuildCabinet(GameObject* machine) {
  MachineRect("Body", machine, {-0.2f, 0.35f}, {3.7f, 6.5f}, kCabinetDark);
  MachineRect("Front", machine, {-0.2f, 0.35f}, {3.5f, 6.3f}, kCabinet);
  MachineRect("Case", machine, {-0.2f, 0.7f}, {3.2f, 4.7f}, kCaseBack);
  MachineRect("Rail", machine, {-0.2f, 2.78f}, {3.f, 0.1f}, kMetal);
  // A heap of cartridges, left of the chute's wall, in rows that sit on one another.
  const auto titles = Utilities::overallGameInfo();
  int n = 0;
  for (int row = 0; row < 4; ++row) {
    const float y = -1.25f + 0.6f * static_cast<float>(row);
    // Odd rows move right by half the 0.5 spacing, so a cartridge rests over the gap between two
    // below.
    const float shift = (row % 2) ? 0.25f : 0.f;
    const int count = row == 3 ? 3 : 4;
    for (int i = 0; i < count; ++i) {
      const float x = -1.45f + shift + 0.5f * static_cast<float>(i);
      // Steps of 7 scatter the titles over the heap: with a list of 30, cartridge 4 takes title 28
      // and cartridge 5 wraps from 35 to 5. The list must not be empty, since its size is the
      // divisor.
      Cartridge("Heap", machine, {x, y}, titles[static_cast<size_t>((n * 7) % titles.size())].GetTitle());
      ++n;
    }
  }
  // The chute: its wall and a dark mouth at the bottom where won cartridges come out.
  MachineRect("ChuteWall", machine, {0.64f, -0.6f}, {0.08f, 2.6f}, kMetal);
  MachineRect("ChuteMouth", machine, {0.93f, -2.35f}, {0.6f, 0.5f}, Color::FromBytes(14, 12, 22));
  MachineRect("Base", machine, {-0.2f, -2.35f}, {3.5f, 0.14f}, kCabinetDark);
}

// Hangs the claw and its two hidden cartridges in the machine, then lays the glass over them.
// Calling this before BuildCabinet would put the case in front of the claw.
void BuildClaw(GameObject* machine) {
  Image* claw = Picture("Claw", machine, UiRect::Centered({ShopPageScr::kLeftX, ShopPageScr::kClawY},
                                                          {ShopPageScr::kClawWidth, ShopPageScr::kRestLength}),
                        ClawPath(0).c_str(), Color::white(), true);
  RectTransform* rt = claw->rectTransform();
  // It hangs from its top: a longer claw reaches further down.
  rt->pivot = {0.5f, 1.f};
  // The head keeps its drawn size whatever the length: the sliced border is the head.
  claw->pixelsPerUnitMultiplier = static_cast<float>(kHeadPixels) / kHeadUnits;
  claw->fillCenter = true;
  const auto cart = [&](const char* name, float y) {
    // Which game it is shows only when it has dropped: the claw carries a cartridge still unknown.
    Image* c = Cartridge(name, &claw->gameObject(), {0.f, y}, "Locked");
    // Anchored to the claw's top middle, the cartridge has its offset measured from there, so a
    // change of the claw's length alone does not move it.
    c->rectTransform()->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    c->gameObject().SetActive(false);
  };
  cart("WonCartridge", ShopPageScr::kWonRestY);
  cart("DropCartridge", ShopPageScr::kHeldY);
  // The glass in front of all of it.
  MachineRect("Glass", machine, {-0.2f, 0.7f}, {3.2f, 4.7f}, kGlass);
  MachineRect("Shine", machine, {-1.45f, 1.6f}, {0.12f, 2.2f}, Color::FromBytes(255, 255, 255, 60));
}

}  // namespace

void RegisterShopArt() {
  RunOnce([] {
    RegisterCartridgeSprites();
    for (int i = 0; i < 3; ++i) {
      PaintedSpriteDef def;
      def.width = kClawPixelsW;
      def.height = kClawPixelsH;
      def.border = {0.f, static_cast<float>(kHeadPixels), 0.f, 0.f};
      // The index is captured by value because the recipe can run after the loop has ended.
      RegisterPaintedSprite(ClawPath(i), def, [i](Painter& p) { PaintClaw(p, i); });
    }
  });
}

void BuildShopMachine(GameObject* page) {
  RegisterShopArt();
  GameObject* machine = CreateUiObject("SlotMachine", page, UiRect::Centered({-170.f, -60.f}, {4.f, 7.f}));
  // At 70 canvas units to the machine unit, the 4 by 7 machine covers 280 by 490 on the page.
  machine->transform().localScale = {kMachineScale, kMachineScale, 1.f};
  BuildCabinet(machine);
  BuildClaw(machine);

  Button* spin = FaceButton(page, "SpinButton", {300.f, -150.f}, {320.f, 104.f}, kGreen, "Spin", 44,
                            &GameButton::BuyNewGame);
  // The word moves left to leave the button's right half to the coin and the price.
  spin->transform().Find("Text")->localPosition.x = -60.f;
  Picture("Coin", &spin->gameObject(), UiRect::Centered({40.f, 0.f}, {50.f, 50.f}), kCoin, Color::white());
  Pair(&spin->gameObject(), "Price", "Fill", UiRect::Centered({110.f, 0.f}, {90.f, 50.f}), "100", 34, kYellow);
  WrapPair(Pair(page, "Unlocked", "Fill", UiRect::Centered({300.f, -20.f}, {420.f, 100.f}), "Games unlocked:\n0/30", 34,
                kYellow));
  // Added last, so that the machine, the button and the counter exist by the time the component
  // wakes.
  page->AddComponent<ShopPageScr>();
}

void BuildNewCartParts(GameObject* popup) {
  RegisterShopArt();
  // The picture starts as the locked cartridge and the title as empty text, to be filled in once a
  // game is won.
  Picture("Cart", popup, UiRect::Centered({-200.f, 20.f}, {kCartridgePixelWidth, kCartridgePixelHeight}),
          "Sprites/Cartridges/Locked", Color::white());
  Pair(popup, "TitleText", "Fill", UiRect::Centered({90.f, 60.f}, {380.f, 70.f}), "", 48, kYellow);
  popup->AddComponent<NewCartMenuScr>();
}

}  // namespace qv
