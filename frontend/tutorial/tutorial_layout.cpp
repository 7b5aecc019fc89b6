#include "frontend/tutorial/tutorial_layout.h"

#include "core/buttons/game_button.h"
#include "core/overlay/overlay_art.h"
#include "core/overlay/overlay_widgets.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/tutorial/tutorial_art.h"
#include "frontend/tutorial/tutorial_menu.h"

namespace qv {

namespace {

using namespace widgets;

const Vector2 kPanelSize{1120.f, 700.f};
// The line of the page, and its picture under it (a small copy of the play screen's shape).
const Vector2 kLinePos{0.f, 222.f};
const Vector2 kLineSize{940.f, 100.f};
constexpr int kLineFont = 27;
const Vector2 kPicturePos{0.f, -30.f};
const Vector2 kTurnerSize{96.f, 130.f};
constexpr float kTurnerX = 440.f;
constexpr float kExitRowY = -290.f;
const Vector2 kExitButton{240.f, 76.f};

/// A page turner: the holder `name` with its pressable face "Overlay".
void Turner(GameObject* popup, const char* name, float x, const char* label, void (GameButton::*action)()) {
  GameObject* holder = CreateUiObject(name, popup, UiRect::Centered({x, kPicturePos.y}, kTurnerSize));
  FaceButton(holder, "Overlay", {}, kTurnerSize, kPlum, label, 56, action);
}

/// Page 7's objects over the picture's place: coins lead to the shop's machine, which wins games.
void BuildFinalObjects(GameObject* popup) {
  const float y = kPicturePos.y + 40.f;
  Picture("Coin", popup, UiRect::Centered({-230.f, y}, {130.f, 130.f}), overlay_art::kCoin, Color::white());
  Picture("Arrow", popup, UiRect::Centered({-40.f, y}, {170.f, 96.f}), kTutorialArrowSprite, Color::white());
  Image* machine = Picture("SlotMachine", popup, UiRect::Centered({200.f, y}, {230.f, 250.f}), kTutorialMachineSprite,
                           Color::white());
  machine->preserveAspect = true;
  Pair(popup, "FinalText", "Fill", UiRect::Centered({0.f, kPicturePos.y - 150.f}, {800.f, 50.f}), kTutorialFinalLine, 34,
       kYellow);
}

}  // namespace

void BuildTutorialPopup(GameObject* canvas) {
  RegisterTutorialArt();
  GameObject* p = Popup(canvas, "TutorialMenu", kPanelSize, "HOW TO PLAY");
  // The line: grey "MainText" behind, its white twin "MainTextFill" the face over it.
  WrapPair(Pair(p, "MainText", "MainTextFill", UiRect::Centered(kLinePos, kLineSize), TutorialMenu::kPageTexts[0],
                kLineFont, Color::white(), HtmlColor(TutorialMenu::kTextColStr)));
  Image* picture = Picture("Image", p, UiRect::Centered(kPicturePos, kTutorialPictureSize), nullptr, Color::white());
  picture->preserveAspect = true;
  BuildFinalObjects(p);
  Turner(p, "BackButton", -kTurnerX, "<", &GameButton::BackTutPage);
  Turner(p, "NextButton", kTurnerX, ">", &GameButton::NextTutPage);
  FaceButton(p, kTutorialCloseButton, {-140.f, kExitRowY}, kExitButton, kPlum, "Close", 32, &GameButton::CloseTutorial);
  FaceButton(p, kTutorialPlayButton, {140.f, kExitRowY}, kExitButton, kGreen, "Play", 34,
             &GameButton::CloseTutorialAndPlay);
  p->AddComponent<TutorialMenu>();
}

}  // namespace qv
