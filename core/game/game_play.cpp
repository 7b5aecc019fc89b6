// The services a mini-game uses during play: point pop-ups, the hurry warning, the red flashes of
// the screen, sounds, the prize templates and the request rules of the two prize slots.
#include <string>

#include "core/game/game.h"
#include "core/game/tint.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"

namespace qv {

namespace {

constexpr float kSoundVolume = 0.25f;
constexpr float kPointFadeRate = 2.f;      // the pop-up is clear half a second after it starts fading
constexpr float kWarningPulseRate = 6.f;   // each half of a hurry pulse lasts 1/6 s
constexpr int kWarningPulses = 2;
constexpr float kLastLifePulseRate = 1.f;  // one second in, one out
constexpr float kSingleFlashRate = 4.f;    // a quarter of a second in, a quarter out
const Vector3 kTextRaised{-0.02f, 0.f, 0.f};
const Vector3 kTextLowered{-0.02f, -0.18f, 0.f};

void SetColour(const Ref<Text>& text, Color c) {
  if (Text* t = text.Get()) t->color = c;
}

}  // namespace

Routine Game::ShowPointText(int textInt, Vector2 position, std::optional<Color> fillColour, float showTime) {
  const Color fillUse = fillColour.value_or(Color::white());
  const float mult = GL ? GL->GetScoreMult() : 1.f;
  const int v = static_cast<int>(mult * static_cast<float>(textInt));
  if (!pointTextPref) pointTextPref = Resources::Load<Prefab>("Prefabs/ScoreText");
  Transform* canvas = transform().Find("Canvas");
  if (!pointTextPref || !canvas) co_return;

  GameObject* made = Instantiate(*pointTextPref, canvas);
  made->transform().SetPosition({position.x, position.y, 0.f});
  const Ref<GameObject> popup = made;
  const Ref<Text> text = made->GetComponent<Text>();
  Transform* fillT = made->transform().Find("Fill");
  const Ref<Text> fill = fillT ? fillT->gameObject().GetComponent<Text>() : nullptr;
  const std::string label = "+" + std::to_string(v);
  if (Text* t = text.Get()) t->text = label;
  if (Text* t = fill.Get()) {
    t->text = label;
    t->color = fillUse;
  }

  co_await Wait(showTime);
  for (float t = 0.f; t < showTime; t += kPointFadeRate * Time::deltaTime) {
    SetColour(text, Color::Lerp(textCol, Color::clear(), t));
    SetColour(fill, Color::Lerp(fillUse, Color::clear(), t));
    co_await NextFrame();
  }
  Destroy(popup.Get());
}

Routine Game::TimerWarning(bool iconVisible, bool playSound) {
  // The warning may run on a part of the game; it still drives the game's texts.
  const Ref<Game> self = this;
  // Shown first: a label's first showing lays it out, which would undo a move made before.
  SetIconVisible(iconVisible);
  SetMainTextVisible(true);
  if (iconVisible) {
    Text* t = mainText.Get();
    if (t && t->transform().localPosition.y == 0.f) {
      t->transform().localPosition = kTextLowered;
      if (Text* f = mainTextFill.Get()) f->transform().localPosition = kTextLowered;
    }
  }
  if (playSound) PlaySound("Warning");

  for (int pulse = 0; pulse < kWarningPulses; ++pulse) {
    for (int phase = 0; phase < 2; ++phase) {
      const bool on = phase == 0;
      for (float u = 0.f; u < 1.f; u += kWarningPulseRate * Time::deltaTime) {
        Game* g = self.Get();
        if (!g) co_return;
        const float w = on ? u : 1.f - u;
        const Color white = Color::Lerp(g->whiteFadeCol, Color::white(), w);
        SetTint(g->hurryIcon.Get(), white);
        SetColour(g->mainTextFill, white);
        SetColour(g->mainText, Color::Lerp(g->textFadeCol, g->textCol, w));
        SetTint(g->lifeWarning.Get(), Color::Lerp(Color::clear(), g->warningRed, w));
        co_await NextFrame();
      }
      Game* g = self.Get();
      if (!g) co_return;
      SetTint(g->lifeWarning.Get(), on ? g->warningRed : Color::clear());
    }
  }

  Game* g = self.Get();
  if (!g) co_return;
  SetTint(g->hurryIcon.Get(), Color::white());
  SetColour(g->mainTextFill, Color::white());
  SetColour(g->mainText, g->textCol);
  SetTint(g->lifeWarning.Get(), Color::clear());
  g->SetMainTextVisible(false);
  g->SetIconVisible(false);
  g->timerWarningCR = {};
  if (iconVisible) {
    Text* t = g->mainText.Get();
    if (t && t->transform().localPosition.y == kTextLowered.y) {
      t->transform().localPosition = kTextRaised;
      if (Text* f = g->mainTextFill.Get()) f->transform().localPosition = kTextRaised;
    }
  }
}

void Game::StopTimerWarning() {
  StopRoutine(timerWarningCR);
  SetTint(lifeWarning.Get(), Color::clear());
  SetTint(hurryIcon.Get(), Color::white());
  SetColour(mainTextFill, Color::white());
  SetColour(mainText, textCol);
  SetMainTextVisible(false);
  SetIconVisible(false);
  timerWarningCR = {};
}

Routine Game::FlashLifeWarning() {
  while (Lives == 1) {
    for (float u = 0.f; u < 1.f; u += kLastLifePulseRate * Time::deltaTime) {
      SetTint(lifeWarning.Get(), Color::Lerp(Color::clear(), warningRed, u));
      co_await NextFrame();
    }
    SetTint(lifeWarning.Get(), warningRed);
    for (float u = 0.f; u < 1.f; u += kLastLifePulseRate * Time::deltaTime) {
      SetTint(lifeWarning.Get(), Color::Lerp(warningRed, Color::clear(), u));
      co_await NextFrame();
    }
    SetTint(lifeWarning.Get(), Color::clear());
  }
  flashLifeWarningCR = {};
}

Routine Game::FlashLifeSingle() {
  for (float u = 0.f; u < 1.f; u += kSingleFlashRate * Time::deltaTime) {
    SetTint(lifeWarning.Get(), Color::Lerp(Color::clear(), warningRed, u));
    co_await NextFrame();
  }
  SetTint(lifeWarning.Get(), warningRed);
  for (float u = 0.f; u < 1.f; u += kSingleFlashRate * Time::deltaTime) {
    SetTint(lifeWarning.Get(), Color::Lerp(warningRed, Color::clear(), u));
    co_await NextFrame();
  }
  SetTint(lifeWarning.Get(), Color::clear());
}

void Game::StopFlashing() {
  StopRoutine(flashLifeWarningCR);
  flashLifeWarningCR = {};
  SetTint(lifeWarning.Get(), Color::clear());
}

void Game::ClearWarningFlash() { SetTint(lifeWarning.Get(), Color::clear()); }

namespace {

AudioSource* NewSource(GameObject& object, std::string_view audioStr, bool loop) {
  return PlayOnNewSource(object, Resources::Load<AudioClip>(Str("Sounds/", audioStr)), kSoundVolume, loop);
}

}  // namespace

void Game::PlaySound(std::string_view audioStr) {
  if (IsDestroyed() || gameObject().IsDestroyed() || !gameObject().activeInHierarchy()) return;
  if (GL && !GL->GetEffectsBool()) return;
  NewSource(gameObject(), audioStr, false);
}

void Game::PlayLoop(std::string_view audioStr) {
  if (IsDestroyed() || gameObject().IsDestroyed() || !gameObject().activeInHierarchy()) return;
  loopingSource = NewSource(gameObject(), audioStr, true);
}

bool Game::IsLooping() const {
  AudioSource* s = loopingSource.Get();
  return s && s->isPlaying();
}

void Game::StopLoop() {
  if (AudioSource* s = loopingSource.Get()) s->Stop();
}

const Prefab* Game::GetPowerupPref(std::string_view powerupName) const {
  return Resources::Load<Prefab>(Str("Prefabs/Powerups/", powerupName));
}

bool Game::AcceptCoinRequest(const std::string& fake) {
  if (!Alive(spawnedCoin) && !spawnCoinCR) {
    coinFake = fake;
    return true;
  }
  // The run raised its coin flag for a real request; a bonus coin in the slot would leave that
  // flag up for the rest of the run, so the request is handed back as a missed coin.
  if (fake.empty() && coinFake == "fake" && GL) GL->MissedCoin();
  return false;
}

bool Game::AcceptPowerupRequest() const { return !Alive(spawnedPower) && !spawnPowerCR; }

}  // namespace qv
