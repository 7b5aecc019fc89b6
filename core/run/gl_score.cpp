// Score, the level bar and its level-ups, the switch bar, and the start level: one score shared by
// the four games, fed in small steps so the bars fill smoothly.
#include <string>
#include <vector>

#include "core/catalogue/utilities.h"
#include "core/game/game.h"
#include "core/loading/no_game.h"
#include "core/run/gl.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {

namespace {

/// A multiplier in its shortest decimal form: 1, 2, 0.5, 0.25.
std::string ShortDecimal(float value) {
  std::string s = std::to_string(value);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

GL::ScoreOwed::ScoreOwed(GL& gl, int points) : gl_(&gl), run_(gl.scoreRun), left_(points) {
  gl.owedScore += points;
}

GL::ScoreOwed::~ScoreOwed() { Paid(left_); }

bool GL::ScoreOwed::OfThisRun() const {
  const GL* gl = gl_.Get();
  return gl && gl->scoreRun == run_;
}

void GL::ScoreOwed::Paid(int points) {
  if (OfThisRun()) gl_.Get()->owedScore -= points;
  left_ -= points;
}

Routine GL::AddScore(int addScore) {
  // Once the run has ended its score is final: the overlay shows, saves and reports it.
  if (runEnded) co_return;
  int total = static_cast<int>(levelUpMult * static_cast<float>(addScore));
  int step = total / 10;
  if (step == 0) step = 1;
  total *= scoreMult;
  const int rest = total % step;
  ScoreOwed owed(*this, total);
  int added = 0;
  while (added < total - rest) {
    score += step;
    levelScore += step;
    switchScore += step;
    added += step;
    owed.Paid(step);
    UpdateSwitchPower();
    UpdateLevelXP();
    UpdateScore();
    co_await Wait(kAddScoreStepWait);
    if (!owed.OfThisRun()) co_return;  // the run ended meanwhile and added the rest itself
  }
  score += rest;
  levelScore += rest;
  switchScore += rest;
  owed.Paid(rest);
  UpdateSwitchPower();
  UpdateLevelXP();
  UpdateScore();
}

void GL::UpdateScore() {
  const std::string s = std::to_string(score);
  SetText(scoreText, s);
  SetText(scoreFill, s);
}

void GL::UpdateSwitchPower() {
  GameObject* highlight = switchHighlight.Get();
  if (switchScore >= switchReqInt) {
    if (highlight && highlight->activeSelf()) return;
    if (GameObject* fill = switchFill.Get()) fill->transform().localScale = {1.f, 1.f, 1.f};
    if (Image* arrow = switchArrow.Get()) arrow->color = Color::white();
    if (highlight) highlight->SetActive(true);
  } else if (GameObject* fill = switchFill.Get()) {
    // A requirement of 0 or less counts as full above, so this never divides by zero.
    fill->transform().localScale = {1.f, (1.f / switchReqFl) * static_cast<float>(switchScore), 1.f};
  }
}

void GL::UpdateLevelXP() {
  if (levelScore <= levelUpReqInt) {
    const float w = levelScore == 0 ? 0.f : kLevelBarFullWidth / levelUpReqFl * static_cast<float>(levelScore);
    if (GameObject* bar = levelBar.Get()) bar->transform().localScale = {w, kLevelBarHeightScale, 1.f};
  }
  // No level-up (with its swap and speed-up) once the run is over.
  if (levelScore >= levelUpReqInt && !runEnded) {
    levelUpCR = StartRoutine(LevelUp());
    Keep(levelUpRoutines, levelUpCR);
    levelScore = 0;
    if (levelUpMult < 1.f) {
      levelUpMult *= 2.f;
      levelUpReqInt = static_cast<int64_t>(static_cast<float>(levelUpReqInt) * 2.f);
      levelUpReqFl *= 2.f;
    } else {
      levelUpReqInt = levelUpReqInt * 2 + Utilities::levelUpIncInt;
      levelUpReqFl = levelUpReqFl * 2.f + Utilities::levelUpIncFl;
      levelUpMult += 1.f;
    }
    if (GameObject* bar = levelBar.Get()) bar->transform().localScale = {0.f, kLevelBarHeightScale, 1.f};
    SetMultiplierTexts();
  }
}

bool GL::MaySwapOnLevelUp(int index) const {
  GameObject* screen = TVList[index].Get();
  if (!screen || screen == SwitchingOutTV.Get()) return false;
  if (levellingUpOn && screen == LevellingUpTV.Get()) return false;
  // A loading screen is already choosing (or being replaced): there is nothing to swap there.
  Game* g = ScreenGame(screen);
  return g && !dynamic_cast<NoGame*>(g) && !g->GameDestroyed() && !g->gameObject().IsDestroyed();
}

Routine GL::LevelUp() {
  // The screen to swap is drawn among those that hold a game and are not being swapped already;
  // with none the level-up only blinks and speeds up.
  Debug::Log("While choosing leveluptv");
  const int range = std::max<int>(1, static_cast<int>(std::min<size_t>(gamesLoaded.size(), 4)));
  std::vector<int> eligible;
  for (int i = 0; i < range; ++i)
    if (MaySwapOnLevelUp(i)) eligible.push_back(i);
  Debug::Log("While choosing leveluptv finished");
  if (!eligible.empty()) {
    const int i = eligible[static_cast<size_t>(Random::Range(0, static_cast<int>(eligible.size())))];
    levellingUpOn = true;
    LevellingUpTV = TVList[i].Get();
    Keep(swapRoutines, StartRoutine(SwitchOutGame(TVList[i].Get(), false)));
  } else {
    Debug::Log("No screen may be swapped by this level-up");
  }
  PlaySound("levelup");

  auto show = [](const Ref<GameObject>& o, int v) {
    if (GameObject* g = o.Get(); g && v >= 0) g->SetActive(v == 1);
  };
  // Blinking in steps of 0.2 scaled seconds: level up, then speed up, then the multiplier
  // (1 shown, 0 hidden, -1 unchanged).
  struct Blink {
    int levelUp, speedUp, multiplier;
  };
  static constexpr Blink kBlinks[] = {{1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {0, -1, -1}, {1, 1, -1},
                                      {-1, 0, -1}, {-1, 1, -1}, {-1, 0, -1}, {-1, 1, 1},  {-1, -1, 0},
                                      {-1, -1, 1}, {-1, -1, 0}, {-1, -1, 1}};
  for (const Blink& b : kBlinks) {
    show(levelUpObj, b.levelUp);
    show(speedUpObj, b.speedUp);
    show(multiplierObj, b.multiplier);
    co_await Wait(kLevelUpBlinkStep);
  }
  show(levelUpObj, 0);
  show(speedUpObj, 0);
  show(multiplierObj, 0);
  AddPitch(kPitchStep);
  Time::timeScale += kSpeedStep;
  levelUpCR = {};
}

void GL::CalculateLevelValues() {
  const int L = levelInt;
  if (L >= 2) {
    for (int k = 0; k < L - 1; ++k) {
      levelUpReqInt = levelUpReqInt * 2 + Utilities::levelUpIncInt;
      levelUpReqFl = levelUpReqFl * 2.f + Utilities::levelUpIncFl;
      levelUpMult += 1.f;
      AddPitch(kPitchStep);
      Time::timeScale += kSpeedStep;
      switchReqInt += Utilities::switchGameIncInt;
      switchReqFl += Utilities::switchGameIncFl;
    }
  } else if (L <= 0) {
    for (int k = 0; k < 1 - L; ++k) {
      levelUpReqInt = static_cast<int64_t>(static_cast<float>(levelUpReqInt) * 0.5f);
      levelUpMult *= 0.5f;
      levelUpReqFl *= 0.5f;
      AddPitch(-kPitchStep);
      Time::timeScale -= kSpeedStep;
      switchReqInt -= kSmallSwitchStep;
      switchReqFl -= static_cast<float>(kSmallSwitchStep);
    }
  }
  SetMultiplierTexts();
}

void GL::SetMultiplierTexts() {
  const std::string s = "Score (X" + ShortDecimal(levelUpMult) + ")";
  SetText(multText, s);
  SetText(multTextFill, s);
}

}  // namespace qv
