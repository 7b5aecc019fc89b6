/*
 * Builds the play scene entirely in code and registers it under its name for the scene manager to
 * load. Registration stores only a small builder; on each load that builder reads the shared
 * settings and hands them to BuildPlayScene. Art and sorting layers are set up first, then come
 * the camera, the four screens, the displays and the overlays, and last the GL object that runs
 * them. Controls reach the run controller either through actions bound on GameButton or through
 * WithGL, which looks the GL object up by name at the moment of the touch.
 */
#include "core/scenes/play_scene.h"

#include "core/overlay/overlay_art.h"

#include <functional>
#include <string>

#include "core/buttons/game_button.h"
#include "core/game/screen_geometry.h"
#include "core/gestures/gestures.h"
#include "core/loading/game_base_content.h"
#include "core/overlay/energy_bg.h"
#include "core/overlay/overlay_layout.h"
#include "core/profile/user_data.h"
#include "core/run/camera_width_scr.h"
#include "core/run/open_tv.h"
#include "core/scenes/play_art.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"

namespace qv {

namespace {

using namespace play_art;

// Both names must be spelled as in kPlayLayers, whose order puts them in front of the four
// screens' layers.
constexpr const char* kOverlayLayer = "Overlay";
constexpr const char* kUiLayer = "UI";
// All canvases share the UI layer, so these orders stack them: the heads-up display at 0, the
// pause and game-over screens at 10, the popups at 20 over everything.
constexpr int kOverCanvasOrder = 10;
constexpr int kPopupCanvasOrder = 20;
constexpr float kCameraZ = -10.f;
constexpr float kBackdropScale = 1.5f;  // covers the taller view of narrow windows too

// Orders on a screen's layer: the picture behind the game, the warnings and doors in front of it.
constexpr int kGradientOrder = -1000;
// A game's own sprites on the screen's layer need orders between -1000 and 800 to show over the
// gradient and under the life warning. The door has the highest order of the set, so a closed door
// covers the warning and the power-up glow too.
constexpr int kLifeWarningOrder = 800;
constexpr int kPowerupOverlayOrder = 900;
constexpr int kDoorOrder = 1000;

const Color kCameraBackground = Color::FromBytes(24, 20, 36);
const Color kShadow = Color(0.f, 0.f, 0.f, 0.75f);
// The yellow the how-to-play pages name the bar by.
const Color kLevelBarColour = Color::barYellow();
const Color kBarBack = Color::FromBytes(20, 18, 30, 220);
const Color kButtonColour = Color::FromBytes(70, 62, 96);
const Color kSwitchFillColour = Color::FromBytes(90, 200, 255);
const Color kHighlightColour = Color::FromBytes(255, 230, 60);
const Color kDim = Color(0.f, 0.f, 0.f, 0.7f);
const Color kPanelColour = Color::FromBytes(52, 46, 74);
const Color kToggleColour = Color::FromBytes(90, 80, 120);
const Color kGreen = Color::FromBytes(84, 186, 110);
const Color kYellow = Color::FromBytes(255, 235, 4);
const Color kLightBlue = Color::FromBytes(168, 246, 239);
constexpr float kShadowOffset = 3.f;

/// Runs `action` on the scene's run controller, found at the press as buttons find it.
std::function<void()> WithGL(std::function<void(GL&)> action) {
  // The lookup has to wait for the touch because the displays are built before the GL object
  // exists. If the object or its component is missing, the touch does nothing.
  return [action = std::move(action)] {
    if (GameObject* o = GameObject::Find("GL"))
      if (GL* gl = o->GetComponent<GL>()) action(*gl);
  };
}

/// The display's text pair: the twin is a dark shadow behind the label.
TextPair ShadowedPair(GameObject* parent, const std::string& name, const std::string& fillName, const UiRect& rect,
                      const std::string& text, int size, Color colour, TextAnchor align = TextAnchor::MiddleCenter) {
  // The colour passed in goes to the label, while the twin named by fillName takes the shadow
  // colour. Overflow lets a long number run past its rect instead of wrapping to a second line.
  return CreateTextPair(parent, {.name = name,
                                 .fillName = fillName,
                                 .rect = rect,
                                 .text = text,
                                 .fontSize = size,
                                 .alignment = align,
                                 .colour = colour,
                                 .fillColour = kShadow,
                                 .shadow = kShadowOffset,
                                 .overflow = HorizontalWrapMode::Overflow});
}

// Builds one screen for an index from 0 to 3. The name made from it serves as both object name and
// sorting layer, so index 0 gives an object "TV1" whose picture is drawn on layer "TV1".
void BuildScreen(int index) {
  const std::string layer = "TV" + std::to_string(index + 1);
  GameObject* tv = GameObject::Create(layer);
  tv->tag = "TV";
  tv->transform().localPosition = {kScreenCentres[index].x, kScreenCentres[index].y, 0.f};
  // The collider, the doors and the sprites below are laid out in screen-local units; this scale
  // brings them to their size in the world.
  tv->transform().localScale = {kScreenScale, kScreenScale, 1.f};
  // A trigger: taps find the screen by a point query, and a solid box would push the games' own
  // bodies out of the screen.
  auto* screenBox = tv->AddComponent<BoxCollider2D>();
  screenBox->size = {kScreenWidth, kScreenHeight};
  screenBox->isTrigger = true;
  auto* mask = tv->AddComponent<SpriteMask>();
  mask->sprite = Resources::Load<Sprite>(kScreenFill);
  // Both ends of the mask's range are the screen's own layer, so one screen's mask leaves the
  // pictures of the other screens alone.
  mask->frontSortingLayerName = layer;
  mask->backSortingLayerName = layer;

  // The first child stays when the run clears the screen: the picture's background.
  CreateSprite(tv,
               {.name = "Gradient", .path = kScreenGradient, .order = kGradientOrder, .layer = layer, .masked = true});

  // Starts both inactive and fully transparent, so showing it takes two steps: activating the
  // object and giving it a colour.
  CreateSprite(tv, {.name = "PowerupOverlay",
                    .path = kScreenGlow,
                    .order = kPowerupOverlayOrder,
                    .layer = layer,
                    .masked = true,
                    .color = Color::clear()})
      ->gameObject()
      .SetActive(false);

  // Unlike the power-up glow this object stays active and is hidden by its clear colour alone; a
  // change of colour is enough to show it.
  CreateSprite(tv, {.name = "LifeWarning",
                    .path = kScreenFill,
                    .order = kLifeWarningOrder,
                    .layer = layer,
                    .masked = true,
                    .color = Color::clear()});

  GameObject* door = GameObject::Create("OpenTV", tv);
  struct Half {
    const char* name;
    const char* sprite;
    float x;
  };
  for (const Half& half : {Half{"DoorLeft", kDoor, -kScreenHalfWidth}, Half{"DoorRight", kDoorRight, kScreenHalfWidth}}) {
    // Each half sits at its own edge of the screen with an x scale of 0, so it has no width and
    // the picture is uncovered until that scale grows.
    CreateSprite(door, {.name = half.name,
                        .path = half.sprite,
                        .position = {half.x, 0.f, 0.f},
                        .order = kDoorOrder,
                        .layer = layer,
                        .masked = true})
        ->transform()
        .localScale = {0.f, 1.f, 1.f};
  }
  door->AddComponent<Animator>()->SetController(kDoorController);
  door->AddComponent<OpenTV>();

  // The television set around the picture, behind every screen's layer.
  CreateSprite(tv, {.name = "Set", .path = kTvSet, .layer = SortingLayers::kDefault});
}

// Builds the display in its starting state: a score of 0, a multiplier of X1, an empty switch bar
// and hidden banners. Nothing here updates these objects later, and other code reaches them by
// name, so renaming or moving one means changing its lookups too.
void BuildHud() {
  Canvas* canvas = CreateOverlayCanvas("Canvas", nullptr, kUiLayer, 0);
  GameObject* root = &canvas->gameObject();

  // Coins at the top of the middle column.
  GameObject* coins = CreateUiObject("CoinDisplay", root, UiRect::Centered({0.f, 320.f}, {220.f, 60.f}));
  CreatePicture(coins, {.name = "CoinOverlay", .rect = UiRect::Fill(), .path = kFrame, .type = ImageType::Sliced})
      ->gameObject()
      .SetActive(false);
  // Larger than the 220 by 60 coin display, so it stands out by 8 units at each side and 6 at top
  // and bottom.
  CreatePicture(coins, {.name = "CoinHighlight",
                        .rect = UiRect::Centered({}, {236.f, 72.f}),
                        .path = kFrame,
                        .colour = kHighlightColour,
                        .type = ImageType::Sliced})
      ->gameObject()
      .SetActive(false);
  CreatePicture(coins,
                {.name = "Coin", .rect = UiRect::Centered({-64.f, 0.f}, {46.f, 46.f}), .path = overlay_art::kCoin});
  ShadowedPair(coins, "CoinText", "CoinTextFill", UiRect::Centered({28.f, 0.f}, {130.f, 56.f}), "0", 40, kYellow,
           TextAnchor::MiddleLeft);

  // Score, multiplier, level bar, power-up clock and the switch button in the middle.
  GameObject* centre = CreateUiObject("CentreScreen", root, UiRect::Centered({0.f, 30.f}, {340.f, 470.f}));
  ShadowedPair(centre, "MainScore", "MainFill", UiRect::Centered({0.f, 175.f}, {330.f, 84.f}), "0", 68, Color::white());
  ShadowedPair(centre, "Text", "TextFill", UiRect::Centered({0.f, 118.f}, {330.f, 40.f}), "Score (X1)", 28, kLightBlue);
  CreatePicture(centre, {.name = "LevelBarBack",
                         .rect = UiRect::Centered({0.f, 72.f}, {GL::kLevelBarFullWidth * 2.f + 12.f, 32.f}),
                         .path = kPanel,
                         .colour = kBarBack,
                         .type = ImageType::Sliced});
  // The pivot is at the left end, so a wider bar grows to the right only. With W for the
  // full-width constant, the back is 2W + 12 wide and starts at -W - 6, while the bar starts at
  // -W. That leaves a margin of 6, and a bar 2W wide ends with the same margin on the right.
  UiRect barRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.5f}, {-GL::kLevelBarFullWidth, 72.f}, {2.f, 5.f}};
  CreatePicture(centre, {.name = "LevelBar", .rect = barRect, .colour = kLevelBarColour});
  const struct {
    const char* name;
    const char* text;
    float y;
    int size;
    Color colour;
  } banners[] = {{"LevelUp", "LEVEL UP!", 34.f, 36, kYellow},
                 {"SpeedUp", "SPEED UP!", 2.f, 30, Color::white()},
                 {"MultiplierUp", "MULTIPLIER UP!", -28.f, 26, kLightBlue}};
  // Each banner has a row of its own, with centres at 34, 2 and -28, so several can show at once
  // without one replacing another.
  for (const auto& b : banners) {
    CreateLabel(centre, {.name = b.name,
                         .rect = UiRect::Centered({0.f, b.y}, {330.f, 40.f}),
                         .text = b.text,
                         .fontSize = b.size,
                         .colour = b.colour})
        ->gameObject()
        .SetActive(false);
  }
  // The pivot is at the foot and the rect is 1 unit high, so the y scale is the height in units: a
  // scale of 30 would reach from -148 up to -118. The foot stays in place as the scale changes.
  UiRect squareRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.f}, {0.f, -148.f}, {44.f, 1.f}};
  CreatePicture(centre, {.name = "TimeLeftSquare", .rect = squareRect, .colour = Color::clear()})
      ->transform()
      .localScale = {1.f, GL::kTimeLeftInitScaleY, 1.f};
  // The labels stand on either side of the clock, which spans -22 to 22: the left one ends at -27
  // and the right one begins at 26. Both stay hidden until something activates them.
  for (const LabelDef& power :
       {LabelDef{.name = "ScorePower", .rect = UiRect::Centered({-72.f, -102.f}, {90.f, 50.f}), .text = "x2",
                 .fontSize = 40, .colour = kYellow, .overflow = HorizontalWrapMode::Wrap},
        LabelDef{.name = "SlowPower", .rect = UiRect::Centered({76.f, -102.f}, {100.f, 50.f}), .text = "SLOW",
                 .fontSize = 26, .colour = kLightBlue, .overflow = HorizontalWrapMode::Wrap}})
    CreateLabel(centre, power)->gameObject().SetActive(false);

  Button* sw = CreateButton("SwitchButton", centre, UiRect::Centered({0.f, -200.f}, {150.f, 96.f}),
                            Resources::Load<Sprite>(kPanel), kButtonColour, "", 20);
  sw->GetComponent<Image>()->type = ImageType::Sliced;
  GameObject* swObj = &sw->gameObject();
  // Stretches with the button but is 12 units smaller each way and raised by 6, so a 150 by 96
  // button gets a 138 by 84 fill with an even margin of 6. Its pivot is at the bottom, so a y
  // scale from 0 to 1 fills the button upwards.
  UiRect fillRect{{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.f}, {0.f, 6.f}, {-12.f, -12.f}};
  CreatePicture(swObj, {.name = "FillSquare", .rect = fillRect, .colour = kSwitchFillColour})->transform().localScale = {
      1.f, 0.f, 1.f};
  CreatePicture(swObj, {.name = "Arrow", .rect = UiRect::Centered({}, {76.f, 76.f}), .path = kSwapArrows});
  CreatePicture(swObj, {.name = "Highlight",
                        .rect = UiRect::Centered({}, {166.f, 112.f}),
                        .path = kFrame,
                        .colour = kHighlightColour,
                        .type = ImageType::Sliced});
  // Two signals leave this button: the pointer going down reaches the run controller at once, and
  // the completed press goes through GameButton. Nothing here disables the button while its bar is
  // short; a press then simply starts no switch.
  sw->onPointerDown.AddListener(WithGL([](GL& gl) { gl.IsTouchingSwitchButton(); }));
  BindPress(*sw, &GameButton::SwitchGame);

  // Pause at the foot of the column.
  Button* pause = CreateButton("PauseButton", root, UiRect::Centered({0.f, -322.f}, {120.f, 60.f}),
                               Resources::Load<Sprite>(kPanel), kButtonColour, "", 20);
  pause->GetComponent<Image>()->type = ImageType::Sliced;
  CreatePicture(&pause->gameObject(), {.name = "Icon", .rect = UiRect::Centered({}, {48.f, 48.f}), .path = kPauseIcon});
  // Wired like the switch button, with the touch reported at pointer down, ahead of the press that
  // toggles the pause.
  pause->onPointerDown.AddListener(WithGL([](GL& gl) { gl.IsTouchingPauseButton(); }));
  BindPress(*pause, &GameButton::PauseGame);
}

