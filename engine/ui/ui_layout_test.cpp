/*
 * Checks where rectangles land and in which order canvases draw. The first tests cover canvas
 * scaling and the rules that turn anchors, pivots and size deltas into boxes, and the later ones
 * cover world-space canvases and sorting. Some tests call LayoutTree and read transforms, others
 * call Draw and look up quads by the graphic that made them. World positions on an overlay canvas
 * grow upwards from the bottom left, while quad boxes grow downwards from the top, so the two
 * kinds of expected numbers differ in y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sorting_layers.h"
#include "engine/ui/ui_test_support.h"

namespace qv::ui_testing {
namespace {

// The quad a graphic drew, as a draw-space box.
ScreenRect QuadBox(const DrawList& list, const Graphic* g) {
  for (const DrawQuad& q : list.quads)
    if (q.source == g->id()) return BoundsOf(q.corners);
  // ADD_FAILURE marks the test as failed but does not stop it, so an empty box is returned and the
  // remaining checks still run.
  ADD_FAILURE() << "no quad from " << g->gameObject().name;
  return {};
}

// Compares edge by edge, so a failure shows which side is off. The tolerance of a hundredth of a
// pixel takes up float rounding from the scaling.
void ExpectBox(const ScreenRect& got, const ScreenRect& want) {
  constexpr float kTol = 0.01f;
  EXPECT_NEAR(got.xMin, want.xMin, kTol);
  EXPECT_NEAR(got.yMin, want.yMin, kTol);
  EXPECT_NEAR(got.xMax, want.xMax, kTol);
  EXPECT_NEAR(got.yMax, want.yMax, kTol);
}

struct ScreenShape {
  std::string name;
  int width, height;
  float scale;  // expected canvas scale from the 1334 x 750 reference
};

class ReferenceScaling : public UiFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  // gtest sets the parameter before it builds the fixture, so GetParam already works in this
  // initializer.
  ReferenceScaling() : UiFixture(GetParam().width, GetParam().height) {}
};

TEST_P(ReferenceScaling, CornersStickToTheScreenAndSizesScale) {
  const ScreenShape& shape = GetParam();
  Canvas* canvas = MakeCanvas("Canvas", Canvas::kReferenceResolution);
  GameObject* root = &canvas->gameObject();
  // 100 x 50 in the top-right corner, 10 units in from both edges.
  RectTransform* corner = MakeRect(root, {-10.f, -10.f}, {100.f, 50.f}, "Corner", {1.f, 1.f});
  // With the pivot in the top-right corner, the anchored position is the distance from the canvas
  // corner to the rectangle's own corner. That makes (-10, -10) the 10-unit gap.
  corner->pivot = {1.f, 1.f};
  Image* cornerImage = corner->gameObject().AddComponent<Image>();
  // Stretched over the whole canvas.
  RectTransform* full = MakeRect(root, {}, {}, "Full");
  // Anchors on opposite corners with a size delta of zero give exactly the canvas size.
  full->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  Image* fullImage = full->gameObject().AddComponent<Image>();
  Image* centre = MakeImage(root, {0.f, 0.f}, {200.f, 100.f}, Color::white(), "Centre");

  const DrawList& list = Draw();
  const float W = static_cast<float>(shape.width), H = static_cast<float>(shape.height), s = shape.scale;
  EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
  // At DoubleSize, with W 2668 and s 2, the box runs from 2668 - 220 = 2448 to 2668 - 20 = 2648
  // across and from 20 to 120 down.
  ExpectBox(QuadBox(list, cornerImage), {W - 110.f * s, 10.f * s, W - 10.f * s, 60.f * s});
  // Holds for Wide and Tall too: the canvas itself grows past the reference on the spare axis, so
  // the stretched image leaves no bars.
  ExpectBox(QuadBox(list, fullImage), {0.f, 0.f, W, H});
  ExpectBox(QuadBox(list, centre), {W / 2 - 100.f * s, H / 2 - 50.f * s, W / 2 + 100.f * s, H / 2 + 50.f * s});
}

// The expected scale is the smaller of width / 1334 and height / 750. Wide gives 2 and 1, so 1;
// Small gives 0.5 for both.
INSTANTIATE_TEST_SUITE_P(Canvas, ReferenceScaling,
                         ::testing::Values(ScreenShape{"Reference", 1334, 750, 1.f},
                                           ScreenShape{"DoubleSize", 2668, 1500, 2.f},
                                           // Wide: height limits, the sides get room, nothing is cut.
                                           ScreenShape{"Wide", 2668, 750, 1.f},
                                           // Tall: width limits.
                                           ScreenShape{"Tall", 1334, 1500, 1.f},
                                           ScreenShape{"Small", 667, 375, 0.5f}),
                         [](const auto& param) { return param.param.name; });

// The 2668 x 750 screen is used throughout because its two ratios differ, 2 for the width and 1
// for the height, so each mode shows which one it follows.
TEST(CanvasScale, ModesFollowTheirRule) {
  TestWorld tw;
  GameObject* go = GameObject::Create("Canvas");
  auto* c = go->AddComponent<Canvas>();
  // Shrink takes the larger ratio.
  c->screenMatchMode = ScreenMatchMode::Shrink;
  EXPECT_FLOAT_EQ(c->ScaleFactorFor(2668, 750), 2.f);
  c->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  c->matchWidthOrHeight = 0.f;
  EXPECT_FLOAT_EQ(c->ScaleFactorFor(2668, 750), 2.f);
  c->matchWidthOrHeight = 1.f;
  EXPECT_FLOAT_EQ(c->ScaleFactorFor(2668, 750), 1.f);
  // Halfway is the geometric mean of the two ratios, the square root of 2 x 1, about 1.414, and
  // not the plain average of 1.5.
  c->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(c->ScaleFactorFor(2668, 750), std::sqrt(2.f), 1e-5f);
  c->referenceResolution = {0.f, 0.f};  // a broken setting scales 1:1 instead of dividing by zero
  EXPECT_FLOAT_EQ(c->ScaleFactorFor(2668, 750), 1.f);
}

class RectLayout : public UiFixture {};

TEST_F(RectLayout, CodeMovingTheTransformBecomesTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect(&canvas->gameObject(), {20.f, 0.f}, {10.f, 10.f});
  // This first layout gives the rectangle a settled place, against which the move made by code
  // below stands out.
  canvas->LayoutTree();
  // Overlay canvas world units are screen pixels: the centre of a 400 x 300 screen, then 20 right.
  EXPECT_EQ(rt->transform().position(), Vector3(220.f, 150.f, 0.f));

  // Written past the RectTransform on purpose. The next layout must take the place over rather
  // than undo it: 100 - 200 = -100 and 100 - 150 = -50 from the screen's centre.
  rt->transform().SetPosition({100.f, 100.f, 0.f});
  canvas->LayoutTree();
  EXPECT_EQ(rt->transform().position(), Vector3(100.f, 100.f, 0.f));
  EXPECT_EQ(rt->anchoredPosition, Vector2(-100.f, -50.f));

  // Now the anchored position is the value that changed, so it wins over the transform: 150 + 30 =
  // 180.
  rt->anchoredPosition = {0.f, 30.f};
  canvas->LayoutTree();
  EXPECT_EQ(rt->transform().position(), Vector3(200.f, 180.f, 0.f));

  // A new parent size keeps the anchored position, not the transform's place.
  SetScreen(800, 600);
  // The reference grows with the screen, so the scale stays 1 and only the parent's size changes.
  // The new centre is (400, 300), and 30 above it is 330.
  canvas->referenceResolution = {800.f, 600.f};
  canvas->LayoutTree();
  EXPECT_EQ(rt->transform().position(), Vector3(400.f, 330.f, 0.f));
}

TEST_F(RectLayout, ATransformPlacedBeforeTheFirstLayoutKeepsItsPlace) {
  // Objects made at run time, outside a template build, are awakened as their parts are added.
  GameObject* loose = GameObject::Create("WorldCanvas");
  // Set before the RectTransform exists, so adding that component must pick this place up instead
  // of resetting it.
  loose->transform().localPosition = {3.f, 4.f, 0.f};
  loose->AddComponent<RectTransform>();
  loose->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  // Read without any layout call, so this covers only what adding the components does.
  EXPECT_EQ(loose->transform().localPosition, Vector3(3.f, 4.f, 0.f));

  Canvas* canvas = MakeCanvas();
  GameObject* child = GameObject::Create("Label", &canvas->gameObject());
  child->transform().localPosition = {-30.f, 12.f, 0.f};
  auto* rt = child->AddComponent<RectTransform>();
  canvas->LayoutTree();
  // The rectangle hangs from the canvas centre by default, so its local position and its anchored
  // position are the same numbers.
  EXPECT_EQ(rt->anchoredPosition, Vector2(-30.f, 12.f));
  EXPECT_EQ(child->transform().localPosition, Vector3(-30.f, 12.f, 0.f));
}

TEST_F(RectLayout, StretchedAnchorsTakeTheParentsSizeMinusTheirInsets) {
  Canvas* canvas = MakeCanvas();
  // On a stretched axis the size delta is added to the parent's size, so a negative value is an
  // inset: 400 - 40 = 360 and 300 - 20 = 280.
  RectTransform* panel = MakeRect(&canvas->gameObject(), {}, {-40.f, -20.f}, "Panel");
  panel->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  RectTransform* bar = MakeRect(&panel->gameObject(), {0.f, 5.f}, {0.f, 10.f}, "Bar");
  // Stretched across the width but pinned to the bottom edge, so the size delta is relative in x
  // and the actual height in y.
  bar->SetAnchors({0.f, 0.f}, {1.f, 0.f});
  bar->pivot = {0.5f, 0.f};
  canvas->LayoutTree();
  EXPECT_EQ(panel->rect(), Rect(-180.f, -140.f, 360.f, 280.f));
  // The rect is measured from the pivot. The pivot is at the bottom middle, so x starts at -180
  // and y at 0.
  EXPECT_EQ(bar->rect(), Rect(-180.f, 0.f, 360.f, 10.f));
  // The panel's bottom edge is 140 below its centre, and the bar sits 5 above that edge.
  EXPECT_EQ(bar->transform().localPosition, Vector3(0.f, -135.f, 0.f));
  const auto corners = bar->GetWorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right. The panel starts at (20, 10) on
  // screen, so the bar spans y 15..25.
  EXPECT_EQ(corners[0], Vector3(20.f, 15.f, 0.f));
  EXPECT_EQ(corners[2], Vector3(380.f, 25.f, 0.f));
}

class WorldCanvas : public UiFixture {
 protected:
  WorldCanvas() : UiFixture(1334, 750) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform().localPosition = {0.f, 0.f, -10.f};
    camera = cam->AddComponent<Camera>();
    // The orthographic size is half the visible height, so 7.5 units fill 750 pixels.
    camera->orthographicSize = 3.75f;  // 100 pixels per world unit on a 750-pixel-high screen
  }
  Camera* camera = nullptr;
};

TEST_F(WorldCanvas, DrawsThroughTheCameraInWorldUnits) {
  GameObject* game = GameObject::Create("Game");
  game->transform().localPosition = {1.f, 0.5f, 0.f};
  GameObject* canvasObject = GameObject::Create("Canvas", game);
  auto* rt = canvasObject->AddComponent<RectTransform>();
  // A world-space canvas keeps this size instead of taking the screen's.
  rt->sizeDelta = {200.f, 100.f};
  // 200 canvas units times 0.01 make 2 world units, or 200 pixels with this camera.
  canvasObject->transform().localScale = {0.01f, 0.01f, 1.f};
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  RectTransform* fill = MakeRect(canvasObject, {}, {}, "Fill");
  fill->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  Image* img = fill->gameObject().AddComponent<Image>();

  const DrawList& list = Draw();
  // 2 x 1 world units around (1, 0.5): 200 x 100 pixels around (767, 325).
  ExpectBox(QuadBox(list, img), {667.f, 275.f, 867.f, 375.f});
  // The canvas moves with the game.
  game->transform().localPosition = {0.f, 0.f, 0.f};
  // With the parent at the origin the box is centred on the screen centre (667, 375). Before, it
  // lay 100 pixels to the right and 50 higher, which in draw space is the smaller y.
  ExpectBox(QuadBox(Draw(), img), {567.f, 325.f, 767.f, 425.f});
}

class CanvasSorting : public UiFixture {
 protected:
  // The layer list is shared by the whole process, so the destructor resets it to keep it from
  // reaching other tests. Layers named later draw later.
  CanvasSorting() { SortingLayers::SetLayers({"Default", "Front"}); }
  ~CanvasSorting() override { SortingLayers::Reset(); }

  // Draws anew on each call, so it reflects changes made just before. It adds one name per quad,
  // so a graphic drawn twice would appear twice.
  std::vector<std::string> DrawOrder() {
    std::vector<std::string> names;
    for (const DrawQuad& q : Draw().quads)
      if (auto* o = dynamic_cast<Component*>(ObjectRegistry::Resolve(q.source))) names.push_back(o->gameObject().name);
    return names;
  }
};

TEST_F(CanvasSorting, ANestedCanvasDrawsWithItsParentUnlessItOverridesTheSorting) {
  Canvas* a = MakeCanvas("A");
  MakeImage(&a->gameObject(), {}, {10.f, 10.f}, Color::white(), "a1");
  Canvas* c = MakeCanvas("C");
  c->sortingOrder = 1;
  MakeImage(&c->gameObject(), {}, {10.f, 10.f}, Color::white(), "c1");
  RectTransform* nested = MakeRect(&a->gameObject(), {}, {50.f, 50.f}, "B");
  Canvas* b = nested->gameObject().AddComponent<Canvas>();
  // Has no effect yet, because the layer of a nested canvas counts only once overrideSorting is
  // set.
  b->sortingLayerName = "Front";
  MakeImage(&nested->gameObject(), {}, {10.f, 10.f}, Color::white(), "b1");
  MakeImage(&a->gameObject(), {}, {10.f, 10.f}, Color::white(), "a2");

  // b1 keeps its place in the hierarchy between a1 and a2, and C follows because of its sorting
  // order 1.
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a1", "b1", "a2", "c1"}));
  // Added at run time to come in front: it now sorts by its own layer.
  b->overrideSorting = true;
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a1", "a2", "c1", "b1"}));
  b->sortingLayerName = "Default";
  b->sortingOrder = -1;
  // Back in the Default layer, order -1 puts B ahead of A at 0 and C at 1.
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b1", "a1", "a2", "c1"}));
}

TEST_F(CanvasSorting, HiddenObjectsAndDisabledGraphicsAreNotDrawn) {
  Canvas* a = MakeCanvas("A");
  Image* one = MakeImage(&a->gameObject(), {}, {10.f, 10.f}, Color::white(), "one");
  Image* two = MakeImage(&a->gameObject(), {}, {10.f, 10.f}, Color::white(), "two");
  // Stays active and enabled throughout, so only its fully transparent colour keeps it out of the
  // draw list.
  Image* clear = MakeImage(&a->gameObject(), {}, {10.f, 10.f}, Color::clear(), "clear");
  (void)clear;
  // One image is hidden through its object and the other through its component, since either must
  // be enough on its own.
  one->gameObject().SetActive(false);
  two->SetEnabled(false);
  EXPECT_TRUE(DrawOrder().empty());
  two->SetEnabled(true);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"two"}));
}

// The canvas a graphic belongs to is the nearest enabled one above it, looked up afresh after each
// change of a canvas's state or of the tree.
TEST_F(CanvasSorting, AGraphicsCanvasIsTheNearestEnabledOneAbove) {
  Canvas* outer = MakeCanvas("Outer");
  RectTransform* nested = MakeRect(&outer->gameObject(), {}, {50.f, 50.f}, "Nested");
  Canvas* inner = nested->gameObject().AddComponent<Canvas>();
  Image* img = MakeImage(&nested->gameObject(), {}, {10.f, 10.f}, Color::white(), "img");
  EXPECT_EQ(img->canvas(), inner);
  EXPECT_EQ(inner->parentCanvas(), outer);
  inner->SetEnabled(false);
  EXPECT_EQ(img->canvas(), outer);
  inner->SetEnabled(true);
  EXPECT_EQ(img->canvas(), inner);
  // A second, enabled canvas on an object whose first one is disabled still counts.
  inner->SetEnabled(false);
  // The lookup has to consider each canvas on an object. Stopping at the first, disabled one would
  // lead to Outer.
  Canvas* second = nested->gameObject().AddComponent<Canvas>();
  EXPECT_EQ(img->canvas(), second);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"img"}));
  second->overrideSorting = true;
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"img"}));  // drawn once, by its own canvas
  // Leaves Outer as the only canvas above the image, so an answer remembered from before the move
  // would fail the next check.
  img->transform().SetParent(&outer->transform(), false);
  EXPECT_EQ(img->canvas(), outer);
}

}  // namespace
}  // namespace qv::ui_testing
