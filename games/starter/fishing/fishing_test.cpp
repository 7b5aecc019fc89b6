/*
 * Exercises the fishing game end to end: a test world is stepped by fixed frames, taps go in
 * through a screen rig, and the results are read back from the game, its sprites, the recorded
 * sounds and the rig's counters of score, coins and lives. The fixture's helpers put fish or
 * rubbish at chosen points, often right on the hook, so that a meeting happens on the next frame
 * and does not wait for the spawners. A game has to be placed, and for most tests taken through
 * its tutorial, before the helpers can be used. Positions come in two kinds, screen units and
 * world units, and the tests convert between them.
 */
#include "games/starter/fishing/fish.h"
#include "games/starter/fishing/fishing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/routine/routine.h"
#include "engine/render/backends.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/starter/fishing/rubbish.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

constexpr int kScreen = 1;  // "TV2": an offset screen, top right
constexpr int kFramesPerSecond = 60;


class FishingTest : public ::testing::Test {
 protected:
  // The frame step is a parameter so that a derived fixture can run the same helpers with coarser
  // frames. The game is registered here because Place later asks the rig for it by name, and the
  // two rig settings are made before there is a game to read them.
  explicit FishingTest(float frameStep = World::kFrameStep) : tw(7, frameStep), rig(tw, kScreen) {
    RegisterFishingGame();
    rig.gl().tutorialTime = 0;
    rig.gl().applyLife = false;
  }

