/*
 * Runs an endless series of short rugby plays on three lanes, where taps side-step the carrier or
 * pass the ball to a teammate. StartLevel creates the runners, defenders and ball once, and
 * InitWhistle sets them going. From then on Update moves the runners and tests for a try, a
 * defender ahead and a dead ball. A play ends by a try, a tackle or a dead ball. FadePlayer then
 * starts InitWhistle and ResetRugbyPlayers side by side, and these lay out the same objects again.
 * The flags tryReset, canClick and passAirTime tie the frame checks, taps and routines together,
 * so their order matters.
 */
#include "games/sports/rugby/rugby.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/sports/rugby/rugby_content.h"
#include "games/sports/rugby/rugby_player.h"

namespace qv {

namespace {

/// A lane other than `avoid` (and than `avoidToo`), drawn again until it is.
int OtherLane(int avoid, int avoidToo = -1) {
  // With both arguments given and different, one of the lanes 0, 1 and 2 is left. The default -1
  // matches no lane, so it rules nothing out.
  int lane = Random::Range(0, 3);
  while (lane == avoid || lane == avoidToo) lane = Random::Range(0, 3);
  return lane;
}

SpriteRenderer* SpriteOf(GameObject* o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; }

SpriteRenderer* ChildRenderer(GameObject& o, std::string_view path) {
  Transform* t = o.transform().Find(path);
  return t ? t->gameObject().GetComponent<SpriteRenderer>() : nullptr;
}

void PlayClip(GameObject* o, std::string_view state) {
  if (o)
    if (Animator* a = o->GetComponent<Animator>()) a->Play(state);
}

}  // namespace

void Rugby::Awake() {
  InitTutorial();
  InitText();
  SetGameState("Tutorial");
  playerPref = Resources::Load<Prefab>(rugby::kPlayerTemplate);
  enemyPref = Resources::Load<Prefab>(rugby::kEnemyTemplate);
  indPref = Resources::Load<Prefab>(rugby::kIndicatorTemplate);
  const Transform& root = transform();
  ballObj = root.FindChild("Ball");
  if (GameObject* b = ballObj.Get()) b->SetActive(false);
  lightSkinCol = HtmlColor("#f2e0a7");
  darkSkinCol = HtmlColor("#766738");
  blondeCol = HtmlColor("#d0d173");
  darkHair = HtmlColor("#343434");
  heartCol = HtmlColor("#E23B3B");
  heartGoneCol = HtmlColor("#857B7B");
  fadePlayerCRs.clear();
  // Index 0 binds "Hearts/Heart1", index 1 "Hearts/Heart2", and so on, so the array order is the
  // order of the hearts in the scene.
  for (size_t i = 0; i < heartObjs.size(); ++i) heartObjs[i] = root.FindChild("Hearts/Heart" + std::to_string(i + 1));

  // The prizes lie on the try line of the free lane as it is when each is placed, side by side.
  for (const bool isCoin : {true, false}) {
    frame::PrizeRules& rules = isCoin ? coinRules : powerRules;
    // Both flags are read when the rule is asked, not here. InitWhistle sets them, and
    // canSpawnPowerup drops again as soon as a play ends.
    rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
    // mainTryLoc is read through this at each placing, so the prize follows the latest draw of the
    // free lane, while isCoin is copied because the loop variable is gone by then.
    rules.place = [this, isCoin](GameObject& prize, GameObject& carrier, GameObject* other) {
      // The pair offset goes first, and the lane's spot is then added to the positions it leaves.
      // Assigning the spot instead of adding it would lose the offset.
      frame::CoinLeftPowerupRight(kPrizePairOffset, isCoin)(prize, carrier, other);
      const Vector3 spot{kLaneX[static_cast<size_t>(mainTryLoc)], kPrizeY, 0.f};
      prize.transform().localPosition += spot;
      if (other) other->transform().localPosition += spot;
    };
    rules.sortingOrder = kPrizeOrder;
    rules.sound = frame::PrizeSound::AfterNaming;
  }
}

// ---------------------------------------------------------------- every frame

void Rugby::Update() {
  // The order below counts: moving first lets the checks see this frame's positions, and a try
  // scored first sets tryReset, which makes CheckDeadBall leave the play alone.
  if (!gameStarted) return;
  MovePlayers();
  CheckTryScored();
  if (canClick && !passWarning && !passWarningDelay) CheckNearEnemy();
  CheckDeadBall();
}

// Both runners advance at the same speed, so the gap between them changes only while one of the
// two flags is off, as in the pause after a catch.
void Rugby::MovePlayers() {
  const float step = kRunSpeed * Time::deltaTime;
  if (playerMoving)
    if (GameObject* p = playerObj.Get()) p->transform().localPosition.y += step;
  if (teammateMoving)
    if (GameObject* t = teammateObj.Get()) t->transform().localPosition.y += step;
}

void Rugby::CheckTryScored() {
  GameObject* p = playerObj.Get();
  // Over the line without the ball is no try: the dead-ball check ends that play.
  if (!p || LocalY(*p) <= kTryLineY || tryReset || !BallHeld()) return;
  // This latch lets a try count once per play, though the runner stays over the line while it
  // fades. InitWhistle releases it when the next play starts.
  tryReset = true;
  canClick = false;
  ScoreTry();
  canSpawnPowerup = false;
  playerMoving = false;
  teammateMoving = false;
  RemoveMarker();
}

// Needs a live playerObj, which CheckTryScored has tested, since it is dereferenced at once. The
// fade started here also leads to the next play, because the carrier still holds the ball.
void Rugby::ScoreTry() {
  GameObject& p = *playerObj.Get();
  const Vector2 where = Vector2(transform().TransformPoint(p.transform().localPosition + Vector3(kTryTextBelow)));
  frame::Score(*this, kTryPoints, where, {.colour = Color::white(), .numberFirst = true});
  playerMoving = false;
  StartRoutine(FadePlayer(playerObj));
  StartRoutine(TryText());
  CollectPowerups();
}

Routine Rugby::TryText() {
  ChangeText("What a try!");
  PlaySound("goal");
  SetMainTextVisible(true);
  co_await Wait(kTryTextTime);
  SetMainTextVisible(false);
}

// Casts a ray straight up from the carrier and warns at the first hit tagged "Enemy". Two flags
// limit repeats: passWarning stays set until a side-step, a catch by the teammate or a new play,
// and passWarningDelay runs out by time. Update calls this only when both are clear.
void Rugby::CheckNearEnemy() {
  GameObject* p = playerObj.Get();
  if (!p) return;
  const Vector2 from = p->transform().position2D();
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(from, {0.f, 1.f}, ToWorld(kWarnReach))) {
    if (!hit.collider || !hit.collider->gameObject().CompareTag("Enemy")) continue;
    passWarning = true;
    passWarningDelay = true;
    StartRoutine(WarningDelay());
    frame::DangerWarning(*this, {.words = "Watch out!", .icon = true});
    return;
  }
}

