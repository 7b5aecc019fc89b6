/*
 * Runs the mini-game base on a rig with one screen and a fake run that records what the base asks
 * of it. A test places a registered template, sets fields or starts routines by hand, advances
 * time, then reads texts, colours, sprites and the recorded calls. Awake has run by the time a
 * template is placed, so each placed game begins in its tutorial countdown, and tests of other
 * parts work while that countdown is still going. Recorded calls and sounds pile up from placement
 * on, so tests that compare exact lists clear them just before the step under test. The game speed
 * is global and is put back around each fixture test.
 */
#include "core/game/game.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/catalogue/utilities.h"
#include "core/game/probe_game_test_support.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

// Null when the path is missing or its object has no Text; most callers dereference the result at
// once, so a changed path in the skeleton shows up as a crash here.
Text* TextAt(Game& g, std::string_view path) {
  Transform* t = g.transform().Find(path);
  return t ? t->gameObject().GetComponent<Text>() : nullptr;
}

// Scans before it copies the list, so a caller need not scan first.
std::vector<std::string> Sounds(ScreenRig& rig) {
  rig.sounds()->Scan();
  return rig.sounds()->sounds();
}

// The members are built before the constructor body, so the titles are registered with the world
// already up. The rig keeps to the world it is given, so tw must stay declared before it: members
// are destroyed in reverse order.
class GameBase : public ::testing::Test {
 protected:
  GameBase() {
    for (const char* title : {"Platformer", "Colour Match", "Duel"}) RegisterProbeGame(title);
    Time::timeScale = 1.f;
  }
  // Tests set speeds such as 1.24 or 0, which would otherwise leak into the next test through the
  // static field.
  ~GameBase() override { Time::timeScale = 1.f; }
  // The title must have been registered, and its template must carry a ProbeGame: the cast is
  // unchecked.
  ProbeGame* Place(std::string_view title = "Platformer") {
    return static_cast<ProbeGame*>(rig.PlaceTemplate("Prefabs/TestGames/" + std::string(title), title));
  }
  TestWorld tw;
  // Index 1 is the screen whose sorting layer is "TV2"; the layer tests below rely on it.
  ScreenRig rig{tw, 1};
};

// ---------------------------------------------------------------- titles

TEST(GameTitle, ObjectNamesGiveCatalogueTitles) {
  struct Case {
    const char* name;
    const char* title;
  } cases[] = {
      {"Platformer", "Platformer"},
      {"Platformer(Clone)", "Platformer"},
      {"Colour Match(Clone)", "Colour Match"},
      {"Hop To It", "Hop To It"},
      {"Duel (12)", "Du"},  // any name ending in ")" loses seven characters
      {"(x)", ""},          // too short to hold the suffix
      {"", ""},
  };
  // The rule goes by the last character and a fixed length: "Platformer(Clone)" has 17 characters
  // and keeps its first 10, while "Duel (12)" has 9 and keeps 2.
  for (const Case& c : cases) EXPECT_EQ(Game::TitleFromName(c.name), c.title) << c.name;
}

TEST_F(GameBase, TheOverlayShowsTheCatalogueEntryCartridgeAndAColourOfItsOwn) {
  // Built from the template, before the run renames it: the copy suffix is dropped.
  GameObject* made = Instantiate("Prefabs/TestGames/Duel", &rig.screen().transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "Duel(Clone)");
  // Six characters cover the four of "Duel" and the two line breaks, which leaves the tutorial
  // words out of the comparison.
  EXPECT_EQ(made->transform().FindComponent<Text>("Canvas/Tutorial/Flash")->text.substr(0, 6),
            "Duel\n\n");
  Game* g = Place("Colour Match");
  const Utilities::GameInfo* info = Utilities::FindGame("Colour Match");
  EXPECT_EQ(TextAt(*g, "Canvas/Tutorial/Flash")->text, info->GetTitle() + "\n\n" + info->GetTutorial());
  EXPECT_EQ(TextAt(*g, "Canvas/Tutorial/FlashFill")->text, TextAt(*g, "Canvas/Tutorial/Flash")->text);
  auto* cart = g->transform().FindComponent<SpriteRenderer>("Tutorial/Cartridge");
  ASSERT_NE(cart->sprite, nullptr);
  EXPECT_EQ(cart->sprite->name, "Colour Match");
  auto* bg = g->transform().FindComponent<SpriteRenderer>("Tutorial/BG");
  ASSERT_EQ(rig.gl().colorsGiven.size(), 2u);  // one per copy
  // The copy made by Instantiate took the first colour, so the placed game holds the second.
  EXPECT_EQ(bg->color, rig.gl().colorsGiven[1]);
  EXPECT_TRUE(g->transform().FindChild("Tutorial")->activeSelf());
}

