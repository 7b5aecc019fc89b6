// A new player's first half hour, in a real window with the mouse, squeezed into seconds: the start
// scene's question, the main menu, the tutorial's pages, a run, its game over with the coins doubled
// by a video, play again and back to the menu; then, on the profile that leaves with coins given by
// savecat, a spin in the shop, the collection, the settings (sign in, cloud save, clear data, the
// cloud save loaded back), the stats, the start speed and the energy shop. After each step the
// profile file, as savecat prints it, says what the step did. The runs take the short timings with
// Duel on the first screen, whose gunman ends a run nobody plays in half a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/window_walk.h"
#include "testing/temp_dir.h"

namespace qv {
namespace {

using nlohmann::json;

// Where the buttons are, in canvas units off the centre of the 1334 x 750 reference layout.
namespace at {
// The start scene's question.
const auto kNotNow = WindowWalk::At(150, -215);
// The main page.
const auto kPlay = WindowWalk::At(0, 10);
const auto kSpeed = WindowWalk::At(0, -90);
const auto kShop = WindowWalk::At(-450, -230);
const auto kCollection = WindowWalk::At(-150, -230);
const auto kStats = WindowWalk::At(450, -230);
const std::pair<int, int> kSettings{480, 48};
const std::pair<int, int> kMoreEnergy{WindowWalk::kWidth - 530, 48};
const auto kPageBack = WindowWalk::At(-420, -240);
// The collection's carousel: the cartridge to the right of the selection point.
const auto kCarouselRight = WindowWalk::At(260, -50);
// The pop-ups.
const auto kShowMe = WindowWalk::At(-240, -150);
const auto kTutorialNext = WindowWalk::At(440, -30);
const auto kTutorialPlay = WindowWalk::At(140, -290);
const auto kSpin = WindowWalk::At(300, -150);
const auto kGreat = WindowWalk::At(0, -150);
const auto kSettingsSignIn = WindowWalk::At(-135, -125);
const auto kCloudLoad = WindowWalk::At(-135, -209);
const auto kCloudSave = WindowWalk::At(135, -209);
const auto kClearData = WindowWalk::At(-135, -295);
const auto kSettingsClose = WindowWalk::At(135, -295);
const auto kClearYes = WindowWalk::At(-140, -124);
const auto kStatsQuit = WindowWalk::At(-130, -150);
const auto kStatsClose = WindowWalk::At(130, -150);
const auto kSpeedFour = WindowWalk::At(200, 10);
const auto kSpeedSet = WindowWalk::At(-130, -150);
const auto kShopBuy = WindowWalk::At(-170, -120);
const auto kShopUse = WindowWalk::At(210, -10);
const auto kShopClose = WindowWalk::At(0, -220);
// The game services' sign-in question and saved-game picker.
const auto kPickerAccept = WindowWalk::At(-150, -100);
const auto kFirstSavedGame = WindowWalk::At(0, 172);
// The run and its game over.
const auto kPause = WindowWalk::At(0, -322);
const auto kPauseMenu = WindowWalk::At(0, -255);
const auto kNoThanks = WindowWalk::At(140, -105);
const auto kCollect = WindowWalk::At(-135, -210);
const auto kDoubleCoins = WindowWalk::At(135, -210);
const auto kPlayAgain = WindowWalk::At(0, -20);
}  // namespace at

constexpr int kStarterGames = 8;

struct FrontEndWalk : ::testing::Test {
  TempDir tmp{"qv-front-end"};
  WindowWalk walk{QV_BINARY, QV_SAVECAT, (tmp.path() / "walk").string()};
  int runCoins = 0;
  std::string wonGame;

