// The overlay's creation, its profile copy, its set-up at each game over, the score step with the
// leaderboard or the sign-in offer, and the pop-up that holds the overlay's buttons while it shows.
#include "core/overlay/energy_bg.h"

#include <algorithm>
#include <string>

#include "core/profile/user_data.h"
#include "core/run/gl.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/services.h"

namespace qv {

namespace {

// These two strings are the names the handlers are exposed under; a caller that goes by name must
// use the same spelling.
constexpr const char* kResetGameOverMethod = "ResetGameOver";
constexpr const char* kCoinAmountMethod = "CoinAmount";
constexpr const char* kPopupCanvas = "PopupCanvas";

// A missing start object or path gives null, and a Ref filled from it stays empty. The setters
// here skip empty Refs, so a scene without some part loses only that part's display.
GameObject* ChildAt(const Ref<GameObject>& from, std::string_view path) {
  GameObject* o = from.Get();
  Transform* t = o ? o->transform().Find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

Text* TextAt(const Ref<GameObject>& from, std::string_view path) {
  GameObject* o = ChildAt(from, path);
  return o ? o->GetComponent<Text>() : nullptr;
}

void Show(const Ref<GameObject>& o, bool value) {
  if (GameObject* g = o.Get()) g->SetActive(value);
}

}  // namespace

EnergyBG::EnergyBG() {
  // Black stands in if the colour string does not parse, so textCol holds a usable colour either
  // way.
  textCol = ParseHtmlColor(kTextColour).value_or(Color::black());
  ExposeMethod(kResetGameOverMethod, [this] { ResetGameOver(); });
  ExposeMethod(kCoinAmountMethod, [this](const EventArgs& args) { CoinAmount(args.intParameter); });
}

GL* EnergyBG::RunController() const { return GetComponent<GL>(); }

// A caption is drawn by two Text objects, and both must get the same words. Either may be absent.
void EnergyBG::SetPair(const Ref<Text>& text, const Ref<Text>& fill, const std::string& value) {
  if (Text* t = text.Get()) t->text = value;
  if (Text* f = fill.Get()) f->text = value;
}

// ---------------------------------------------------------------- creation and the profile copy

void EnergyBG::Awake() {
  const ServiceConfig& config = Services::Config();
  androidGameId = config.adGameId;
  myPlacementId = config.rewardedPlacementId;
  RewardedVideo& video = Services::Video();
  // Registered before Initialize so that an answer given during initialisation already finds its
  // listener.
  video.AddListener(this);
  videoListening = true;
  video.Initialize(androidGameId, testMode);

  StartRoutine(InitTimeObjs());
  // Must be set before LoadUserData starts, since that routine ends at once when the reference is
  // empty. It and InitTimeObjs wait for different things and may finish in either order, so both
  // refresh the displays.
  userData = GetComponent<UserData>();
  StartRoutine(LoadUserData(false));

  if (GameObject* popups = GameObject::Find(kPopupCanvas)) {
    // Only direct children are compared by name; if two share a name, the later one is kept.
    for (const auto& child : popups->children()) {
      if (child->name == "EnergyShop") energyShopMenu = child.get();
      if (child->name == "MenuReturn") returnMenu = child.get();
      if (child->name == "SignInPrompt") signInPromptScoreMenu = child.get();
    }
  }
}

void EnergyBG::OnDestroy() {
  // No answer of the video service may reach an overlay that is gone.
  if (videoListening && World::current) Services::Video().RemoveListener(this);
  videoListening = false;
  // Leaving the scene (also by quitting) keeps the energy that play again spent.
  SaveEnergy();
}

// Waits until the profile is loaded, has it work out the energy, waits again for that to end, and
// only then takes the working copies. The reference is fetched anew after each wait because the
// profile component may be destroyed between frames.
Routine EnergyBG::LoadUserData(bool reload) {
  if (reload)
    if (UserData* p = userData.Get()) p->ReloadData();
  while (true) {
    UserData* p = userData.Get();
    if (!p) co_return;
    if (p->IsLoaded()) break;
    co_await NextFrame();
  }
  // Nothing is awaited between the loop's check and these two calls, so the reference still holds.
  userData.Get()->CalculatingEnergy();
  userData.Get()->UpdateEnergy();
  while (userData.Get() && userData.Get()->IsCalculatingEnergy()) co_await NextFrame();
  CopyProfile();
}

// Overwrites the overlay's copies with the profile's values, so a change not yet saved to the
// profile is lost here. That is why going into a pause saves before the resume reloads.
void EnergyBG::CopyProfile() {
  UserData* p = userData.Get();
  if (!p) return;
  userEnergy = p->GetEnergy();
  userCoins = p->GetCoins();
  energyTimer = p->GetTimer();
  coinsDoubled = p->GetDoubleCoinsBool();
  UpdateEnergyBar();
  // Before the first game over the coin text has not been looked up, and InitTimeObjs writes it
  // once it has.
  if (energyInit) UpdateCoins();
  UpdateCoinCollected();
}

void EnergyBG::OnApplicationPause(bool paused) {
  if (!paused) {
    StartRoutine(LoadUserData(true));
    return;
  }
  UserData* p = userData.Get();
  // An energy of -1 means CopyProfile has not run yet; saving now would replace the stored energy
  // and coins with starting values.
  if (!p || userEnergy == -1) return;
  p->SaveEnergy(userEnergy, energyTimer);
  p->SaveCoins(userCoins);
  p->ReviewCanIncrease();
  // The run's countdown follows scaled time: from here on only the clock counts.
  EnergyChanged();
}

// ---------------------------------------------------------------- set-up at a game over

Routine EnergyBG::InitTimeObjs() {
  // Polls once a frame, so the first set-up happens on the frame after the game over at the
  // latest, whether or not ResetGameOver has been called.
  while (true) {
    const GL* gl = RunController();
    if (gl && gl->IsGameOver()) break;
    co_await NextFrame();
  }
  FindOverlayParts();
  // Set only after the parts are found: from here on ResetGameOver does the set-up itself instead
  // of leaving it to this routine.
  energyInit = true;
  UpdateEnergyBar();
  UpdateCoins();
  UpdateCoinCollected();
  UpdateHighScore();
}

// Looks the parts up from the outside in: the screen first, then the pages, then what lies on
// them. If the screen is missing, each later lookup from it gives null.
void EnergyBG::FindOverlayParts() {
  GameObject* overCanvas = GameObject::Find("OverCanvas");
  Transform* over = overCanvas ? overCanvas->transform().Find("GameOver") : nullptr;
  gameOverScreen = over ? &over->gameObject() : nullptr;
  gamePageOne = ChildAt(gameOverScreen, "MainPage/Page1");
  gamePageTwo = ChildAt(gameOverScreen, "MainPage/Page2");

  coinsCollectedText = TextAt(gamePageOne, "CoinHolder/CoinAmount");
  coinsCollectedTextFill = TextAt(gamePageOne, "CoinHolder/CoinAmount/CoinAmountFill");
  coinFoundText = TextAt(gamePageOne, "CoinFoundText");
  coinFoundTextFill = TextAt(gamePageOne, "CoinFoundText/Fill");
  submitScoresObj = ChildAt(gamePageOne, "ScoreHolder/SubmittingScores");
  submitScoresText = TextAt(gamePageOne, "ScoreHolder/SubmittingScores");
  submitScoresTextFill = TextAt(gamePageOne, "ScoreHolder/SubmittingScores/Fill");
  if (GameObject* ad = ChildAt(gamePageOne, "AdButton")) adButton = ad->GetComponentInChildren<Button>(true);

  coinBar = ChildAt(gameOverScreen, "BarButtons/CoinBar");
  mainCoinText = TextAt(coinBar, "MainText");
  mainCoinTextFill = TextAt(coinBar, "MainTextFill");

  highScoreText = TextAt(gamePageOne, "ScoreText");
  highScoreTextFill = TextAt(gamePageOne, "ScoreText/Fill");
  newHighscoreObj = ChildAt(gamePageOne, "NewScore");
  newHSText = TextAt(gamePageOne, "NewScore");
  newHSFill = TextAt(gamePageOne, "NewScore/Fill");

  energyBar = ChildAt(gameOverScreen, "BarButtons/EnergyBar/EnergySq");
  // The width the bar has in the scene is kept now, before InitTimeObjs makes its first
  // UpdateEnergyBar call with the bar known.
  if (GameObject* bar = energyBar.Get()) initEnergyBarScaleX = bar->transform().localScale.x;
  timeText = TextAt(gameOverScreen, "BarButtons/EnergyBar/DropDown/TimeText");
  timeTextFill = TextAt(gameOverScreen, "BarButtons/EnergyBar/DropDown/TimeText/TimeTextFill");
  energyText = TextAt(gameOverScreen, "BarButtons/EnergyBar/EnergyText");
  energyTextFill = TextAt(gameOverScreen, "BarButtons/EnergyBar/EnergyText/EnergyTextFill");
  energyDropDown = ChildAt(gameOverScreen, "BarButtons/EnergyBar/DropDown");

  SetUpPages();
}

// Puts the pages back to their opening state. The button and caption steps read doubledThisRun, so
// that flag must be settled first, and UpdateHighScore must come later because the new-score
// banner is hidden here.
void EnergyBG::SetUpPages() {
  Show(gamePageOne, true);
  Show(gamePageTwo, false);
  SetPair(submitScoresText, submitScoresTextFill, kSubmitting);
  Show(submitScoresObj, false);
  SetAdButtonState();
  SetCoinCaption();
  Show(newHighscoreObj, false);
}

void EnergyBG::SetCoinCaption() {
  SetPair(coinFoundText, coinFoundTextFill, doubledThisRun ? kCoinsCaptionDoubled : kCoinsCaption);
}

// Must come before CoinAmount for the same run, since it zeroes the coin target and clears the
// mark that the coins were received.
void EnergyBG::ResetGameOver() {
  // The run controller ends a run once; a second hand-over while this one shows changes nothing.
  if (overlayShowing) {
    Debug::Log("A game over while the game-over overlay shows is ignored");
    return;
  }
  overlayShowing = true;
  tempCoinAmount = coinAmount = coinTarget = 0;
  collectingCoins = coinAmountReceived = false;
  doubledThisRun = false;
  // The first game over of the scene is set up by the routine that waits for it.
  if (!energyInit) return;
  SetUpPages();
  UpdateEnergyBar();
  UpdateCoins();
  UpdateCoinCollected();
  UpdateHighScore();
  gameOverOff = false;
}

// Accepts one hand-over per run. Seven coins give a target of 7, or 14 when doubled. The two
// grounds for doubling are joined by "or", so both together still give 14, not 28.
void EnergyBG::CoinAmount(int coinInt) {
  if (coinAmountReceived) {
    Debug::Log("The run's coins were handed over already; a second hand-over is ignored");
    return;
  }
  doubledThisRun = doubledThisRun || coinsDoubled;
  coinTarget = doubledThisRun ? coinInt * 2 : coinInt;
  coinAmountReceived = true;
  // At the first game over the parts may not be found yet, and then this and the next call change
  // nothing; SetUpPages repeats both from the same flag.
  SetCoinCaption();
  SetAdButtonState();
}

void EnergyBG::UpdateCoins() { SetPair(mainCoinText, mainCoinTextFill, std::to_string(userCoins)); }

void EnergyBG::UpdateCoinCollected() {
  // One count-up at a time: a call while it runs leaves it going and does not start a second one
  // on the same numbers.
  if (!IsRunning(coinCollectCR)) coinCollectCR = StartRoutine(CoinCollectCR());
}

// ---------------------------------------------------------------- score, leaderboard and sign-in

void EnergyBG::UpdateHighScore() {
  const GL* gl = RunController();
  userScore = gl ? gl->GetScore() : 0;
  SetPair(highScoreText, highScoreTextFill, "Score: " + std::to_string(userScore));
  UserData* p = userData.Get();
  // Equalling the old high score is not a new one: 50 against a stored 50 stops here, with no
  // banner, report or sign-in offer.
  if (!p || userScore <= p->GetHighScore()) return;
  // Stored in the profile before any service is asked, so a failed report or a declined sign-in
  // does not cost the player the record.
  p->SaveHighScore(userScore);
  Show(newHighscoreObj, true);
  newScoreFlashing = true;

  GameServices& games = Services::Games();
  if (games.IsAuthenticated()) {
    Show(submitScoresObj, true);
    SetPair(submitScoresText, submitScoresTextFill, kSubmitting);
    games.ReportScore(userScore, Services::Config().highScoreLeaderboardId,
                      Reply<bool>(this, &EnergyBG::SubmitScoreCallback));
    return;
  }
  Show(signInPromptScoreMenu, true);
  SetPromptText(kSignInOffer);
  // Only controls under the game-over screen are held. The prompt hangs under the pop-up canvas,
  // so its own buttons still answer.
  HoldOverlayButtons();
}

void EnergyBG::SubmitScoreCallback(bool success) {
  SetPair(submitScoresText, submitScoresTextFill, success ? kSubmitted : kSubmitFailed);
}

void EnergyBG::Update() {
  if (!newScoreFlashing) return;
  flashTime += Time::deltaTime;
  // PingPong runs from 0 to 0.5 and back within a second, and doubling it gives a blend from 0 to
  // 1 and back. At 0.25 s the text is half faded, at 0.5 s clear, at 1 s solid again.
  const float p = 2.f * Mathf::PingPong(flashTime, kFlashHalfPeriod);
  if (Text* t = newHSText.Get()) t->color = Color::Lerp(textCol, Color::clear(), p);
  if (Text* f = newHSFill.Get()) f->color = Color::Lerp(Color::white(), Color::clear(), p);
}

void EnergyBG::SetPromptText(const std::string& value) {
  if (Text* t = TextAt(signInPromptScoreMenu, "MessageText")) t->text = value;
  if (Text* f = TextAt(signInPromptScoreMenu, "MessageText/Fill")) f->text = value;
}

void EnergyBG::SignInAndSubmit() {
  // A second press while the first sign-in is under way would sign in and submit twice.
  if (signingIn) return;
  // Stays set through the whole exchange, success or failure, until HidePrompt clears it, so one
  // showing of the prompt allows one attempt.
  signingIn = true;
  SetPromptText(kSigningIn);
  GameServices& games = Services::Games();
  games.SetDebugLogEnabled(true);
  // The order matters: the configuration has to be in place before Activate, and the platform must
  // be active before it is asked to authenticate.
  games.InitializeInstance(GameServicesConfig::Builder().EnableSavedGames().Build());
  games.Activate();
  games.Authenticate(true, Reply<bool>(this, &EnergyBG::SubmitSignInCallback));
}

void EnergyBG::SubmitSignInCallback(bool success) {
  if (!success) {
    SetPromptText(kCantSignIn);
    // A close still pending from before would hide the prompt too soon; stopping it gives this
    // message its full 1.5 s.
    StopRoutine(closePromptCR);
    closePromptCR = StartRoutine(CloseSubmitSignPrompt());
    return;
  }
  SetPromptText(kSignedIn);
  // Signing in is only half of the job: the prompt stays open until PromptReportCallback hears how
  // the report went. This report uses its own leaderboard id, not the one for players already
  // signed in.
  Services::Games().ReportScore(userScore, Services::Config().promptLeaderboardId,
                                Reply<bool>(this, &EnergyBG::PromptReportCallback));
}

void EnergyBG::PromptReportCallback(bool success) {
  SetPromptText(success ? kPromptSubmitted : kPromptSubmitFailed);
  StopRoutine(closePromptCR);
  closePromptCR = StartRoutine(CloseSubmitSignPrompt());
}

Routine EnergyBG::CloseSubmitSignPrompt() {
  co_await Wait(kPromptCloseWait);
  // Emptied before hiding, so the handle no longer names a routine that is about to end.
  closePromptCR = {};
  HidePrompt();
}

// Closing by hand cancels the timed close, which could otherwise shut a prompt opened again within
// the 1.5 s.
void EnergyBG::CloseSignInAndSubmit() {
  StopRoutine(closePromptCR);
  closePromptCR = {};
  HidePrompt();
}

void EnergyBG::HidePrompt() {
  GameObject* prompt = signInPromptScoreMenu.Get();
  // A prompt already hidden releases nothing, so a late or repeated close cannot free buttons that
  // are held for another reason.
  if (!prompt || !prompt->activeSelf()) return;
  prompt->SetActive(false);
  signingIn = false;
  ReleaseOverlayButtons();
}

// ---------------------------------------------------------------- the overlay's buttons under a pop-up

void EnergyBG::HoldOverlayButtons() {
  GameObject* over = gameOverScreen.Get();
  if (!over) return;
  for (Selectable* s : over->GetComponentsInChildren<Selectable>(false)) {
    const bool held = std::any_of(heldButtons.begin(), heldButtons.end(),
                                  [s](const auto& entry) { return entry.first.Get() == s; });
    // A second hold must not record again: it would store the switched-off state, and the release
    // would then leave the button dead.
    if (held) continue;
    heldButtons.emplace_back(s, s->interactable());
    s->SetInteractable(false);
  }
}

void EnergyBG::ReleaseOverlayButtons() {
  // Each button gets back the state it had, so the video button stays off once the coins are doubled.
  for (const auto& [ref, state] : heldButtons)
    if (Selectable* s = ref.Get()) s->SetInteractable(state);
  // Has to be emptied before SetAdButtonState, which would otherwise find the video button in the
  // list and change the entry instead of the button.
  heldButtons.clear();
  SetAdButtonState();
}

// While the video button is held, only its remembered state changes. If the coins are doubled
// under a pop-up, the entry becomes false and the release leaves the button off.
void EnergyBG::SetAdButtonState() {
  Button* ad = adButton.Get();
  if (!ad) return;
  const bool offered = !doubledThisRun;
  for (auto& entry : heldButtons) {
    if (entry.first.Get() == ad) {
      entry.second = offered;
      return;
    }
  }
  ad->SetInteractable(offered);
}

// ---------------------------------------------------------------- videos

void EnergyBG::ShowRewardVideo(const std::string& rewardStr) {
  // The service's answer carries no reward, so the kind is kept here before the video starts and
  // read back in OnVideoFinish.
  rewardType = rewardStr;
  Services::Video().Show(myPlacementId);
}

void EnergyBG::WatchAdToDoubleCoins() {
  // Coins are doubled at most once per run, and not once they are being collected.
  if (doubledThisRun || collectingCoins) return;
  rewardType = kRewardCoins;
  Services::Video().Show(myPlacementId);
}

void EnergyBG::OnVideoReady(const std::string&) {}

void EnergyBG::OnVideoError(const std::string& message) { Debug::Log("Rewarded video: " + message); }

void EnergyBG::OnVideoStart(const std::string&) {}

void EnergyBG::OnVideoFinish(const std::string&, ShowResult result) {
  // Only a video watched to its end pays, and only when a reward was asked for.
  if (result != ShowResult::Finished || rewardType.empty()) return;
  if (rewardType == kRewardEnergy) {
    userEnergy += kVideoEnergy;
    // Energy above the cap is cut back to kMaxEnergy and the timer is zeroed with it.
    if (userEnergy > kMaxEnergy) {
      userEnergy = kMaxEnergy;
      energyTimer = 0.f;
    }
    UpdateEnergyBar();
    EnergyChanged();
    // Cleared once paid, so a second finish report without a new request gives nothing.
    rewardType.clear();
  } else if (rewardType == kRewardCoins) {
    DoubleCoins();
    rewardType.clear();
  }
}

}  // namespace qv