// Lays out a caption and a tick box, then returns the toggle unbound so that the caller chooses
// its action. In a row reaching from -180 to 180, the caption takes -170 to 70 and the box 98 to
// 162.
Toggle* SwitchRow(GameObject* holder, const std::string& name, const std::string& label, float y) {
  GameObject* row = CreateUiObject(name, holder, UiRect::Centered({0.f, y}, {360.f, 70.f}));
  CreateLabel(row, {.name = "Label",
                    .rect = UiRect::Centered({-50.f, 0.f}, {240.f, 60.f}),
                    .text = label,
                    .fontSize = 36,
                    .alignment = TextAnchor::MiddleLeft,
                    .overflow = HorizontalWrapMode::Wrap});
  GameObject* box = CreateUiObject("Toggle", row, UiRect::Centered({130.f, 0.f}, {64.f, 64.f}));
  Image* back = box->AddComponent<Image>();
  back->sprite = Resources::Load<Sprite>(kPanel);
  back->type = ImageType::Sliced;
  back->color = kToggleColour;
  Image* check = CreatePicture(
      box, {.name = "Checkmark", .rect = UiRect::Centered({}, {54.f, 54.f}), .path = kCheck, .colour = kGreen});
  auto* toggle = box->AddComponent<Toggle>();
  // The toggle shows and hides its graphic with its state; without this link the tick would stay
  // on screen whether the switch is on or off.
  toggle->graphic = check;
  return toggle;
}

