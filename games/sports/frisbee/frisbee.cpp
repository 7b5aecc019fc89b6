/*
 * Runs the rounds of the frisbee game around the flight: setup, the dog's walk, its barking bubble
 * and the wait for a tap. Once the thrower has the frisbee, dogLookingForSpot is set; Update
 * clears it and starts the walk, and the walk's end starts the bubble. An unanswered bubble leads
 * to a wait, a warning bubble, another wait and LostLife. The handles speechCR, bubbleWarningCR
 * and timeoutCR name the pending step, which lets Click break that chain.
 */
#include "games/sports/frisbee/frisbee.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/lives.h"
#include "games/sports/frisbee/frisbee_content.h"

namespace qv {

namespace {

// Accepts null so that callers can pass a child lookup straight in.
void SetShown(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void Tint(GameObject* object, Color c) {
  if (!object) return;
  if (auto* s = object->GetComponent<SpriteRenderer>()) s->color = c;
}

}  // namespace

Frisbee::Frisbee() = default;

void Frisbee::Awake() {
  const Transform& root = transform();
  dog = root.FindChild("Dog");
  if (GameObject* d = dog.Get()) {
    dogAnim = d->GetComponent<Animator>();
    SetShown(d->transform().FindChild("Frisbee"), false);
    d->transform().localScale = {-1.f, 1.f, 1.f};
    d->transform().SetLocalPosition2D(kReturnPos);
  }
  frisbeePref = Resources::Load<Prefab>(frisbee::kFrisbeeTemplate);
  dogPlayer = root.FindChild("DogPlayer");
  if (GameObject* p = dogPlayer.Get()) {
    playerAnim = p->GetComponent<Animator>();
    SetShown(p->transform().FindChild("Frisbee"), false);
  }
  for (const Sprite* s : Resources::LoadAll<Sprite>(frisbee::kSpeechFolder)) speechBubbleSprites.push_back(s);
  // The order matches the life count: ExtraLife uses Lives as the index before the gain, so with
  // two lives left it clears the marker "Lives/1".
  livePositions = {root.FindChild("Lives/3"), root.FindChild("Lives/2"), root.FindChild("Lives/1")};

  // Prizes wait in the thrower's hand while he holds the frisbee, the second above the first.
  prizeRules.mayHost = [this] { return playerhasFrisbee && gameStarted; };
  prizeRules.chooseCarrier = [this](bool) -> GameObject* {
    GameObject* p = dogPlayer.Get();
    return p ? p->transform().FindChild("PowerupPos") : nullptr;
  };
  prizeRules.place = [](GameObject& prize, GameObject& carrier, GameObject*) {
    // With two children on the carrier the prize is raised by kSecondPrize; otherwise it sits at
    // the carrier's own point.
    prize.transform().SetLocalPosition2D(carrier.transform().childCount() == 2 ? kSecondPrize : Vector2{});
  };
  prizeRules.sound = frame::PrizeSound::AfterNaming;

  InitText();
  InitTutorial();
}

void Frisbee::Start() { SetGameState("Tutorial"); }

void Frisbee::Update() {
  if (!gameStarted) return;
  // Clearing the flag before the start gives one walk for each request instead of a new one every
  // frame.
  if (dogLookingForSpot) {
    dogLookingForSpot = false;
    StartRoutine(DogLookingForSpotCR());
  }
  if (throwingFrisbee) {
    // The catch is judged before the move, so it sees the frisbee where the previous frame left
    // it.
    CheckCatching();
    MoveFrisbee();
  }
}

// ---------------------------------------------------------------- the six operations

void Frisbee::Click(Vector2 pos) {
  if (!canClick) return;
  // Closed at once, so one bubble allows one throw. The frisbee leaves the hand later, through the
  // clip event of "ThrowFrisbee", and the target has to be stored for it by then.
  canClick = false;
  PlayPlayer("ThrowFrisbee");
  frisbeeTarget = pos;
  if (timerWarningCR) StopTimerWarning();
  StopPending();
  // The bubble goes with the throw, so it arms neither the warning bark nor the timeout after it.
  if (speechCR) {
    StopRoutine(speechCR);
    speechCR = {};
  }
  HideBubble();
}

void Frisbee::StartLevel() {
  gameStarted = true;
  RandomFrisbeeColour();
}

void Frisbee::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, prizeRules); }

