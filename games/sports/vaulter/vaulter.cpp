/*
 * Runs pole-vault attempts on one screen: the mat rolls toward the runner, one tap plants the pole
 * and a second lets go. After the release two routines race, one waiting for the bar and one for
 * the ground, and whichever finishes first stops the other. Running past the bar, holding the pole
 * too long or coming down short fails at once through FailureSteps, while a jump that reaches the
 * bar is settled on landing by WaitForLand. Both ways end in ResetLevel, which restores the flags
 * that gate taps, movement and prizes.
 */
#include "games/sports/vaulter/vaulter.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"

namespace qv {

void Vaulter::Awake() {
  InitText();
  InitTutorial();
  SetGameState("Tutorial");
  const Transform& root = transform();
  matObj = root.FindChild("Mat");
  // Hidden until SetLayers has put it on the screen's layer, which also shows it again.
  if (GameObject* mat = matObj.Get()) mat->SetActive(false);
  vaulterObj = root.FindChild("Vaulter");
  if (GameObject* v = vaulterObj.Get()) {
    v->transform().localPosition = kRunnerStart;
    runnerAnim = v->GetComponent<Animator>();
    runnerBody = v->GetComponent<Rigidbody2D>();
  }
  vaultBar = root.FindChild("Mat/VaultBar");
  clickLine = root.FindChild("Mat/ClickLine");
  landPos = root.FindChild("Mat/LandPos");
  prompt = root.FindChild("Mat/ClickLine/Text");
  for (size_t i = 0; i < heartObjs.size(); ++i) heartObjs[i] = root.FindChild("Hearts/Heart" + std::to_string(i + 1));
  heartCol = HtmlColor("#E23B3B");
  heartGoneCol = HtmlColor("#857B7B");
  UpdateHearts();

  // The prizes ride on the mat over the bar, a pair set apart up and down.
  prizeRules.mayHost = [this] { return gameStarted && canSpawnPowerup; };
  prizeRules.chooseCarrier = [this](bool) -> GameObject* {
    GameObject* mat = matObj.Get();
    return mat ? mat->transform().FindChild("PowerPos") : nullptr;
  };
  prizeRules.place = frame::PairApart(kPrizePairOffset);
  prizeRules.sound = frame::PrizeSound::AfterNaming;

  StartRoutine(SetLayers());
}

Routine Vaulter::SetLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    for (Ref<GameObject>* part : {&matObj, &vaulterObj})
      if (GameObject* o = part->Get()) frame::PutOnScreenLayer(*this, *o);
    if (GameObject* mat = matObj.Get()) mat->SetActive(true);
  });
}

// ---------------------------------------------------------------- every frame

void Vaulter::Update() {
  if (gameStarted) {
    if (levelMoving) MoveLevel();
    // prevVaulterDir holds a place, not a direction: the runner's position when StartLevel ran.
    // The result points from there to a spot kDirAhead beyond the runner now, cut to length 1 so
    // that the release force is equally strong at any distance.
    const Vector2 d = Vector2(RunnerWorld()) + kDirAhead - prevVaulterDir;
    currVaulterDir = d.normalized();
  }
  if (warningReset && !isVaulting && !isJumping) CheckClickWarning();
  // Both flags must be off: a planted or flying runner may cross the bar, and a failed one keeps
  // isJumping set until the reset is over.
  if (!isVaulting && !isJumping) CheckRunPast();
  CheckPoleText();
}

void Vaulter::MoveLevel() {
  const float step = levelMoveSpeed * Time::deltaTime;
  if (GameObject* mat = matObj.Get()) mat->transform().localPosition.x -= step;
  // During the run only the mat moves and the runner keeps his place; after a landing or a failure
  // he is carried along with it, which keeps the gap between them.
  if (moveLevelPlayer)
    if (GameObject* v = vaulterObj.Get()) v->transform().localPosition.x -= step;
}

void Vaulter::CheckClickWarning() {
  GameObject* line = clickLine.Get();
  if (!line || !vaulterObj || RunnerWorld().x <= line->transform().position().x) return;
  // The line has gone by without a planted pole.
  warningReset = false;
  frame::DangerWarning(*this, {.icon = true});
}

// Reaching the bar with no pole planted fails the attempt on the spot.
void Vaulter::CheckRunPast() {
  GameObject* bar = vaultBar.Get();
  if (!bar || !vaulterObj || RunnerWorld().x <= bar->transform().position().x) return;
  isJumping = true;
  if (earlyJumpCR) StopRoutine(earlyJumpCR);
  FailureSteps();
  earlyJumpCR = {};
}

void Vaulter::CheckPoleText() {
  GameObject* mat = matObj.Get();
  if (!mat) return;
  const float x = mat->transform().localPosition.x;
  // The mat's x falls as it rolls in, so the prompt shows between kPromptTo and kPromptFrom and
  // goes out below that. At kPromptTo or beyond nothing is changed, so the prompt stays as
  // ResetLevel left it.
  if (x < kPromptFrom) {
    SetPromptVisible(false);
  } else if (x < kPromptTo) {
    SetPromptVisible(true);
  }
}