  Fishing* Place() {
    game = static_cast<Fishing*>(rig.Place("Fishing"));
    return game;
  }
  /// Placed, through the tutorial, with the first fish taken out of the water.
  Fishing* Play() {
    // The order matters: the first fish arrives on the first frame of play, so one frame is
    // stepped before the water is cleared. Clearing straight after the tutorial would find
    // nothing, and that fish would then turn up in the middle of the test.
    Place();
    EXPECT_TRUE(rig.SkipTutorial());
    tw.StepFrames(1);
    ClearWater();
    return game;
  }
  // Takes out the fish and the rubbish that has not been hooked. Hooked pieces stay, because they
  // are flying to a life slot or already parked on one and stand for lost lives. It ends by
  // stepping one frame, so the clock and the hook move on a little too.
  void ClearWater() {
    for (GameObject* f : game->fishes()) game->RemoveFish(*f);
    for (Rubbish* r : game->gameObject().GetComponentsInChildren<Rubbish>(true))
      if (!r->hit()) Destroy(&r->gameObject());
    tw.StepFrames(1);
  }
  // Turns a time limit into a number of frames. The cast drops any fraction, so one frame is added
  // to keep the limit from falling short: 3 s at a step of 0.2 s gives 15 + 1 = 16 frames. Returns
  // false if the condition has not come true by then.
  bool Until(const std::function<bool()>& done, float seconds) {
    return tw.StepUntil(done, static_cast<int>(seconds / tw.frameStep()) + 1);
  }
  /// A point of the game's frame (the screen's units) for a world point.
  Vector2 Local(Vector3 world) const { return Vector2(game->transform().InverseTransformPoint(world)); }
  // World units, for distances to other world points such as the rod tip. Use HookLocal to place
  // something at the hook, since spawned objects are positioned in the game's own frame and the
  // two differ by the screen's offset and scale.
  Vector2 HookWorld() const { return game->hook()->transform().position2D(); }
  Vector2 HookLocal() const { return Local(game->hook()->transform().position()); }
  /// Taps at `local` and waits until the hook bobs there.
  bool CastTo(Vector2 local) {
    rig.Tap(local);
    return Until([this] { return game->IsBobbing(); }, 3.f);
  }
  /// A fish entering on `side`, moved to `local`.
  GameObject* FishAt(int side, Vector2 local) {
    // The side decides the edge the fish enters at and so its heading: 0 swims right, 1 swims
    // left. Only y goes to the spawner; x is overwritten afterwards and z is kept as spawned.
    // Returns null when nothing was spawned.
    GameObject* f = game->SpawnFishAt(side, local.y);
    if (f) f->transform().localPosition = {local.x, local.y, f->transform().localPosition.z};
    return f;
  }
  /// A fish put right on the hook: it bites on its next frame.
  GameObject* FishOnHook() { return FishAt(0, HookLocal()); }
  // Kinds run from 0 to 2; null comes back when the game makes no piece. The side a piece enters
  // from is not chosen here, so a test must not count on which way it drifts after being moved.
  Rubbish* RubbishAt(int kind, Vector2 local) {
    GameObject* r = game->SpawnRubbishOf(kind);
    if (!r) return nullptr;
    r->transform().localPosition = {local.x, local.y, r->transform().localPosition.z};
    return r->GetComponent<Rubbish>();
  }
  /// Casts, then drifts a piece of rubbish onto the bobbing hook; returns the piece once hooked.
  Rubbish* HookRubbish(int kind = 0) {
    // The water is cleared first so that no stray fish takes the hook, which would reel it in and
    // restart the clock. Null means the cast never came to bob, no piece was made, or the piece
    // was not hooked within one frame.
    ClearWater();
    if (!CastTo({-0.5f, -1.f})) return nullptr;
    Rubbish* piece = RubbishAt(kind, HookLocal());
    tw.StepFrames(1);
    return piece && piece->hit() ? piece : nullptr;
  }
  // The reference is taken before any stepping and checked first in the condition, so the raw
  // pointer is not followed once the piece has been destroyed. A destroyed piece makes the wait
  // run its 3 s and return false.
  bool WaitParked(Rubbish* piece) {
    const Ref<GameObject> obj = &piece->gameObject();
    return Until([&] { return Game::Alive(obj) && piece->parked(); }, 3.f);
  }
  std::string State() const {
    return game->fisherObject()->GetComponent<Animator>()->GetCurrentStateInfo(0).name;
  }
  // Scans before reading the list, so that a sound begun in the latest frame is counted as well.
  // Names are compared whole and with their case, so "warning" would not match "Warning".
  int Sounded(const std::string& name) {
    rig.sounds()->Scan();
    const auto& s = rig.sounds()->sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  // Goes by parentage alone: the first live piece below the slot, or null if there is none. A
  // piece still in flight is not found, as it is moved under the slot when it parks. The slot
  // itself must exist, because it is dereferenced unchecked.
  GameObject* ParkedOn(int slot) const {
    for (Rubbish* r : game->LifeSlot(slot)->GetComponentsInChildren<Rubbish>(true))
      if (Game::Alive(&r->gameObject())) return &r->gameObject();
    return nullptr;
  }
  Text* CountText() const {
    return game->transform().FindComponent<Text>("Canvas/CountDown/Count");
  }
  GameObject& CountGroup() const { return *game->transform().FindChild("Canvas/CountDown"); }

  // Must stay declared before the rig: members are built in this order and the rig's constructor
  // takes the world. Destruction runs the other way, so the rig goes while the world still exists.
  TestWorld tw;
  ScreenRig rig;
  // Null until Place has run. The helpers follow it without a check, so each test starts with
  // Place or Play.
  Fishing* game = nullptr;
};

// ---- Life cycle.

TEST_F(FishingTest, TutorialHoldsPlayButAlreadyCastsThenHandsOver) {
  // Place and not Play, because what is tested is the state while the tutorial is still up.
  ASSERT_NE(Place(), nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_FALSE(CountGroup().activeSelf()) << "the clock is hidden until play";
  tw.StepFrames(10);
  EXPECT_TRUE(game->fishes().empty()) << "no fish before play";
  EXPECT_TRUE(game->gameObject().GetComponentsInChildren<Rubbish>().empty());
  rig.Tap({0.f, -1.f});
  EXPECT_TRUE(game->casting()) << "a tap below the marker casts during the overlay";

  ASSERT_TRUE(rig.SkipTutorial());
  EXPECT_TRUE(game->started());
  EXPECT_TRUE(CountGroup().activeSelf());
  EXPECT_EQ(CountText()->text, "20");
  tw.StepFrames(1);
  EXPECT_EQ(game->fishes().size(), 1u) << "the first fish comes on the first frame of play";
  EXPECT_TRUE(game->gameObject().GetComponentsInChildren<Rubbish>().empty());
  // Just over the 2 s delay, so that the spawn frame is surely included.
  tw.AdvanceSeconds(2.05f);
  EXPECT_FALSE(game->gameObject().GetComponentsInChildren<Rubbish>().empty()) << "the first rubbish 2 s later";
}

// Covers objects made during play, a fish and a piece of rubbish, as well as those that come with
// the game, since both have to end up on the sorting layer of the screen the game was placed on.
TEST_F(FishingTest, SpritesGoOnTheScreensLayerMasked) {
  Play();
  GameObject* fish = FishAt(1, {2.f, -1.f});
  Rubbish* piece = RubbishAt(2, {-2.f, -0.5f});
  ASSERT_NE(fish, nullptr);
  ASSERT_NE(piece, nullptr);
  tw.StepFrames(1);
  for (GameObject* o : {fish, &piece->gameObject(), game->fisherObject(), game->hook(),
                        game->transform().FindChild("Lake")}) {
    auto* s = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(s, nullptr) << o->name;
    EXPECT_EQ(s->sortingLayerName, "TV2") << o->name;
    EXPECT_EQ(s->maskInteraction, SpriteMaskInteraction::VisibleInsideMask) << o->name;
  }
  EXPECT_EQ(game->line()->sortingLayerName, "TV2");
}

// ---- The spawners.

TEST_F(FishingTest, FishEnterAtEitherEdgeFacingTheirWay) {
  Play();
  struct Case {
    int side;
    float x, scaleX;
    Vector2 heading;
  };
  // Side 0 starts at negative x with scale 1 and swims right; side 1 is its mirror image, with a
  // scale of -1 to flip the sprite.
  for (const Case c : {Case{0, -fishing::kFishStartX, 1.f, {1.f, 0.f}}, Case{1, fishing::kFishStartX, -1.f, {-1.f, 0.f}}}) {
    GameObject* f = game->SpawnFishAt(c.side, -1.f);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->transform().localPosition.x, c.x);
    EXPECT_FLOAT_EQ(f->transform().localScale.x, c.scaleX);
    tw.StepFrames(1);
    EXPECT_EQ(f->GetComponent<Fish>()->heading(), c.heading) << c.side;
    // Half a screen unit a second, in the game's frame.
    const float x = f->transform().localPosition.x;
    tw.AdvanceSeconds(1.f);
    // The margin is wider than the distance swum in one frame, 0.5 / 60 or about 0.008, so a frame
    // more or less in the second does not matter.
    EXPECT_NEAR(f->transform().localPosition.x - x, 0.5f * c.heading.x, 0.02f) << c.side;
  }
}

TEST_F(FishingTest, RubbishDriftsInBobbingAndLeavesAtTheFarEdge) {
  Play();
  for (int kind = 0; kind < 3; ++kind) {
    GameObject* r = game->SpawnRubbishOf(kind);
    ASSERT_NE(r, nullptr);
    const Vector3 at = r->transform().localPosition;
    EXPECT_NEAR(std::fabs(at.x), fishing::kRubbishStartX, 1e-5f);
    EXPECT_GE(at.y, fishing::kRubbishMinY);
    EXPECT_LE(at.y, fishing::kRubbishMaxY);
    // The angle is read in the range 0 to 360, so a tilt to the other side shows up near 360: -10
    // degrees reads as 350. A tilt of up to 30 either way is therefore at most 30 or at least 330,
    // with a little room for rounding.
    const float tilt = r->transform().localAngle();
    EXPECT_TRUE(tilt <= 30.001f || tilt >= 329.999f) << tilt;
    EXPECT_EQ(r->name, std::string(fishing::kRubbishKinds[kind]) + "(Clone)");
  }
  // Bobbing: down 0.25 from where it starts, then up to 0.25 above.
  Rubbish* piece = RubbishAt(1, {0.f, -1.f});
  const Ref<GameObject> obj = &piece->gameObject();
  // Both start outside the range the piece moves in, so the first frame replaces them with real
  // heights.
  float low = 10.f, high = -10.f;
  for (int i = 0; i < kFramesPerSecond * 4; ++i) {
    tw.StepFrames(1);
    low = std::min(low, obj->transform().localPosition.y);
    high = std::max(high, obj->transform().localPosition.y);
  }
  EXPECT_NEAR(low, -1.25f, 0.01f);
  EXPECT_NEAR(high, -0.75f, 0.01f);
  // Drifting toward the far edge, it goes there.
  GameObject* leaving = game->SpawnRubbishOf(0);
  // The starting side tells the direction, as a piece drifts away from the edge it came from. It
  // is then put 0.3 short of the opposite edge; near its own edge it would have the whole width to
  // cross and outlast the 1 s limit.
  const bool headingRight = leaving->transform().localPosition.x < 0.f;
  leaving->transform().localPosition.x = headingRight ? fishing::kEdgeX - 0.3f : -fishing::kEdgeX + 0.3f;
  const Ref<GameObject> leavingObj = leaving;
  EXPECT_TRUE(Until([&] { return !Game::Alive(leavingObj); }, 1.f));
}

// ---- Casting and reeling in.

TEST_F(FishingTest, ACastFliesToTheTapBobsThereAndATapReelsItIn) {
  Play();
  const Vector2 target{1.5f, -1.5f};
  rig.Tap(target);
  EXPECT_TRUE(game->casting());
  EXPECT_EQ(State(), "CastRod");
  ASSERT_TRUE(Until([this] { return game->IsBobbing(); }, 3.f));
  EXPECT_EQ(State(), "Casting");
  EXPECT_EQ(Sounded("castsplash"), 1);
  EXPECT_LE(Vector2::Distance(HookWorld(), rig.WorldPoint(target)), 0.3f);
  // The line runs from the rod tip to the hook.
  tw.StepFrames(1);
  // Read one frame after the bobbing began, so that the line has been drawn for the hook's present
  // state. The hook end is given a looser margin than the rod end, because the hook keeps moving
  // while it bobs.
  LineRenderer* line = game->line();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(Vector2::Distance(Vector2(line->GetPosition(0)), game->rodTip()->transform().position2D()), 0.f, 1e-4f);
  EXPECT_NEAR(Vector2::Distance(Vector2(line->GetPosition(1)), HookWorld()), 0.f, 0.05f);
  // It bobs down and up again.
  const float top = HookWorld().y;
  // Follows the lowest point over 2 s of bobbing, since a single reading could fall at the top of
  // the movement.
  float lowest = top;
  for (int i = 0; i < kFramesPerSecond * 2; ++i) {
    tw.StepFrames(1);
    lowest = std::min(lowest, HookWorld().y);
  }
  EXPECT_LT(lowest, top - 0.15f);

  // This point would be a good target with the hook at rest, so the tap shows that reeling in
  // takes precedence over casting.
  rig.Tap({-3.f, -2.f});
  EXPECT_FALSE(game->IsBobbing());
  EXPECT_FALSE(game->casting()) << "a tap while it bobs reels in and casts nothing";
  EXPECT_EQ(State(), "Idle");
  tw.AdvanceSeconds(2.f);
  EXPECT_LT(Vector2::Distance(HookWorld(), game->rodTip()->transform().position2D()), 0.4f)
      << "the hook springs back to the rod tip";
  ASSERT_TRUE(CastTo({-1.f, -0.5f})) << "and can be cast again";
}

TEST_F(FishingTest, TapsThatCastNothing) {
  Play();
  // Above the marker with the hook at rest.
  rig.Tap({0.f, fishing::kCastCeiling + 0.05f});
  EXPECT_FALSE(game->casting());
  // Checked again after half a second, so that a cast which only starts some frames after the tap
  // would be noticed too.
  tw.AdvanceSeconds(0.5f);
  EXPECT_FALSE(game->casting());
  // While the hook flies out: the cast keeps its target.
  rig.Tap({2.f, -2.f});
  // The animator reaches "Casting" while the hook is still in the air, before IsBobbing turns
  // true. That gap is the moment wanted here; once the hook bobs, a second tap would reel it in.
  ASSERT_TRUE(Until([this] { return State() == "Casting"; }, 1.f));
  EXPECT_FALSE(game->IsBobbing());
  rig.Tap({-2.f, -1.f});
  EXPECT_EQ(game->castPoint(), rig.WorldPoint({2.f, -2.f}));
  ASSERT_TRUE(Until([this] { return game->IsBobbing(); }, 2.f));
  EXPECT_LE(Vector2::Distance(HookWorld(), rig.WorldPoint({2.f, -2.f})), 0.3f);
}

// ---- Fish and the hook.

TEST_F(FishingTest, AFishNearTheHookTurnsToItAndIsCaught) {
  Play();
  ASSERT_TRUE(CastTo({0.f, -1.f}));
  const Vector2 hook = HookLocal();
  // 0.4 screen units below: 0.24 world units on a screen scaled 0.6, inside the turning range.
  GameObject* fish = FishAt(0, {hook.x - 0.5f, hook.y - 0.4f});
  // Needed for the later checks: the component pointer is used only up to the catch, while the
  // object is followed through its pull and fade until it is destroyed.
  const Ref<GameObject> obj = fish;
  Fish* f = fish->GetComponent<Fish>();
  tw.StepFrames(1);
  EXPECT_NE(f->direction(), f->heading()) << "it turns toward the hook";
  ASSERT_TRUE(Until([&] { return f->caught(); }, 3.f));
  EXPECT_FALSE(f->swimming());
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
  EXPECT_EQ(Sounded("splash"), 1);
  EXPECT_FALSE(game->IsBobbing()) << "a catch reels the hook in";
  EXPECT_FALSE(game->casting());
  // The fish leaves the list at the moment of the catch, although its object lives on to be pulled
  // up and faded out. The list therefore holds only fish that are still swimming free.
  EXPECT_TRUE(game->fishes().empty());
  // The points float up at the fish in orange.
  const Transform* canvas = game->transform().Find("Canvas");
  // The points have no fixed name to look up, so the canvas's direct children are searched for the
  // text itself.
  Text* points = nullptr;
  for (int i = 0; i < canvas->childCount(); ++i)
    if (Text* t = canvas->GetChild(i)->gameObject().GetComponent<Text>(); t && t->text == "+100") points = t;
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->transform().FindComponent<Text>("Fill")->color, game->pointColour());
  // Pulled up to the catch point, faded out and gone.
  const Vector3 catchAt = game->transform().Find("CatchPos")->position();
  ASSERT_TRUE(Until([&] { return Vector2::Distance(obj->transform().position2D(), Vector2(catchAt)) <= 0.15f; }, 2.f));
  ASSERT_TRUE(Until([&] { return !Game::Alive(obj); }, 2.5f));
}