  void SetUp() override {
    if (!WindowWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  bool Start() { return walk.StartGame({"--debug-game", "Duel", "--seed", "7"}); }
  bool Holds(const std::string& what, const std::function<bool(const json&)>& holds) {
    return walk.ProfileHolds(what, holds);
  }

  // ---- The steps, each ending where the next begins.

  /// A first start: the sign-in question, "Not now", the menu of a new profile.
  void FirstStart() {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(walk.Press(at::kNotNow, "NotNow"));
    ASSERT_TRUE(walk.WaitFor("Main menu: energy 5/5, coins 0"));
    // "Not now" answers for this start only: the question comes again at the next.
    Holds("a new profile, the question still open", [](const json& p) {
      return p["hasPerformedChecks"] == false && p["energy"] == 5 && p["coins"] == 0 && !p["seenTutorial"] &&
             p["unlockedGames"].size() == kStarterGames;
    });
  }
  /// Play on a new profile offers the tutorial; its pages are turned to the last, whose Play starts.
  void TutorialToPlay() {
    ASSERT_TRUE(walk.Press(at::kPlay, "PlayButt"));
    ASSERT_TRUE(walk.Press(at::kShowMe, "ViewButton"));
    // A press during a turn is ignored: each page is waited for before the next press.
    for (int page = 1; page <= 7; ++page) {
      ASSERT_TRUE(walk.Press(at::kTutorialNext, "Overlay")) << page;
      ASSERT_TRUE(walk.WaitFor("Tutorial: page " + std::to_string(page)));
    }
    ASSERT_TRUE(walk.Press(at::kTutorialPlay, "PlayButton"));
    ASSERT_TRUE(walk.WaitFor("Placed \"Duel\" on TV1"));
    Holds("the tutorial seen and a unit spent", [](const json& p) { return p["seenTutorial"] == true && p["energy"] == 4; });
  }
  /// Nobody plays: the run ends; a new high score first offers to sign in, which waits.
  void RunToGameOver() {
    // Half a minute of game time; a loaded machine under the sanitizers runs it at a third of the speed.
    const auto over = walk.WaitFor("Game over with a score of ", 200.0);
    ASSERT_TRUE(over);
    const int score = std::stoi(over->substr(over->rfind(' ') + 1));
    if (score > 0) {
      ASSERT_TRUE(walk.Press(at::kNoThanks, "NoThanksButton"));
    }
    Holds("the run's score as the high score", [score](const json& p) { return p["highScore"] == score; });
  }
  /// The video doubles the run's coins, which Collect hands to the player.
  void DoubleTheCoins() {
    ASSERT_TRUE(walk.Press(at::kDoubleCoins, "AdButton"));
    const auto doubled = walk.WaitFor("Game over: a video doubled the run's coins to ");
    ASSERT_TRUE(doubled);
    runCoins = std::stoi(doubled->substr(doubled->rfind(' ') + 1));
    ASSERT_TRUE(walk.Press(at::kCollect, "CollectButton"));
    ASSERT_TRUE(walk.WaitFor("Game over: " + std::to_string(runCoins) + " coins collected, now " + std::to_string(runCoins)));
    Holds("the doubled coins", [this](const json& p) { return p["coins"] == runCoins; });
  }
  /// Play again from the game over's second page spends a unit; the pause screen goes to the menu.
  void PlayAgainThenMenu() {
    ASSERT_TRUE(walk.Press(at::kPlayAgain, "PlayAgainButton"));
    ASSERT_TRUE(walk.WaitFor("Placed \"Duel\" on TV1"));
    ASSERT_TRUE(walk.Press(at::kPause, "PauseButton"));
    ASSERT_TRUE(walk.Press(at::kPauseMenu, "Menu"));
    ASSERT_TRUE(walk.WaitFor("Main menu: energy 3/5, coins " + std::to_string(runCoins)));
    // The unit play again spent is kept when the run's scene goes.
    Holds("a second unit spent", [](const json& p) { return p["energy"] == 3; });
  }
  /// The profile the first runs leave (two units spent, the tutorial seen) gets 200 coins from
  /// savecat, with the game closed; the game starts on it and asks its question again.
  void CoinsGivenWithSavecat() {
    ASSERT_TRUE(walk.NewProfile());
    json p = walk.Profile();
    p["energy"] = 3;
    p["energyTimer"] = 1100;
    p["seenTutorial"] = true;
    p["coins"] = 200;
    ASSERT_TRUE(walk.WriteProfile(p));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(walk.Press(at::kNotNow, "NotNow"));
    ASSERT_TRUE(walk.WaitFor("Main menu: energy 3/5, coins 200"));
  }
  /// A spin of the claw machine: a ninth game for 100 coins.
  void ShopSpin() {
    ASSERT_TRUE(walk.Press(at::kShop, "ShopButton"));
    ASSERT_TRUE(walk.WaitFor("Main menu: page Shop"));
    ASSERT_TRUE(walk.Press(at::kSpin, "SpinButton"));
    const auto won = walk.WaitFor("Shop: won ");
    ASSERT_TRUE(won);
    wonGame = won->substr(std::string("Shop: won ").size(), won->find(" for ") - std::string("Shop: won ").size());
    ASSERT_TRUE(walk.Press(at::kGreat, "CloseButton"));
    Holds("a ninth game for 100 coins", [this](const json& p) {
      const json& games = p["unlockedGames"];
      return p["coins"] == 100 && games.size() == kStarterGames + 1 &&
             std::find(games.begin(), games.end(), wonGame) != games.end();
    });
    BackToMain();
  }
  /// The collection lists the nine games owned, the won one among them; a click on the carousel's
  /// right-hand neighbour brings the second to the selection point.
  void Collection() {
    ASSERT_TRUE(walk.Press(at::kCollection, "CollectButton"));
    // The page lists its games as it opens, before the switch to it ends.
    const auto listed = walk.WaitFor("Collection: 9 / 30 (");
    ASSERT_TRUE(listed);
    ASSERT_TRUE(walk.WaitFor("Main menu: page Collection"));
    const std::string owned = listed->substr(listed->find('(') + 1);
    EXPECT_NE(owned.find(wonGame), std::string::npos) << *listed;
    const std::string first = owned.substr(0, owned.find(", "));
    const std::string rest = owned.substr(first.size() + 2);
    const std::string second = rest.substr(0, rest.find(", "));
    ASSERT_TRUE(walk.WaitFor("Collection: " + first + " at the selection point"));
    ASSERT_TRUE(walk.ClickUntil(at::kCarouselRight, "Collection: " + second + " at the selection point"));
    BackToMain();
  }
  void BackToMain() {
    ASSERT_TRUE(walk.Press(at::kPageBack, "BackButton"));
    ASSERT_TRUE(walk.WaitFor("Main menu: page Main"));
  }
  /// The settings: sign in through the services' question (the profile remembers it), write the
  /// profile to the cloud slot, clear the data (a new profile's again), and load the cloud slot back.
  void Settings() {
    ASSERT_TRUE(walk.Press(at::kSettings, "SettingsButton"));
    ASSERT_TRUE(walk.Press(at::kSettingsSignIn, "SignInButton"));
    ASSERT_TRUE(walk.ClickUntil(at::kPickerAccept, "Game services: the player signed in"));
    Holds("the sign-in", [](const json& p) { return p["hasSignedIn"] == true; });

    const json saved = walk.Profile();
    ASSERT_TRUE(walk.Press(at::kCloudSave, "CloudSave"));
    ASSERT_TRUE(walk.WaitFor("Cloud save: profile written to \"savedGameFilename001\""));

    ASSERT_TRUE(walk.Press(at::kClearData, "ClearDataButton"));
    ASSERT_TRUE(walk.Press(at::kClearYes, "YesButton"));
    Holds("a new profile's coins, energy and games", [](const json& p) {
      return p["coins"] == 0 && p["energy"] == 5 && p["highScore"] == 0 && p["unlockedGames"].size() == kStarterGames;
    });

    ASSERT_TRUE(walk.Press(at::kCloudLoad, "LoadSave"));
    ASSERT_TRUE(walk.ClickUntil(at::kFirstSavedGame, "Cloud save: profile taken from \"savedGameFilename001\""));
    Holds("the cloud save's coins, games and high score", [&saved](const json& p) {
      return p["coins"] == saved["coins"] && p["unlockedGames"] == saved["unlockedGames"] &&
             p["highScore"] == saved["highScore"] && p["energy"] == saved["energy"];
    });
    ASSERT_TRUE(walk.Press(at::kSettingsClose, "CloseButton"));
  }
  void Stats() {
    ASSERT_TRUE(walk.Press(at::kStats, "StatsButton"));
    ASSERT_TRUE(walk.Press(at::kStatsClose, "CloseButton"));
  }
  /// "4" on the speed pop-up: the runs start Very Fast; the profile is not touched.
  void StartSpeed() {
    const json before = walk.Profile();
    ASSERT_TRUE(walk.Press(at::kSpeed, "SpeedButt"));
    ASSERT_TRUE(walk.Press(at::kSpeedFour, "4"));
    ASSERT_TRUE(walk.Press(at::kSpeedSet, "ConfirmButton"));
    ASSERT_TRUE(walk.WaitFor("Main menu: runs start at speed 4"));
    EXPECT_EQ(walk.Profile(), before);
  }
  /// A refill bought with 80 coins, then used: energy full.
  void EnergyShop() {
    const int coins = walk.Profile()["coins"];
    ASSERT_TRUE(walk.Press(at::kMoreEnergy, "EnergyButton"));
    ASSERT_TRUE(walk.Press(at::kShopBuy, "BuyButton"));
    ASSERT_TRUE(walk.WaitFor("Energy shop: bought a refill, 1 stored"));
    Holds("a refill for 80 coins", [coins](const json& p) { return p["coins"] == coins - 80 && p["fullRefills"] == 1; });
    ASSERT_TRUE(walk.Press(at::kShopUse, "UseButton"));
    ASSERT_TRUE(walk.WaitFor("Energy shop: used a refill, 0 stored"));
    Holds("full energy and no refill", [](const json& p) { return p["energy"] == 5 && p["fullRefills"] == 0; });
    ASSERT_TRUE(walk.Press(at::kShopClose, "CloseButton"));
  }
  /// The stats pop-up's quit ends the game by itself.
  void Quit() {
    ASSERT_TRUE(walk.Press(at::kStats, "StatsButton"));
    ASSERT_TRUE(walk.Press(at::kStatsQuit, "QuitButton"));
    EXPECT_TRUE(walk.Ends()) << "quit did not end the game";
  }

  using Step = void (FrontEndWalk::*)();
  void Walk(std::initializer_list<Step> steps) {
    for (Step step : steps) {
      (this->*step)();
      if (HasFailure()) return;
    }
  }
};

// The first half hour comes in two walks that run side by side, each in its own window, so that
// neither waits for the other's run: the first runs, then the menu.

TEST_F(FrontEndWalk, ANewPlayersFirstRuns) {
  Walk({&FrontEndWalk::FirstStart, &FrontEndWalk::TutorialToPlay, &FrontEndWalk::RunToGameOver,
        &FrontEndWalk::DoubleTheCoins, &FrontEndWalk::PlayAgainThenMenu, &FrontEndWalk::Quit});
  if (HasFailure()) return;
  Holds("what the first runs leave", [this](const json& p) {
    return p["energy"] == 3 && p["seenTutorial"] == true && p["coins"] == runCoins &&
           p["unlockedGames"].size() == kStarterGames;
  });
}

TEST_F(FrontEndWalk, TheMenuAfterTheFirstRuns) {
  Walk({&FrontEndWalk::CoinsGivenWithSavecat, &FrontEndWalk::ShopSpin, &FrontEndWalk::Collection,
        &FrontEndWalk::Settings, &FrontEndWalk::Stats, &FrontEndWalk::StartSpeed, &FrontEndWalk::EnergyShop,
        &FrontEndWalk::Quit});
}

}  // namespace
}  // namespace qv