Routine Rugby::WarningDelay() {
  co_await Wait(kWarnDelay);
  passWarningDelay = false;
}

// Ends a play whose ball nobody can get any more. passAirTime tells the cases apart: zero or more
// is the time a pass has been flying, and a negative value means no pass is in the air.
void Rugby::CheckDeadBall() {
  if (tryReset) return;
  GameObject* b = ballObj.Get();
  if (!b || BallHeld()) return;
  if (passAirTime >= 0.f) {
    // A pass that nobody caught in time, or that has left the pitch, is a dropped ball.
    passAirTime += Time::deltaTime;
    const float x = LocalX(*b);
    const float y = LocalY(*b);
    if (passAirTime > kPassDeadTime || std::fabs(x) > kPitchHalfWidth || std::fabs(y) > kPitchHalfHeight) SettleDeadBall();
    return;
  }
  // A loose ball on the ground stays in play while a runner can still run into it: the carrier
  // below it, or the teammate below it in its lane.
  const float ballY = LocalY(*b);
  // Runners only move up the pitch, so one that is further than kBallBehind above the ball cannot
  // come back for it, and neither can one that has been hit.
  const auto canReach = [&](const Ref<GameObject>& runner, bool sameLaneOnly) {
    GameObject* r = runner.Get();
    RugbyPlayer* rp = Runner(runner);
    if (!r || !rp || rp->playerHit) return false;
    if (LocalY(*r) > ballY + kBallBehind) return false;
    return !sameLaneOnly || std::fabs(LocalX(*r) - LocalX(*b)) < kLaneEdge * 0.5f;
  };
  // The carrier counts from any lane because taps can still move it sideways. The teammate gets no
  // side-steps, so it must already be in line with the ball and able to catch.
  if (!canReach(playerObj, false) && !(teammateCanCatch && canReach(teammateObj, true))) SettleDeadBall();
}

