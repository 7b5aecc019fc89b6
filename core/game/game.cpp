// The life cycle of a mini-game on its screen: set-up of the main text and the tutorial overlay,
// the countdown and its fade, the screen's drawing layer, and the release of its claims on removal.
#include "core/game/game.h"

#include <string>

#include "core/catalogue/utilities.h"
#include "core/game/real_wait.h"
#include "core/game/tint.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace qv {

namespace {

constexpr std::string_view kTextColStr = "#535353";
// The same grey as kTextColStr with an alpha of 4D, 77 of 255 or about 30 percent, so blending
// between the two changes only the opacity.
constexpr std::string_view kTextFadeColStr = "#5353534D";
constexpr std::string_view kWhiteFadeColStr = "#FFFFFF4D";
constexpr size_t kCopySuffixLength = 7;  // "(Clone)"
constexpr float kFlashRate = 0.75f;      // triangle wave: 0 to 1 in 1.333 s and back
constexpr float kCountStepSeconds = 1.f;
constexpr float kPlayShowSeconds = 0.5f;
constexpr std::string_view kCartridgeFolder = "Sprites/Cartridges/";
constexpr std::string_view kLockedCartridge = "Sprites/Cartridges/Locked";

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->text = value;
}

void SetColour(const Ref<Text>& text, Color c) {
  if (Text* t = text.Get()) t->color = c;
}

}  // namespace

// warningRedStr is declared before warningRed in the class, so its default text exists when this
// initialiser reads it. Swapping those two fields would read a string not yet constructed.
Game::Game()
    : warningRed(HtmlColor(warningRedStr)) {}

Game::~Game() = default;

// "Archery(Clone)" has 14 characters and gives "Archery". Only the closing bracket is tested, so
// any name ending in one loses its last seven characters, whatever they are.
std::string Game::TitleFromName(std::string_view objectName) {
  if (!objectName.empty() && objectName.back() == ')') {
    // A name too short to carry the suffix has no title in it.
    if (objectName.size() < kCopySuffixLength) return {};
    return std::string(objectName.substr(0, objectName.size() - kCopySuffixLength));
  }
  return std::string(objectName);
}

bool Game::Alive(const Ref<GameObject>& object) {
  GameObject* o = object.Get();
  return o && !o->IsDestroyed();
}

// Finds the parts by their path below this object. The life warning is a child of the parent
// screen, so the game must already be attached to its screen when this runs, or that handle stays
// unset.
void Game::InitText() {
  const Transform& root = transform();
  mainText = root.FindComponent<Text>("Canvas/MainText/Text");
  mainTextFill = root.FindComponent<Text>("Canvas/MainText/TextFill");
  hurryIcon = root.FindChild("Canvas/MainText/HurryIcon");
  if (GameObject* icon = hurryIcon.Get()) {
    SetTint(icon, Color::clear());
    icon->SetActive(false);
  }
  textCol = HtmlColor(kTextColStr);
  textFadeCol = HtmlColor(kTextFadeColStr);
  whiteFadeCol = HtmlColor(kWhiteFadeColStr);
  warningRed = HtmlColor(warningRedStr);
  if (Transform* screen = root.parent()) lifeWarning = screen->FindChild("LifeWarning");
  SetTint(lifeWarning.Get(), Color::clear());
  GL = RunControllerRef(RunController::Find());
}

