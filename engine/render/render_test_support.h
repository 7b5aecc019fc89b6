// A small drawing fixture for pixel tests: a 64 x 64 software screen, a camera showing 10 pixels per
// world unit with the origin at the centre, and helpers that make solid or striped sprites.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "testing/test_world.h"

namespace qv::testing_support {

constexpr int kScreen = 64;
constexpr float kPixelsPerUnit = 10.f;  // on screen and in the test sprites, so sprites draw 1:1

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
// Drops the top byte, so pixels that differ only in alpha compare equal.
inline Rgb ToRgb(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 255u), static_cast<int>((argb >> 8) & 255u), static_cast<int>(argb & 255u)};
}
// The tolerance applies to each channel separately: with the default of 1, 254 matches 255 but 253
// does not.
inline bool Near(Rgb a, Rgb b, int tolerance = 1) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

class RenderFixture : public ::testing::Test {
 protected:
  // The sorting layers are static state shared by the whole process, so the destructor resets them
  // for the next test.
  RenderFixture() {
    SortingLayers::SetLayers({"Default", "TV1", "TV2", "TV3", "Front"});
    auto backend = MakeSoftwareBackend(kScreen, kScreen);
    // The raw pointer is taken before the move hands the backend over. A test that sets another
    // backend must not use `screen` or At() afterwards.
    screen = backend.get();
    tw.world().GetSystem<RenderSystem>().SetBackend(std::move(backend));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform().localPosition = {0.f, 0.f, -10.f};
    camera = cam->AddComponent<Camera>();
    // Half the view's height in world units: 64 / (2 * 10) = 3.2, so 6.4 units span the 64 pixels.
    camera->orthographicSize = static_cast<float>(kScreen) / (2.f * kPixelsPerUnit);
    camera->backgroundColor = Color::black();
  }
  ~RenderFixture() override { SortingLayers::Reset(); }

  RenderSystem& render() { return tw.world().GetSystem<RenderSystem>(); }

  /// A sprite of `w` x `h` pixels where `paint(x, y)` gives each pixel (RGBA8 straight).
  template <class F>
  const Sprite* MakeSprite(int w, int h, F&& paint, FilterMode filter = FilterMode::Point, SpriteBorder border = {}) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color c = paint(x, y);
        uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128 and 1 becomes 255. Nothing is
        // clamped, so `paint` must return channels from 0 to 1.
        p[0] = static_cast<uint8_t>(c.r * 255.f + 0.5f);
        p[1] = static_cast<uint8_t>(c.g * 255.f + 0.5f);
        p[2] = static_cast<uint8_t>(c.b * 255.f + 0.5f);
        p[3] = static_cast<uint8_t>(c.a * 255.f + 0.5f);
      }
    auto tex = std::make_shared<Texture>(w, h, std::move(px));
    tex->filterMode = filter;
    // With the pivot in the middle, a 10 x 10 sprite at the origin covers pixels 27 to 36 both
    // ways.
    sprites.emplace_back("test", tex, SpriteRect{}, Vector2{0.5f, 0.5f}, kPixelsPerUnit, border);
    // A deque never moves its elements when it grows at the end, so pointers returned earlier stay
    // valid.
    return &sprites.back();
  }
  const Sprite* Solid(Color c, int w = 10, int h = 10) {
    return MakeSprite(w, h, [c](int, int) { return c; });
  }

  SpriteRenderer* AddSprite(const Sprite* sprite, Vector3 position = {}, GameObject* parent = nullptr,
                            std::string name = "Sprite") {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->transform().localPosition = position;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    return sr;
  }

  // Runs one whole frame, component updates included; call it before reading pixels with At().
  void Draw() {
    tw.world().drawingWanted = true;
    tw.StepFrames(1);
  }
  // Outside the screen PixelAt gives 0, which reads as black here, so a test for black should
  // check its coordinates.
  Rgb At(int x, int y) const { return ToRgb(screen->PixelAt(x, y)); }

  // Declared before `tw` and therefore destroyed after it.
  std::deque<Sprite> sprites;  // outlive the world's renderers
  TestWorld tw;
  SoftwareBackend* screen = nullptr;
  Camera* camera = nullptr;
};

}  // namespace qv::testing_support