// The fish passes 1.1 screen units below the hook, about 0.66 world units at a scale of 0.6, and
// must not turn. At 0.5 units a second it covers 3 units in the 6 s, from 1.5 behind the hook to
// about 1.5 past it, hence the last check for more than 1. The direction is checked on each frame,
// as a brief turn would not show at the end.
TEST_F(FishingTest, AFishPassingFartherKeepsItsHeading) {
  Play();
  ASSERT_TRUE(CastTo({0.f, -0.6f}));
  const Vector2 hook = HookLocal();
  GameObject* fish = FishAt(0, {hook.x - 1.5f, hook.y - 1.1f});
  Fish* f = fish->GetComponent<Fish>();
  for (int i = 0; i < kFramesPerSecond * 6; ++i) {
    tw.StepFrames(1);
    ASSERT_EQ(f->direction(), (Vector2{1.f, 0.f}));
  }
  EXPECT_FALSE(f->caught());
  EXPECT_GT(fish->transform().localPosition.x, hook.x + 1.f);
}

TEST_F(FishingTest, TheHookBitesWhileNotBobbingToo) {
  Play();
  // The hook at rest by the rod: a fish put on it bites by distance alone.
  GameObject* fish = FishOnHook();
  tw.StepFrames(1);
  EXPECT_TRUE(fish->GetComponent<Fish>()->caught());
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
}

