// The loading screen: the loading bar of a late screen, the roulette over the free unlocked titles,
// the flash of the chosen cartridge and its fade, and the hand-over to the run.
#include "core/loading/no_game.h"

#include <algorithm>
#include <utility>

#include "core/game/real_wait.h"
#include "core/game/tint.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {

namespace {

constexpr float kDotSeconds = 0.5f;
constexpr float kAfterCountdownSeconds = 1.f;
constexpr float kAfterBarSeconds = 0.5f;
constexpr float kFlashRate = 5.f;
constexpr float kFadeRate = 3.f;
constexpr float kHoldSeconds = 1.f;

// A missing child gives an empty Ref, which the helpers below skip, so a template without some
// part still runs.
template <class T>
Ref<T> FindPart(const Transform& root, std::string_view path) {
  Transform* t = root.Find(path);
  return t ? Ref<T>(t->gameObject().GetComponent<T>()) : Ref<T>();
}

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

template <class T>
void ShowPart(const Ref<T>& part, bool shown) {
  if (T* p = part.Get()) p->gameObject().SetActive(shown);
}

template <class T>
void Tint(const Ref<T>& part, Color c) {
  if (T* p = part.Get()) SetTint(&p->gameObject(), c);
}

/// `from` with one occurrence of each title of `removed` taken out, in order.
std::vector<std::string> Without(std::vector<std::string> from, const std::vector<std::string>& removed) {
  for (const std::string& r : removed) {
    // Only the first match goes: {"A", "B", "A"} without {"A"} leaves {"B", "A"}.
    const auto it = std::find(from.begin(), from.end(), r);
    if (it != from.end()) from.erase(it);
  }
  return from;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void NoGame::Awake() {
  storedGamesLoaded.clear();
  storedUnlockedGames.clear();
  InitText();
  const Transform& root = transform();
  cartImg = FindPart<Image>(root, "Canvas/CartImg");
  cartImgFlash = FindPart<Image>(root, "Canvas/CartImgFlash");
  cartText = FindPart<Text>(root, "Canvas/CartText/Text");
  cartTextFill = FindPart<Text>(root, "Canvas/CartText/TextFill");
  cartFlashText = FindPart<Text>(root, "Canvas/CartText/TextFlash");
  cartFlashTextFill = FindPart<Text>(root, "Canvas/CartText/TextFlashFill");
  loadingBar = root.FindChild("Canvas/LoadingBar");
  barFill = root.FindChild("Canvas/LoadingBar/BarFill");
  // The flash picture and flash texts are not hidden here: the template creates them fully
  // transparent, and the flash works by changing their colour alone.
  ShowPart(cartImg, false);
  ShowPart(cartText, false);
  ShowPart(cartTextFill, false);
  Show(loadingBar.Get(), false);
  cartridgeSprites.clear();
  for (Sprite* s : Resources::LoadAll<Sprite>("Sprites/Cartridges")) cartridgeSprites.push_back(s);
  ClearWarningFlash();
}

const Sprite* NoGame::LoadSprite(const std::string& cartStr) const {
  const Sprite* found = nullptr;
  // The search does not stop at a match, so a later sprite of the same name wins. With no match
  // the result is null, and ShowChoice then puts no sprite on the picture.
  for (const Sprite* s : cartridgeSprites)
    if (s && s->name == cartStr) found = s;
  return found;
}

// ---------------------------------------------------------------- loading

Routine NoGame::CountdownToGame(std::vector<std::string> gamesLoaded) {
  SetMainTextVisible(true);
  ChangeText("Loading...");
  // Set before LoadingTextMove is started, since that routine's loop ends as soon as it finds the
  // flag false.
  isLoading = true;
  StartRoutine(LoadingTextMove());
  StartRoutine(StartLoadingBar(std::move(gamesLoaded)));
  co_await Wait(kAfterCountdownSeconds);
}

Routine NoGame::LoadingTextMove() {
  while (isLoading) {
    for (int d = 1; d <= 3; ++d) {
      ChangeText("Loading" + std::string(static_cast<size_t>(d), '.'));
      co_await Wait(kDotSeconds);
    }
  }
}

// The list is taken by value because the coroutine must own it across its waits; a reference could
// outlive the caller's list.
Routine NoGame::StartLoadingBar(std::vector<std::string> gamesLoaded) {
  if (GameObject* fill = barFill.Get()) fill->transform().localScale = {0.f, kBarHeight, 1.f};
  Show(loadingBar.Get(), true);
  const float step = barScaleFull / kLoadingBarTime;
  constexpr float kHalf = kLoadingBarTime * 0.5f;
  for (float p = 0.f; p < kLoadingBarTime; p += Time::deltaTime * Time::timeScale) {
    // The fill is looked up again on each pass, because it may have gone while the routine was
    // suspended.
    if (GameObject* fill = barFill.Get()) {
      fill->transform().localScale = {p * step, kBarHeight, 1.f};
      // Red turns to yellow over the first half and yellow to green over the second. At p = 7.5 of
      // 15 the bar is plain yellow and its scale is 7.5 * 2.9 / 15 = 1.45.
      const Color c = p < kHalf ? Color::Lerp(Color::red(), Color::barYellow(), p / kHalf)
                                : Color::Lerp(Color::barYellow(), Color::green(), (p - kHalf) / kHalf);
      SetTint(fill, c);
    }
    co_await NextFrame();
  }
  isLoading = false;
  Show(loadingBar.Get(), false);
  ChangeText("");
  // Hiding matters as well as clearing: LoadingTextMove tests isLoading only after a round of
  // three texts, so it may still write one after the bar has ended.
  SetMainTextVisible(false);
  co_await Wait(kAfterBarSeconds);
  // The titles on screens now: others may have been placed while the bar filled.
  if (GL) gamesLoaded = GL->TitlesOnScreens();
  StartRoutine(RandomGameChoice(std::move(gamesLoaded), GL ? GL->UnlockedTitles() : std::vector<std::string>{}));
}

// ---------------------------------------------------------------- the roulette

Routine NoGame::RandomGameChoice(std::vector<std::string> gamesLoaded, std::vector<std::string> unlockedGames) {
  randomlyChoosingCR = StartRoutine(RandomGameChoiceCR(std::move(gamesLoaded), std::move(unlockedGames)));
  co_await NextFrame();
}

std::vector<std::string> NoGame::Candidates() const { return Without(storedUnlockedGames, storedGamesLoaded); }

Routine NoGame::WaitForCandidates() {
  // With nothing to draw (a profile not yet taken, or every title on a screen) the roulette waits
  // for the run's lists to change rather than drawing nothing.
  while (candidates_.empty()) {
    if (GL) {
      std::vector<std::string> unlocked = GL->UnlockedTitles();
      // Both lists are needed: storedGamesLoaded can hold a title that is leaving its screen, and
      // TitlesOnScreens has those placed since it was filled.
      std::vector<std::string> fresh = Without(Without(unlocked, storedGamesLoaded), GL->TitlesOnScreens());
      if (!fresh.empty()) {
        // Stored as well, so that a later call to Candidates() works from the list these titles
        // came from.
        storedUnlockedGames = std::move(unlocked);
        candidates_ = std::move(fresh);
        break;
      }
    }
    co_await NextFrame();
  }
}

void NoGame::ShowChoice(const std::string& title) {
  if (Image* img = cartImg.Get()) img->sprite = LoadSprite(title);
  // This text is more than display: FadeOut reads it back as the title to hand to the run, so it
  // must stay the exact title.
  if (Text* t = cartText.Get()) t->text = title;
  if (Text* t = cartTextFill.Get()) t->text = title;
}

Routine NoGame::Spin(int k) {
  co_await WaitForCandidates();
  PlaySound("blip");
  const int n = static_cast<int>(candidates_.size());
  // Guards the draw loop below, which repeats until the title differs from the last one and would
  // never end if no other title were there.
  const bool anotherTitle = std::any_of(candidates_.begin(), candidates_.end(),
                                        [this](const std::string& c) { return c != storedPrevChoice; });
  if (!anotherTitle) {
    // Only the title already shown can come (one candidate, or a list of repeats): it is the choice.
    storedGameChoice = candidates_.front();
  } else {
    do {
      storedGameChoice = candidates_[static_cast<size_t>(Random::Range(0, n))];
    } while (storedGameChoice == storedPrevChoice);
  }
  storedPrevChoice = storedGameChoice;
  ShowChoice(storedGameChoice);
  const float kf = static_cast<float>(k);
  // The waits grow so that the roulette slows down: 0.1 s for spin 0, and 27 * 27 * 0.0002 + 0.1 =
  // about 0.25 s for spin 27. All 28 spins together wait about 4.2 s.
  co_await WaitRealSeconds(kf * kf * kSpinGrowth + kSpinBase);
}

Routine NoGame::RandomGameChoiceCR(std::vector<std::string> gamesLoaded, std::vector<std::string> unlockedGames) {
  storedGamesLoaded.insert(storedGamesLoaded.end(), gamesLoaded.begin(), gamesLoaded.end());
  storedUnlockedGames.insert(storedUnlockedGames.end(), unlockedGames.begin(), unlockedGames.end());
  ShowPart(cartImg, true);
  ShowPart(cartText, true);
  ShowPart(cartTextFill, true);
  candidates_ = Without(std::move(unlockedGames), gamesLoaded);
  storedRandIndex = 0;
  // With no previous title the first spin may land on any candidate.
  storedPrevChoice.clear();
  storedGameChoice.clear();
  do {
    // The index moves on only after the spin's wait is over, so a roulette stopped during that
    // wait is taken up again at the same spin.
    co_await Spin(storedRandIndex);
    ++storedRandIndex;
  } while (storedRandIndex < kSpinCount);
  co_await WaitRealSeconds(kLastWait);
  // Cleared before the flash starts. From here on UpdatePickList no longer stops a routine but
  // records the title in storedExtraGame, which the flash and the fade compare with their choice.
  randomlyChoosingCR = {};
  StartRoutine(FlashGameChosen(storedGameChoice));
}

void NoGame::UpdatePickList(const std::string& extraGameLoaded) {
  if (randomlyChoosingCR) {
    StopRoutine(randomlyChoosingCR);
    // While the resumed spins run the handle stays empty, so a further placed title goes to
    // storedExtraGame and is compared once the flash begins.
    randomlyChoosingCR = {};
    StartRoutine(UpdatingPickListCR(extraGameLoaded));
  } else {
    storedExtraGame = extraGameLoaded;
  }
}

Routine NoGame::UpdatingPickListCR(std::string extraGameLoaded) {
  storedGamesLoaded.push_back(std::move(extraGameLoaded));
  candidates_ = Candidates();
  // Takes up the spins where the roulette was stopped: cut at spin 10, it runs 10 to 27 over the
  // new candidates. Stopped after the last spin, the loop does not run at all.
  for (int i = storedRandIndex; i < kSpinCount; ++i) co_await Spin(i);
  // Cut short after the last spin, the choice may be the title just placed: draw once more.
  if (!Contains(candidates_, storedGameChoice)) co_await Spin(kSpinCount);
  co_await WaitRealSeconds(kLastWait);
  StartRoutine(FlashGameChosen(storedGameChoice));
}

Routine NoGame::PickExtraRandom() {
  SetFlashColour(Color::white());
  // A fade under way may have left the picture and title half transparent, so they return to full
  // colour before the next title is shown.
  Tint(cartImg, Color::white());
  Tint(cartText, textCol);
  Tint(cartTextFill, Color::white());
  storedGamesLoaded.push_back(storedExtraGame);
  candidates_ = Candidates();
  // The index only sets the length of the wait here: it is 28 after an uninterrupted roulette, or
  // the spin at which the roulette was cut.
  co_await Spin(storedRandIndex);
  co_await WaitRealSeconds(kLastWait);
  StartRoutine(FlashGameChosen(storedGameChoice));
}

// ---------------------------------------------------------------- flash, fade, hand-over

void NoGame::SetFlashColour(Color c) {
  Tint(cartImgFlash, c);
  Tint(cartFlashText, c);
  Tint(cartFlashTextFill, c);
}

Routine NoGame::FlashGameChosen(std::string gameChoice) {
  if (Text* t = cartFlashText.Get()) t->text = gameChoice;
  if (Text* t = cartFlashTextFill.Get()) t->text = gameChoice;
  float f = 0.f;
  while (f < 1.f) {
    SetFlashColour(Color::Lerp(Color::clear(), Color::white(), f));
    f += Time::deltaTime * kFlashRate * Time::timeScale;
    // Another screen has taken this title in the meantime. The routine starts a new draw and ends
    // itself, so that two routines never drive the same parts.
    if (gameChoice == storedExtraGame) {
      StartRoutine(PickExtraRandom());
      co_return;
    }
    co_await NextFrame();
  }
  PlaySound("gameloaded");
  SetFlashColour(Color::white());
  while (f > 0.f) {
    SetFlashColour(Color::Lerp(Color::clear(), Color::white(), f));
    f -= Time::deltaTime * kFlashRate * Time::timeScale;
    if (gameChoice == storedExtraGame) {
      StartRoutine(PickExtraRandom());
      co_return;
    }
    co_await NextFrame();
  }
  SetFlashColour(Color::clear());
  // A clash that arises during this hold is not looked for here; FadeOut finds it.
  co_await WaitRealSeconds(kHoldSeconds);
  StartRoutine(FadeOut());
}

Routine NoGame::FadeOut() {
  float f = 0.f;
  for (bool first = true;; first = false) {
    Tint(cartImg, Color::Lerp(Color::white(), Color::clear(), f));
    Tint(cartText, Color::Lerp(textCol, Color::clear(), f));
    Tint(cartTextFill, Color::Lerp(Color::white(), Color::clear(), f));
    f += Time::deltaTime * kFadeRate * Time::timeScale;
    // The first pass neither tests nor ends, so at least one frame goes by before the hand-over,
    // however long a frame takes.
    if (!first) {
      // This test comes before the end test, so the last pass makes it too. No wait lies between
      // it and PlaceChosenGame, which leaves no frame for another screen to take the title.
      if (cartText && cartText->text == storedExtraGame) {
        StartRoutine(PickExtraRandom());
        co_return;
      }
      if (f >= 1.f) break;
    }
    co_await NextFrame();
  }
  Tint(cartImg, Color::clear());
  Tint(cartText, Color::clear());
  Tint(cartTextFill, Color::clear());
  Transform* screen = transform().parent();
  // Kept last, as the run puts a game in this loading screen's place. Without a run, a parent
  // screen or the title text, nothing is handed over.
  if (GL && screen && cartText) GL->PlaceChosenGame(screen->gameObject(), cartText->text);
}

}  // namespace qv