// Returns the button with no action, so each caller must bind one. Slicing keeps the panel's
// corners undistorted at this wide, low size.
Button* MenuButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 pos, Color colour) {
  Button* b = CreateButton(name, parent, UiRect::Centered(pos, {280.f, 80.f}), Resources::Load<Sprite>(kPanel), colour,
                           label, 34);
  b->GetComponent<Image>()->type = ImageType::Sliced;
  return b;
}

void BuildOverlays() {
  Canvas* canvas = CreateOverlayCanvas("OverCanvas", nullptr, kUiLayer, kOverCanvasOrder);
  GameObject* root = &canvas->gameObject();

  // The pause screen: its dimmed backdrop takes every press meant for what lies under it.
  Image* pauseDim = CreateImage("Pause", root, UiRect::Fill(), nullptr, kDim);
  GameObject* pause = &pauseDim->gameObject();
  CreatePicture(pause, {.name = "Panel",
                        .rect = UiRect::Centered({0.f, -40.f}, {520.f, 600.f}),
                        .path = kPanel,
                        .colour = kPanelColour,
                        .type = ImageType::Sliced});
  CreateLabel(pause, {.name = "Title",
                      .rect = UiRect::Centered({0.f, 190.f}, {480.f, 90.f}),
                      .text = "PAUSED",
                      .fontSize = 64,
                      .overflow = HorizontalWrapMode::Wrap});
  GameObject* holder = CreateUiObject("Holder", pause, UiRect::Centered({0.f, 40.f}, {400.f, 200.f}));
  // These two switches go through GameButton to the run controller, which writes the choice to the
  // player's profile.
  BindToggle(*SwitchRow(holder, "BGMusic", "Music", 45.f), &GameButton::BGMusicBool);
  BindToggle(*SwitchRow(holder, "Effects", "Effects", -45.f), &GameButton::BGEffectBool);
  // Shown only while paused, so the toggle resumes.
  BindPress(*MenuButton(pause, "Resume", "Resume", {0.f, -160.f}, kGreen), &GameButton::UnPauseGame);
  BindPress(*MenuButton(pause, "Menu", "Menu", {0.f, -255.f}, kButtonColour), &GameButton::PauseReturnToMenu);

  // The game-over overlay with its two pages and the coin and energy bars.
  BuildGameOverScreen(*root);
}