void Rugby::SettleDeadBall() {
  // The play ends as a tackle's would, without the life: the carrier fades, and the reset follows.
  tryReset = true;
  canClick = false;
  canSpawnPowerup = false;
  passAirTime = -1.f;
  RemoveMarker();
  if (GameObject* b = ballObj.Get()) {
    if (Rigidbody2D* body = b->GetComponent<Rigidbody2D>()) {
      // A kinematic body still moves by its velocity, so clearing the velocity is needed as well
      // as changing the type.
      body->SetVelocity({0.f, 0.f});
      body->SetBodyType(RigidbodyType2D::Kinematic);
    }
    if (Collider2D* c = b->GetComponent<Collider2D>()) c->SetEnabled(false);
    b->SetActive(false);
  }
  // Nobody holds the ball here, so FadePlayer would not start the next play by itself. Passing
  // true makes it do so.
  StartRoutine(FadePlayer(playerObj, true));
}

// ---------------------------------------------------------------- the six operations

void Rugby::Click(Vector2 pos) {
  // The tap is taken into the game's own space first, so the lane edges hold at any position or
  // scale of the root. A tap exactly on -kLaneEdge gives lane 1, and one exactly on +kLaneEdge
  // gives lane 2.
  if (!canClick || !gameStarted) return;
  const float x = transform().InverseTransformPoint({pos.x, pos.y, 0.f}).x;
  // A tap on an edge belongs to the lane to its right, also when the screen's scale rounds it.
  constexpr float kEdgeSlack = 1e-4f;
  ClickLane(x < -kLaneEdge - kEdgeSlack ? 0 : x < kLaneEdge - kEdgeSlack ? 1 : 2);
}

// SpawnPlayer must come first: it draws playerLoc, from which the teammate, both defenders and the
// ball take their lanes. The ball starts loose on the ground ahead of the carrier, and taps stay
// off until InitWhistle allows them.
void Rugby::StartLevel() {
  SpawnPlayer();
  SpawnTeammate();
  SpawnEnemies();
  if (GameObject* b = ballObj.Get()) {
    b->transform().localPosition = {kLaneX[static_cast<size_t>(playerLoc)], kCarrierY + kBallAhead, 0.f};
    frame::PutOnScreenLayer(*this, *b);
    b->SetActive(true);
  }
  StartRoutine(InitWhistle());
}

void Rugby::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, powerRules); }

void Rugby::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, coinRules); }

void Rugby::ExtraLife() { frame::GainLife(*this, [this] { UpdateHearts(); }); }

void Rugby::LostLife() {
  // The reset ends the run after the fade; nothing takes a life below none.
  if (Lives <= 0) return;
  frame::LoseLife(*this, [this] { UpdateHearts(); }, frame::RunEnd::ByTheGame);
}

// ---------------------------------------------------------------- taps

