/*
 * Plays whole bouts of Duel through simulated taps and stepped frames, and checks what a player
 * would see and hear along with the calls made to the run around the game. The shared fixture
 * turns cowboys into tap positions, counts live bullets and sounds, and steps to two landmarks:
 * the turn, when shooting opens, and the moment the bout is decided. Nearly every test skips the
 * tutorial, waits for the turn, then either shoots or holds fire until the enemy hits.
 * Parameterized suites cover stray shots, double hits, long frames, prizes and health levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/core/time.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "games/starter/duel/bullet.h"
#include "games/starter/duel/duel.h"
#include "games/starter/duel/duel_cowboy.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

constexpr float kPlayerDamage = DuelCowboy::kPlayerDamage;

class DuelTest : public GameOnScreenTest<Duel> {
 protected:
  DuelTest() : GameOnScreenTest(RegisterDuelGame, "Duel", 2) {}

  DuelCowboy& player() const { return *game->playerCowboy(); }
  DuelCowboy& enemy() const { return *game->enemyCowboy(); }
  // Looks the label up afresh on each call and gives null when the path is not there, which
  // MainText and MainTextShown both allow for.
  Text* MainLabel() const {
    Transform* t = game->transform().Find("Canvas/MainText/Text");
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
  }
  // The "?" stands for a label that could not be found. An empty string would not do, because the
  // game itself clears the text to empty when the cowboys turn.
  std::string MainText() const { return MainLabel() ? MainLabel()->text : "?"; }
  bool MainTextShown() const { return MainLabel() && MainLabel()->gameObject().activeInHierarchy(); }
  // Scans before reading, so the list is up to date. The count runs from the start of the test, or
  // from the last Clear on the sounds, and not from the previous call.
  int Sounded(std::string_view name) const {
    rig.sounds()->Scan();
    const std::vector<std::string>& s = rig.sounds()->sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  /// The live bullets of both cowboys.
  std::vector<GameObject*> Bullets() const {
    // Each bullet is a child of its shooter's spawn object, so walking the children of both spawns
    // finds them without the game keeping a list.
    std::vector<GameObject*> out;
    for (DuelCowboy* c : {&player(), &enemy()}) {
      Transform& spawn = c->bulletSpawnObj()->transform();
      for (int i = 0; i < spawn.childCount(); ++i) {
        GameObject& b = spawn.GetChild(i)->gameObject();
        // An object already marked destroyed can still be listed as a child, and it must not count
        // as a live bullet.
        if (!b.IsDestroyed()) out.push_back(&b);
      }
    }
    return out;
  }
  // Ownership is read from the parent: a bullet belongs to the cowboy whose spawn object holds it.
  int BulletsOf(DuelCowboy& c) const {
    int n = 0;
    for (GameObject* b : Bullets())
      if (b->transform().parent() == &c.bulletSpawnObj()->transform()) ++n;
    return n;
  }

  // Returns void because ASSERT_TRUE may only be used in a function that does.
  void StartPlay() { ASSERT_TRUE(rig.SkipTutorial()); }
  /// Frames until both cowboys have turned and the player may shoot.
  bool UntilTurn(float maxSeconds = 10.f) {
    return tw.StepUntil([this] { return game->canClickNow(); }, Frames(maxSeconds));
  }
  // Five seconds leaves room for the enemy's first shot, 1.75 seconds after the turn, so a test
  // that never fires still sees the bout decided.
  bool UntilDecided(float maxSeconds = 5.f) {
    return tw.StepUntil([this] { return !game->BoutOpen(); }, Frames(maxSeconds));
  }
  // Taps are given in the screen's own units while objects report world positions, so this brings
  // a position into the space that Tap expects.
  Vector2 Local(const GameObject& o) const {
    const Vector3 p = rig.screen().transform().InverseTransformPoint(o.transform().position());
    return {p.x, p.y};
  }
  /// Taps at the enemy, then steps until the bout is decided.
  void ShootEnemy() {
    rig.Tap(Local(enemy().gameObject()));
    ASSERT_TRUE(UntilDecided());
  }
  /// Holds fire until the enemy's shot lands, then steps until the next bout's turn (or the end).
  void TakeAHit() {
    // The first wait is asserted since the enemy must hit. The second is not: after the hit that
    // ends the run no turn follows, and the steps simply run out their ten seconds.
    ASSERT_TRUE(UntilDecided());
    tw.StepUntil([this] { return game->canClickNow(); }, Frames(10.f));
  }
};

// ---------------------------------------------------------------- a bout

TEST_F(DuelTest, TutorialHandsOverToPacing) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_FALSE(game->gameStartedNow());
  rig.AdvanceSeconds(0.5f);
  // Half a second is as long as one pace takes, so a cowboy walking during the tutorial would have
  // shown up here.
  EXPECT_EQ(player().stepNumber, 0);
  StartPlay();
  EXPECT_TRUE(game->gameStartedNow());
  EXPECT_TRUE(game->canSpawnPower);
  EXPECT_EQ(MainText(), "5");
  EXPECT_TRUE(MainTextShown());
}

TEST_F(DuelTest, CountdownPacesApartThenDrawsAndTurns) {
  const Vector3 playerStart = player().transform().localPosition;
  const Vector3 enemyStart = enemy().transform().localPosition;
  ASSERT_LT(playerStart.x, enemyStart.x);
  StartPlay();
  std::vector<std::string> texts{MainText()};
  // The count of finished paces is taken at each change of text. With paces of 0.5 seconds, "4"
  // comes with the second pace at 1.0 second, "3" with the third, and "1" with the fifth at 2.5
  // seconds. "Draw" and the cleared text add no pace, so the list ends in 5, 5, 5.
  std::vector<int> stepsAtChange{player().stepNumber};
  bool prizesClosedAtDraw = false;
  // The condition doubles as a recorder: it notes the text only when it differs from the last one,
  // and ends the stepping when the text turns empty. Reading canSpawnPower inside it catches the
  // value on the frame where "Draw" is first seen.
  tw.StepUntil(
      [&] {
        if (MainText() != texts.back()) {
          texts.push_back(MainText());
          stepsAtChange.push_back(player().stepNumber);
          if (MainText() == "Draw") prizesClosedAtDraw = !game->canSpawnPower;
        }
        return texts.back().empty();
      },
      Frames(10.f));
  EXPECT_EQ(texts, (std::vector<std::string>{"5", "4", "3", "2", "1", "Draw", ""}));
  // "5" holds through the first pace.
  EXPECT_EQ(stepsAtChange, (std::vector<int>{0, 2, 3, 4, 5, 5, 5}));
  EXPECT_TRUE(prizesClosedAtDraw);
  EXPECT_EQ(Sounded("draw"), 1);
  EXPECT_EQ(Sounded("unholster"), 2);

  // Five paces away from each other, then turned to face each other with the bars showing.
  EXPECT_LT(player().transform().localPosition.x, playerStart.x - 2.f);
  // Five paces of 0.5 take the enemy from 0.45 to 2.95, a move of 2.5, and the player the same
  // distance the other way. Asking for more than 2 leaves slack.
  EXPECT_GT(enemy().transform().localPosition.x, enemyStart.x + 2.f);
  // The template starts the player at scale -1, facing left, and the enemy at 1, facing right.
  // Opposite signs here mean that both have turned inward.
  EXPECT_GT(player().transform().localScale.x, 0.f);
  EXPECT_LT(enemy().transform().localScale.x, 0.f);
  EXPECT_TRUE(player().healthObject()->activeSelf());
  EXPECT_TRUE(enemy().healthObject()->activeSelf());
  EXPECT_TRUE(game->canClickNow());
  // The bars read left to right whichever way their cowboys face.
  for (DuelCowboy* c : {&player(), &enemy()})
    EXPECT_GT(c->healthObject()->transform().lossyScale().x, 0.f) << c->gameObject().name;
}

TEST_F(DuelTest, TapsBeforeTheTurnDoNothingAndTheGunReloadsInATenth) {
  StartPlay();
  // Three seconds covers the 2.5 seconds of pacing and a little of the wait after it, with a tap
  // on each frame.
  for (int i = 0; i < Frames(3.f); ++i) {
    rig.Tap({0.f, 0.f});
    tw.StepFrames(1);
  }
  EXPECT_TRUE(Bullets().empty());
  EXPECT_EQ(Sounded("shot"), 0);

  ASSERT_TRUE(UntilTurn());
  // Aimed straight up, clear of the enemy, so the bout stays open while the reload is measured.
  const Vector2 up = Local(player().gameObject()) + Vector2{0.f, 3.f};
  rig.Tap(up);
  rig.Tap(up);
  EXPECT_EQ(BulletsOf(player()), 1);
  rig.AdvanceSeconds(0.05f);
  rig.Tap(up);
  EXPECT_EQ(BulletsOf(player()), 1);
  // 0.05 and 0.06 seconds make 0.11 since the first shot, just past the reload time of 0.1. The
  // tap at 0.05 must be ignored and must not start the wait again.
  rig.AdvanceSeconds(0.06f);
  rig.Tap(up);
  EXPECT_EQ(BulletsOf(player()), 2);
  EXPECT_EQ(Sounded("shot"), 2);
}

TEST_F(DuelTest, ABulletFliesStraightAtTheTapAndIsTurnedAlongItsFlight) {
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  const Vector2 aim = Local(player().gameObject()) + Vector2{2.f, 2.f};
  rig.Tap(aim);
  ASSERT_EQ(Bullets().size(), 1u);
  GameObject& b = *Bullets()[0];
  const Bullet& bullet = *b.GetComponent<Bullet>();
  // The direction is compared in world space, so the tap is converted from screen units first.
  const Vector2 target = rig.WorldPoint(aim);
  const Vector3 from = b.transform().position();
  const Vector2 expected = Vector2{target.x - from.x, target.y - from.y}.normalized();
  EXPECT_NEAR(bullet.bulletDir.x, expected.x, 1e-4f);
  EXPECT_NEAR(bullet.bulletDir.y, expected.y, 1e-4f);
  // The sprite's length lies along the flight.
  const Vector3 o = b.transform().TransformPoint({0.f, 0.f, 0.f});
  // Subtracting the transformed origin from the transformed unit point gives the sprite's own x
  // axis in the world, with every parent's mirroring and scale included. Normalizing then removes
  // the length.
  const Vector3 x = b.transform().TransformPoint({1.f, 0.f, 0.f});
  const Vector2 axis = Vector2{x.x - o.x, x.y - o.y}.normalized();
  EXPECT_NEAR(axis.x, expected.x, 1e-3f);
  EXPECT_NEAR(axis.y, expected.y, 1e-3f);

  rig.AdvanceSeconds(0.5f);
  const Vector3 to = b.transform().position();
  const float travelled = std::hypot(to.x - from.x, to.y - from.y);
  EXPECT_NEAR(travelled, Bullet::kSpeed * 0.5f, 0.06f);
}

TEST_F(DuelTest, AShotAtTheEnemyWinsTheBoutThenTheNextBoutStarts) {
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  ShootEnemy();
  EXPECT_FALSE(enemy().gameObject().activeSelf());
  EXPECT_EQ(rig.gl().Count("AddScore(250)"), 1);
  EXPECT_EQ(MainText(), "Nice Shooting");
  EXPECT_TRUE(MainTextShown());
  EXPECT_EQ(Sounded("dead"), 1);
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_FALSE(game->canClickNow());
  EXPECT_TRUE(Bullets().empty());
  // The points float up from where the enemy stood.
  Transform* canvas = game->transform().Find("Canvas");
  GameObject* points = nullptr;
  // The floating points are found by their text among the canvas's direct children. The main label
  // lies one level deeper, and a child without a Text has to be skipped before its text is read.
  for (int i = 0; i < canvas->childCount(); ++i)
    if (canvas->GetChild(i)->gameObject().GetComponent<Text>() &&
        canvas->GetChild(i)->gameObject().GetComponent<Text>()->text == "+250")
      points = &canvas->GetChild(i)->gameObject();
  ASSERT_NE(points, nullptr);
  // The enemy is inactive by now, but his transform still holds the place where he was hit.
  EXPECT_NEAR(points->transform().position().y, enemy().transform().position().y + Duel::kPointTextRise, 1e-3f);

  // The small extra carries the clock just past the pause, so the cowboys have been reset but the
  // next countdown has not begun.
  rig.AdvanceSeconds(Duel::kOutcomePause + 0.05f);
  EXPECT_TRUE(enemy().gameObject().activeSelf());
  EXPECT_FALSE(enemy().healthObject()->activeSelf());
  EXPECT_FLOAT_EQ(enemy().healthNow(), 1.f);
  EXPECT_FALSE(player().healthObject()->activeSelf());  // full health: hidden between bouts
  // A negative product means the two face opposite ways, without fixing which one is mirrored.
  EXPECT_LT(enemy().transform().localScale.x * player().transform().localScale.x, 0.f);
  rig.AdvanceSeconds(Duel::kNextBoutPause);
  EXPECT_EQ(MainText(), "5");
  ASSERT_TRUE(UntilTurn());
  ShootEnemy();
  EXPECT_EQ(rig.gl().Count("AddScore(250)"), 2);
}

TEST_F(DuelTest, TheEnemyFiresEveryBeatAndAHitCostsALife) {
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  // Brackets the enemy's first shot: nothing at 1.70 seconds after the turn, one bullet at 1.80,
  // with the wait set to 1.75.
  rig.AdvanceSeconds(DuelCowboy::kEnemyFireWait - 0.05f);
  EXPECT_EQ(BulletsOf(enemy()), 0);
  rig.AdvanceSeconds(0.1f);
  EXPECT_EQ(BulletsOf(enemy()), 1);
  EXPECT_EQ(Sounded("shot"), 1);
  ASSERT_TRUE(UntilDecided());
  EXPECT_NEAR(player().healthNow(), 1.f - kPlayerDamage, 1e-5f);
  // The bar's horizontal scale is the health itself, so one hit takes both from 1 to 0.66.
  EXPECT_NEAR(player().healthBarObject()->transform().localScale.x, 1.f - kPlayerDamage, 1e-5f);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(MainText(), "Shoot Faster!");
  EXPECT_EQ(Sounded("lostlife"), 1);
  EXPECT_EQ(Sounded("dead"), 1);
  EXPECT_EQ(rig.gl().gameOvers, 0);
  EXPECT_TRUE(Bullets().empty());

  // Taps from the hit to the next turn do nothing, and the enemy holds his fire too.
  const Vector2 at = Local(enemy().gameObject());
  // The six seconds are for the walk to the next turn: 2.5 of pacing, then waits of 0.5, 0.8 and
  // 1.0, about 4.8 in all.
  const int untilNextTurn = Frames(Duel::kOutcomePause + Duel::kNextBoutPause + 6.f);
  for (int i = 0; i < untilNextTurn && !game->canClickNow(); ++i) {
    rig.Tap(at);
    tw.StepFrames(1);
    // Checked on every frame, because a bullet could be fired and gone again before a single check
    // at the end.
    ASSERT_TRUE(Bullets().empty()) << "frame " << i;
  }
  // Tells a loop that ended at the turn from one that ran out of frames.
  ASSERT_TRUE(game->canClickNow());
  // After the reset the player keeps his damaged bar in view.
  EXPECT_TRUE(player().healthObject()->activeSelf());
  EXPECT_EQ(game->GetLives(), 2);
}

TEST_F(DuelTest, ThreeHitsEndTheRunOnceAndNoBoutFollows) {
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  std::vector<float> healths{player().healthNow()};
  // Health goes 1, 0.66, 0.32 and then 0: the third hit would leave -0.02, and the value stops at
  // zero.
  for (int hit = 0; hit < 3; ++hit) {
    TakeAHit();
    healths.push_back(player().healthNow());
  }
  ASSERT_EQ(healths.size(), 4u);
  EXPECT_FLOAT_EQ(healths[0], 1.f);
  EXPECT_NEAR(healths[1], 0.66f, 1e-5f);
  EXPECT_NEAR(healths[2], 0.32f, 1e-5f);
  EXPECT_FLOAT_EQ(healths[3], 0.f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(rig.gl().Count("GameOver"), 1);
  // The third hit ends the run directly, not through a lost life.
  EXPECT_EQ(game->GetLives(), 1);
  EXPECT_EQ(Sounded("lostlife"), 2);
  EXPECT_FALSE(player().gameObject().activeSelf());
  EXPECT_TRUE(Bullets().empty());
  EXPECT_FALSE(game->canClickNow());
  // Ten seconds is longer than the waits and pacing before a new bout's turn, so a bout wrongly
  // started would show as open clicks, bullets or a second game over.
  rig.AdvanceSeconds(10.f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_FALSE(game->canClickNow());
  EXPECT_NE(MainText(), "5");
  EXPECT_TRUE(Bullets().empty());
}

// ---------------------------------------------------------------- bullets

struct StrayCase {
  const char* label;
  Vector2 aimFromPlayer;  // screen units from the player
  bool playerHit;
};
// GoogleTest finds this by overload lookup and prints the label in place of the parameter's raw
// bytes.
void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.label; }

// DuelTest already is a test fixture, so only the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class DuelStray : public DuelTest, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(DuelStray, ABulletStopsAtTheFirstCowboyOrWallItEnters) {
  const StrayCase& c = GetParam();
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  rig.Tap(Local(player().gameObject()) + c.aimFromPlayer);
  ASSERT_EQ(BulletsOf(player()), 1);
  tw.StepUntil([this] { return BulletsOf(player()) == 0; }, Frames(4.f));
  EXPECT_EQ(BulletsOf(player()), 0);
  // A cowboy's own bullet counts against him, so the shot fired backward costs the player a life.
  EXPECT_EQ(game->GetLives(), c.playerHit ? 2 : 3);
  EXPECT_EQ(game->BoutOpen(), !c.playerHit);
  EXPECT_TRUE(enemy().gameObject().activeSelf());
}

// The muzzle sits 0.74 in front of the player and his body reaches only 0.35 from his middle. A
// shot aimed 3 units behind him therefore starts outside the body and flies back through it, while
// the steep shots up and down pass it by.
INSTANTIATE_TEST_SUITE_P(Shots, DuelStray,
                         ::testing::Values(StrayCase{"Sky", {0.3f, 4.f}, false},
                                           StrayCase{"Ground", {0.3f, -4.f}, false},
                                           StrayCase{"BackIntoThePlayer", {-3.f, 0.f}, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(DuelTest, OneOutcomePerBoutWhenHitsLandInTheSameStep) {
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  // A bullet beside each cowboy, both entering in the next physics step.
  const Prefab* bulletPref = Resources::Load<Prefab>("Prefabs/Duel/Bullet");
  ASSERT_NE(bulletPref, nullptr);
  for (DuelCowboy* target : {&enemy(), &player()}) {
    // The bullet hangs under the opponent of its target, as it would had that cowboy fired it.
    DuelCowboy* shooter = target == &enemy() ? &player() : &enemy();
    GameObject* b = Instantiate(*bulletPref, &shooter->bulletSpawnObj()->transform());
    const Vector3 at = target->transform().position();
    // Each bullet starts on the side facing the opponent: left of the enemy, who stands on the
    // right, and right of the player. At 0.3 from the middle it already lies within the body's
    // half width of 0.35.
    const float side = target == &enemy() ? -1.f : 1.f;
    b->transform().SetPosition({at.x + side * 0.3f, at.y, 0.f});
    b->GetComponent<Bullet>()->SetTarget({at.x, at.y});
  }
  rig.AdvanceSeconds(0.2f);
  const int wins = rig.gl().Count("AddScore(250)");
  const int livesLost = 3 - game->GetLives();
  // Which hit is handled first is left open, so a win or a lost life will do, but the two together
  // must come to exactly one.
  EXPECT_EQ(wins + livesLost, 1);
  EXPECT_TRUE(Bullets().empty());
}

struct DoubleHitCase {
  const char* label;
  bool enemyFirst;
  bool secondOnEnemy;
  int wins;
  int lives;
};
void PrintTo(const DoubleHitCase& c, std::ostream* os) { *os << c.label; }

class DuelDoubleHit : public DuelTest, public ::testing::WithParamInterface<DoubleHitCase> {};

// Calls RemoveHealth directly, since that fixes the order of the two hits, which a physics step
// would not promise. The second call arrives with the bout already decided and must change neither
// score nor lives.
TEST_P(DuelDoubleHit, OnlyTheFirstHitOfABoutCounts) {
  const DoubleHitCase& c = GetParam();
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  (c.enemyFirst ? enemy() : player()).RemoveHealth();
  (c.secondOnEnemy ? enemy() : player()).RemoveHealth();
  EXPECT_EQ(rig.gl().Count("AddScore(250)"), c.wins);
  EXPECT_EQ(game->GetLives(), c.lives);
  EXPECT_EQ(Sounded("dead"), 1);
  // One pause, one next bout.
  rig.AdvanceSeconds(Duel::kOutcomePause + Duel::kNextBoutPause + 0.05f);
  EXPECT_EQ(MainText(), "5");
  ASSERT_TRUE(UntilTurn());
  EXPECT_EQ(rig.gl().Count("AddScore(250)"), c.wins);
  // Counted again at the next turn, so that a second outcome arriving late would be noticed.
  EXPECT_EQ(game->GetLives(), c.lives);
}

INSTANTIATE_TEST_SUITE_P(Pairs, DuelDoubleHit,
                         ::testing::Values(DoubleHitCase{"EnemyTwice", true, true, 1, 3},
                                           DoubleHitCase{"EnemyThenPlayer", true, false, 1, 3},
                                           DoubleHitCase{"PlayerThenEnemy", false, true, 0, 2},
                                           DoubleHitCase{"PlayerTwice", false, false, 0, 2}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(DuelTest, ATapOnTheMuzzleFiresStraightOutOfTheBarrel) {
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  // The tap lies on the bullet's own starting point, so target minus start has no usable
  // direction. The shot is expected to go the way the cowboy faces.
  rig.Tap(Local(*player().bulletSpawnObj()));
  ASSERT_EQ(BulletsOf(player()), 1);
  const Bullet& b = *Bullets()[0]->GetComponent<Bullet>();
  EXPECT_FLOAT_EQ(b.bulletDir.x, 1.f);  // toward the enemy, on the right
  EXPECT_FLOAT_EQ(b.bulletDir.y, 0.f);
  ASSERT_TRUE(UntilDecided());
  EXPECT_EQ(rig.gl().Count("AddScore(250)"), 1);
}

/// Long frames: a bullet covers more than a cowboy's width between two physics steps.
struct CoarseCase {
  const char* label;
  float frameStep;
  float timeScale;
};
void PrintTo(const CoarseCase& c, std::ostream* os) { *os << c.label; }

// Stands apart from DuelTest because the frame step has to be chosen when the world is built, so
// each case makes its own world and rig.
class DuelCoarse : public ::testing::TestWithParam<CoarseCase> {};

TEST_P(DuelCoarse, ABulletStillMeetsTheCowboyItCrosses) {
  const CoarseCase& c = GetParam();
  TestWorld tw(1, c.frameStep);
  ScreenRig rig(tw, 1);
  RegisterDuelGame();
  rig.gl().tutorialTime = 0;
  auto* game = static_cast<Duel*>(rig.Place("Duel"));
  ASSERT_TRUE(rig.SkipTutorial());
  Time::timeScale = c.timeScale;
  ASSERT_TRUE(tw.StepUntil([&] { return game->canClickNow(); }, 400));
  // Guards the premise of the test. Both cases advance 0.3 seconds of game time per frame, 0.3
  // times 1 and 0.1 times 3, and with a slower bullet neither would jump far enough to prove
  // anything.
  ASSERT_GT(Bullet::kSpeed * c.frameStep * c.timeScale, 0.42f);
  const Vector3 at = rig.screen().transform().InverseTransformPoint(game->enemyCowboy()->transform().position());
  rig.Tap({at.x, at.y});
  ASSERT_TRUE(tw.StepUntil([&] { return !game->BoutOpen(); }, 400));
  EXPECT_EQ(rig.gl().Count("AddScore(250)"), 1);
  EXPECT_EQ(game->GetLives(), 3);
  // And the enemy's shots still land on the player.
  ASSERT_TRUE(tw.StepUntil([&] { return game->canClickNow(); }, 400));
  // No tap is made in this bout, so only the enemy's bullet can decide it.
  ASSERT_TRUE(tw.StepUntil([&] { return !game->BoutOpen(); }, 400));
  EXPECT_EQ(game->GetLives(), 2);
  // The time scale is static and outlives this world, so it goes back to 1 for the tests that
  // follow.
  Time::timeScale = 1.f;
}

INSTANTIATE_TEST_SUITE_P(Frames, DuelCoarse,
                         ::testing::Values(CoarseCase{"SlowDevice", 0.3f, 1.f}, CoarseCase{"FastGame", 0.1f, 3.f}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// ---------------------------------------------------------------- prizes

struct PrizeCase {
  const char* label;
  bool coin;
  const char* name;  // the coin's "fake" flag, or the power-up's name
  bool win;
  std::vector<std::string> calls;
};
void PrintTo(const PrizeCase& c, std::ostream* os) { *os << c.label; }

class DuelPrize : public DuelTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(DuelPrize, RidesOnTheEnemyAndIsWonWithHimOrMissedWithAHit) {
  const PrizeCase& c = GetParam();
  StartPlay();
  rig.gl().applyLife = false;
  // Drops the calls made while starting, so the list compared at the end holds only what follows
  // the prize's spawning.
  rig.gl().calls.clear();
  if (c.coin) {
    game->SpawnCoin(c.name);
  } else {
    game->SpawnPowerup(c.name);
  }
  tw.StepFrames(1);
  // A separate reference to the prize itself: the checks after the bout can then tell that the
  // object is gone, even if the game has emptied its own field.
  const Ref<GameObject> prize = c.coin ? game->spawnedCoin : game->spawnedPower;
  ASSERT_TRUE(Game::Alive(prize));
  EXPECT_EQ(prize->name, c.coin ? std::string("Coin") : std::string(c.name));
  EXPECT_EQ(prize->transform().parent()->gameObject().name, "PowerPos");
  EXPECT_EQ(prize->transform().parent()->parent(), &enemy().transform());
  EXPECT_EQ(prize->transform().localPosition, Vector3(0.f, 0.f, 0.f));
  EXPECT_EQ(enemy().healthObject()->transform().localPosition, Duel::kHealthRaised);
  EXPECT_TRUE(DrawnOn(*prize, "TV3"));
  EXPECT_EQ(Sounded(c.coin ? "coinspawn" : "powerup"), 1);

  ASSERT_TRUE(UntilTurn());
  if (c.win) {
    ShootEnemy();
  } else {
    ASSERT_TRUE(UntilDecided());
  }
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_FALSE(Game::Alive(game->spawnedCoin));
  EXPECT_FALSE(Game::Alive(game->spawnedPower));
  EXPECT_TRUE(game->coinFake.empty());
  std::vector<std::string> prizeCalls;
  // The 250 points for a win are no part of the prize, so calls that begin with AddScore are left
  // out; rfind from position 0 is a prefix test.
  for (const std::string& call : rig.gl().calls)
    if (call.rfind("AddScore", 0) != 0) prizeCalls.push_back(call);
  EXPECT_EQ(prizeCalls, c.calls);
  // A miss has already lowered the enemy's bar at this point, while after a win it is still at the
  // raised height.
  EXPECT_EQ(enemy().healthObject()->transform().localPosition, c.win ? Duel::kHealthRaised : Duel::kHealthLow);
}

// A missed bonus coin expects no call at all, unlike an ordinary coin, which reports MissedCoin.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DuelPrize,
    ::testing::Values(PrizeCase{"CoinWon", true, "", true, {"CollectCoin"}},
                      PrizeCase{"CoinMissed", true, "", false, {"MissedCoin"}},
                      PrizeCase{"BonusCoinWon", true, "fake", true, {"FakeCollect"}},
                      PrizeCase{"BonusCoinMissed", true, "fake", false, {}},
                      PrizeCase{"LifeWon", false, "Life", true, {"StartPowerup(Life)"}},
                      PrizeCase{"LifeMissed", false, "Life", false, {"MissedPowerup"}},
                      PrizeCase{"SlowWon", false, "Slow", true, {"StartPowerup(Slow)"}},
                      PrizeCase{"SlowMissed", false, "Slow", false, {"MissedPowerup"}},
                      PrizeCase{"PointsWon", false, "Points", true, {"StartPowerup(Points)"}},
                      PrizeCase{"PointsMissed", false, "Points", false, {"MissedPowerup"}},
                      PrizeCase{"CoinBagWon", false, "CoinBag", true, {"StartPowerup(CoinBag)"}},
                      PrizeCase{"CoinBagMissed", false, "CoinBag", false, {"MissedPowerup"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(DuelTest, ACoinAndAPowerUpTogetherSitApartAndAreWonTogether) {
  StartPlay();
  rig.gl().applyLife = false;
  game->SpawnPowerup("Slow");
  game->SpawnCoin("");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  // A prize on its own sits at zero. Together the coin moves 0.25 one way and the power-up 0.25
  // the other, which keeps them half a unit apart.
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, Vector3(0.25f, 0.f, 0.f));
  EXPECT_EQ(game->spawnedPower->transform().localPosition, Vector3(-0.25f, 0.f, 0.f));
  ASSERT_TRUE(UntilTurn());
  ShootEnemy();
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"Slow"});
}

TEST_F(DuelTest, APrizeAskedForAfterTheDrawWaitsForTheNextPacing) {
  StartPlay();
  ASSERT_TRUE(tw.StepUntil([this] { return MainText() == "Draw"; }, Frames(10.f)));
  game->SpawnCoin("");
  ASSERT_TRUE(UntilTurn());
  ShootEnemy();
  EXPECT_FALSE(Game::Alive(game->spawnedCoin));
  EXPECT_EQ(rig.gl().coinsCollected, 0);
  // The request is still pending: its routine stays alive through the win and places the coin only
  // once the next pacing has opened.
  EXPECT_TRUE(static_cast<bool>(game->spawnCoinCR));
  ASSERT_TRUE(tw.StepUntil([this] { return MainText() == "5"; }, Frames(5.f)));
  tw.StepFrames(1);
  EXPECT_TRUE(Game::Alive(game->spawnedCoin));
  EXPECT_FALSE(static_cast<bool>(game->spawnCoinCR));
}

TEST_F(DuelTest, APrizeAskedForDuringTheTutorialWaitsForPlay) {
  game->SpawnPowerup("Points");
  rig.AdvanceSeconds(0.5f);
  EXPECT_FALSE(Game::Alive(game->spawnedPower));
  StartPlay();
  tw.StepFrames(1);
  EXPECT_TRUE(Game::Alive(game->spawnedPower));
}

// ---------------------------------------------------------------- lives and health

struct LifeCase {
  const char* label;
  int hitsBefore;
  float healthAfter;
  int livesAfter;
  bool barHiddenBetweenBouts;
};
void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.label; }

class DuelLife : public DuelTest, public ::testing::WithParamInterface<LifeCase> {};

// Takes two wins. The power-up is requested after the turn, so it cannot appear in the current
// bout; the first win leads to the next pacing, where it spawns, and the second win collects it.
TEST_P(DuelLife, ALifePowerUpGivesBackAThirdOfTheBar) {
  const LifeCase& c = GetParam();
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  for (int i = 0; i < c.hitsBefore; ++i) TakeAHit();
  ASSERT_TRUE(game->canClickNow());
  // Won on the enemy, as the run hands it back: StartPowerup("Life") gives the extra life.
  game->SpawnPowerup("Life");
  tw.StepFrames(1);
  ASSERT_FALSE(Game::Alive(game->spawnedPower));  // the pacing is over; it waits
  ShootEnemy();
  ASSERT_TRUE(tw.StepUntil([this] { return Game::Alive(game->spawnedPower); }, Frames(5.f)));
  ASSERT_TRUE(UntilTurn());
  ShootEnemy();
  EXPECT_EQ(rig.gl().Count("StartPowerup(Life)"), 1);
  EXPECT_NEAR(player().healthNow(), c.healthAfter, 1e-5f);
  EXPECT_NEAR(player().healthBarObject()->transform().localScale.x, c.healthAfter, 1e-5f);
  EXPECT_EQ(game->GetLives(), c.livesAfter);
  rig.AdvanceSeconds(Duel::kOutcomePause + 0.05f);
  EXPECT_EQ(player().healthObject()->activeSelf(), !c.barHiddenBetweenBouts);
}

// With no hits the health stays capped at 1. One hit gives 0.66 plus 0.34, close enough to 1 to
// count as full and hide the bar. Two hits give 0.32 plus 0.34, or 0.66, so the bar stays, and
// lives go 3, 1, 2.
INSTANTIATE_TEST_SUITE_P(Levels, DuelLife,
                         ::testing::Values(LifeCase{"AtFull", 0, 1.f, 3, true},
                                           LifeCase{"AfterOneHit", 1, 1.f, 3, true},
                                           LifeCase{"AfterTwoHits", 2, 0.66f, 2, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(DuelTest, TheLastLifeFlashesAndAnExtraLifeStopsIt) {
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  TakeAHit();
  // The warning belongs to the last life only: it is off at two lives, on at one, and off again
  // when the extra life brings back two.
  EXPECT_FALSE(static_cast<bool>(game->flashLifeWarningCR));
  TakeAHit();
  EXPECT_EQ(game->GetLives(), 1);
  EXPECT_TRUE(static_cast<bool>(game->flashLifeWarningCR));
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_FALSE(static_cast<bool>(game->flashLifeWarningCR));
  EXPECT_NEAR(player().healthNow(), 0.66f, 1e-5f);
}

TEST_F(DuelTest, LivesNeverLeaveTheirRange) {
  StartPlay();
  // An extra life at full lives (the debug power-up can give one) adds nothing.
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_FLOAT_EQ(player().healthNow(), 1.f);
  // No life is lost at none.
  game->SetLives(0);
  rig.sounds()->Clear();
  game->LostLife();
  tw.StepFrames(1);
  // At zero lives a further loss is ignored altogether: no count below zero, no sound and no game
  // over.
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(Sounded("lostlife"), 0);
  EXPECT_EQ(rig.gl().gameOvers, 0);
  // The standard path at one life ends the run.
  game->SetLives(1);
  game->LostLife();
  // Losing a life this way does count down to 0, whereas the third hit of a run ends it with the
  // count still at 1.
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

// ---------------------------------------------------------------- the picture

TEST_F(DuelTest, PicturesOfThePacingAndTheShootOutAreWritten) {
  rig.DrawThisScreen();
  StartPlay();
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  // At 1.6 seconds the third pace has ended at 1.5 and the fourth is under way, so the picture
  // shows both cowboys striding, with the prizes requested above.
  rig.AdvanceSeconds(1.6f);
  // An empty string is the result expected from a successful write. The picture's content is not
  // compared with anything.
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "duel_pacing.png"), "");
  ASSERT_TRUE(UntilTurn());
  rig.Tap(Local(enemy().gameObject()));
  rig.AdvanceSeconds(0.5f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "duel.png"), "");
}

}  // namespace
}  // namespace qv