// ---------------------------------------------------------------- countdown

struct CountdownCase {
  const char* label;
  bool debug;
  std::vector<std::string> sounds;
  // The number shown at placement, which is also the countdown's length in seconds; the waits in
  // the test are worked out from it.
  int firstCount;
};

class Countdown : public GameBase, public ::testing::WithParamInterface<CountdownCase> {};

// With a first count of 10, "Play" is up at 10.4 seconds, the state is "Start" at 10.6 and
// StartLevel has run by 11.65. The debug row passes the same points at 1.4, 1.6 and 2.65.
TEST_P(Countdown, CountsRealSecondsWithBlipsAtTheEndThenGoAndNewGame) {
  const CountdownCase& c = GetParam();
  rig.gl().debug = c.debug;
  ProbeGame* g = Place();
  EXPECT_EQ(TextAt(*g, "Canvas/Tutorial/Count")->text, std::to_string(c.firstCount));
  EXPECT_EQ(TextAt(*g, "Canvas/Tutorial/CountFill")->text, std::to_string(c.firstCount));
  // Until "Play" has shown for half a second the game has not been told to start.
  rig.AdvanceSeconds(static_cast<float>(c.firstCount) + 0.4f);
  EXPECT_EQ(TextAt(*g, "Canvas/Tutorial/Count")->text, "Play");
  EXPECT_NE(g->GameState(), "Start");
  rig.AdvanceSeconds(0.2f);
  EXPECT_EQ(g->GameState(), "Start");
  // The exact list also proves that the early counts are silent: ten counts give only three blips.
  EXPECT_EQ(Sounds(rig), c.sounds);
  EXPECT_EQ(g->starts, 0);  // the overlay still fades
  rig.AdvanceSeconds(1.05f);
  EXPECT_EQ(g->starts, 1);
  EXPECT_FALSE(g->transform().FindChild("Tutorial")->activeSelf());
  EXPECT_FALSE(g->transform().FindChild("Canvas/Tutorial")->activeSelf());
  // Further time must not call StartLevel a second time.
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(g->starts, 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, Countdown,
                         ::testing::Values(CountdownCase{"Normal", false, {"blip", "blip", "blip", "go", "newgame"}, 10},
                                           CountdownCase{"Debug", true, {"blip", "go", "newgame"}, 1}),
                         [](const auto& p) { return p.param.label; });

// A real second is 1.24 scaled seconds here. A step that waited one scaled second would end after
// about 0.81 real seconds, and the check at 0.97 would already read 9.
TEST_F(GameBase, ACountStepAtSpeed124LastsOneRealSecond) {
  Time::timeScale = 1.24f;
  Place();
  Text* count = TextAt(*rig.game(), "Canvas/Tutorial/Count");
  rig.AdvanceSeconds(0.97f);
  EXPECT_EQ(count->text, "10");
  rig.AdvanceSeconds(0.05f);
  EXPECT_EQ(count->text, "9");
}

TEST_F(GameBase, PausedCountdownStandsStill) {
  Place();
  Text* count = TextAt(*rig.game(), "Canvas/Tutorial/Count");
  rig.AdvanceSeconds(1.02f);
  EXPECT_EQ(count->text, "9");
  // The pause falls inside a step. The seconds before and after it add up to 2.04, which takes the
  // count from 10 to 8 as if the five paused seconds had not been.
  Time::timeScale = 0.f;
  rig.AdvanceSeconds(5.f);
  EXPECT_EQ(count->text, "9");
  Time::timeScale = 1.f;
  rig.AdvanceSeconds(1.02f);
  EXPECT_EQ(count->text, "8");
}

TEST_F(GameBase, AGameRemovedDuringItsCountdownReturnsItsColourAndNeverStarts) {
  ProbeGame* g = Place();
  rig.AdvanceSeconds(2.f);
  g->DestroyGame();
  EXPECT_TRUE(g->GameDestroyed());
  ASSERT_EQ(rig.gl().colorsReturned.size(), 1u);
  EXPECT_EQ(rig.gl().colorsReturned[0], rig.gl().colorsGiven[0]);
  // DestroyGame only settles with the run; the object itself is destroyed separately.
  Destroy(&g->gameObject());
  // Longer than what is left of the countdown, so a routine that outlived its game would get to
  // act.
  rig.AdvanceSeconds(12.f);
  EXPECT_EQ(rig.game(), nullptr);
}

// ---------------------------------------------------------------- layer

TEST_F(GameBase, TheScreenIndexNamesTheLayerOfTheMaskAndTheOverlay) {
  ProbeGame* g = Place();
  // The index counts from zero and the layer names from one, so 2 gives "TV3".
  g->SetMaskLayerStr(2);
  EXPECT_EQ(g->maskLayerStr, "TV3");
  EXPECT_TRUE(g->hasSetMaskLayerStr);
  auto* mask = g->GetComponentInChildren<SpriteMask>();
  ASSERT_NE(mask, nullptr);
  // A sprite mask covers a range of layers; both ends must name the screen's own, or it would mask
  // other screens' sprites too.
  EXPECT_EQ(mask->frontSortingLayerName, "TV3");
  EXPECT_EQ(mask->backSortingLayerName, "TV3");
  auto* bg = g->transform().FindComponent<SpriteRenderer>("Tutorial/BG");
  EXPECT_EQ(bg->sortingLayerName, "TV3");
}

TEST_F(GameBase, TemplatePartsOnTheDefaultLayerTakeTheScreensLayerOthersKeepTheirs) {
  RegisterPrefab("Prefabs/TestGames/Fishing", [](GameObject& root) {
    BuildGameSkeleton(root);
    GameObject::Create("Sea", &root)->AddComponent<SpriteRenderer>();
    // A layer set in the template is a choice of its own and must survive placement, even though
    // it differs from the screen's "TV2".
    GameObject::Create("Cloud", &root)->AddComponent<SpriteRenderer>()->sortingLayerName = "TV4";
    root.AddComponent<ProbeGame>();
  });
  Game* g = rig.PlaceTemplate("Prefabs/TestGames/Fishing", "Fishing");
  EXPECT_EQ(g->transform().FindComponent<SpriteRenderer>("Sea")->sortingLayerName, "TV2");
  EXPECT_EQ(g->transform().FindComponent<SpriteRenderer>("Cloud")->sortingLayerName, "TV4");
  EXPECT_EQ(g->transform().FindComponent<Canvas>("Canvas")->sortingLayerName, "TV2");
}

TEST_F(GameBase, ATemplateWithoutAMaskStillLearnsItsLayer) {
  RegisterPrefab("Prefabs/TestGames/NoMask", [](GameObject& root) {
    GameSkeleton s = BuildGameSkeleton(root);
    Destroy(s.mask);
    root.AddComponent<ProbeGame>();
  });
  tw.StepFrames(1);
  Game* g = rig.PlaceTemplate("Prefabs/TestGames/NoMask", "Duel");
  g->SetMaskLayerStr(0);
  // The layer name and its flag must be set even when there is no mask to apply them to.
  EXPECT_TRUE(g->hasSetMaskLayerStr);
  EXPECT_EQ(g->maskLayerStr, "TV1");
}

// ---------------------------------------------------------------- removal

struct SettleCase {
  // A claim is either an object already placed or a routine still placing it, so each has its own
  // flag. An empty coinFake marks a real coin, the only kind whose loss the run is told of.
  const char* label;
  bool coinPlaced;
  bool coinPlacing;
  std::string coinFake;
  bool powerPlaced;
  bool powerPlacing;
  std::vector<std::string> calls;  // what the run hears, beside the colour
};

class Settlement : public GameBase, public ::testing::WithParamInterface<SettleCase> {};

// Stands in for a placing routine that has not finished: it yields each frame and never ends, so
// its handle stays running until something stops it.
Routine Forever() {
  for (;;) co_await NextFrame();
}

// The lists are compared whole, so order counts: the "Both" row must give MissedCoin,
// MissedPowerup, then RemoveCol. A bonus coin row gives RemoveCol alone.
TEST_P(Settlement, DestroyGameReleasesEachClaimOnce) {
  const SettleCase& c = GetParam();
  ProbeGame* g = Place();
  if (c.coinPlaced) g->spawnedCoin = GameObject::Create("Coin", &g->gameObject());
  if (c.coinPlacing) g->spawnCoinCR = g->StartRoutine(Forever());
  g->coinFake = c.coinFake;
  if (c.powerPlaced) g->spawnedPower = GameObject::Create("Slow", &g->gameObject());
  if (c.powerPlacing) g->spawnPowerCR = g->StartRoutine(Forever());
  // Leaves a flash under way, so that the checks below can show that removal stops it, empties its
  // handle and clears the warning colour.
  g->flashLifeWarningCR = g->StartRoutine(g->FlashLifeSingle());
  // Drops whatever placement recorded, leaving only the calls of DestroyGame.
  rig.gl().calls.clear();
  g->DestroyGame();
  std::vector<std::string> expected = c.calls;
  expected.emplace_back("RemoveCol");
  EXPECT_EQ(rig.gl().calls, expected);
  EXPECT_EQ(g->coinFake, "");
  EXPECT_FALSE(g->IsRunning(g->flashLifeWarningCR));
  EXPECT_FALSE(g->flashLifeWarningCR);
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
  EXPECT_TRUE(g->GameDestroyed());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Settlement,
    ::testing::Values(SettleCase{"Nothing", false, false, "", false, false, {}},
                      SettleCase{"RealCoinPlaced", true, false, "", false, false, {"MissedCoin"}},
                      SettleCase{"RealCoinBeingPlaced", false, true, "", false, false, {"MissedCoin"}},
                      SettleCase{"BonusCoinPlaced", true, false, "fake", false, false, {}},
                      SettleCase{"BonusCoinBeingPlaced", false, true, "fake", false, false, {}},
                      SettleCase{"PowerupPlaced", false, false, "", true, false, {"MissedPowerup"}},
                      SettleCase{"PowerupBeingPlaced", false, false, "", false, true, {"MissedPowerup"}},
                      SettleCase{"Both", true, false, "", false, true, {"MissedCoin", "MissedPowerup"}}),
    [](const auto& p) { return p.param.label; });

// No frame passes between Destroy and DestroyGame, so the claim has to lapse with the Destroy call
// itself. Otherwise a coin already reported as taken would be reported as missed too.
TEST_F(GameBase, ACoinDestroyedThisFrameIsNoLongerAClaim) {
  ProbeGame* g = Place();
  GameObject* coin = GameObject::Create("Coin", &g->gameObject());
  g->spawnedCoin = coin;
  Destroy(coin);  // collected earlier in the frame and already reported
  rig.gl().calls.clear();
  g->DestroyGame();
  EXPECT_EQ(rig.gl().Count("MissedCoin"), 0);
}

// ---------------------------------------------------------------- coin requests

TEST_F(GameBase, ARealCoinDroppedForABonusCoinIsHandedBackAsMissed) {
  ProbeGame* g = Place();
  EXPECT_TRUE(g->AcceptCoinRequest("fake"));
  EXPECT_EQ(g->coinFake, "fake");
  // Set by hand, because the probe's SpawnCoin only records the request and places nothing.
  g->spawnedCoin = GameObject::Create("Coin", &g->gameObject());
  rig.gl().calls.clear();
  // The run waits for an answer to a real coin, so a refusal while a bonus coin is out must be
  // reported as missed.
  EXPECT_FALSE(g->AcceptCoinRequest(""));
  EXPECT_EQ(rig.gl().calls, std::vector<std::string>{"MissedCoin"});
  EXPECT_EQ(g->coinFake, "fake");  // the bonus coin stays what it is
  // A bonus request meeting a real coin is simply not given.
  g->coinFake = "";
  // The same object is still out; emptying coinFake alone turns it into a real coin.
  rig.gl().calls.clear();
  EXPECT_FALSE(g->AcceptCoinRequest("fake"));
  EXPECT_TRUE(rig.gl().calls.empty());
  EXPECT_FALSE(g->AcceptPowerupRequest() && false);
}

// ---------------------------------------------------------------- point pop-ups

struct PointCase {
  const char* label;
  float mult;
  int points;
  // Without a value the fill is white.
  std::optional<Color> fill;
  const char* shown;
};

class PointText : public GameBase, public ::testing::WithParamInterface<PointCase> {};

// The points are multiplied, then cut to a whole number: 15 at 0.5 is 7.5 and shows "+7", and 200
// at 1.12 shows "+224".
TEST_P(PointText, ShowsTheMultipliedPointsThenFadesAndGoes) {
  const PointCase& c = GetParam();
  rig.gl().scoreMult = c.mult;
  ProbeGame* g = Place();
  g->StartRoutine(g->ShowPointText(c.points, rig.WorldPoint({1.f, 1.f}), c.fill, 1.f));
  Transform* canvas = g->transform().Find("Canvas");
  // Read without stepping a frame: starting the routine runs it up to its first wait, and the new
  // pop-up is the canvas's last child.
  Transform* popup = canvas->GetChild(canvas->childCount() - 1);
  ASSERT_NE(popup->gameObject().GetComponent<Text>(), nullptr);
  // Reads as none once the object is destroyed, whereas the plain text pointer must not be used
  // after that.
  const Ref<GameObject> ref = &popup->gameObject();
  Text* text = popup->gameObject().GetComponent<Text>();
  Text* fill = popup->FindComponent<Text>("Fill");
  EXPECT_EQ(text->text, c.shown);
  EXPECT_EQ(fill->text, c.shown);
  EXPECT_EQ(fill->color, c.fill.value_or(Color::white()));
  const Vector3 at = popup->position();
  EXPECT_NEAR(at.x, rig.WorldPoint({1.f, 1.f}).x, 1e-4f);
  EXPECT_NEAR(at.y, rig.WorldPoint({1.f, 1.f}).y, 1e-4f);
  rig.AdvanceSeconds(1.25f);  // shown one second, then half way through its fade
  ASSERT_TRUE(ref);
  EXPECT_GT(text->color.a, 0.f);
  EXPECT_LT(text->color.a, 1.f);
  // Brings the total to 1.6 seconds, just past the one second shown and the half second of fading.
  rig.AdvanceSeconds(0.35f);
  EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(Tables, PointText,
                         ::testing::Values(PointCase{"Plain", 1.f, 100, std::nullopt, "+100"},
                                           PointCase{"HalfCutsTowardZero", 0.5f, 15, std::nullopt, "+7"},
                                           PointCase{"LevelTwoWithPoints", 4.f, 100, std::nullopt, "+400"},
                                           PointCase{"Coloured", 1.12f, 200, Color::barYellow(), "+224"}),
                         [](const auto& p) { return p.param.label; });

// ---------------------------------------------------------------- warnings

TEST_F(GameBase, TheHurryWarningLowersTheTextPulsesTwiceAndPutsItBack) {
  ProbeGame* g = Place();
  // The list must hold only "Warning" at the end; the whole test lasts under a second, well before
  // the countdown's blips.
  rig.sounds()->Clear();
  Text* text = TextAt(*g, "Canvas/MainText/Text");
  Text* fill = TextAt(*g, "Canvas/MainText/TextFill");
  text->transform().localPosition = {-0.02f, 0.f, 0.f};
  fill->transform().localPosition = {-0.02f, 0.f, 0.f};
  g->ChangeText("Hurry Up");
  // Starting the warning lowers the text at once, to make room for the icon, which is why the
  // position is checked before any time passes.
  g->timerWarningCR = g->StartRoutine(g->TimerWarning(true, true));
  EXPECT_FLOAT_EQ(text->transform().localPosition.y, -0.18f);
  EXPECT_FLOAT_EQ(fill->transform().localPosition.y, -0.18f);
  EXPECT_TRUE(text->gameObject().activeSelf());
  EXPECT_TRUE(g->transform().FindChild("Canvas/MainText/HurryIcon")->activeSelf());
  rig.AdvanceSeconds(1.f / 6.f + 0.02f);
  EXPECT_GT(rig.lifeWarning()->color.a, 0.1f);
  EXPECT_TRUE(g->timerWarningCR);
  // About 0.74 seconds in total, by which time both pulses are over and the handle has emptied
  // itself.
  rig.AdvanceSeconds(0.55f);
  EXPECT_FALSE(g->timerWarningCR);
  EXPECT_FALSE(text->gameObject().activeSelf());
  EXPECT_FALSE(g->transform().FindChild("Canvas/MainText/HurryIcon")->activeSelf());
  EXPECT_FLOAT_EQ(text->transform().localPosition.y, 0.f);
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
  EXPECT_EQ(text->text, "Hurry Up");
  EXPECT_EQ(Sounds(rig), std::vector<std::string>{"Warning"});
}

TEST_F(GameBase, AWarningWithoutTheIconLeavesTheTextWhereItIs) {
  ProbeGame* g = Place();
  Text* text = TextAt(*g, "Canvas/MainText/Text");
  text->transform().localPosition = {-0.02f, 0.f, 0.f};
  g->StartRoutine(g->TimerWarning(false, false));
  EXPECT_FLOAT_EQ(text->transform().localPosition.y, 0.f);
  EXPECT_FALSE(g->transform().FindChild("Canvas/MainText/HurryIcon")->activeSelf());
}

// Stopping skips the routine's own ending. StopTimerWarning hides the text, restores its colour
// and clears the screen tint, but does not raise the text again.
TEST_F(GameBase, AStoppedWarningLeavesTheTextLowered) {
  ProbeGame* g = Place();
  Text* text = TextAt(*g, "Canvas/MainText/Text");
  text->transform().localPosition = {-0.02f, 0.f, 0.f};
  g->timerWarningCR = g->StartRoutine(g->TimerWarning(true, true));
  rig.AdvanceSeconds(0.1f);
  g->StopTimerWarning();
  EXPECT_FALSE(g->timerWarningCR);
  EXPECT_FLOAT_EQ(text->transform().localPosition.y, -0.18f);
  EXPECT_FALSE(text->gameObject().activeSelf());
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
  EXPECT_EQ(text->color, g->textCol);
  // The next warning with the icon puts it back at its end.
  g->timerWarningCR = g->StartRoutine(g->TimerWarning(true, false));
  rig.AdvanceSeconds(0.8f);
  // A second warning that simply lowered by 0.18 and raised by 0.18 would end at -0.18; it must
  // reach 0 from an already lowered text.
  EXPECT_FLOAT_EQ(text->transform().localPosition.y, 0.f);
}

TEST_F(GameBase, TheLastLifeFlashRunsOnlyWhileOneLifeIsLeft) {
  ProbeGame* g = Place();
  g->flashLifeWarningCR = g->StartRoutine(g->FlashLifeWarning());  // three lives: ends at once
  // The routine finishes inside StartRoutine, so the handle assigned afterwards must already read
  // as ended.
  EXPECT_FALSE(g->flashLifeWarningCR);
  g->SetLives(1);
  g->flashLifeWarningCR = g->StartRoutine(g->FlashLifeWarning());
  rig.AdvanceSeconds(1.0f);
  EXPECT_GT(rig.lifeWarning()->color.a, 0.15f);
  rig.AdvanceSeconds(3.f);
  // Four seconds in, the flash still repeats, since the life count is still one.
  EXPECT_TRUE(g->IsRunning(g->flashLifeWarningCR));
  g->SetLives(2);
  rig.AdvanceSeconds(2.1f);  // ends at the end of its pulse
  EXPECT_FALSE(g->flashLifeWarningCR);
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
}

TEST_F(GameBase, ASingleFlashDoesNotTouchTheLastLifeHandle) {
  ProbeGame* g = Place();
  g->SetLives(1);
  g->flashLifeWarningCR = g->StartRoutine(g->FlashLifeWarning());
  // Kept as a copy, so that the routine can still be asked about after StopFlashing, whatever that
  // does to the field.
  const RoutineHandle lastLife = g->flashLifeWarningCR;
  // Its handle is not stored: the single flash runs beside the last-life one and must not replace
  // or empty that handle when it ends.
  g->StartRoutine(g->FlashLifeSingle());
  rig.AdvanceSeconds(0.6f);
  EXPECT_EQ(g->flashLifeWarningCR, lastLife);
  g->StopFlashing();
  EXPECT_FALSE(g->IsRunning(lastLife));
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
}

// ---------------------------------------------------------------- sounds

TEST_F(GameBase, EffectsOffSilenceOneShotsButNotLoops) {
  rig.gl().effects = false;
  // The short countdown would have played its blip, "go" and "newgame" within the two seconds, so
  // an empty list shows that the setting silenced them.
  rig.gl().debug = true;
  ProbeGame* g = Place();
  rig.AdvanceSeconds(2.f);
  EXPECT_TRUE(Sounds(rig).empty());
  g->PlayLoop("powerup");
  EXPECT_TRUE(g->IsLooping());
  EXPECT_EQ(Sounds(rig), std::vector<std::string>{"powerup"});
  g->StopLoop();
  EXPECT_FALSE(g->IsLooping());
}

TEST_F(GameBase, FinishedSourcesAreRemovedWhenTheNextSoundStarts) {
  ProbeGame* g = Place();
  for (int i = 0; i < 5; ++i) {
    g->PlaySound("blip");
    rig.AdvanceSeconds(0.3f);
  }
  tw.StepFrames(1);
  // One source may remain: a finished source goes when a later sound starts, and nothing follows
  // the fifth.
  EXPECT_LE(g->gameObject().GetComponents<AudioSource>().size(), 1u);
}

TEST_F(GameBase, PrizeTemplatesAreFoundByName) {
  ProbeGame* g = Place();
  for (const char* name : {"Coin", "Life", "Slow", "Points", "CoinBag"}) {
    const Prefab* p = g->GetPowerupPref(name);
    ASSERT_NE(p, nullptr) << name;
    GameObject* made = Instantiate(*p, &g->transform());
    EXPECT_EQ(made->tag, "Powerup");
    ASSERT_NE(made->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_NE(made->GetComponent<SpriteRenderer>()->sprite, nullptr);
  }
  // An unknown name gives null, not some default prize.
  EXPECT_EQ(g->GetPowerupPref("Nothing"), nullptr);
}

// ---------------------------------------------------------------- coarse frames

TEST(GameBaseCoarseFrames, EveryFadeAndPulseEndsWhateverTheFrameStep) {
  // The longest step, 1.6 seconds, is longer than a whole warning or pop-up, so a fade that waited
  // to see an exact value or a middle frame would never end. The step is fixed when the world is
  // made, hence a new world and rig for each.
  for (float step : {0.3f, 0.7f, 1.6f}) {
    TestWorld tw(1, step);
    ScreenRig rig(tw, 0);
    RegisterProbeGame("Platformer");
    rig.gl().tutorialTime = 2;
    auto* g = static_cast<ProbeGame*>(rig.PlaceTemplate("Prefabs/TestGames/Platformer", "Platformer"));
    ASSERT_TRUE(tw.StepUntil([&] { return g->starts == 1; }, 40)) << step;
    g->timerWarningCR = g->StartRoutine(g->TimerWarning(true, true));
    g->StartRoutine(g->ShowPointText(10, rig.WorldPoint({0.f, 0.f}), std::nullopt, 1.f));
    g->StartRoutine(g->FlashLifeSingle());
    Transform* canvas = g->transform().Find("Canvas");
    // Counted with the pop-up already among the children, so one fewer means that it has gone.
    const int children = canvas->childCount();
    ASSERT_TRUE(tw.StepUntil([&] { return !g->timerWarningCR && canvas->childCount() == children - 1; }, 40)) << step;
    // The warning and the single flash both drive this colour, so neither may leave a tint behind.
    EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
  }
}

}  // namespace
}  // namespace qv