void Rugby::ClickLane(int laneClicked) {
  if (laneClicked == playerLoc) return;
  if (laneClicked == teammateLoc) {
    if (teammateCanCatch) PassToTeammate();
    return;
  }
  if (std::abs(laneClicked - playerLoc) != 1) return;
  canClick = false;
  StartRoutine(SideStepToLane(laneClicked));
}

// Plays the runner's step, then slides it to the target lane. Taps are off meanwhile, and
// playerLoc keeps the old lane until the runner arrives.
Routine Rugby::SideStepToLane(int targetLaneInt) {
  // A copy of the reference keeps the step on the runner that began it, even if playerObj is
  // swapped. Alive is tested before each use after a wait, as the runner may be gone by then.
  Ref<GameObject> runner = playerObj;
  RugbyPlayer* rp = Runner(runner);
  if (!rp) co_return;
  const float targetX = kLaneX[static_cast<size_t>(targetLaneInt)];
  const Vector2 direction = targetLaneInt < playerLoc ? Vector2{-1.f, 0.f} : Vector2{1.f, 0.f};
  rp->PerformStep(direction);
  while (Alive(runner) && rp->IsStepping()) co_await NextFrame();
  while (Alive(runner) && std::fabs(LocalX(*runner.Get()) - targetX) > kStepArrive) {
    runner->transform().localPosition.x += direction.x * kStepSpeed * Time::deltaTime;
    co_await NextFrame();
  }
  if (!Alive(runner)) co_return;
  // The loop stops within kStepArrive of the lane, so this puts the runner exactly on it and no
  // error builds up over several steps.
  runner->transform().localPosition.x = targetX;
  PlayClip(runner.Get(), "BallRun");
  canClick = true;
  playerLoc = targetLaneInt;
  passWarning = false;
}

void Rugby::PassToTeammate() {
  GameObject* b = ballObj.Get();
  GameObject* p = playerObj.Get();
  GameObject* t = teammateObj.Get();
  if (!b || !p || !t) return;
  canClick = false;
  RemoveMarker();
  // The ball flies under physics in the game's own frame, whoever threw it.
  b->transform().SetParent(&transform(), true);
  b->transform().SetLocalAngle(kPassAngle);
  Rigidbody2D* body = b->GetComponent<Rigidbody2D>();
  const Vector2 d = Vector2(t->transform().localPosition - p->transform().localPosition);
  // The final force is this aim divided by the distance. Half of d thus gives the same push at any
  // range, while the lifts weigh less the longer the pass. For d = (3, 4) the half is (1.5, 2),
  // and dividing by 5 leaves (0.3, 0.4), of length 0.5, before lift and kPassForce.
  Vector2 aim = d * 0.5f;
  if (d.magnitude() > kLongPass) aim += kLongPassLift;
  aim += kPassLift;
  // The test avoids dividing by zero when both runners stand on the same spot; the force is then
  // zero.
  passForce = d.magnitude() > 0.f ? aim * (1.f / d.magnitude()) * kPassForce : Vector2{};
  if (body) {
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetVelocity({0.f, 0.f});
    body->AddForce(passForce * transform().lossyScale().x);
  }
  PlaySound("throwball");
  if (RugbyPlayer* rp = Runner(playerObj)) rp->SetHasBall(false);
  // Starts the flight clock that CheckDeadBall advances. It has to be set before BallCollidable
  // starts, which takes a negative value as a pass already over.
  passAirTime = 0.f;
  StartRoutine(BallCollidable());
}

// Keeps the collider as it is until the ball is kBallFreeApart to the side of the thrower, so that
// it does not switch on while still touching the runner who threw it.
Routine Rugby::BallCollidable() {
  Ref<GameObject> b = ballObj;
  while (Alive(b) && Alive(playerObj) &&
         std::fabs(b->transform().position().x - playerObj->transform().position().x) < ToWorld(kBallFreeApart))
    co_await NextFrame();
  // The ball may have been caught or settled during the wait. Its collider must then stay off, and
  // the negative passAirTime shows it.
  if (!Alive(b) || passAirTime < 0.f) co_return;
  if (Collider2D* c = b->GetComponent<Collider2D>()) c->SetEnabled(true);
}