void RegisterLayers() {
  // The scene's layers come first and in this order; layers other scenes registered follow them.
  std::vector<std::string> names(std::begin(kPlayLayers), std::end(kPlayLayers));
  // Skipping names already in the list keeps each layer unique and makes a repeated load yield the
  // same order. If "Default" and "Menu" were registered before, the result is the play layers
  // followed by "Menu", which therefore draws in front of "UI".
  for (const std::string& existing : SortingLayers::names())
    if (std::find(names.begin(), names.end(), existing) == names.end()) names.push_back(existing);
  SortingLayers::SetLayers(names);
}

}  // namespace

void BuildPlayScene(const GLSettings& settings) {
  // Repeated here although registering the scene does it too, so that a direct call to this
  // function also finds its sprites and sounds.
  RegisterPlayArt();
  RegisterLayers();

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = Camera::kMainCameraTag;
  cam->transform().localPosition = {0.f, 0.f, kCameraZ};
  auto* camera = cam->AddComponent<Camera>();
  // Half the height of the view, in world units.
  camera->orthographicSize = kPlayCameraSize;
  camera->backgroundColor = kCameraBackground;
  auto* music = cam->AddComponent<AudioSource>();
  music->clip = Resources::Load<AudioClip>(kMusic);
  music->loop = true;
  // The music stays silent until something starts it; from then on it loops.
  music->playOnAwake = false;
  cam->AddComponent<CameraWidthScr>();

  // Shares the Default layer with the television sets, hence the low order that puts it behind
  // them.
  CreateSprite(nullptr, {.name = "Backdrop", .path = kBackdrop, .order = -100, .layer = SortingLayers::kDefault})
      ->transform()
      .localScale = {kBackdropScale, kBackdropScale, 1.f};

  // The count is tied to other tables: a fifth screen would also need a centre in kScreenCentres
  // and a layer "TV5" in kPlayLayers.
  for (int i = 0; i < 4; ++i) BuildScreen(i);

  // Its layer lies between the screens and the interface, so it covers the games but not the
  // displays.
  CreateSprite(nullptr, {.name = "PowerSides", .path = kPowerSides, .layer = kOverlayLayer});

  BuildHud();
  BuildOverlays();
  BuildPopupCanvas(kUiLayer, kPopupCanvasOrder);

  // Last, so that the screens and displays it looks up when it wakes are all there.
  GameObject* gl = GameObject::Create("GL");
  // UserData and Gestures go on before the run controller, so they are already on the object when
  // it wakes. The object must keep the name "GL", because WithGL finds it by that name.
  gl->AddComponent<UserData>();
  gl->AddComponent<Gestures>();
  gl->AddComponent<GL>(settings);
  gl->AddComponent<EnergyBG>();
}

namespace {
// Holds the one shared copy, made with default values on first use, so it exists however early the
// setter is called.
GLSettings& PlaySceneSettings() {
  static GLSettings settings;
  return settings;
}
}  // namespace

// Changes only what the next load reads; a scene that is already built is not rebuilt.
void SetPlaySceneSettings(const GLSettings& settings) { PlaySceneSettings() = settings; }

// The builder reads the settings when the scene loads, not when it is registered. Registering
// first, then changing the settings, then loading therefore still gives a run controller with the
// new ones.
void RegisterPlayScene() {
  RegisterPlayArt();
  RegisterGameBaseContent();
  SceneManager::RegisterScene(kPlaySceneName, [] { BuildPlayScene(PlaySceneSettings()); });
}

}  // namespace qv
