/*
 * Runs the train game: waves of three trains of different colours cross the board, each announced
 * by an alert, and a tap stops or starts a train. SpawnTrains draws a wave, starts one SpawnTrain
 * routine per train and one WaitForNextTrains, which calls SpawnTrains again, so the waves form a
 * chain. A train leaves the game through TrainScore, which pays for it and its prizes, or through
 * TrainCollision, which removes the trains on the board, costs a life and begins a new chain.
 * spawnedTrains is shared by these paths and by the choice of a prize's carrier.
 */
#include "games/puzzle/train_conductor/train_conductor.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/puzzle/train_conductor/train_conductor_content.h"
#include "games/puzzle/train_conductor/train_parts.h"

namespace qv {

namespace {

// The two y values place the alert, while backwardsOffset moves the root of the train itself. For
// "G" running backwards the alert stands at y 0.55 and the train's root at -0.85.
struct ColourRow {
  const char* letter;
  float forwardsY, backwardsY, backwardsOffset;
};
// The track each colour comes in on, by direction, and the shift of a backwards train.
constexpr ColourRow kColours[] = {
    {"R", 1.64f, -1.64f, 0.39f},
    {"W", 0.55f, -0.54f, 0.25f},
    {"G", -1.64f, 0.55f, -0.85f},
    {"P", -0.54f, 1.64f, 1.34f},
};

// Leaves the list as it is and only skips the references whose object is gone, so the result may
// be shorter than the list.
std::vector<GameObject*> LiveObjects(const std::vector<Ref<GameObject>>& refs) {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& r : refs)
    if (Game::Alive(r)) out.push_back(r.Get());
  return out;
}

const ColourRow* RowOf(const std::string& col) {
  for (const ColourRow& r : kColours)
    if (col == r.letter) return &r;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- creation

void Train::Awake() {
  alertPref = Resources::Load<Prefab>(train::kAlertTemplate);
  // The templates are taken by position, so their order must stay red, white, green, pink to match
  // the letters in GetTrainPref.
  redTrainPref = Resources::Load<Prefab>(train::kTrainTemplates[0]);
  whiteTrainPref = Resources::Load<Prefab>(train::kTrainTemplates[1]);
  greenTrainPref = Resources::Load<Prefab>(train::kTrainTemplates[2]);
  pinkTrainPref = Resources::Load<Prefab>(train::kTrainTemplates[3]);
  spawnedTrains.clear();
  InitTutorial();
  InitText();
  SetGameState("Tutorial");
  heartCol = HtmlColor("#E23B3B");
  heartGoneCol = HtmlColor("#857B7B");
  // The names count from one: index 0 is "Hearts/Heart1".
  for (size_t i = 0; i < heartObjs.size(); ++i)
    heartObjs[i] = transform().FindChild("Hearts/Heart" + std::to_string(i + 1));
  StartRoutine(SetLayers());
}

Routine Train::SetLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    for (const Ref<GameObject>& h : heartObjs)
      if (GameObject* heart = h.Get()) frame::PutOnScreenLayer(*this, *heart);
  });
}

void Train::LateUpdate() {
  // After the animators moved the engines: the prizes they carry stay upright and unmirrored.
  KeepPrizeUpright(spawnedCoin);
  KeepPrizeUpright(spawnedPower);
}

// Undoes the engine's rotation and the train's half turn for a prize riding directly under an
// object named "Engine". A prize hanging anywhere else is left alone.
void Train::KeepPrizeUpright(const Ref<GameObject>& prize) const {
  GameObject* p = prize.Get();
  Transform* engine = p ? p->transform().parent() : nullptr;
  if (!engine || engine->gameObject().name != "Engine") return;
  // A backwards train is the forwards one turned through a half circle by its root's scale.
  const Transform* trainRoot = engine->parent() ? engine->parent()->parent() : nullptr;
  // The root is two levels above the engine, and SpawnTrain gives it the scale (-1, -1) for a
  // backwards train. The same factor on the prize cancels it.
  const float flip = trainRoot && trainRoot->localScale.x < 0.f ? -1.f : 1.f;
  p->transform().SetLocalAngle(-engine->localAngle());
  // The absolute value is needed because this runs every frame on its own result. A prize at 0.5
  // on a backwards train becomes -0.5, and without it the next frame would turn that back to 0.5.
  const float s = std::fabs(p->transform().localScale.x);
  p->transform().localScale = {s * flip, s * flip, 1.f};
}