// ---------------------------------------------------------------- the ball

void Rugby::CatchBall(GameObject& catchObj) {
  RugbyPlayer* rp = catchObj.GetComponent<RugbyPlayer>();
  GameObject* b = ballObj.Get();
  if (!rp || !b || rp->HasBall() || tryReset) return;
  b->transform().SetLocalAngle(0.f);
  if (Rigidbody2D* body = b->GetComponent<Rigidbody2D>()) {
    // In the hand the ball follows its parent, so physics must neither move it nor let it collide.
    // Body and collider are switched off before it is attached to the runner.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({0.f, 0.f});
  }
  if (Collider2D* c = b->GetComponent<Collider2D>()) c->SetEnabled(false);
  b->transform().SetParent(&catchObj.transform(), false);
  b->transform().localPosition = Vector3(kHeldBall);
  b->transform().localScale = {1.f, 1.f, 1.f};
  PlayClip(&catchObj, "BallRun");
  rp->SetHasBall(true);
  passAirTime = -1.f;
  canClick = true;
  // The old marker goes before a new one is made, because indObj can keep track of just one.
  RemoveMarker();
  if (indPref)
    if (Transform* at = catchObj.transform().Find("IndPos")) {
      GameObject* marker = Instantiate(*indPref, at);
      marker->transform().localPosition = {0.f, 0.f, 0.f};
      frame::PutOnScreenLayer(*this, *marker);
      indObj = marker;
    }
  // The name decides whether the roles change: "Player" picking up a loose ball stays the carrier.
  // This comes last, since the swap renames both runners.
  if (catchObj.name == "Teammate") SwitchActivePlayer();
}

// Swaps references and lanes together, so that playerObj is again the one with the ball. With the
// carrier in lane 0 and the teammate in 2, playerLoc becomes 2 and teammateLoc 0.
void Rugby::SwitchActivePlayer() {
  std::swap(playerObj, teammateObj);
  std::swap(playerLoc, teammateLoc);
  if (GameObject* p = playerObj.Get()) {
    p->name = "Player";
    // As a teammate this runner may have been mirrored with x scale -1, which must not carry over
    // to the carrier. MirrorTeammate below then turns the new teammate by the swapped lanes.
    p->transform().localScale = {1.f, 1.f, 1.f};
    if (GameObject* b = ballObj.Get()) b->transform().localPosition = Vector3(kHeldBall);
  }
  if (GameObject* t = teammateObj.Get()) {
    t->name = "Teammate";
    PlayClip(t, "ReceiveRun");
  }
  MirrorTeammate();
  teammateMoving = false;
  passWarning = false;
  StartRoutine(TeammateMovingAgain());
}

// The former carrier stands still for kTeammatePause while the new one runs on, which drops it
// behind, ready for a pass back.
Routine Rugby::TeammateMovingAgain() {
  co_await Wait(kTeammatePause);
  teammateMoving = true;
}

// The outcome depends on who was hit. The carrier with the ball loses a life and ends the play;
// the teammate merely cannot catch until the next InitWhistle, and the play goes on.
void Rugby::PlayerHit(GameObject& rugbyPlayerObj) {
  RugbyPlayer* rp = rugbyPlayerObj.GetComponent<RugbyPlayer>();
  if (!rp) return;
  // The handle is kept so that ResetRugbyPlayers can stop a fade still under way. Otherwise it
  // would go on lowering the alpha after TintRunner has restored the colours.
  fadePlayerCRs.push_back(StartRoutine(FadePlayer(Ref<GameObject>(&rugbyPlayerObj))));
  if (rugbyPlayerObj.name == "Player" && rp->HasBall()) {
    if (tryReset) return;  // the play is already being settled
    canClick = false;
    tryReset = true;
    LostLife();
    canSpawnPowerup = false;
    MissedPowerups();
    RemoveMarker();
  } else if (rugbyPlayerObj.name == "Teammate") {
    teammateCanCatch = false;
  }
}