// ---------------------------------------------------------------- the six operations

void Vaulter::Click(Vector2) {
  // Planting leaves canClick on, because the same attempt still needs its second tap; the release
  // turns it off until the reset.
  if (!canClick) return;
  if (!isVaulting) {
    // Plant the pole.
    isVaulting = true;
    if (Animator* a = runnerAnim.Get()) a->Play("PoleDown");
    return;
  }
  // Let go.
  canClick = false;
  isVaulting = false;
  isJumping = true;
  // The animator must let go of the runner, or its clip would go on placing him against the
  // physics.
  if (Animator* a = runnerAnim.Get()) a->SetEnabled(false);
  if (Rigidbody2D* body = runnerBody.Get()) {
    // Made dynamic before the push, since a kinematic body doesn't answer to forces.
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->AddForce(currVaulterDir * kReleaseForce);
  }
  if (GameObject* v = vaulterObj.Get())
    if (GameObject* pole = v->transform().FindChild("Pole")) pole->SetActive(false);
  checkJumpCR = StartRoutine(CheckJump());
  earlyJumpCR = StartRoutine(CheckEarlyJump());
}

void Vaulter::StartLevel() {
  gameStarted = true;
  canClick = true;
  levelMoving = true;
  canSpawnPowerup = true;
  // The fixed starting point from which Update measures the release direction.
  prevVaulterDir = Vector2(RunnerWorld());
}

void Vaulter::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, prizeRules); }

void Vaulter::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, prizeRules); }

void Vaulter::ExtraLife() { frame::GainLife(*this, [this] { UpdateHearts(); }); }

void Vaulter::LostLife() {
  // The game plays on after the last life until the run removes it; nothing ends the run twice.
  if (Lives <= 0) return;
  frame::LoseLife(*this, [this] { UpdateHearts(); });
}

// Passing true only sets the flag; passing false while the pole is still held fails the attempt.
void Vaulter::SetVaulting(bool newBool) {
  isVaulting = newBool;
  if (newBool) return;
  // The pole's animation ended without a release.
  if (earlyJumpCR) StopRoutine(earlyJumpCR);
  if (checkJumpCR) StopRoutine(checkJumpCR);
  if (Animator* a = runnerAnim.Get()) a->SetEnabled(false);
  FailureSteps();
  earlyJumpCR = {};
  checkJumpCR = {};
}

// ---------------------------------------------------------------- the attempt

Routine Vaulter::CheckJump() {
  // Waits until the runner is within kBarWindow of the bar on either side, then judges his height
  // once. It ends without a verdict if the bar or the runner is gone.
  for (;;) {
    GameObject* bar = vaultBar.Get();
    if (!bar || !vaulterObj) co_return;
    if (std::fabs(RunnerWorld().x - bar->transform().position().x) <= kBarWindow) break;
    co_await NextFrame();
  }
  // From here the landing belongs to WaitForLand; left running, CheckEarlyJump would take the same
  // landing for a fall short of the bar and cost a life.
  StopRoutine(earlyJumpCR);
  if (RunnerWorld().y > vaultBar->transform().position().y + kClearance) {
    StartRoutine(WaitForLand(true));
    // Prizes are won as the bar is cleared, while the points wait for ResetLevel.
    CollectPowerups();
  } else {
    // A failed jump is drawn behind the bar; ResetLevel puts the bar's order back.
    if (SpriteRenderer* s = vaultBar->GetComponent<SpriteRenderer>()) s->sortingOrder = kBarOverRunnerOrder;
    StartRoutine(WaitForLand(false));
  }
}

Routine Vaulter::CheckEarlyJump() {
  while (vaulterObj && RunnerWorld().y > LandY()) co_await NextFrame();
  // Down to the landing height before the bar.
  StopRoutine(checkJumpCR);
  // Getting this far means CheckJump never stopped this routine, so the runner came down without
  // reaching the bar.
  FailureSteps();
  earlyJumpCR = {};
}

Routine Vaulter::WaitForLand(bool madeJumpBool) {
  while (vaulterObj && RunnerWorld().y > LandY()) co_await NextFrame();
  // Ends the physics at landing height, so that he rolls off with the mat instead of falling on.
  StopRunner();
  moveLevelPlayer = true;
  levelMoveSpeed = kResetSpeed;
  // A miss at the bar costs its life only now, on landing, and FailureSteps isn't used for it, so
  // the life is taken once.
  if (!madeJumpBool) {
    LostLife();
    MissedPowerups();
    canSpawnPowerup = false;
  }
  StartRoutine(ResetLevel(madeJumpBool));
}