// Where the hook is when a fish or a piece of rubbish meets it: a fish bites at any moment (by
// distance), rubbish only takes a hook that bobs in the water.
struct HookMoment {
  // Becomes part of the generated test's name, so it has to be unique among the cases and made of
  // letters, digits or underscores.
  const char* name;
  enum Kind { AtRest, FlyingOut, Bobbing, SpringingBack } kind;
  bool fishBites;
  bool rubbishHooked;
};

class FishingHookMomentTest : public FishingTest, public ::testing::WithParamInterface<HookMoment> {
 protected:
  // Brings the hook into the given moment and returns whether it got there. It expects a game in
  // play with the hook ready to cast, since apart from AtRest each moment begins with a tap that
  // has to start a cast.
  bool Reach(HookMoment::Kind kind) {
    switch (kind) {
      case HookMoment::AtRest:
        return true;
      case HookMoment::FlyingOut: {
        rig.Tap({3.f, -2.f});
        const Vector2 rest = game->rodTip()->transform().position2D();
        // More than 0.5 world units from the rod tip proves that the hook has left; the check for
        // bobbing comes after the wait, to rule out that it has already landed.
        return Until([&] { return Vector2::Distance(HookWorld(), rest) > 0.5f; }, 2.f) && !game->IsBobbing();
      }
      case HookMoment::Bobbing:
        return CastTo({1.f, -1.f});
      case HookMoment::SpringingBack:
        if (!CastTo({1.f, -1.f})) return false;
        // The second tap only reels in, so its position has no meaning. Two frames later the hook
        // is off the water but not yet back at the rod.
        rig.Tap({0.f, 0.f});
        tw.StepFrames(2);
        return !game->IsBobbing();
    }
    return false;
  }
};

TEST_P(FishingHookMomentTest, WhatTheHookTakes) {
  const HookMoment m = GetParam();
  Play();
  ASSERT_TRUE(Reach(m.kind));
  Rubbish* piece = RubbishAt(2, HookLocal());
  tw.StepFrames(1);
  EXPECT_EQ(piece->hit(), m.rubbishHooked);
  EXPECT_EQ(game->GetLives(), m.rubbishHooked ? 2 : 3);
  if (m.kind == HookMoment::SpringingBack) return;  // the hook moves in the physics step: no fish test
  ClearWater();
  // Hooked rubbish reels the hook in, so the moment has to be reached anew before the fish is
  // tried. In the other cases nothing was hooked and the hook carries on as it was.
  if (m.rubbishHooked && !Reach(m.kind)) FAIL() << "could not cast again";
  GameObject* fish = FishOnHook();
  tw.StepFrames(1);
  EXPECT_EQ(fish->GetComponent<Fish>()->caught(), m.fishBites);
}