void Rugby::CollectPowerups() { frame::CollectPrizes(*this); }

void Rugby::MissedPowerups() { frame::MissPrizes(*this); }

// ---------------------------------------------------------------- the play's start and end

void Rugby::SpawnPlayer() {
  if (!playerPref) return;
  GameObject* p = Instantiate(*playerPref, &transform());
  playerLoc = Random::Range(0, 3);
  p->name = "Player";
  PlaceRunner(*p, playerLoc, kCarrierY);
  frame::PutOnScreenLayer(*this, *p);
  TintRunner(*p, Color::white(), darkHair, darkSkinCol);
  playerObj = p;
}

void Rugby::SpawnTeammate() {
  if (!playerPref) return;
  GameObject* t = Instantiate(*playerPref, &transform());
  teammateLoc = OtherLane(playerLoc);
  PlaceRunner(*t, teammateLoc, kTeammateY);
  frame::PutOnScreenLayer(*this, *t);
  TintRunner(*t, Color::white(), blondeCol, lightSkinCol);
  PlayClip(t, "ReceiveRun");
  t->name = "Teammate";
  teammateObj = t;
  MirrorTeammate();
}

void Rugby::SpawnEnemies() {
  if (!enemyPref) return;
  GameObject* one = Instantiate(*enemyPref, &transform());
  // The first defender stands in the carrier's lane, so running straight on meets it. The second
  // takes one of the other two, which leaves one lane open.
  one->transform().localPosition = {kLaneX[static_cast<size_t>(playerLoc)], kDefenderY, 0.f};
  frame::PutOnScreenLayer(*this, *one);
  enemyOneObj = one;
  GameObject* two = Instantiate(*enemyPref, &transform());
  enemyTwoLoc = OtherLane(playerLoc);
  two->transform().localPosition = {kLaneX[static_cast<size_t>(enemyTwoLoc)], kDefenderY, 0.f};
  frame::PutOnScreenLayer(*this, *two);
  enemyTwoObj = two;
  DrawFreeLane();
}

// Holds the runners until the call is over, then sets the flags for a new play together. Clearing
// tryReset here is what lets tries, tackles and dead balls count again.
Routine Rugby::InitWhistle() {
  co_await Wait(kWhistleWait);
  PlaySound("whistle");
  ChangeText("Go! go! go!");
  SetMainTextVisible(true);
  co_await Wait(kGoTime);
  SetMainTextVisible(false);
  tryReset = false;
  passWarning = false;
  playerMoving = true;
  teammateMoving = true;
  teammateCanCatch = true;
  gameStarted = true;
  canClick = true;
  canSpawnPowerup = true;
}