// ---------------------------------------------------------------- lives

void Train::UpdateHearts() { frame::TintLives(*this, heartObjs, heartCol, heartGoneCol); }

void Train::LostLife() {
  frame::LoseLife(*this, [this] { UpdateHearts(); });
}

void Train::ExtraLife() {
  frame::GainLife(*this, [this] { UpdateHearts(); });
}

// ---------------------------------------------------------------- waves

void Train::StartLevel() {
  gameStarted = true;
  SpawnTrains();
}

// Colours are erased from cols once drawn, so a wave has three different ones and leaves one out.
void Train::SpawnTrains() {
  std::vector<std::string> cols{"R", "W", "G", "P"};
  float total = 0.f;
  int backwardsDraws = 0, forwardsDraws = 0;
  for (int j = 0; j < 3; ++j) {
    const auto pos = static_cast<size_t>(Random::Range(0, static_cast<int>(cols.size())));
    const std::string col = cols[pos];
    const int d = Random::Range(0, 2);
    const int b = d == 0 ? -1 : 1;
    const float r = Random::Range(0.f, 1.f);
    const float s = Random::Range(1.f, 3.f);
    (b < 0 ? backwardsDraws : forwardsDraws) += 1;
    // So that a wave always holds both directions and its first two trains run opposite ways.
    int dir = b;
    // The counters hold the raw draws, not the directions given out. Draws of -1, -1, -1 give -1,
    // 1, -1, since at the third train the count is 3 and neither case applies. Draws of -1, 1, -1
    // give -1, 1, 1.
    if (backwardsDraws == 2) {
      dir = 1;
    } else if (forwardsDraws == 2) {
      dir = -1;
    }
    // The spread grows with j: the first train waits 1 to 3 seconds, the second up to 4 and the
    // third up to 5. The three waits run side by side, yet their sum goes into the pause before
    // the next wave.
    const float delay = r * static_cast<float>(j) + s;
    StartRoutine(SpawnTrain(col, dir, delay));
    cols.erase(cols.begin() + static_cast<std::ptrdiff_t>(pos));
    total += delay;
  }
  if (!IsLooping()) PlayLoop("trainchug");
  // The fixed part lasts the same real time at any steady time scale.
  waitForTrainsCR = StartRoutine(WaitForNextTrains(total + kWaveRest * Time::timeScale));
}

Routine Train::WaitForNextTrains(float waitTime) {
  co_await Wait(waitTime);
  // The handle is cleared before SpawnTrains stores the one for the following wave. In the other
  // order the new handle would be lost, and TrainCollision could no longer stop that wave.
  waitForTrainsCR = {};
  SpawnTrains();
}