// The title comes from the object's name, so the name must be final before this call.
// "Boxing(Clone)" shows "Boxing", a blank line and its tutorial; a title outside the catalogue
// logs a warning and shows alone.
void Game::InitTutorial() {
  const Transform& root = transform();
  tutorialObj = root.FindChild("Tutorial");
  tutorialTextObj = root.FindChild("Canvas/Tutorial");
  tutorialFlash = root.FindComponent<Text>("Canvas/Tutorial/Flash");
  tutorialFlashFill = root.FindComponent<Text>("Canvas/Tutorial/FlashFill");
  tutorialCount = root.FindComponent<Text>("Canvas/Tutorial/Count");
  tutorialCountFill = root.FindComponent<Text>("Canvas/Tutorial/CountFill");
  tutorialBG = root.FindChild("Tutorial/BG");
  tutCartridge = root.FindComponent<SpriteRenderer>("Tutorial/Cartridge");

  const std::string title = TitleFromName(gameObject().name);
  const Utilities::GameInfo* info = Utilities::FindGame(title);
  if (!info) Debug::LogWarning(Str("No catalogue entry for the game \"", title, "\" in: ", gameObject().name));
  const std::string flash = info ? info->GetTitle() + "\n\n" + info->GetTutorial() : title;
  SetText(tutorialFlash, flash);
  SetText(tutorialFlashFill, flash);

  if (SpriteRenderer* cart = tutCartridge.Get()) {
    const std::string path = std::string(kCartridgeFolder) + title;
    cart->sprite = Resources::Has<Sprite>(path) ? Resources::Load<Sprite>(path) : Resources::Load<Sprite>(kLockedCartridge);
  }

  // The background colour is a nicety: without a run controller the overlay keeps its own.
  if (RunController* run = RunController::Find()) {
    // The colour is kept because DestroyGame hands this same value back to the run controller.
    tutorialBGCol = run->GetNewBGColor();
    SetTint(tutorialBG.Get(), tutorialBGCol);
  }
}

void Game::SetGameState(const std::string& value) {
  if (value == "Tutorial") {
    StartTutorial();
  } else if (value == "Start") {
    StartRoutine(EndTutorial());
  }
  // Stored last, so code called directly by StartTutorial still reads the previous state. Each
  // "Start" launches another fade and with it another StartLevel, so set it once per game.
  gameState = value;
}

// Both overlay objects are switched on before the routines start, because TutorialFlash ends as
// soon as it finds the overlay inactive.
void Game::StartTutorial() {
  if (GameObject* o = tutorialObj.Get()) o->SetActive(true);
  if (GameObject* o = tutorialTextObj.Get()) o->SetActive(true);
  StartRoutine(TutorialFlash());
  StartRoutine(TutorialPlaying());
  pointTextPref = Resources::Load<Prefab>("Prefabs/ScoreText");
}

Routine Game::TutorialFlash() {
  co_await NextFrame();
  while (GameObject* overlay = tutorialObj.Get()) {
    if (!overlay->activeInHierarchy()) break;
    // The weight is 0 at time 0, 0.5 at 0.667 s, 1 at 1.333 s and 0 again at 2.667 s. Both text
    // layers use the same weight, so they pulse together.
    const float w = Mathf::PingPong(Time::time * kFlashRate, 1.f);
    SetColour(tutorialFlash, Color::Lerp(textCol, textFadeCol, w));
    SetColour(tutorialFlashFill, Color::Lerp(Color::white(), whiteFadeCol, w));
    co_await NextFrame();
  }
}

// From 10 it shows 10 down to 1, a second each, with a blip at 3, 2 and 1, then "Play" for half a
// second: 10.5 seconds before the state becomes "Start". A count of zero or less goes straight to
// "Play".
Routine Game::TutorialPlaying() {
  int n = GL ? GL->TutorialTime() : Utilities::tutTime;
  while (n > 0) {
    const std::string count = std::to_string(n);
    SetText(tutorialCount, count);
    SetText(tutorialCountFill, count);
    if (n <= 3) PlaySound("blip");
    co_await WaitRealSeconds(kCountStepSeconds);
    --n;
  }
  PlaySound("go");
  SetText(tutorialCount, "Play");
  SetText(tutorialCountFill, "Play");
  co_await WaitRealSeconds(kPlayShowSeconds);
  PlaySound("newgame");
  SetGameState("Start");
}