// Fades the body, hair and skin, and at the end starts the next play if settles is set or this is
// the carrier with the ball. A teammate's fade therefore ends without touching the play.
Routine Rugby::FadePlayer(Ref<GameObject> playerToFade, bool settles) {
  GameObject* runner = playerToFade.Get();
  if (!runner) co_return;
  SpriteRenderer* body = SpriteOf(runner);
  SpriteRenderer* hair = ChildRenderer(*runner, "Hair");
  SpriteRenderer* skin = ChildRenderer(*runner, "Skin");
  const Color hairFrom = hair ? hair->color : Color::white();
  const Color skinFrom = skin ? skin->color : Color::white();
  const auto carrierWithBall = [this, &playerToFade] {
    RugbyPlayer* rp = Runner(playerToFade);
    return playerToFade->name == "Player" && rp && rp->HasBall();
  };
  if (carrierWithBall())
    if (GameObject* b = ballObj.Get()) b->SetActive(false);
  // Keeps the colour and drops only the alpha, so the blend does not darken on the way. Halfway
  // through kFadeTime u is 0.5 and each part has half its starting alpha.
  const auto clear = [](Color c) { return Color(c.r, c.g, c.b, 0.f); };
  for (float t = 0.f;;) {
    t += Time::deltaTime;
    const float u = std::min(t / kFadeTime, 1.f);
    // Tested again after each wait, before the renderers taken at the start are used, because they
    // go with the runner.
    if (!Alive(playerToFade)) co_return;
    if (body) body->color = Color::Lerp(Color::white(), clear(Color::white()), u);
    if (hair) hair->color = Color::Lerp(hairFrom, clear(hairFrom), u);
    if (skin) skin->color = Color::Lerp(skinFrom, clear(skinFrom), u);
    if (u >= 1.f) break;
    co_await NextFrame();
  }
  if (settles || carrierWithBall()) {
    StartRoutine(InitWhistle());
    // ResetRugbyPlayers stops the stored fades, and this routine may be one of them, so its start
    // has to stay last.
    StartRoutine(ResetRugbyPlayers());
  }
}

// Stops leftover fades and reports the end of the run at once, then waits and lays out the next
// play with the existing objects. Setting the runners in motion is left to InitWhistle, which runs
// alongside.
Routine Rugby::ResetRugbyPlayers() {
  for (RoutineHandle h : fadePlayerCRs) StopRoutine(h);
  fadePlayerCRs.clear();
  if (Lives <= 0 && !runEnded && GL) {
    runEnded = true;  // the run ends once, whatever plays follow until it closes the screen
    GL->GameOver();
  }
  co_await Wait(kResetWait);
  GameObject* p = playerObj.Get();
  GameObject* t = teammateObj.Get();
  if (!p || !t) co_return;
  playerLoc = Random::Range(0, 3);
  // The carrier is placed before the ball, since the ball's height below is taken from where the
  // carrier now stands.
  PlaceRunner(*p, playerLoc, kCarrierY);
  if (RugbyPlayer* rp = Runner(playerObj)) rp->ResetPlayer();
  TintRunner(*p, Color::white(), darkHair, darkSkinCol);
  if (GameObject* b = ballObj.Get()) {
    b->SetActive(true);
    // The ball may still hang on a runner from the last play. It returns to the game's root before
    // its position is set, so that lane and height are read in the root's space.
    b->transform().SetParent(&transform(), false);
    b->transform().SetLocalAngle(0.f);
    b->transform().localScale = {1.f, 1.f, 1.f};
    b->transform().localPosition = {kLaneX[static_cast<size_t>(playerLoc)], LocalY(*p) + kBallAhead, 0.f};
    // Lying on the ground until a runner picks it up; it waits for a pass to fly.
    if (Rigidbody2D* body = b->GetComponent<Rigidbody2D>()) {
      body->SetBodyType(RigidbodyType2D::Kinematic);
      body->SetVelocity({0.f, 0.f});
    }
    if (Collider2D* c = b->GetComponent<Collider2D>()) c->SetEnabled(true);
  }
  passAirTime = -1.f;
  gameStarted = true;
  canClick = true;
  passWarning = false;
  teammateLoc = OtherLane(playerLoc);
  PlaceRunner(*t, teammateLoc, kTeammateY);
  if (Collider2D* c = t->GetComponent<Collider2D>()) c->SetEnabled(true);
  if (RugbyPlayer* rp = Runner(teammateObj)) rp->ResetPlayer();
  TintRunner(*t, Color::white(), blondeCol, lightSkinCol);
  MirrorTeammate();
  if (GameObject* one = enemyOneObj.Get()) one->transform().localPosition = {kLaneX[static_cast<size_t>(playerLoc)], kDefenderY, 0.f};
  enemyTwoLoc = OtherLane(playerLoc);
  if (GameObject* two = enemyTwoObj.Get()) two->transform().localPosition = {kLaneX[static_cast<size_t>(enemyTwoLoc)], kDefenderY, 0.f};
  DrawFreeLane();
}

