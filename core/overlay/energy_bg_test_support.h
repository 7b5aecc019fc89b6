// The play scene with test games, a chosen profile on disk and the recording service fakes, for tests
// of the game-over overlay: ending a run with a number of coins and points, reading the overlay.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/overlay/energy_bg.h"
#include "core/overlay/overlay_layout.h"
#include "core/profile/save.h"
#include "core/profile/user_data.h"
#include "core/run/gl_test_support.h"
#include "engine/platform/files.h"
#include "engine/render/render_system.h"
#include "engine/render/backends.h"
#include "engine/render/software_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "testing/look_shot.h"
#include "testing/services/fake_services.h"

namespace qv {

/// The profile a test starts from: a new player's, with the values a case sets.
struct Profile {
  int energy = 5;
  float timer = 0.f;
  int coins = 0;
  int highScore = 0;
  bool doubleCoins = false;
};

struct OverlayFixture : PlayFixture {
  std::unique_ptr<FakeServices> fakes;

  void TearDown() override {
    fakes.reset();
    PlayFixture::TearDown();
  }

  /// Writes the profile, then builds the scene with the fakes already installed.
  void Start(const Profile& profile, GLSettings settings = Debug()) {
    Save save;
    for (auto title : Utilities::starterGames) save.unlockedGames.Add(std::string(title));
    save.energy = profile.energy;
    save.energyTimer = profile.timer;
    save.coins = profile.coins;
    save.highScore = profile.highScore;
    save.doubleGameCoins = profile.doubleCoins;
    save.notificationsBool = true;
    const std::vector<uint8_t> bytes = SerializeSave(save);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(WriteFileAtomically(UserData::SavePath(),
                                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    nextSettings = std::move(settings);
    tw = std::make_unique<TestWorld>(1);
    fakes = std::make_unique<FakeServices>();
    ASSERT_TRUE(tw->LoadScene("PlayTest"));
    tw->StepFrames(1);
  }

  EnergyBG& overlay() const { return *GameObject::Find("GL")->GetComponent<EnergyBG>(); }
  UserData& profile() const { return *GameObject::Find("GL")->GetComponent<UserData>(); }

  /// Ends the run with `coins` picked up and `points` scored, and steps until the overlay is set up.
  void EndRun(int coins, int points = 0) {
    GL& g = gl();
    for (int i = 0; i < coins; ++i) g.FakeCollect();
    if (points > 0) Score(points);
    g.GameOver();
    ASSERT_TRUE(StepUntil([&] { return g.IsGameOver(); }, 3.f));
    tw->StepFrames(1);
    ASSERT_TRUE(overlay().EnergyInit());
  }

  /// Ends a run, collects its coins and plays again from page two, until the next run is on.
  void EndRunAndPlayAgain() {
    EndRun(0);
    CollectToPageTwo();
    overlay().PlayAgain();
    ASSERT_TRUE(StepUntil([&] { return !gl().IsGameOver(); }, 2.f));
  }

  /// From one unit of energy: plays again once, ends that run too and presses play again, which opens
  /// the energy shop.
  void PlayAgainWithoutEnergy() {
    EndRunAndPlayAgain();
    EndRun(0);
    CollectToPageTwo();
    tw->AdvanceSeconds(0.6f);
    Press(overlay_layout::kPlayAgainButton);
    ASSERT_TRUE(Shown(Popup("EnergyShop")));
  }

  /// Collects the run's coins and steps until the overlay's second page shows.
  void CollectToPageTwo() {
    overlay().CollectCoins();
    ASSERT_TRUE(StepUntil([&] { return Shown(Over("MainPage/Page2")); }, 5.f));
  }

  static GameObject* Over(std::string_view path) {
    GameObject* canvas = GameObject::Find("OverCanvas");
    Transform* t = canvas ? canvas->transform().Find(std::string("GameOver/") + std::string(path)) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  static GameObject* Popup(std::string_view path) {
    GameObject* canvas = GameObject::Find("PopupCanvas");
    Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  static std::string TextOf(GameObject* o) {
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<missing>";
  }
  static std::string OverText(std::string_view path) { return TextOf(Over(path)); }
  static std::string CoinShown() { return OverText("MainPage/Page1/CoinHolder/CoinAmount"); }
  static std::string CoinBarShown() { return OverText("BarButtons/CoinBar/MainText"); }
  static Button* OverButton(std::string_view path) {
    GameObject* o = Over(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  static bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }

  /// Steps until `read` stops changing for a second, recording each new value it shows.
  std::vector<std::string> Record(const std::function<std::string()>& read, float maxSeconds = 5.f) {
    std::vector<std::string> seen{read()};
    int still = 0;
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 60.f) && still < 60; ++frame) {
      tw->StepFrames(1);
      const std::string now = read();
      if (now != seen.back()) {
        seen.push_back(now);
        still = 0;
      } else {
        ++still;
      }
    }
    return seen;
  }
  /// With QV_SHOT_DIR set, draws the scene there as "<name>.png" (one frame passes); otherwise nothing.
  void Shot(const std::string& name) { EXPECT_TRUE(ShotForALook(*tw, name)) << name; }
  void Press(Vector2 canvasPoint) {
    tw->Tap(HudPixel(canvasPoint));
    tw->StepFrames(1);
  }
};

inline std::vector<std::string> Counts(std::initializer_list<int> values) {
  std::vector<std::string> out;
  for (int v : values) out.push_back(std::to_string(v));
  return out;
}

inline std::vector<std::string> CountsFrom(int from, int to, int step, int last) {
  std::vector<std::string> out;
  for (int v = from; v <= to; v += step) out.push_back(std::to_string(v));
  out.push_back(std::to_string(last));
  return out;
}

}  // namespace qv
