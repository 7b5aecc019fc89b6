// A small UI fixture: a software screen of a chosen size, an overlay canvas at the reference
// resolution, helpers that add rectangles, images, texts and buttons, and pixel readers.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "testing/test_world.h"

namespace qv::ui_testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

/// Pixel bounds of what was lit (any channel above a threshold); empty when nothing.
struct LitBox {
  int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
  int count = 0;
  bool empty() const { return count == 0; }
  float centreX() const { return 0.5f * static_cast<float>(xMin + xMax); }
  float centreY() const { return 0.5f * static_cast<float>(yMin + yMax); }
};

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(int width = 400, int height = 300) { SetScreen(width, height); }

  void SetScreen(int width, int height) {
    auto backend = MakeSoftwareBackend(width, height);
    screen = backend.get();
    tw.world().GetSystem<RenderSystem>().SetBackend(std::move(backend));
  }

  /// An overlay canvas whose reference resolution is `reference` (the screen size by default, so
  /// canvas units are pixels).
  Canvas* MakeCanvas(std::string name = "Canvas", Vector2 reference = {}) {
    GameObject* go = GameObject::Create(std::move(name));
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->referenceResolution = reference.x > 0.f ? reference
                                                    : Vector2{static_cast<float>(screen->width()),
                                                              static_cast<float>(screen->height())};
    return canvas;
  }

  /// A child rectangle: anchored at `anchor` (both anchors), pivot at the centre.
  RectTransform* MakeRect(GameObject* parent, Vector2 anchoredPosition, Vector2 size, std::string name = "Rect",
                          Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = size;
    return rt;
  }
  Image* MakeImage(GameObject* parent, Vector2 at, Vector2 size, Color color, std::string name = "Image") {
    auto* img = MakeRect(parent, at, size, std::move(name))->gameObject().AddComponent<Image>();
    img->color = color;
    return img;
  }
  Button* MakeButton(GameObject* parent, Vector2 at, Vector2 size, std::string name = "Button") {
    Image* img = MakeImage(parent, at, size, Color::white(), std::move(name));
    return img->gameObject().AddComponent<Button>();
  }
  Text* MakeText(GameObject* parent, Vector2 at, Vector2 size, std::string text, int fontSize = 24) {
    auto* t = MakeRect(parent, at, size, "Text")->gameObject().AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    return t;
  }

  /// A sprite of solid colour with a 9-slice border, kept alive by the fixture.
  const Sprite* SolidSprite(int w, int h, SpriteBorder border = {}, float pixelsPerUnit = 100.f) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    sprites.emplace_back("solid", std::make_shared<Texture>(w, h, std::move(px)), SpriteRect{}, Vector2{0.5f, 0.5f},
                         pixelsPerUnit, border);
    return &sprites.back();
  }

  const DrawList& Draw() {
    tw.world().GetSystem<RenderSystem>().DrawNow(tw.world());
    return tw.world().GetSystem<RenderSystem>().lastDrawList();
  }

  Rgb At(int x, int y) const {
    const uint32_t p = screen->PixelAt(x, y);
    return {static_cast<int>((p >> 16) & 255u), static_cast<int>((p >> 8) & 255u), static_cast<int>(p & 255u)};
  }
  /// Lit pixels (draw coordinates, y down) after the last draw.
  LitBox Lit(int threshold = 64) const {
    LitBox box;
    for (int y = 0; y < screen->height(); ++y)
      for (int x = 0; x < screen->width(); ++x) {
        const Rgb c = At(x, y);
        if (c.r <= threshold && c.g <= threshold && c.b <= threshold) continue;
        ++box.count;
        box.xMin = std::min(box.xMin, x);
        box.yMin = std::min(box.yMin, y);
        box.xMax = std::max(box.xMax, x);
        box.yMax = std::max(box.yMax, y);
      }
    return box;
  }
  /// A pointer position (bottom-left origin, y up) for a draw pixel (top-left origin).
  Vector2 Pointer(float drawX, float drawY) const { return {drawX, static_cast<float>(screen->height()) - drawY}; }

  std::deque<Sprite> sprites;  // outlive the world's graphics
  TestWorld tw;
  SoftwareBackend* screen = nullptr;
};

}  // namespace qv::ui_testing