// The colour is taken by value because the routine goes on long after the loop in SpawnTrains has
// dropped its string. The alert appears at once, the train only after waitTime and kEnterAfter.
Routine Train::SpawnTrain(std::string trainCol, int trainDir, float waitTime) {
  Ref<GameObject> alert;
  if (alertPref) {
    GameObject* a = Instantiate(*alertPref, &transform());
    // The sign of the direction puts the alerts of forwards and backwards trains on opposite
    // sides.
    a->transform().localPosition = {static_cast<float>(trainDir) * kAlertX, GetTrainY(trainCol, trainDir), 0.f};
    // On the screen's layer, or the screen's own picture would cover it.
    frame::PutOnScreenLayer(*this, *a, train::kAlertOrder);
    alert = a;
    // Drops the references to alerts already gone, so the list does not grow with every wave.
    std::erase_if(alertObjs, [](const Ref<GameObject>& r) { return !Alive(r); });
    alertObjs.push_back(alert);
  }
  co_await Wait(waitTime + kEnterAfter);
  const Prefab* pref = GetTrainPref(trainCol);
  if (!pref) {
    // No train will come to retire this alert, so it is removed here.
    if (GameObject* a = alert.Get()) Destroy(a);
    co_return;
  }
  GameObject* t = Instantiate(*pref, &transform());
  t->transform().localPosition = {0.f, 0.f, 0.f};
  if (Transform* child = t->transform().Find("Train"))
    if (auto* anim = child->gameObject().GetComponent<Animator>())
      anim->Play((trainDir == 1 ? "Forwards" : "Backwards") + trainCol);
  const auto dir = static_cast<float>(trainDir);
  // A scale of -1 on both axes is a half turn, which lets a backwards train run along the opposite
  // way.
  t->transform().localScale = {dir, dir, 1.f};
  t->transform().localPosition = {0.f, GetYOffset(trainCol, trainDir), 0.f};
  spawnedTrains.emplace_back(t);
  frame::PutOnScreenLayer(*this, *t);
  StartRoutine(WaitForPassAlert(alert, t));
  // From here on a prize may be placed, since there is a train to carry it. A crash takes this
  // back until the next train enters.
  canSpawnPowerup = true;
}

// The alert goes once the engine's front has come level with it, or with its train, whichever
// goes first: a train lost in a crash takes its alert with it.
Routine Train::WaitForPassAlert(Ref<GameObject> passAlert, Ref<GameObject> passTrain) {
  if (!Alive(passAlert)) co_return;
  for (;;) {
    GameObject* a = passAlert.Get();
    if (!a || a->IsDestroyed()) co_return;
    GameObject* t = Alive(passTrain) ? passTrain.Get() : nullptr;
    // A lost train leaves front null, and the test below then removes the alert just as if the
    // engine had reached it.
    Transform* front = t ? t->transform().Find("Train/Engine/Front") : nullptr;
    // Compared in the game's own units, whatever the scale of the screen it stands on.
    if (!front || std::fabs(a->transform().localPosition.x - transform().InverseTransformPoint(front->position()).x) <=
                      kAlertReach) {
      Destroy(a);
      co_return;
    }
    co_await NextFrame();
  }
}

// Gives the height of the alert. A letter that is not in the table gives 0, the middle of the
// board.
float Train::GetTrainY(const std::string& trainCol, int trainDir) {
  const ColourRow* r = RowOf(trainCol);
  if (!r) return 0.f;
  return trainDir == 1 ? r->forwardsY : r->backwardsY;
}

float Train::GetYOffset(const std::string& trainCol, int trainDir) {
  const ColourRow* r = RowOf(trainCol);
  return r && trainDir != 1 ? r->backwardsOffset : 0.f;
}

const Prefab* Train::GetTrainPref(const std::string& trainCol) const {
  if (trainCol == "R") return redTrainPref;
  if (trainCol == "W") return whiteTrainPref;
  if (trainCol == "G") return greenTrainPref;
  if (trainCol == "P") return pinkTrainPref;
  return nullptr;
}

// ---------------------------------------------------------------- taps

GameObject* Train::GetTouchedTrain(Vector2 pos) const {
  // A ray of no length meets the colliders lying at the point itself. The tagged collider hangs
  // under the engine, and the object above the engine is the one that holds TrainScr. Where
  // several trains lie under the tap, the last hit decides.
  GameObject* touched = nullptr;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(pos, Vector2{}, 0.f)) {
    if (!hit.collider || !hit.collider->gameObject().CompareTag("TrainClick")) continue;
    Transform* engine = hit.collider->transform().parent();
    Transform* trainChild = engine ? engine->parent() : nullptr;
    touched = trainChild ? &trainChild->gameObject() : nullptr;
  }
  return touched;
}

void Train::Click(Vector2 pos) {
  GameObject* t = GetTouchedTrain(pos);
  if (auto* scr = t ? t->GetComponent<TrainScr>() : nullptr) scr->StartStopTrain();
}

