// Placing and switching the games on the four screens: the staggered start of the screens, the
// placement of a chosen title (or a substitute), the swaps of a level-up and of the player, and the
// pool of tutorial background colours.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/catalogue/utilities.h"
#include "core/game/game.h"
#include "core/gestures/gestures.h"
#include "core/loading/no_game.h"
#include "core/run/gl.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/prefab.h"
#include "engine/ui/image.h"

namespace qv {

namespace {

// Fills the four screens with games and swaps them during a run, with gamesLoaded as the shared
// record of titles in use. A loading screen chooses a title, and ReplaceGame opens the doors,
// reserves the title through PickGame and instantiates its template. SwitchOutGame runs the other
// way: it closes the doors, ends the game, puts a loading screen back and then releases the title.
// Background colours are taken and given back in the same manner through currentBGColors.
bool Contains(const std::vector<std::string>& list, std::string_view title) {
  return std::find(list.begin(), list.end(), title) != list.end();
}

// Rounds each channel to a whole number from 0 to 255 and drops alpha: 0.5 becomes 127.5, then
// 128, written 80. RemoveCol compares this text exactly, so palette entries match only when
// written as # and six upper-case digits.
std::string HexOf(Color c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return buf;
}

}  // namespace

Routine GL::StaggerGameStarts(std::string initGame) {
  co_await Wait(kFirstStaggerWait);
  if (settings_.debugBool) {
    replaceGameCR = StartRoutine(ReplaceGame(0, initGame));
    Track(replaceGameCR);
  } else if (NoGame* first = LoadingScreenOn(TVList[0].Get())) {
    StartRoutine(first->RandomGameChoice(gamesLoaded, UnlockedTitles()));
  }
  if (!settings_.debugStagger) {
    staggerCR = {};
    co_return;
  }
  co_await Wait(StaggerGameTime());
  // The loading screen is looked up only after the wait; if the screen holds something else by
  // then it is skipped, and the timing of the later screens does not change.
  if (NoGame* second = LoadingScreenOn(TVList[1].Get())) StartRoutine(second->CountdownToGame(gamesLoaded));
  for (int i = 2; i < 4; ++i) {
    co_await Wait(StaggerGameTime());
    co_await Wait(LoadingTime());
    if (NoGame* later = LoadingScreenOn(TVList[i].Get())) StartRoutine(later->CountdownToGame(gamesLoaded));
  }
  staggerCR = {};
}

Routine GL::FirstGameSpawned() {
  co_await Wait(FirstPrizeWait());
  firstGameSpawned = true;
}

void GL::ReplaceGame(GameObject& tvObj, const std::string& initGame) {
  if (runEnded) {
    Debug::Log(Str("The run is over: \"", initGame, "\" is not placed on ", tvObj.name));
    return;
  }
  const int i = ScreenIndex(&tvObj);
  if (i < 0) {
    Debug::LogWarning(Str("A game was chosen for an object that is not a screen: ", tvObj.name));
    return;
  }
  replaceGameCR = StartRoutine(ReplaceGame(i, initGame));
  Track(replaceGameCR);
}

// Reserves nothing, so the answer can go stale while the doors open; ReplaceGame therefore tests
// the result of PickGame as well.
bool GL::HasPlaceableTitle(const std::string& specificGame) const {
  if (!specificGame.empty() && GamePrefab(specificGame) && !Contains(gamesLoaded, specificGame)) return true;
  for (const Utilities::GameInfo& info : Utilities::overallGameInfo())
    if (GamePrefab(info.GetTitle()) && !Contains(gamesLoaded, info.GetTitle())) return true;
  return false;
}

Routine GL::ReplaceGame(int tvIndex, std::string initGame) {
  Ref<GameObject> screenRef = TVList[tvIndex].Get();
  if (!screenRef.Get() || runEnded) co_return;
  if (!HasPlaceableTitle(initGame)) {
    // No game that is not on screen yet has a template: the loading screen chooses again instead of
    // leaving its screen empty.
    Debug::Log(Str("No game template can be placed on ", screenRef.Get()->name, " for \"", initGame,
                   "\": the loading screen chooses again"));
    // A fresh loading screen: the last one has faded its cartridge out.
    GameObject* screen = screenRef.Get();
    if (NoGame* old = LoadingScreenOn(screen)) Destroy(&old->gameObject());
    if (NoGame* loading = PlaceNoGame(*screen)) StartRoutine(loading->RandomGameChoice(gamesLoaded, UnlockedTitles()));
    co_return;
  }
  co_await PlayDoor(screenRef.Get(), "OpenTV");
  // The door animation may span frames, so the screen can be gone or the run over by now; both are
  // tested before anything is destroyed or reserved.
  GameObject* screen = screenRef.Get();
  if (!screen || runEnded) co_return;
  if (Game* loading = ScreenGame(screen)) Destroy(&loading->gameObject());

  // PickGame checks and records the title without a wait in between, so two placements running
  // side by side cannot take the same one.
  const std::string title = PickGame(initGame);
  const Prefab* pref = title.empty() ? nullptr : GamePrefab(title);
  if (!pref) {
    // Another screen took the last placeable title meanwhile.
    if (NoGame* loading = PlaceNoGame(*screen)) StartRoutine(loading->RandomGameChoice(gamesLoaded, UnlockedTitles()));
    co_return;
  }
  if (GameObject* copy = Instantiate(*pref, &screen->transform())) {
    // SwitchOutGame reads the name of the game's object as the title to release, so another name
    // here would leave the title marked as in use.
    copy->name = title;
    Debug::Log(Str("Placed \"", title, "\" on ", screen->name));
    if (Game* g = copy->GetComponentInChildren<Game>(true)) g->SetMaskLayerStr(tvIndex);
  }

  if (levellingUpOn) {
    levellingUpOn = false;
    LevellingUpTV = nullptr;
    // The new title is now taken, so a loading screen on the other swapping screen is told of it.
    // This has to read SwitchingOutTV before the block below clears it.
    if (NoGame* other = LoadingScreenOn(SwitchingOutTV.Get())) other->UpdatePickList(title);
  }
  if (switchingOutOn) {
    switchingOutOn = false;
    SwitchingOutTV = nullptr;
    if (NoGame* other = LoadingScreenOn(LevellingUpTV.Get())) other->UpdatePickList(title);
  }
}

// An empty request means kDefaultGame. A title without a template or already on a screen is
// replaced by a random free one. The result is recorded in gamesLoaded before it is returned; an
// empty result means nothing was free and nothing was recorded.
std::string GL::PickGame(const std::string& specificGame) {
  std::string title = specificGame.empty() ? std::string(kDefaultGame) : specificGame;
  if (!GamePrefab(title)) {
    Debug::Log(Str("No template for the game \"", title, "\": skipped, another title is placed"));
  } else if (!Contains(gamesLoaded, title)) {
    gamesLoaded.push_back(title);
    return title;
  }
  // A substitute from the whole catalogue (locked titles too), among those that can be placed.
  std::vector<std::string> candidates;
  for (const Utilities::GameInfo& info : Utilities::overallGameInfo())
    if (!Contains(gamesLoaded, info.GetTitle()) && GamePrefab(info.GetTitle())) candidates.push_back(info.GetTitle());
  if (candidates.empty()) return {};
  title = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  gamesLoaded.push_back(title);
  return title;
}

const Prefab* GL::GamePrefab(std::string_view strName) const {
  const Prefab* found = nullptr;
  for (const Prefab* p : GameList)
    if (p && p->name == strName) found = p;
  return found;
}

void GL::SwitchGame() {
  if (Gestures* g = touch.Get()) g->ClearGestures();
  if (switchScore >= switchReqInt) WaitForSwitchGame();
}

void GL::WaitForSwitchGame() {
  if (GameObject* h = switchHighlight.Get()) h->SetActive(false);
  // The charge is spent as soon as the choice of a screen begins, and switchingGame then stays set
  // until SwitchOutGame reaches its end.
  switchScore = 0;
  switchingGame = true;
  HighlightGameBorders();
}

void GL::HighlightGameBorders() {
  if (highlightPref)
    for (const Ref<GameObject>& screen : TVList)
      if (GameObject* s = screen.Get())
        if (GameObject* border = Instantiate(*highlightPref, &s->transform())) borderObjs.push_back(border);
  if (GameObject* h = coinHighlight.Get()) h->SetActive(true);
}

void GL::UnhighlightGameBorders() {
  for (const Ref<GameObject>& border : borderObjs)
    if (GameObject* b = border.Get()) Destroy(b);
  borderObjs.clear();
  if (GameObject* h = coinHighlight.Get()) h->SetActive(false);
}

void GL::RemoveRemovedTitle(const std::string& title) {
  auto it = std::find(gamesLoaded.begin(), gamesLoaded.end(), title);
  if (it != gamesLoaded.end()) gamesLoaded.erase(it);
}

Routine GL::SwitchOutGame(GameObject* tvSwitchObj, bool incr) {
  Ref<GameObject> screenRef = tvSwitchObj;
  co_await PlayDoor(screenRef.Get(), "CloseTV");
  std::string outgoing;
  if (Game* g = ScreenGame(screenRef.Get())) {
    outgoing = g->gameObject().name;
    // The game may be destroyed during the wait below, so it is held by Ref and fetched anew each
    // frame instead of through the raw pointer.
    Ref<Game> gameRef = g;
    g->DestroyGame();
    while (gameRef.Get() && !gameRef.Get()->GameDestroyed()) co_await NextFrame();
    if (Game* still = gameRef.Get()) Destroy(&still->gameObject());
  }
  if (GameObject* screen = screenRef.Get()) {
    // Runs before RemoveRemovedTitle, so the list handed to the new loading screen still names the
    // game that was just taken off.
    if (NoGame* loading = PlaceNoGame(*screen))
      StartRoutine(loading->RandomGameChoice(gamesLoaded, UnlockedTitles()));
    OpenDoorsNow(screen);
  }
  RemoveRemovedTitle(outgoing);
  if (incr) {
    if (Image* arrow = switchArrow.Get()) arrow->color = fadeArrowCol;
    // Below the standard requirement the next swap costs kSmallSwitchStep more, so 1000 would
    // become 3000; from there on the catalogue's increment applies. The integer and float copies
    // must move together.
    if (switchReqInt < Utilities::switchGameReqInt) {
      switchReqInt += kSmallSwitchStep;
      switchReqFl += static_cast<float>(kSmallSwitchStep);
    } else {
      switchReqInt += Utilities::switchGameIncInt;
      switchReqFl += Utilities::switchGameIncFl;
    }
    switchScore = 0;
    UpdateSwitchPower();
  }
  UpdateSwitchPower();
  switchingGame = false;
}

Color GL::GetNewBGColor() {
  std::vector<std::string_view> free;
  for (std::string_view c : Utilities::tutorialScreenColors)
    if (!Contains(currentBGColors, c)) free.push_back(c);
  // Eight colours for at most four games; should every one be held, any colour will do.
  const auto& pool = Utilities::tutorialScreenColors;
  const std::string_view pick =
      free.empty() ? pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))]
                   : free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
  // The colour stays held until RemoveCol gives it back. When all are held the same text can be
  // listed twice, and RemoveCol then erases one entry per call.
  currentBGColors.emplace_back(pick);
  return ParseHtmlColor(pick).value_or(Color::white());
}

void GL::RemoveCol(Color colToRemove) {
  auto it = std::find(currentBGColors.begin(), currentBGColors.end(), HexOf(colToRemove));
  if (it != currentBGColors.end()) currentBGColors.erase(it);
}

}  // namespace qv