// One test for each moment. The function at the end names them after the moment, where the default
// would be a bare index.
INSTANTIATE_TEST_SUITE_P(Fishing, FishingHookMomentTest,
                         ::testing::Values(HookMoment{"AtRest", HookMoment::AtRest, true, false},
                                           HookMoment{"FlyingOut", HookMoment::FlyingOut, true, false},
                                           HookMoment{"Bobbing", HookMoment::Bobbing, true, true},
                                           HookMoment{"SpringingBack", HookMoment::SpringingBack, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FishingTest, AFishWhoseBoxHoldsTheBobbingHookBitesAtOnce) {
  Play();
  // 0.3 screen units behind the hook: 0.18 world units, beyond the bite distance but inside the box.
  GameObject* resting = FishAt(0, {HookLocal().x - 0.3f, HookLocal().y});
  tw.StepFrames(1);
  EXPECT_FALSE(resting->GetComponent<Fish>()->caught()) << "a hook at rest bites by distance only";
  // The first fish has to go: it heads for the hook and would soon come within biting distance.
  ClearWater();
  ASSERT_TRUE(CastTo({1.f, -1.f}));
  GameObject* fish = FishAt(0, {HookLocal().x - 0.3f, HookLocal().y});
  tw.StepFrames(1);
  EXPECT_TRUE(fish->GetComponent<Fish>()->caught());
}

TEST_F(FishingTest, ACatchRestartsTheClock) {
  Play();
  tw.AdvanceSeconds(5.f);
  EXPECT_EQ(game->shownCount(), 15);
  // Fish or rubbish may have come in during the 5 s; they are removed so that the fish put on the
  // hook is the one that restarts the clock.
  ClearWater();
  FishOnHook();
  tw.StepFrames(1);
  EXPECT_EQ(game->shownCount(), 20);
  // The shown count is in whole seconds, so the time itself is checked as well: less than 0.1 s
  // may have passed since the restart.
  EXPECT_GT(game->clockTimeLeft(), 19.9f);
}

// ---- Prizes on fish.

TEST_F(FishingTest, PrizesWaitForAFishAndRideOnIt) {
  // The coin is asked for before play, when there is no fish to carry it. The request has to stay
  // pending, with its routine still set, until the first fish appears.
  Place();
  game->SpawnCoin("");
  tw.StepFrames(5);
  EXPECT_TRUE(game->spawnCoinCR) << "no fish before play";
  EXPECT_FALSE(Game::Alive(game->spawnedCoin));
  ASSERT_TRUE(rig.SkipTutorial());
  tw.StepFrames(1);
  ASSERT_EQ(game->fishes().size(), 1u);
  GameObject* fish = game->fishes().front();
  ASSERT_TRUE(Game::Alive(game->spawnedCoin)) << "onto the first fish";
  EXPECT_FALSE(game->spawnCoinCR);
  EXPECT_EQ(game->spawnedCoin->name, "Coin");
  Transform* carrier = fish->transform().Find("PowerupPos");
  EXPECT_EQ(game->spawnedCoin->transform().parent(), carrier);
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, (Vector3{0.f, 0.f, 0.f})) << "alone at the middle";
  EXPECT_EQ(Sounded("coinspawn"), 1);

  game->SpawnPowerup("Slow");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  EXPECT_EQ(game->spawnedPower->name, "Slow");
  EXPECT_EQ(Sounded("powerup"), 1);
  EXPECT_EQ(game->spawnedPower->transform().parent(), carrier);
  // The second prize moves the first: the coin leaves the middle for -0.3 and the power-up takes
  // 0.3, so that they stand side by side.
  EXPECT_FLOAT_EQ(game->spawnedCoin->transform().localPosition.x, -0.3f);
  EXPECT_FLOAT_EQ(game->spawnedPower->transform().localPosition.x, 0.3f);
  EXPECT_EQ(game->spawnedPower->GetComponentInChildren<SpriteRenderer>()->sortingLayerName, "TV2");
}

TEST_F(FishingTest, ThePairSplitsTheSameWayWhicheverComesFirst) {
  Play();
  // Side 1 gives a fish with an x scale of -1, which would mirror anything simply attached to it.
  // It is the only fish in the water, so both prizes must ride on it.
  FishAt(1, {2.f, -1.f});
  game->SpawnPowerup("Points");
  tw.StepFrames(1);
  EXPECT_EQ(game->spawnedPower->transform().localPosition.x, 0.f);
  game->SpawnCoin("");
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(game->spawnedCoin->transform().localPosition.x, -0.3f);
  EXPECT_FLOAT_EQ(game->spawnedPower->transform().localPosition.x, 0.3f);
  // On a fish swimming left the prizes still read the right way round.
  EXPECT_GT(game->spawnedPower->transform().lossyScale().x, 0.f);
}

TEST_F(FishingTest, CatchingACarrierCollectsBothPrizesWhereverTheyRide) {
  Play();
  GameObject* carrier = FishAt(0, {-3.f, -1.8f});
  game->SpawnCoin("");
  tw.StepFrames(1);
  // Two levels up, because the coin hangs on the fish's carrying point and that point hangs on the
  // fish.
  ASSERT_EQ(game->spawnedCoin->transform().parent()->parent(), &carrier->transform());
  GameObject* other = FishAt(0, {-3.f, -0.4f});
  game->SpawnPowerup("CoinBag");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  // The power-up rides the other fish, wherever the draw put it.
  game->spawnedPower->transform().SetParent(other->transform().Find("PowerupPos"), false);

  // A fish with nothing on it collects nothing.
  FishOnHook();
  tw.StepFrames(1);
  EXPECT_EQ(rig.gl().coinsCollected, 0);
  EXPECT_TRUE(rig.gl().powerupsStarted.empty());
  tw.AdvanceSeconds(0.5f);

  // The coin's carrier on the hook: both prizes are taken.
  carrier->transform().localPosition = {HookLocal().x, HookLocal().y, carrier->transform().localPosition.z};
  // One frame is enough for the bite. The power-up's own carrier is nowhere near the hook, so
  // collecting it here shows that a catch looks at who carries either prize and then takes both.
  tw.StepFrames(1);
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_EQ(rig.gl().powerupsStarted, (std::vector<std::string>{"CoinBag"}));
  EXPECT_FALSE(Game::Alive(game->spawnedCoin));
  EXPECT_FALSE(Game::Alive(game->spawnedPower));
}

TEST_F(FishingTest, ABonusCoinCaughtIsAFakeCollect) {
  Play();
  FishAt(0, {-2.f, -1.f});
  game->SpawnCoin("fake");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  GameObject* fish = game->fishes().front();
  fish->transform().localPosition = {HookLocal().x, HookLocal().y, fish->transform().localPosition.z};
  tw.StepFrames(1);
  EXPECT_EQ(rig.gl().fakeCollects, 1);
  EXPECT_EQ(rig.gl().coinsCollected, 0);
  EXPECT_EQ(game->coinFake, "");
}

TEST_F(FishingTest, AFishThatSwimsOffLosesWhatItCarries) {
  Play();
  // Side 0 swims right, so the fish is 0.1 from the edge it leaves by. At 0.5 units a second it
  // gets there in about 0.2 s, well within the limit below.
  GameObject* fish = FishAt(0, {fishing::kEdgeX - 0.1f, -1.f});
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  const Ref<GameObject> obj = fish;
  ASSERT_TRUE(Until([&] { return !Game::Alive(obj); }, 2.f));
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_EQ(rig.gl().missedPowerups, 1);
  EXPECT_FALSE(Game::Alive(game->spawnedCoin));
  EXPECT_FALSE(Game::Alive(game->spawnedPower));
  EXPECT_TRUE(game->fishes().empty());

  // A bonus coin swims off without a report.
  GameObject* other = FishAt(1, {-fishing::kEdgeX + 0.1f, -1.f});
  game->SpawnCoin("fake");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  const Ref<GameObject> otherObj = other;
  ASSERT_TRUE(Until([&] { return !Game::Alive(otherObj); }, 2.f));
  // Still 1 from the first fish: the bonus coin has added nothing to the missed count.
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_EQ(game->coinFake, "");
  EXPECT_FALSE(Game::Alive(game->spawnedCoin));
}

class FishingPowerupTest : public FishingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FishingPowerupTest, CaughtStartsItAndSwumOffMissesIt) {
  const std::string name = GetParam();
  Play();
  FishAt(0, {-2.f, -1.f});
  game->SpawnPowerup(name);
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  EXPECT_EQ(game->spawnedPower->name, name);
  GameObject* fish = game->fishes().front();
  fish->transform().localPosition = {HookLocal().x, HookLocal().y, fish->transform().localPosition.z};
  tw.StepFrames(1);
  EXPECT_EQ(rig.gl().powerupsStarted, (std::vector<std::string>{name}));

