#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_input_system.h"
#include "engine/ui/ui_test_support.h"

namespace qv::ui_testing {
namespace {

// 400 x 300 pixels; canvas units are pixels and pointer y is up from the bottom.
class UiControls : public UiFixture {
 protected:
  UiControls() {
    canvas = MakeCanvas();
    // 100 x 60 at the centre: pointer x 150..250, y 120..180.
    button = MakeButton(root(), {}, {100.f, 60.f});
    button->onClick.AddListener([this] { ++clicks; });
    button->onPointerDown.AddListener([this] { ++downs; });
  }
  GameObject* root() { return &canvas->gameObject(); }
  static PointerEvent MouseEvent(PointerEvent::Type type, Vector2 at) { return {type, 0, true, at}; }

  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  int downs = 0;
};

TEST_F(UiControls, ATapOnAButtonPressesItOnce) {
  tw.PointerDown({200.f, 150.f});
  tw.StepFrames(1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0);  // the press comes with the release
  tw.PointerUp({200.f, 150.f});
  tw.StepFrames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
}

TEST_F(UiControls, MovingWithinTheButtonStillPresses) {
  tw.Press({160.f, 130.f}, {240.f, 170.f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiControls, ADragOffTheButtonBeforeReleaseIsNotAPress) {
  tw.Press({200.f, 150.f}, {320.f, 150.f});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0);
  // Nor is a pointer that went down elsewhere and comes up on the button.
  tw.Press({20.f, 20.f}, {200.f, 150.f});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0);
  // A canceled touch presses nothing.
  tw.PointerDown({200.f, 150.f});
  tw.StepFrames(1);
  tw.world().PushPointerEvent({PointerEvent::Type::Cancel, 0, false, {}});
  tw.StepFrames(2);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiControls, ANonInteractableButtonIgnoresPressesAndStillCoversWhatIsBehind) {
  Button* front = MakeButton(root(), {}, {100.f, 60.f}, "Front");
  int frontClicks = 0;
  front->onClick.AddListener([&] { ++frontClicks; });
  front->SetInteractable(false);
  tw.Tap({200.f, 150.f});
  EXPECT_EQ(frontClicks, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, 0);
  // Made interactable again, it takes the next press; the one behind still does not.
  front->SetInteractable(true);
  tw.Tap({200.f, 150.f});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiControls, TheTopmostControlGetsThePress) {
  // Drawn later in the same canvas: on top.
  Button* later = MakeButton(root(), {40.f, 0.f}, {100.f, 60.f}, "Later");
  int laterClicks = 0;
  later->onClick.AddListener([&] { ++laterClicks; });
  tw.Tap({230.f, 150.f});  // over both
  EXPECT_EQ(laterClicks, 1);
  EXPECT_EQ(clicks, 0);
  tw.Tap({160.f, 150.f});  // over the first only
  EXPECT_EQ(clicks, 1);

  // A canvas of a higher sorting order is drawn over, whatever the tree order.
  Canvas* back = MakeCanvas("Back");
  back->sortingOrder = -1;
  Button* underneath = MakeButton(&back->gameObject(), {}, {400.f, 300.f}, "Underneath");
  int underClicks = 0;
  underneath->onClick.AddListener([&] { ++underClicks; });
  tw.Tap({200.f, 150.f});
  EXPECT_EQ(underClicks, 0);
  tw.Tap({20.f, 20.f});
  EXPECT_EQ(underClicks, 1);

  // A graphic that is not a raycast target lets the pointer through.
  later->gameObject().GetComponent<Image>()->raycastTarget = false;
  tw.Tap({230.f, 150.f});
  EXPECT_EQ(clicks, 2);
  // A hidden button is not there at all.
  button->gameObject().SetActive(false);
  tw.Tap({200.f, 150.f});
  EXPECT_EQ(underClicks, 2);
}

TEST_F(UiControls, AGraphicBelowAControlPassesThePressUp) {
  Text* label = MakeText(&button->gameObject(), {}, {80.f, 40.f}, "Play");
  ASSERT_TRUE(label->raycastTarget);
  tw.Tap({200.f, 150.f});  // on the label, which is drawn over the button's image
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiControls, ControlsLeaveTheTouchesForGameCode) {
  struct Reader final : Component {
    std::vector<TouchPhase> seen;
    void Update() override {
      if (Input::touchCount() > 0) seen.push_back(Input::GetTouch(0).phase);
    }
  };
  auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
  tw.StepFrames(1);
  tw.Tap({200.f, 150.f});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(reader->seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(UiControls, AMouseClickPressesOnceAndAFingerDrivingTheMouseDoesNotPressTwice) {
  tw.world().PushPointerEvent(MouseEvent(PointerEvent::Type::Down, {200.f, 150.f}));
  tw.StepFrames(1);
  tw.world().PushPointerEvent(MouseEvent(PointerEvent::Type::Up, {200.f, 150.f}));
  tw.StepFrames(1);
  EXPECT_EQ(clicks, 1);
  tw.Tap({200.f, 150.f});
  EXPECT_TRUE(Input::simulateMouseWithTouches);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(downs, 2);
}

TEST_F(UiControls, TheButtonIsTintedWhilePressedAndWhenNotInteractable) {
  const Image* img = button->gameObject().GetComponent<Image>();
  EXPECT_EQ(img->drawColor(), Color::white());
  tw.PointerDown({200.f, 150.f});
  tw.StepFrames(1);
  EXPECT_EQ(img->drawColor(), button->colors.pressedColor);
  EXPECT_EQ(img->color, Color::white());  // the colour game code set is left alone
  tw.PointerUp({200.f, 150.f});
  tw.StepFrames(1);
  EXPECT_EQ(img->drawColor(), Color::white());
  button->SetInteractable(false);
  EXPECT_EQ(img->drawColor(), button->colors.disabledColor);
}

TEST_F(UiControls, TwoFingersPressTwoButtonsIndependently) {
  Button* other = MakeButton(root(), {-150.f, 0.f}, {60.f, 60.f}, "Other");
  int otherClicks = 0;
  other->onClick.AddListener([&] { ++otherClicks; });
  tw.PointerDown({200.f, 150.f}, 0);
  tw.PointerDown({50.f, 150.f}, 1);
  tw.StepFrames(1);
  tw.PointerUp({50.f, 150.f}, 1);
  tw.StepFrames(1);
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(clicks, 0);
  tw.PointerUp({200.f, 150.f}, 0);
  tw.StepFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiControls, AClickHandlerMayDestroyOrHideItsButton) {
  button->onClick.RemoveAllListeners();
  Ref<GameObject> obj(&button->gameObject());
  button->onClick.AddListener([obj] { Destroy(obj.Get()); });
  tw.Tap({200.f, 150.f});
  EXPECT_FALSE(obj);
  tw.Tap({200.f, 150.f});  // nothing left to hit
}

// ---------------------------------------------------------------- toggles

class ToggleEvents : public UiControls {
 protected:
  ToggleEvents() {
    Image* box = MakeImage(root(), {-120.f, 0.f}, {40.f, 40.f}, Color::white(), "Toggle");
    toggle = box->gameObject().AddComponent<Toggle>();
    check = MakeImage(&box->gameObject(), {}, {30.f, 30.f}, Color::green(), "Checkmark");
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
  }
  Toggle* toggle = nullptr;
  Image* check = nullptr;
  std::vector<bool> changes;
};

TEST_F(ToggleEvents, SettingFromCodeRaisesTheChangeWithTheNewState) {
  toggle->SetIsOn(false);
  EXPECT_EQ(changes, std::vector<bool>{false});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  toggle->SetIsOn(false);  // no change, no event
  EXPECT_EQ(changes, std::vector<bool>{false});
  toggle->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_FALSE(check->enabled());
}

TEST_F(ToggleEvents, APressFlipsItAndRaisesTheChange) {
  tw.Tap({80.f, 150.f});
  EXPECT_EQ(changes, std::vector<bool>{false});
  tw.Tap({80.f, 150.f});
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  toggle->SetInteractable(false);
  tw.Tap({80.f, 150.f});
  EXPECT_EQ(changes.size(), 2u);
  // Code may still set a toggle that is not interactable.
  toggle->SetIsOn(false);
  EXPECT_EQ(changes.size(), 3u);
}

// ---------------------------------------------------------------- world-space canvases

class WorldSpaceControls : public UiFixture {
 protected:
  WorldSpaceControls() : UiFixture(1334, 750) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform().localPosition = {0.f, 0.f, -10.f};
    cam->AddComponent<Camera>()->orthographicSize = 3.75f;  // 100 pixels per unit
  }
};

TEST_F(WorldSpaceControls, AButtonInAGamesCanvasIsPressedWhereItIsDrawn) {
  GameObject* game = GameObject::Create("Game");
  game->transform().localPosition = {-2.f, 1.f, 0.f};
  GameObject* canvasObject = GameObject::Create("Canvas", game);
  canvasObject->AddComponent<RectTransform>()->sizeDelta = {400.f, 300.f};
  canvasObject->transform().localScale = {0.01f, 0.01f, 1.f};
  canvasObject->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  Button* b = MakeButton(canvasObject, {}, {100.f, 100.f});
  int n = 0;
  b->onClick.AddListener([&] { ++n; });
  // World (-2, 1) is 200 pixels left of and 100 above the screen centre (667, 375).
  tw.Tap({467.f, 475.f});
  EXPECT_EQ(n, 1);
  tw.Tap({467.f + 60.f, 475.f});  // half a world unit is 50 pixels: outside
  EXPECT_EQ(n, 1);
  // Turned by 45 degrees, the square's corner region is off the button.
  canvasObject->transform().SetLocalAngle(45.f);
  tw.Tap({467.f + 45.f, 475.f + 45.f});
  EXPECT_EQ(n, 1);
  tw.Tap({467.f + 60.f, 475.f});  // but the turned corner reaches 70 pixels out on the axis
  EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace qv::ui_testing