void Frisbee::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, prizeRules); }

void Frisbee::ExtraLife() {
  // The index is checked because Lives can lie outside the three markers. The lookup has to come
  // before GainLife, while Lives still names the marker to clear.
  if (Lives >= 0 && Lives < static_cast<int>(livePositions.size()))
    if (GameObject* marker = livePositions[static_cast<size_t>(Lives)].Get())
      if (GameObject* parked = marker->transform().FindChild("Frisbee")) Destroy(parked);
  frame::GainLife(*this);
}

void Frisbee::LostLife() {
  // The bark cycle ends with the last life; nothing can take a life that is not there.
  if (Lives <= 0) return;
  // A wait left running would take another life for the same bark.
  StopPending();
  StartRoutine(MoveFrisbeeToTarget());
  canClick = false;
  frame::LoseLife(*this, {}, frame::RunEnd::ByTheGame);
}

void Frisbee::StopPending() {
  if (timeoutCR) {
    StopRoutine(timeoutCR);
    timeoutCR = {};
  }
  if (bubbleWarningCR) {
    StopRoutine(bubbleWarningCR);
    bubbleWarningCR = {};
  }
}

// ---------------------------------------------------------------- the thrower and the dog

void Frisbee::RandomFrisbeeColour() {
  // The index must stay within 0 to 2, so this relies on Range leaving out its upper bound.
  randColour = HtmlColor(frisbbeeColours[static_cast<size_t>(Random::Range(0, 3))]);
  if (GameObject* d = dog.Get()) Tint(d->transform().FindChild("Frisbee"), randColour);
  if (GameObject* p = dogPlayer.Get()) {
    GameObject* held = p->transform().FindChild("Frisbee");
    Tint(held, randColour);
    SetShown(held, true);
  }
  StartRoutine(PlayerHasFrisbee());
}

Routine Frisbee::PlayerHasFrisbee() {
  co_await Wait(kTakeFrisbee);
  PlayPlayer("PlayerIdle");
  dogLookingForSpot = true;
  playerhasFrisbee = true;
}

void Frisbee::SwitchDogDir(const std::string& dir) {
  GameObject* d = dog.Get();
  if (!d) return;
  if (dir == "left") d->transform().localScale = {-1.f, 1.f, 1.f};
  if (dir == "right") d->transform().localScale = {1.f, 1.f, 1.f};
}

Routine Frisbee::DogLookingForSpotCR() {
  dogSpeed = kDogSpeed;
  dogSpot = {Random::Range(kSpotMinX, kSpotMaxX), Random::Range(kSpotMinY, kSpotMaxY)};
  co_await Wait(kLookDelay);
  GameObject* d = dog.Get();
  if (!d) co_return;
  SwitchDogDir(dogSpot.x < d->transform().localPosition.x ? "left" : "right");
  PlayDog("Walk");
  for (;;) {
    // The dog is fetched anew on each pass, since it may be gone after a frame's wait.
    GameObject* g = dog.Get();
    if (!g) co_return;
    const Vector2 at = Vector2::MoveTowards(g->transform().localPosition2D(), dogSpot, dogSpeed * Time::deltaTime);
    g->transform().SetLocalPosition2D(at);
    // The exact comparison works because MoveTowards returns the target itself once the rest is no
    // longer than one step: at speed 1 and a 0.02-second frame, the last 0.015 is covered in full.
    if (at == dogSpot) break;
    co_await NextFrame();
  }
  PlayDog("Idle");
  SwitchDogDir("left");
  speechCR = StartRoutine(SpeechBubble(false));
}

