#include "frontend/scenes/main_menu_scene.h"

#include "core/buttons/game_button.h"
#include "core/overlay/overlay_art.h"
#include "core/overlay/overlay_layout.h"
#include "core/profile/user_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music.h"
#include "engine/audio/synth.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/menu/menu_logic.h"
#include "frontend/scenes/collection_layout.h"
#include "frontend/scenes/menu_art.h"
#include "frontend/scenes/shop_layout.h"
#include "frontend/tutorial/tutorial_art.h"
#include "core/overlay/overlay_widgets.h"

namespace qv {

namespace {

using namespace widgets;
using namespace overlay_art;

const Color kBackground = Color::FromBytes(46, 58, 89);
/// The short tick of the main page's buttons.
constexpr const char* kClickSound = "menuClick";

/// The button also plays the menu's click (which the effects switch silences).
void Clicks(Button& button) {
  button.onClick.AddListener([] {
    if (GameObject* ml = GameObject::Find(MenuLogic::kObjectName))
      if (MenuLogic* menu = ml->GetComponent<MenuLogic>()) menu->PlaySound(kClickSound);
  });
}
const Vector2 kPageButton{270.f, 110.f};
constexpr float kPageRowY = -230.f;

/// The menu's tune: slower and softer than the run's, in C major.
synth::MusicRecipe MenuTune() {
  using synth::Track;
  using synth::Wave;
  synth::MusicRecipe tune;
  tune.bpm = 104.f;
  tune.stepsPerBeat = 4;
  tune.tracks = {
      Track{.pattern = "C3 - - - G3 - - - A2 - - - E3 - - - | F2 - - - C3 - - - G2 - - - D3 - - -",
            .wave = Wave::Triangle,
            .volume = 0.5f,
            .envelope = {.attack = 0.004f, .decay = 0.1f, .sustain = 0.7f, .release = 0.05f}},
      Track{.pattern = "E5 - G5 - C6 - G5 - E5 - A5 - C6 - A5 - | F5 - A5 - C6 - A5 - D5 - G5 - B5 - G5 -",
            .wave = Wave::Square,
            .volume = 0.14f,
            .duty = 0.125f,
            .envelope = {.attack = 0.004f, .decay = 0.12f, .sustain = 0.3f, .release = 0.06f}},
  };
  tune.drums = "k . h . s . h . k . h . s . h h";
  tune.drumVolume = 0.3f;
  tune.gain = 0.7f;
  return tune;
}

// The title stands low enough under the toolbar that the settings pop-up, which must leave the
// energy countdown hanging below the toolbar in view, still covers it whole.
constexpr float kTitleY = 160.f;
constexpr float kTaglineY = 102.f;

void BuildTitle(GameObject* page) {
  for (int i = 0; i < 4; ++i) {
    const float x = (i < 2 ? -470.f : 350.f) + 120.f * static_cast<float>(i % 2);
    Picture("TV", page, UiRect::Centered({x, kTitleY}, {96.f, 80.f}), kTvBadgeSprite, Color::white());
  }
  Pair(page, "Title", "Fill", UiRect::Centered({0.f, kTitleY}, {640.f, 110.f}), "QUADVISION", 80, Color::white());
}

void BuildMainPage(GameObject* canvas) {
  GameObject* page = CreateUiObject("MainPage", canvas, UiRect::Fill());
  BuildTitle(page);
  Pair(page, "Tagline", "Fill", UiRect::Centered({0.f, kTaglineY}, {900.f, 36.f}), "Four games at once. One finger.",
       28, kLightBlue);

  Button* play = FaceButton(page, "PlayButt", {0.f, 10.f}, {400.f, 130.f}, kGreen, "PLAY", 64, nullptr);
  BindPress(*play, &GameButton::SwitchPage, "Play");
  Clicks(*play);
  play->transform().Find("Text")->localPosition.x = -26.f;
  Picture("Bolt", &play->gameObject(), UiRect::Centered({130.f, 2.f}, {56.f, 56.f}), kBolt, Color::white());
  // The start speed sits on the play button: a small button of its own under the label.
  Button* speed = FaceButton(&play->gameObject(), "SpeedButt", {0.f, -100.f}, {340.f, 58.f}, kPlum, "", 20,
                             &GameButton::OpenChangeSpeed);
  Pair(&speed->gameObject(), "SpeedText", "Fill", UiRect::Centered({0.f, 2.f}, {320.f, 44.f}), "Start speed:  Medium",
       26, Color::white());

  const struct {
    const char* name;
    const char* label;
    float x;
    Color colour;
  } row[] = {{"ShopButton", "Shop", -450.f, kOrange},
             {"CollectButton", "Collection", -150.f, kBlue},
             {"TutorialButton", "How to play", 150.f, kTeal},
             {"StatsButton", "Stats", 450.f, kPlum}};
  for (const auto& r : row) {
    Button* b = FaceButton(page, r.name, {r.x, kPageRowY}, kPageButton, r.colour, r.label, 36, nullptr);
    Clicks(*b);
    if (std::string_view(r.name) == "ShopButton") BindPress(*b, &GameButton::SwitchPage, "Shop");
    if (std::string_view(r.name) == "CollectButton") {
      BindPress(*b, &GameButton::SwitchPage, "Collection");
      // The label takes the button's upper part, the count of games its lower one; neither
      // reaches past the button, so a pop-up whose edge clears the button clears both.
      if (auto* label = b->transform().Find("Text")->gameObject().GetComponent<RectTransform>()) {
        label->anchoredPosition.y = 18.f;
        label->sizeDelta.y = -36.f;
      }
      Pair(&b->gameObject(), "UnlockedText", "Fill", UiRect::Centered({0.f, -28.f}, {250.f, 34.f}),
           "Games unlocked: 0/30", 22, kYellow);
    }
    if (std::string_view(r.name) == "TutorialButton") BindPress(*b, &GameButton::ViewTutorial);
    if (std::string_view(r.name) == "StatsButton") BindPress(*b, &GameButton::ViewAchievements);
  }
  // The game's pages on the two networks: the first visit to each gives coins once.
  GameObject* social = CreateUiObject("Social", page, UiRect::Centered({0.f, -330.f}, {700.f, 64.f}));
  FaceButton(social, "FacebookButton", {-170.f, 0.f}, {320.f, 60.f}, kBlue, "Our Facebook page", 24,
             &GameButton::OpenFacebookPage);
  FaceButton(social, "TwitterButton", {170.f, 0.f}, {320.f, 60.f}, kTeal, "Our Twitter page", 24,
             &GameButton::OpenTwitterPage);
}

/// A page of its own that the later parts of the menu fill: a title, what it is for, and the way back.
/// The title and the line stand in a column of `textWidth` centred at `textX`.
GameObject* SidePage(GameObject* canvas, const std::string& name, const std::string& title, const std::string& line,
                     float textX = 0.f, float textWidth = 900.f) {
  GameObject* page = CreateUiObject(name, canvas, UiRect::Fill());
  Picture("Panel", page, UiRect::Centered({0.f, -40.f}, {1100.f, 520.f}), kPanel, kPanelColour, true);
  Pair(page, "Title", "Fill", UiRect::Centered({textX, 170.f}, {textWidth, 80.f}), title, 64, kYellow);
  WrapPair(Pair(page, "Line", "Fill", UiRect::Centered({textX, 80.f}, {textWidth, 80.f}), line, 30, Color::white()));
  Button* back = FaceButton(page, "BackButton", {-420.f, -240.f}, {200.f, 84.f}, kPlum, "Back", 34, nullptr);
  BindPress(*back, &GameButton::SwitchPage, "Main");
  return page;
}

void BuildShopPage(GameObject* canvas) {
  BuildShopMachine(SidePage(canvas, "ShopPage", "SHOP", "Spin the claw machine for a game you do not own yet.", 300.f,
                            440.f));
}

void BuildCollectionPage(GameObject* canvas) {
  BuildCollectionParts(SidePage(canvas, "CollectionPage", "COLLECTION", "Every game you own plays in your runs.", -230.f,
                                620.f));
}

void BuildToolbar(GameObject* canvas) {
  GameObject* toolbar = CreateUiObject("ToolbarButtons", canvas, UiRect::Fill());
  GameObject* bars = CreateUiObject("BarButtons", toolbar, UiRect::Fill());
  BuildCoinBar(bars);
  BuildEnergyBar(bars);
  // Beside the energy bar: more energy, and the settings.
  GameObject* corner = CreateUiObject("Corner", toolbar, UiRect::At({1.f, 1.f}, {-530.f, -48.f}, {64.f, 64.f}));
  Button* more = FaceButton(corner, "EnergyButton", {}, {64.f, 64.f}, kGreen, "+", 44, &GameButton::EnergyMenu);
  more->transform().Find("Text")->localPosition.y = 3.f;
  GameObject* top = CreateUiObject("Top", toolbar, UiRect::At({0.f, 1.f}, {480.f, -48.f}, {220.f, 64.f}));
  FaceButton(top, "SettingsButton", {}, {220.f, 64.f}, kPlum, "Settings", 30, &GameButton::OpenSettings);
}

}  // namespace

void BuildMainMenuScene() {
  RegisterMenuArt();
  RegisterOverlayArt();
  Time::timeScale = 1.f;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = Camera::kMainCameraTag;
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->backgroundColor = kBackground;
  auto* music = cam->AddComponent<AudioSource>();
  music->clip = Resources::Load<AudioClip>(kMenuMusic);
  music->loop = true;
  // The controller starts it once it knows the player's music switch.
  music->playOnAwake = false;

  Canvas* canvas = CreateOverlayCanvas("Canvas", nullptr, "Default", kMenuCanvasOrder);
  GameObject* c = &canvas->gameObject();
  BuildMainPage(c);
  BuildShopPage(c);
  BuildCollectionPage(c);
  BuildToolbar(c);
  BuildMenuPopups();

  // The controller comes before the profile: its creation step is over before the profile can say it
  // has loaded (the controller also waits for its own creation before it copies).
  GameObject* ml = GameObject::Create(MenuLogic::kObjectName);
  ml->AddComponent<MenuLogic>();
  ml->AddComponent<UserData>();
}

void RegisterMainMenuScene() {
  RegisterMenuArt();
  RegisterOverlayArt();
  // Registered with the scene, not when it is built, so the start scene's warming reaches the
  // pictures before the tutorial opens.
  RegisterTutorialArt();
  if (!Resources::Has<AudioClip>(kMenuMusic)) synth::RegisterMusic("MenuMusic", MenuTune());
  if (!Resources::Has<AudioClip>(std::string("Sounds/") + kClickSound))
    synth::RegisterSound(kClickSound, synth::SoundRecipe().Add(synth::Tone{.wave = synth::Wave::Triangle,
                                                                           .startHz = 1320.f,
                                                                           .endHz = 990.f,
                                                                           .duration = 0.045f,
                                                                           .volume = 0.6f}));
  SceneManager::RegisterScene(kMainMenuSceneName, [] { BuildMainMenuScene(); });
}

}  // namespace qv