void Vaulter::FailureSteps() {
  SetPromptVisible(false);
  StopRunner();
  moveLevelPlayer = true;
  levelMoveSpeed = kResetSpeed;
  // Taps and the run-past check stay off until the reset ends: an attempt fails once.
  canClick = false;
  isJumping = true;
  LostLife();
  MissedPowerups();
  canSpawnPowerup = false;
  StartRoutine(ResetLevel(false));
}

// This wait relies on its callers having set moveLevelPlayer, with levelMoving still on: only that
// roll brings the runner left to kResetUntilX.
Routine Vaulter::ResetLevel(bool madeJumpBool) {
  while (vaulterObj && vaulterObj->transform().localPosition.x > kResetUntilX) co_await NextFrame();
  SetPromptVisible(false);
  if (madeJumpBool) frame::Score(*this, kClearPoints, Vector2(RunnerWorld()) + kPointsAbove, {.colour = Color::white(), .numberFirst = true});
  levelMoving = false;
  co_await Wait(kPauseTime);
  for (float t = 0.f; t < kFadeTime;) {
    // Time is added before the tint, so the last step reaches the end of the fade and the jump
    // back to the start happens unseen.
    t += Time::deltaTime;
    TintScene(Color::Lerp(Color::white(), Color(1.f, 1.f, 1.f, 0.f), t / kFadeTime));
    co_await NextFrame();
  }
  SetPromptVisible(false);
  if (GameObject* v = vaulterObj.Get()) {
    v->transform().localPosition = kRunnerStart;
    // The flight may have turned him, so the angle is reset along with the place.
    v->transform().SetLocalAngle(0.f);
    if (GameObject* pole = v->transform().FindChild("Pole")) pole->SetActive(true);
  }
  if (GameObject* mat = matObj.Get()) mat->transform().localPosition = kMatStart;
  TintScene(Color::white());
  if (Animator* a = runnerAnim.Get()) {
    a->SetEnabled(true);
    a->Play("VaulterRun");
  }
  // The flags change together after the last wait, once the runner and the mat are back. Were
  // isJumping cleared while he still stood beyond the bar, CheckRunPast would fail him again.
  moveLevelPlayer = false;
  canClick = true;
  levelMoving = true;
  canSpawnPowerup = true;
  warningReset = true;
  isVaulting = false;
  isJumping = false;
  if (GameObject* bar = vaultBar.Get())
    if (SpriteRenderer* s = bar->GetComponent<SpriteRenderer>()) s->sortingOrder = kBarOrder;
  levelMoveSpeed = kRunSpeed;
}

// ---------------------------------------------------------------- parts

void Vaulter::UpdateHearts() {
  // Hearts with an index below Lives are lit: with 2 lives, 0 and 1 are red and 2 is grey.
  for (size_t i = 0; i < heartObjs.size(); ++i)
    if (GameObject* h = heartObjs[i].Get())
      if (SpriteRenderer* s = h->GetComponent<SpriteRenderer>()) s->color = static_cast<int>(i) < Lives ? heartCol : heartGoneCol;
}

void Vaulter::CollectPowerups() { frame::CollectPrizes(*this); }

void Vaulter::MissedPowerups() { frame::MissPrizes(*this); }

void Vaulter::StopRunner() {
  if (Rigidbody2D* body = runnerBody.Get()) {
    // Cleared before the switch, since a kinematic body would keep drifting at its old velocity.
    body->SetVelocity({0.f, 0.f});
    body->SetBodyType(RigidbodyType2D::Kinematic);
  }
}

void Vaulter::SetPromptVisible(bool visible) {
  if (GameObject* p = prompt.Get())
    if (p->activeSelf() != visible) p->SetActive(visible);
}

void Vaulter::TintScene(Color c) {
  // The runner and all he carries, the click line, the mat and the bar; the prizes keep theirs.
  const auto tint = [c](GameObject* o, bool withChildren) {
    if (!o) return;
    if (withChildren) {
      for (SpriteRenderer* s : o->GetComponentsInChildren<SpriteRenderer>(true)) s->color = c;
    } else if (SpriteRenderer* s = o->GetComponent<SpriteRenderer>()) {
      s->color = c;
    }
  };
  tint(vaulterObj.Get(), true);
  tint(clickLine.Get(), false);
  // Without children, because the prizes hang under the mat and must keep their colours; the line
  // and the bar, also under it, are tinted by name.
  tint(matObj.Get(), false);
  tint(vaultBar.Get(), false);
}

// With no runner this gives the origin, which could pass for a real place, so the checks against
// the line and the bar test vaulterObj first.
Vector3 Vaulter::RunnerWorld() const {
  GameObject* v = vaulterObj.Get();
  return v ? v->transform().position() : Vector3{};
}

float Vaulter::LandY() const {
  GameObject* l = landPos.Get();
  return l ? l->transform().position().y : 0.f;
}

}  // namespace qv