// The stages come at 0, 0.3 and 0.6 seconds and the bubble hides at 1.6. After six seconds'
// patience the warning starts at 7.6 and hides at 9.2, so an unanswered dog costs a life at about
// 15.2 seconds.
Routine Frisbee::SpeechBubble(bool warning) {
  GameObject* d = dog.Get();
  GameObject* speech = d ? d->transform().FindChild("Speech") : nullptr;
  SpriteRenderer* bubble = speech ? speech->GetComponent<SpriteRenderer>() : nullptr;
  const Ref<SpriteRenderer> bubbleRef = bubble;
  const auto show = [&](size_t stage) {
    // A stage with no sprite loaded shows an empty bubble instead of reading past the list.
    if (SpriteRenderer* b = bubbleRef.Get()) b->sprite = stage < speechBubbleSprites.size() ? speechBubbleSprites[stage] : nullptr;
  };
  show(0);
  co_await Wait(kBubbleStep);
  show(1);
  if (warning) PlaySound("bark");
  co_await Wait(kBubbleStep);
  // Tapping opens with the third stage and stays open after the bubble hides, so a throw can still
  // come during the wait.
  canClick = true;
  show(2);
  if (GameObject* g = dog.Get())
    if (GameObject* icon = g->transform().FindChild("Speech/Frisbee")) {
      Tint(icon, randColour);
      icon->SetActive(true);
    }
  if (!warning) PlaySound("bark");
  // The running check keeps a second timer warning from starting beside the first.
  if (warning && !timerWarningCR) timerWarningCR = StartRoutine(TimerWarning(true, true));
  co_await Wait(kBubbleHold);
  HideBubble();
  speechCR = {};
  if (warning) {
    timeoutCR = StartRoutine(TimeoutThrow());
  } else {
    bubbleWarningCR = StartRoutine(SpeechBubbleWarning());
  }
}

void Frisbee::HideBubble() {
  GameObject* d = dog.Get();
  if (!d) return;
  if (GameObject* speech = d->transform().FindChild("Speech"))
    if (auto* s = speech->GetComponent<SpriteRenderer>()) s->sprite = nullptr;
  SetShown(d->transform().FindChild("Speech/Frisbee"), false);
}

Routine Frisbee::SpeechBubbleWarning() {
  co_await Wait(kPatience);
  bubbleWarningCR = {};
  speechCR = StartRoutine(SpeechBubble(true));
}

Routine Frisbee::TimeoutThrow() {
  co_await Wait(kPatience);
  // Emptied before LostLife, whose StopPending would otherwise stop the very routine that is
  // calling it.
  timeoutCR = {};
  LostLife();
}

Routine Frisbee::ReturnFrisbeeToPlayer() {
  PlayDog("WalkFrisbee");
  for (;;) {
    GameObject* d = dog.Get();
    if (!d) co_return;
    const Vector2 at = Vector2::MoveTowards(d->transform().localPosition2D(), kReturnPos, dogSpeed * Time::deltaTime);
    d->transform().SetLocalPosition2D(at);
    if (at == kReturnPos) break;
    co_await NextFrame();
  }
  PlayDog("Idle");
  PlayPlayer("PlayerIdle");
  // Both flags together begin the next round: Update sends the dog off again, and prizes may once
  // more be placed in the hand.
  dogLookingForSpot = true;
  playerhasFrisbee = true;
}

void Frisbee::PlayDog(const char* state) {
  // Layer 0 and time 0 start the state from its beginning.
  if (Animator* a = dogAnim.Get()) a->Play(state, 0, 0.f);
}

void Frisbee::PlayPlayer(const char* state) {
  if (Animator* a = playerAnim.Get()) a->Play(state, 0, 0.f);
}

}  // namespace qv