Routine Game::EndTutorial() {
  // One overlay part with its colour when the fade began; one of the two handles is filled.
  // Handles are used because a part may go away between frames.
  struct Faded {
    Ref<SpriteRenderer> sprite;
    Ref<Text> text;
    Color from;
  };
  std::vector<Faded> faded;
  if (GameObject* o = tutorialObj.Get())
    for (SpriteRenderer* s : o->GetComponentsInChildren<SpriteRenderer>()) faded.push_back({s, {}, s->color});
  if (GameObject* o = tutorialTextObj.Get())
    for (Text* t : o->GetComponentsInChildren<Text>()) faded.push_back({{}, t, t->color});

  float t = 0.f;
  // Blends from the saved colour, not the current one, so the fade is even: at t = 0.5 a part is
  // halfway to clear. The last step drawn is still below 1, and switching the objects off
  // afterwards removes the remainder.
  while (t < 1.f) {
    for (const Faded& f : faded) {
      const Color c = Color::Lerp(f.from, Color::clear(), t);
      if (SpriteRenderer* s = f.sprite.Get()) s->color = c;
      if (Text* x = f.text.Get()) x->color = c;
    }
    t += Time::deltaTime;
    co_await NextFrame();
  }
  // Switching this object off also ends TutorialFlash, which watches it.
  if (GameObject* o = tutorialObj.Get()) o->SetActive(false);
  if (GameObject* o = tutorialTextObj.Get()) o->SetActive(false);
  StartLevel();
}

void Game::ChangeText(const std::string& newStr) {
  SetText(mainText, newStr);
  SetText(mainTextFill, newStr);
}

void Game::SetMainTextVisible(bool visBool) {
  if (Text* t = mainText.Get()) t->gameObject().SetActive(visBool);
  if (Text* t = mainTextFill.Get()) t->gameObject().SetActive(visBool);
}

void Game::SetIconVisible(bool setBool) {
  if (GameObject* icon = hurryIcon.Get()) icon->SetActive(setBool);
}

// The index counts from zero, so 0 gives "TV1". Call it after InitTutorial: until then the overlay
// handle is empty and its sprites would not be clipped to the screen. Only the first mask found is
// set.
void Game::SetMaskLayerStr(int index) {
  maskLayerStr = "TV" + std::to_string(index + 1);
  for (SpriteMask* mask : gameObject().GetComponentsInChildren<SpriteMask>()) {
    mask->frontSortingLayerName = maskLayerStr;
    mask->backSortingLayerName = maskLayerStr;
    break;
  }
  PutOverlayOnLayer();
  hasSetMaskLayerStr = true;
}

// The last pass lifts sprites under the canvas by 601, so order 0 becomes 601 and 5 becomes 606,
// keeping their order among themselves. Those already above 600 are left alone.
void Game::PutOverlayOnLayer() {
  // A template's parts left on the default layer would draw behind the screen's own picture,
  // which sits on the screen's layer: they take the screen's layer too. Parts the template put on
  // another layer keep it.
  for (Renderer* r : gameObject().GetComponentsInChildren<Renderer>(true))
    if (r->sortingLayerName == SortingLayers::kDefault) r->sortingLayerName = maskLayerStr;
  // The overlay is clipped to the screen with the game.
  if (GameObject* o = tutorialObj.Get())
    for (SpriteRenderer* s : o->GetComponentsInChildren<SpriteRenderer>(true)) {
      // Unlike the first pass, this moves overlay sprites whatever layer they were on.
      s->sortingLayerName = maskLayerStr;
      s->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
  // Sprites among the texts (a loading bar) draw just in front of them.
  if (Transform* canvasT = transform().Find("Canvas"))
    for (SpriteRenderer* s : canvasT->gameObject().GetComponentsInChildren<SpriteRenderer>(true))
      if (s->sortingOrder <= kCanvasOrder) s->sortingOrder += kCanvasOrder + 1;
}

// Settles what the game still owes the run and marks it destroyed; it does not delete the object
// itself.
void Game::DestroyGame() {
  RunController* run = GL.Get();
  // A prize counts as held while it exists or while its placing routine is set. A bonus coin only
  // has its mark cleared; a real one is reported as missed.
  if (Alive(spawnedCoin) || spawnCoinCR) {
    if (coinFake == "fake") {
      coinFake.clear();
    } else if (run) {
      run->MissedCoin();
    }
  }
  if ((Alive(spawnedPower) || spawnPowerCR) && run) run->MissedPowerup();
  StopRoutine(flashLifeWarningCR);
  if (run) run->RemoveCol(tutorialBGCol);
  flashLifeWarningCR = {};
  // The warning belongs to the screen, not to this game, so it is cleared here, after its flashing
  // routine is stopped and can no longer repaint it.
  SetTint(lifeWarning.Get(), Color::clear());
  gameDestroyed = true;
}

}  // namespace qv
