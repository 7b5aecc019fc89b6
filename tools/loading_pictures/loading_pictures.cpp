// Draws, headless, one screen of the play scene as a player sees it: a game's tutorial overlay
// counting down, then the loading screen's roulette and its chosen cartridge, written as PNG files
// into the folder given (default "pictures"). Used to check the look of the overlay and the roulette.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/catalogue/utilities.h"
#include "core/game/game_template.h"
#include "core/game/screen_geometry.h"
#include "core/loading/game_base_content.h"
#include "core/loading/no_game.h"
#include "engine/paint/painted_sprite.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/core/log.h"
#include "engine/text/fonts.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

constexpr int kPictureWidth = 960;
constexpr int kPictureHeight = 720;
constexpr float kMargin = 1.12f;  // the picture shows a little of the set around the screen

// A stand-in game: the skeleton over a simple scene, so the overlay has something to cover.
class ShowcaseGame final : public Game {
 public:
  void Awake() override {
    InitText();
    InitTutorial();
    SetGameState("Tutorial");
  }
  void Click(Vector2) override {}
  void StartLevel() override {}
  void SpawnPowerup(const std::string&) override {}
  void SpawnCoin(const std::string&) override {}
  void ExtraLife() override {}
  void LostLife() override {}
};

void RegisterShowcase() {
  RegisterPaintedSprite("Sprites/Showcase/Sky", 96, 72, {0.5f, 0.5f}, 10.f, [](Painter& p) {
    p.FillRect(0, 0, 96, 72, Paint::Linear({0, 0}, {0, 72}, Color::FromBytes(120, 190, 255), Color::FromBytes(220, 240, 255)));
    p.FillRect(0, 56, 96, 16, Color::FromBytes(90, 170, 80));
  });
  RegisterPaintedSprite("Sprites/Showcase/Gradient", 96, 72, {0.5f, 0.5f}, 10.f, [](Painter& p) {
    p.FillRect(0, 0, 96, 72, Paint::Radial({48, 36}, 60, Color::FromBytes(40, 60, 90), Color::FromBytes(10, 14, 24)));
  });
  RegisterPaintedSprite("Sprites/Showcase/Bezel", 120, 96, {0.5f, 0.5f}, 10.f, [](Painter& p) {
    p.FillRoundRect(0, 0, 120, 96, 12, Color::FromBytes(60, 45, 35));
    p.StrokeRoundRect(2, 2, 116, 92, 11, 3, Color::FromBytes(110, 85, 60));
  });
  RegisterPrefab("Prefabs/Games/Platformer", [](GameObject& root) {
    BuildGameSkeleton(root);
    GameObject* sky = GameObject::Create("Sky", &root);
    sky->AddComponent<SpriteRenderer>()->sprite = Resources::Load<Sprite>("Sprites/Showcase/Sky");
    root.AddComponent<ShowcaseGame>();
  });
}

bool Shoot(TestWorld& tw, const std::string& path) {
  bool ok = false;
  RenderSystem::Get().RequestScreenshot(path, [&ok](const std::string&, const std::string& error) {
    ok = error.empty();
    if (!ok) std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
  });
  tw.StepFrames(1);
  if (ok) std::printf("wrote %s\n", path.c_str());
  return ok;
}

