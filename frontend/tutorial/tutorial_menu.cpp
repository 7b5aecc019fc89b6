/*
 * Runs a paged pop-up whose current page number selects a line of text, a picture and which of the
 * two turner buttons can be pressed. Awake finds the parts, loads the pictures and shows the first
 * page. A turn changes the page number at once, then a routine fades out, swaps the contents and
 * fades in, while a flag makes further page requests do nothing. Hiding the pop-up and resetting
 * it both go through the same early finish, so a half-done turn leaves neither the flag set nor
 * the colours faded.
 */
#include "frontend/tutorial/tutorial_menu.h"

#include <algorithm>

#include "core/profile/user_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/resources/made_ahead.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {

namespace {
constexpr const char* kMenuObject = "ML";
}  // namespace

// Indexed by page number, as the pictures are. An entry left out would still compile, but as a
// null pointer, from which no std::string can be built.
const std::array<const char*, TutorialMenu::kPageCount> TutorialMenu::kPageTexts = {
    "Welcome to Quadvision, where you'll be playing four games at the same time!",
    "When a game first loads, read the instructions on when/where to click",
    "In each game, you have three lives - lose all 3 in any game and it's game over.",
    "Play each game to gain points and watch out for red warnings to click soon - get more points to gain XP and "
    "switch power",
    "Use your switch power to swap out a game of your choice for a new one. Try switch out a game where you have low "
    "lives.",
    "Filling up the yellow XP bar will speed up the game, but your points will be worth more",
    "When you hear this noise, a powerup will spawn in a random game. collect them to activate",
    "This sound means a coin has spawned. Collect them to use in the shop to add new games to your collection.",
};

TutorialMenu::TutorialMenu() {
  // The page buttons and the menu reach these by name, from the first opening on.
  ExposeMethod("NextPage", [this] { NextPage(); });
  ExposeMethod("BackPage", [this] { BackPage(); });
  ExposeMethod("ResetTutorial", [this] { ResetTutorial(); });
  ExposeMethod("PlaySound", [this](const EventArgs& a) { PlaySound(a.stringParameter); });
}

// The parts come first because every later step reaches the screen through them. The text colour
// must be parsed before the closing SetFade, which blends the grey line towards it.
void TutorialMenu::Awake() {
  FindParts();
  ShowFinalObjects(false);
  SetInteractable(backButton, false);
  if (Text* t = mainText.Get()) t->text = kPageTexts[static_cast<size_t>(onPage)];
  if (Text* t = mainTextFill.Get()) t->text = kPageTexts[static_cast<size_t>(onPage)];
  tutSprites.clear();
  // Opened before the start scene's warming has made them, the pictures are painted side by side
  // on the workers rather than one after another here.
  MadeAhead::GatherNow(kPictureFolder);
  // A picture's place in this list is its page number, so the folder's order decides which page
  // gets which picture.
  for (const Sprite* s : Resources::LoadAll<Sprite>(kPictureFolder)) tutSprites.push_back(s);
  // Too few pictures is only worth a warning: ShowPageContents turns the image off for a page past
  // the end of the list.
  if (tutSprites.size() < kPageCount)
    Debug::LogWarning(Str("Tutorial: \"", kPictureFolder, "\" holds ", tutSprites.size(), " pictures of ", kPageCount));
  ShowPageContents();
  textCol = HtmlColor(kTextColStr);
  SetFade(1.f);
}

void TutorialMenu::FindParts() {
  Transform& t = transform();
  coin = t.FindChild("Coin");
  arrow = t.FindChild("Arrow");
  finalText = t.FindChild("FinalText");
  slotMachine = t.FindChild("SlotMachine");
  backButton = t.FindChild("BackButton/Overlay");
  nextButton = t.FindChild("NextButton/Overlay");
  mainText = t.FindComponent<Text>("MainText");
  mainTextFill = t.FindComponent<Text>("MainText/MainTextFill");
  imageObj = t.FindChild("Image");
}

void TutorialMenu::OnDisable() { EndTurn(); }

// Also runs when no turn is under way, and then only restores the full colours. During a turn from
// page 2 to 3, onPage is already 3, so the refreshed contents are page 3's whether or not the swap
// had happened.
void TutorialMenu::EndTurn() {
  StopRoutine(switchPageCR);
  switchPageCR = {};
  // Stopped before its swap, the turn would leave the page left on show under the page turned to.
  if (switchingPage) ShowPageContents();
  switchingPage = false;
  SetFade(1.f);
}

// ---- Turning.

void TutorialMenu::NextPage() {
  if (switchingPage || onPage >= kLastPage) return;
  // The post-increment hands over the old page while onPage already holds the new one: from page
  // 0, StartTurn gets 0 and sees onPage as 1.
  StartTurn(onPage++);
}

void TutorialMenu::BackPage() {
  if (switchingPage || onPage <= 0) return;
  StartTurn(onPage--);
}