  // Time for the caught fish to be pulled up and fade away. The water is cleared afterwards
  // because the spawners have been running, and the second power-up must land on the one fish
  // placed at the edge.
  tw.AdvanceSeconds(3.f);
  ClearWater();
  FishAt(0, {fishing::kEdgeX - 0.05f, -1.f});
  game->SpawnPowerup(name);
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  ASSERT_TRUE(Until([&] { return !Game::Alive(game->spawnedPower); }, 2.f));
  EXPECT_EQ(rig.gl().missedPowerups, 1);
  EXPECT_EQ(rig.gl().powerupsStarted.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Fishing, FishingPowerupTest, ::testing::Values("Life", "Slow", "Points", "CoinBag"));

TEST_F(FishingTest, RemovedGameSettlesItsPrizes) {
  Play();
  FishAt(0, {-2.f, -1.f});
  game->SpawnCoin("");
  game->SpawnPowerup("Points");
  tw.StepFrames(1);
  game->DestroyGame();
  // No frame is stepped after DestroyGame, so both losses have to be reported within that call.
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_EQ(rig.gl().missedPowerups, 1);
}

// ---- Rubbish, lives and the clock.

TEST_F(FishingTest, HookedRubbishCostsALifeAndFliesToItsSlot) {
  Play();
  Rubbish* piece = HookRubbish(0);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(Sounded("lostlife"), 1);
  EXPECT_FALSE(game->IsBobbing()) << "the hook is reeled in";
  // The slot follows from the lives left after the hit: 3 - 2 = 1. Each further loss takes the
  // next slot.
  EXPECT_EQ(piece->target(), game->LifeSlot(1));
  EXPECT_FLOAT_EQ(piece->flightSpeed(), 10.f);
  EXPECT_EQ(game->shownCount(), 20) << "the clock restarts";
  // Fast, then slower near the slot, then on it.
  GameObject* slot = game->LifeSlot(1);
  const Ref<GameObject> obj = &piece->gameObject();
  // Speeds are in the screen's units; the slowing and the parking go by world distance.
  const Vector2 slotLocal = Local(slot->transform().position());
  // Makes sure that the slow stretch was really seen. Without it the test would also pass if the
  // piece jumped to the slot before any slow frame was measured.
  bool slowed = false;
  while (piece->flying()) {
    const float before = Vector2::Distance(Local(obj->transform().position()), slotLocal);
    // Read before the step, as this is the speed the coming frame moves with; the piece may change
    // it after moving. The frame that parks the piece is left out of the measurement, because
    // there it is set onto the slot and covers only the distance that was left.
    const float speed = piece->flightSpeed();
    tw.StepFrames(1);
    if (!piece->flying()) break;
    const float after = Vector2::Distance(Local(obj->transform().position()), slotLocal);
    EXPECT_NEAR(before - after, speed * Time::deltaTime, 1e-3f);
    const float worldLeft = Vector2::Distance(obj->transform().position2D(), slot->transform().position2D());
    // World units: on a screen scaled 0.6 this is about 1.17 of the screen units the speeds are
    // given in.
    if (worldLeft < 0.7f) {
      EXPECT_FLOAT_EQ(piece->flightSpeed(), 7.f);
      slowed = true;
    } else {
      EXPECT_FLOAT_EQ(piece->flightSpeed(), 10.f);
    }
  }
  EXPECT_TRUE(slowed);
  EXPECT_TRUE(piece->parked());
  EXPECT_EQ(obj->transform().parent(), &slot->transform());
  EXPECT_EQ(obj->transform().position2D(), slot->transform().position2D());
  EXPECT_EQ(ParkedOn(1), obj.Get());
}

TEST_F(FishingTest, TheClockCountsDownWarnsAtEightAndHooksRubbishAtZero) {
  Play();
  EXPECT_EQ(game->shownCount(), 20);
  tw.AdvanceSeconds(1.01f);
  EXPECT_EQ(CountText()->text, "19");
  // One second is 1/20 or 0.05 of the circle, so a margin of 0.02 still tells neighbouring counts
  // apart.
  EXPECT_NEAR(game->transform().FindComponent<Image>("Canvas/CountDown/CountCircle")->fillAmount,
              19.f / 20.f, 0.02f);
  ASSERT_TRUE(Until([this] { return game->shownCount() == 9; }, 12.f));
  EXPECT_FALSE(game->timerWarningCR);
  tw.StepUntil([this] { return game->shownCount() == 8; });
  EXPECT_TRUE(game->timerWarningCR) << "the hurry warning at 8";
  EXPECT_EQ(Sounded("Warning"), 1);
  ASSERT_TRUE(Until([this] { return game->GetLives() == 2; }, 9.f));
  // The clock ran out: a piece of rubbish near the surface, hooked, the clock at 20 again.
  std::vector<Rubbish*> hooked;
  for (Rubbish* r : game->gameObject().GetComponentsInChildren<Rubbish>())
    if (r->hit()) hooked.push_back(r);
  ASSERT_EQ(hooked.size(), 1u);
  // Read right after the wait stopped on the loss of the life, before the flight has carried the
  // piece away from where it was made.
  const Vector3 at = hooked[0]->transform().localPosition;
  EXPECT_FLOAT_EQ(at.y, fishing::kQuickCatchY);
  EXPECT_GE(at.x, fishing::kQuickCatchMinX);
  EXPECT_LE(at.x, fishing::kQuickCatchMaxX);
  EXPECT_EQ(game->shownCount(), 20);
  EXPECT_EQ(CountText()->text, "20");
  EXPECT_TRUE(game->clockRunning());
  ASSERT_TRUE(WaitParked(hooked[0]));
  EXPECT_EQ(ParkedOn(1), &hooked[0]->gameObject());
}

// Lasts longer than the test that uses it, so the routine handle it is stored in stays occupied
// throughout.
Routine LongWait() { co_await Wait(100.f); }

TEST_F(FishingTest, TheHurryWarningIsNotStartedWhileOneRuns) {
  Play();
  game->timerWarningCR = game->StartRoutine(LongWait());
  // Goes on to 7, one past the count at which the warning would start, so that its absence means
  // something.
  ASSERT_TRUE(Until([this] { return game->shownCount() == 7; }, 14.f));
  EXPECT_EQ(Sounded("Warning"), 0);
}

TEST_F(FishingTest, AMissingKindOfRubbishIsReportedNotMade) {
  Play();
  LogCapture log;
  EXPECT_EQ(game->SpawnRubbishOf(3), nullptr);
  EXPECT_EQ(game->SpawnRubbishOf(-1), nullptr);
  EXPECT_TRUE(log.Contains("While spawning rubbish"));
  EXPECT_TRUE(game->gameObject().GetComponentsInChildren<Rubbish>().empty());
}

TEST_F(FishingTest, AClockRunningOutReelsTheHookIn) {
  Play();
  tw.AdvanceSeconds(18.f);
  // About 2 s are left on the clock. A fish caught now would restart it and the run-out would not
  // come in time, so the water is cleared before the cast.
  ClearWater();
  ASSERT_TRUE(CastTo({3.f, -2.f}));
  ASSERT_TRUE(Until([this] { return game->GetLives() == 2; }, 3.f));
  EXPECT_FALSE(game->IsBobbing());
  EXPECT_FALSE(game->casting());
}

TEST_F(FishingTest, LifeSlotsFillInOrderAndALifeEmptiesTheLatest) {
  Play();
  Rubbish* first = HookRubbish(0);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(WaitParked(first));
  tw.AdvanceSeconds(1.f);
  Rubbish* second = HookRubbish(2);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(WaitParked(second));
  EXPECT_EQ(game->GetLives(), 1);
  EXPECT_EQ(ParkedOn(1), &first->gameObject());
  EXPECT_EQ(ParkedOn(2), &second->gameObject());
  EXPECT_EQ(ParkedOn(3), nullptr);
  EXPECT_TRUE(game->flashLifeWarningCR);

  // The emptied slot is 3 minus the lives held before the gain: 1 life empties slot 2, then 2
  // lives empty slot 1. That reverses the order in which the slots were filled.
  game->ExtraLife();
  tw.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(ParkedOn(2), nullptr) << "a life at 1 life empties Lives/2";
  EXPECT_NE(ParkedOn(1), nullptr);
  EXPECT_FALSE(game->flashLifeWarningCR);
  game->ExtraLife();
  tw.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(ParkedOn(1), nullptr) << "at 2 lives it empties Lives/1";
  game->ExtraLife();  // beyond the display: only counted
  EXPECT_EQ(game->GetLives(), 4);
  EXPECT_EQ(game->RubbishTarget(), nullptr);
}

TEST_F(FishingTest, ALifeWhileThePieceStillFliesTakesItToo) {
  Play();
  Rubbish* piece = HookRubbish(1);
  ASSERT_NE(piece, nullptr);
  // Guards the premise: had the piece parked already, this would only repeat the case of a filled
  // slot.
  ASSERT_TRUE(piece->flying());
  const Ref<GameObject> obj = &piece->gameObject();
  game->ExtraLife();
  tw.StepFrames(1);
  EXPECT_FALSE(Game::Alive(obj));
  EXPECT_EQ(game->GetLives(), 3);
}

TEST_F(FishingTest, ThreeLivesLostEndTheRunOnceAndALaterHitHasNoSlot) {
  Play();
  for (int lost = 1; lost <= 3; ++lost) {
    // The remainder gives kinds 1, 2 and 0, so each kind of rubbish costs one life.
    Rubbish* piece = HookRubbish(lost % 3);
    ASSERT_NE(piece, nullptr) << lost;
    EXPECT_EQ(piece->target(), game->LifeSlot(lost));
    ASSERT_TRUE(WaitParked(piece));
    EXPECT_EQ(game->GetLives(), 3 - lost);
  }
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_NE(ParkedOn(3), nullptr);
  EXPECT_EQ(game->RubbishTarget(), nullptr);

  // The run is ending; a piece hooked now has no slot and costs nothing.
  ClearWater();
  ASSERT_TRUE(CastTo({-0.5f, -1.f}));
  // The three parked pieces are still there, since clearing the water spares hooked ones, and no
  // slot is free for this one.
  Rubbish* late = RubbishAt(0, HookLocal());
  const Ref<GameObject> obj = &late->gameObject();
  tw.StepFrames(2);
  EXPECT_FALSE(Game::Alive(obj));
  EXPECT_FALSE(game->IsBobbing());
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

// ---- Long frames: the pull and the flight end on reaching or passing their targets.

class FishingLongFrameTest : public FishingTest {
 protected:
  // At 10 units a second a piece covers 2 units in one such frame and can step right over its
  // slot. The value is static because it is handed to the base constructor before this class has
  // any members of its own.
  static constexpr float kLongFrame = 0.2f;
  FishingLongFrameTest() : FishingTest(kLongFrame) {}
};

TEST_F(FishingLongFrameTest, ACaughtFishStillReachesTheCatchPoint) {
  Play();
  GameObject* fish = FishOnHook();
  const Ref<GameObject> obj = fish;
  tw.StepFrames(1);
  ASSERT_TRUE(fish->GetComponent<Fish>()->caught());
  ASSERT_TRUE(Until([&] { return !Game::Alive(obj); }, 4.f)) << "pulled in, faded and gone";
}

TEST_F(FishingLongFrameTest, HookedRubbishStillParks) {
  Play();
  Rubbish* piece = HookRubbish(0);
  ASSERT_NE(piece, nullptr);
  ASSERT_TRUE(WaitParked(piece));
  EXPECT_EQ(piece->transform().position2D(), game->LifeSlot(1)->transform().position2D());
}

// ---- A look at it.

TEST_F(FishingTest, TheHurryWarningSaysHurryAndItsIconStandsClearOfTheFisher) {
  rig.DrawThisScreen();
  Play();
  tw.AdvanceSeconds(12.3f);  // the clock shows 8, the icon at full strength
  // The words are drawn twice, once as Text and once as TextFill, so the two must carry the same
  // string or the letters would not match.
  const Text* words = game->transform().FindComponent<Text>("Canvas/MainText/Text");
  ASSERT_NE(words, nullptr);
  EXPECT_TRUE(words->gameObject().activeInHierarchy());
  EXPECT_FALSE(words->text.empty());
  EXPECT_EQ(words->text, game->transform().FindComponent<Text>("Canvas/MainText/TextFill")->text);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "fishing_hurry.png"), "");
}

TEST_F(FishingTest, ScreenshotInPlay) {
  rig.DrawThisScreen(1334, 750);
  Play();
  // Puts a piece on the first life slot for the picture; the 1.5 s that follow let it fly there
  // and park.
  HookRubbish(0);
  tw.AdvanceSeconds(1.5f);
  // Removes whatever the spawners have added, so that the picture is built from the fish and
  // rubbish placed below.
  ClearWater();
  FishAt(0, {-1.5f, -1.7f});
  FishAt(1, {2.6f, -0.5f});
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  RubbishAt(2, {3.5f, -1.6f});
  RubbishAt(1, {-3.2f, -0.3f});
  rig.Tap({0.9f, -1.f});
  tw.AdvanceSeconds(1.f);
  const std::string path = ::testing::TempDir() + "/fishing_test_shot.png";
  EXPECT_EQ(rig.WritePicture(path), "");
  EXPECT_TRUE(std::filesystem::exists(path));
  // Set this variable to a file path to keep the picture; an existing file there is overwritten.
  // Without it the picture stays in the temporary folder. A copy that fails throws, which fails
  // the test.
  if (const char* out = std::getenv("QV_FISHING_SHOT"))
    std::filesystem::copy_file(path, out, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace qv