// ---------------------------------------------------------------- warnings, crashes, scores

void Train::TrainWarning() {
  // Repeated reports of the same danger are ignored until TimerResetCR has waited kWarningRest.
  if (timerWarningReset) return;
  timerWarningReset = true;
  frame::DangerWarning(*this, {.words = std::string("Watch out!"), .icon = true});
  StartRoutine(TimerResetCR());
}

Routine Train::TimerResetCR() {
  co_await Wait(kWarningRest);
  timerWarningReset = false;
}

void Train::TrainCollision() {
  // Every part of both trains reports the same crash; it counts once.
  if (isColliding) return;
  isColliding = true;
  // NewSpawns starts a wave of its own, and every wave schedules the next. If the old wait were
  // left running, two chains of waves would go on side by side.
  StopRoutine(waitForTrainsCR);
  canSpawnPowerup = false;
  for (const Ref<GameObject>& t : spawnedTrains)
    if (GameObject* o = t.Get()) Destroy(o);
  spawnedTrains.clear();
  StopLoop();
  StartRoutine(NewSpawns());
  MissedPowerups();
  LostLife();
}

Routine Train::NewSpawns() {
  co_await Wait(kNewWaveAfter);
  SpawnTrains();
  // The flag is held until the new wave has been started, so reports of a crash during the pause
  // cost no further life.
  isColliding = false;
}

void Train::TrainScore(GameObject& trainScoreObj) {
  // The prizes are children of the train's engine, so they are collected before the train is
  // destroyed.
  CollectPowerups(trainScoreObj);
  const Transform* points = trainScoreObj.transform().Find("Train/Points");
  const Vector2 where = points ? points->position2D() : trainScoreObj.transform().position2D();
  frame::Score(*this, kTrainPoints, where, {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
  // Empty references go as well, so that the test below means no train is left and the sound may
  // stop. SpawnTrains starts it again.
  std::erase_if(spawnedTrains, [&](const Ref<GameObject>& t) { return t.Get() == &trainScoreObj || !t; });
  if (spawnedTrains.empty()) StopLoop();
  Destroy(&trainScoreObj);
}

void Train::CollectPowerups(GameObject& trainObj) {
  // The names listed are parts of the engine and not prizes: "Front", for one, is the marker that
  // WaitForPassAlert follows.
  if (GameObject* engine = trainObj.transform().FindChild("Train/Engine")) frame::CollectRiders(*this, *engine, {"Click", "Front"});
}

void Train::MissedPowerups() {
  // The prizes rode on the trains just lost; they still count as placed here.
  frame::MissCoin(*this);
  frame::MissPowerup(*this);
}

// ---------------------------------------------------------------- prizes

frame::PrizeRules Train::Rules(bool isCoin) {
  frame::PrizeRules rules;
  // Both conditions are read when the rule is asked, not when the prize is requested, so a request
  // made before the first train can still be met later.
  rules.mayHost = [this] { return gameStarted && canSpawnPowerup; };
  rules.chooseCarrier = [this](bool) -> GameObject* {
    // The carrier is the engine, not the train's root, because KeepPrizeUpright and
    // CollectPowerups both look for prizes there. Without a train there is no carrier.
    GameObject* t = frame::RandomCarrier(spawnedTrains);
    return t ? t->transform().FindChild("Train/Engine") : nullptr;
  };
  rules.place = frame::ScaledOnCarrier(train::kPrizeScale, frame::CoinLeftPowerupRight({train::kPrizeApart, 0.f}, isCoin));
  rules.sound = frame::PrizeSound::AfterNaming;
  return rules;
}

void Train::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, Rules(true)); }

void Train::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, Rules(false)); }

// ---------------------------------------------------------------- for tests

std::vector<GameObject*> Train::Trains() const { return LiveObjects(spawnedTrains); }

std::vector<GameObject*> Train::Alerts() const { return LiveObjects(alertObjs); }

}  // namespace qv