// The buttons change as the turn starts, not when it ends. Leaving an end page frees the button
// that was locked there; arriving at one locks the button that would lead past it.
void TutorialMenu::StartTurn(int pageLeft) {
  switchingPage = true;
  if (pageLeft == 0) SetInteractable(backButton, true);
  if (pageLeft == kLastPage) SetInteractable(nextButton, true);
  if (onPage == 0) SetInteractable(backButton, false);
  if (onPage == kLastPage) SetInteractable(nextButton, false);
  switchPageCR = StartRoutine(SwitchPage());
}

Routine TutorialMenu::SwitchPage() {
  // The clamp absorbs the last step's overshoot: with frames of 0.1 s, t goes 0.4, 0.8, 1.2, and
  // the third frame shows 0 rather than -0.2.
  for (float t = 0.f; t < 1.f;) {
    t += kFadeOutRate * Time::deltaTime;
    SetFade(1.f - std::clamp(t, 0.f, 1.f));
    co_await NextFrame();
  }
  SetFade(0.f);
  // Swapped while text and picture are fully clear, so the change itself is not seen.
  ShowPageContents();
  for (float t = 0.f; t < 1.f;) {
    t += kFadeInRate * Time::deltaTime;
    SetFade(std::clamp(t, 0.f, 1.f));
    co_await NextFrame();
  }
  // Started as routines of their own, so the turn ends and the buttons answer again without
  // waiting for the sound's delay.
  if (onPage == kPowerupPage) StartRoutine(PowerupSpawnNoise());
  if (onPage == kCoinPage) StartRoutine(CoinSpawnNoise());
  SetFade(1.f);
  switchingPage = false;
  Debug::Log(Str("Tutorial: page ", onPage));
}

void TutorialMenu::ShowPageContents() {
  const std::string& line = kPageTexts[static_cast<size_t>(onPage)];
  if (Text* t = mainText.Get()) t->text = line;
  if (Text* t = mainTextFill.Get()) t->text = line;
  if (GameObject* go = imageObj.Get())
    if (Image* image = go->GetComponent<Image>()) {
      const size_t page = static_cast<size_t>(onPage);
      // Page 7 has no picture: its four objects take the picture's place.
      image->sprite = onPage == kCoinPage || page >= tutSprites.size() ? nullptr : tutSprites[page];
      // An image without a sprite would draw a plain rectangle.
      image->SetEnabled(image->sprite != nullptr);
    }
  ShowFinalObjects(onPage == kCoinPage);
}

// SetFade does not touch these objects, so they appear and vanish in one step at the swap.
void TutorialMenu::ShowFinalObjects(bool shown) {
  for (const Ref<GameObject>* part : {&coin, &arrow, &slotMachine, &finalText})
    if (GameObject* go = part->Get()) go->SetActive(shown);
}

// Colours are worked out from the fraction alone, not from the current colour, so repeated calls
// do not add up.
void TutorialMenu::SetFade(float shown) {
  if (Text* t = mainText.Get()) t->color = Color::Lerp(Color::clear(), textCol, shown);
  if (Text* t = mainTextFill.Get()) t->color = Color::Lerp(Color::clear(), Color::white(), shown);
  if (GameObject* go = imageObj.Get())
    if (Image* image = go->GetComponent<Image>()) image->color = Color::Lerp(Color::clear(), Color::white(), shown);
}

void TutorialMenu::SetInteractable(const Ref<GameObject>& overlay, bool interactable) {
  if (GameObject* go = overlay.Get())
    if (Button* b = go->GetComponent<Button>()) b->SetInteractable(interactable);
}

// The turn must end first, or its routine would go on fading page 0. Both buttons are then set
// outright, since the page being left could be any of them.
void TutorialMenu::ResetTutorial() {
  EndTurn();
  onPage = 0;
  SetInteractable(backButton, false);
  SetInteractable(nextButton, true);
  ShowPageContents();
}

// ---- Sounds.

Routine TutorialMenu::PowerupSpawnNoise() { return DelayedSound(kPowerupSound); }
Routine TutorialMenu::CoinSpawnNoise() { return DelayedSound(kCoinSound); }

// The routine holds only the pointer during its wait, so the clip name must outlive it; both
// callers pass constants.
Routine TutorialMenu::DelayedSound(const char* clip) {
  co_await Wait(kNoiseDelay);
  PlaySound(clip);
}

// The setting is read at each call, so a change counts from the next sound on. Without the object
// or its profile, nothing plays.
void TutorialMenu::PlaySound(const std::string& audioStr) {
  GameObject* ml = GameObject::Find(kMenuObject);
  const UserData* profile = ml ? ml->GetComponent<UserData>() : nullptr;
  if (!profile || !profile->IsEffectsEnabled()) return;
  const std::string path = Str("Sounds/", audioStr);
  if (!Resources::Has<AudioClip>(path)) {
    Debug::LogWarning(Str("Tutorial: no sound \"", path, "\""));
    return;
  }
  PlayOnNewSource(gameObject(), Resources::Load<AudioClip>(path), kSoundVolume);
}

}  // namespace qv