// Sets a given layout in place of a drawn one. Only x changes, so runners keep their progress up
// the pitch. The arguments index kLaneX and are not checked, so they must be 0 to 2.
void Rugby::ArrangeLanes(int carrierLane, int teammateLane, int secondDefender) {
  playerLoc = carrierLane;
  teammateLoc = teammateLane;
  enemyTwoLoc = secondDefender;
  if (GameObject* p = playerObj.Get()) p->transform().localPosition.x = kLaneX[static_cast<size_t>(playerLoc)];
  if (GameObject* t = teammateObj.Get()) t->transform().localPosition.x = kLaneX[static_cast<size_t>(teammateLoc)];
  // A held ball is a child of its runner and moves along with it; only a loose one needs its own
  // shift.
  if (GameObject* b = ballObj.Get())
    if (!BallHeld()) b->transform().localPosition.x = kLaneX[static_cast<size_t>(playerLoc)];
  if (GameObject* one = enemyOneObj.Get()) one->transform().localPosition.x = kLaneX[static_cast<size_t>(playerLoc)];
  if (GameObject* two = enemyTwoObj.Get()) two->transform().localPosition.x = kLaneX[static_cast<size_t>(enemyTwoLoc)];
  MirrorTeammate();
  DrawFreeLane();
}

// ---------------------------------------------------------------- parts

void Rugby::UpdateHearts() { frame::TintLives(*this, heartObjs, heartCol, heartGoneCol); }

void Rugby::RemoveMarker() {
  if (GameObject* m = indObj.Get()) Destroy(m);
  indObj = {};
}

void Rugby::PlaceRunner(GameObject& runner, int lane, float y) {
  runner.transform().localPosition = {kLaneX[static_cast<size_t>(lane)], y, 0.f};
}

void Rugby::TintRunner(GameObject& runner, Color body, Color hair, Color skin) {
  if (SpriteRenderer* s = SpriteOf(&runner)) s->color = body;
  if (SpriteRenderer* s = ChildRenderer(runner, "Hair")) s->color = hair;
  if (SpriteRenderer* s = ChildRenderer(runner, "Skin")) s->color = skin;
}

// The teammate is flipped when it is left of the carrier. A side-step needs no new call: the
// carrier cannot enter the teammate's lane or jump over it, so the teammate stays on the same
// side.
void Rugby::MirrorTeammate() {
  if (GameObject* t = teammateObj.Get()) t->transform().localScale = {teammateLoc < playerLoc ? -1.f : 1.f, 1.f, 1.f};
}

// Finds the lane without a defender, for the prizes. It takes playerLoc as the first defender's
// lane, which holds only while a play is being laid out, before the carrier side-steps. With
// playerLoc 0 and enemyTwoLoc 2 the result is 1.
void Rugby::DrawFreeLane() {
  mainTryLoc = 0;
  while (mainTryLoc == playerLoc || mainTryLoc == enemyTwoLoc) mainTryLoc = Random::Range(0, 3);
}

RugbyPlayer* Rugby::Runner(const Ref<GameObject>& runner) const {
  GameObject* r = runner.Get();
  return r ? r->GetComponent<RugbyPlayer>() : nullptr;
}

bool Rugby::BallHeld() const {
  RugbyPlayer* rp = Runner(playerObj);
  return rp && rp->HasBall();
}

// Goes through the world position rather than localPosition, so the result is in the game's space
// even for a ball that is parented to a runner.
float Rugby::LocalX(const GameObject& o) const { return transform().InverseTransformPoint(o.transform().position()).x; }

float Rugby::LocalY(const GameObject& o) const { return transform().InverseTransformPoint(o.transform().position()).y; }

// The absolute value keeps distances positive if the root is mirrored by a negative x scale.
float Rugby::ToWorld(float units) const { return units * std::fabs(transform().lossyScale().x); }

}  // namespace qv