int Run(const std::string& folder) {
  if (const std::string missing = Fonts::Check(); !missing.empty()) {
    std::fprintf(stderr, "%s\n", missing.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  TestWorld tw(7);
  RenderSystem::Get().SetBackend(MakeSoftwareBackend(kPictureWidth, kPictureHeight));
  RegisterGameBaseContent();
  RegisterShowcase();
  ScreenRig rig(tw, 0);

  // The set around the screen and the screen's own background, as the play scene has them.
  GameObject* bezel = GameObject::Create("Bezel");
  bezel->transform().localPosition = rig.screen().transform().localPosition;
  bezel->transform().localScale = rig.screen().transform().localScale;
  auto* bezelSprite = bezel->AddComponent<SpriteRenderer>();
  bezelSprite->sprite = Resources::Load<Sprite>("Sprites/Showcase/Bezel");
  bezelSprite->sortingOrder = -10;
  GameObject* gradient = GameObject::Create("Gradient", &rig.screen());
  auto* gradientSprite = gradient->AddComponent<SpriteRenderer>();
  gradientSprite->sprite = Resources::Load<Sprite>("Sprites/Showcase/Gradient");
  gradientSprite->sortingLayerName = "TV1";
  gradientSprite->sortingOrder = -1000;

  Camera& cam = rig.camera();
  cam.orthographicSize = kScreenWorldHeight * 0.5f * kMargin;
  const Vector3 centre = rig.screen().transform().localPosition;
  cam.transform().localPosition = {centre.x, centre.y, -10.f};
  cam.backgroundColor = Color::FromBytes(30, 24, 20);

  bool ok = true;
  rig.Place("Platformer");
  tw.StepFrames(1);
  ok &= Shoot(tw, folder + "/tutorial_start.png");
  tw.AdvanceSeconds(7.2f);  // the count shows 3
  ok &= Shoot(tw, folder + "/tutorial_countdown.png");

  // Play: a hurry warning, a point pop-up and a coin over the game's own scene.
  tw.StepUntil([&] { return !rig.game()->transform().FindChild("Tutorial")->activeSelf(); }, 900);
  Game* game = rig.game();
  game->ChangeText("Hurry Up");
  game->timerWarningCR = game->StartRoutine(game->TimerWarning(true, true));
  game->StartRoutine(game->ShowPointText(200, rig.WorldPoint({1.8f, -0.6f}), Color::barYellow(), 1.f));
  GameObject* coin = Instantiate(*game->GetPowerupPref("Coin"), &game->transform());
  coin->transform().localPosition = {-2.f, -1.8f, 0.f};
  for (auto* s : coin->GetComponentsInChildren<SpriteRenderer>()) s->sortingLayerName = game->maskLayerStr;
  tw.AdvanceSeconds(1.f / 6.f);
  ok &= Shoot(tw, folder + "/play_warning.png");
  tw.AdvanceSeconds(1.f);

  // The game goes; the loading screen chooses among the starter titles, the outgoing one excluded.
  rig.game()->DestroyGame();
  Destroy(&rig.game()->gameObject());
  tw.StepFrames(1);
  auto* noGame = static_cast<NoGame*>(rig.PlaceTemplate("Prefabs/Games/NoGame", "NoGame"));
  rig.gl().unlocked = {Utilities::starterGames.begin(), Utilities::starterGames.end()};
  rig.gl().StartRoutine(noGame->CountdownToGame({"Platformer"}));
  tw.AdvanceSeconds(6.f);
  ok &= Shoot(tw, folder + "/loading_bar.png");
  tw.AdvanceSeconds(10.f);  // the bar is done; the roulette spins
  ok &= Shoot(tw, folder + "/roulette.png");
  tw.StepUntil([&] { return !noGame->IsChoosing(); }, 1200);
  tw.AdvanceSeconds(0.2f);
  ok &= Shoot(tw, folder + "/chosen.png");
  tw.StepUntil([&] { return !rig.gl().placements.empty(); }, 600);
  std::printf("chosen: %s\n", rig.gl().placements.empty() ? "(none)" : rig.gl().placements[0].title.c_str());

  // A gallery: the five prizes above a few cartridges.
  Destroy(&noGame->gameObject());
  tw.StepFrames(1);
  constexpr int kGalleryOrder = 3000;
  const char* prizes[] = {"Coin", "Life", "Slow", "Points", "CoinBag"};
  for (int i = 0; i < 5; ++i) {
    GameObject* p = Instantiate(Str("Prefabs/Powerups/", prizes[i]), &rig.screen().transform());
    p->transform().localPosition = {-3.6f + 1.8f * static_cast<float>(i), 2.3f, 0.f};
    p->transform().localScale = {1.6f, 1.6f, 1.f};
    for (auto* s : p->GetComponentsInChildren<SpriteRenderer>()) {
      s->sortingLayerName = "TV1";
      s->sortingOrder = kGalleryOrder;
    }
  }
  const char* carts[] = {"Archery", "Ice Cream Van", "Train Conductor", "Locked"};
  for (int i = 0; i < 4; ++i) {
    GameObject* c = GameObject::Create("Cart", &rig.screen());
    c->transform().localPosition = {-3.3f + 2.2f * static_cast<float>(i), -1.2f, 0.f};
    c->transform().localScale = {0.75f, 0.75f, 1.f};
    auto* s = c->AddComponent<SpriteRenderer>();
    s->sprite = Resources::Load<Sprite>(Str("Sprites/Cartridges/", carts[i]));
    s->sortingLayerName = "TV1";
    s->sortingOrder = kGalleryOrder;
  }
  tw.StepFrames(1);
  ok &= Shoot(tw, folder + "/gallery.png");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace qv

int main(int argc, char** argv) { return qv::Run(argc > 1 ? argv[1] : "pictures"); }
