// The play scene's game-over overlay and energy holder, on the object "GL" beside the run controller:
// the run's score and high score (with the leaderboard or a sign-in offer), the run's coins counted up,
// doubled by a video and collected, the energy bar and its timer, play again and the way to the menu.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "core/overlay/energy_holder.h"
#include "engine/routine/routine.h"
#include "services/rewarded_video.h"

namespace qv {

class Button;
class Graphic;
class GL;
class Selectable;
class SpriteRenderer;
class Text;
class UserData;

class EnergyBG final : public Component, public RewardedVideoListener, public EnergyHolder {
 public:
  static constexpr float kEnergyTimeOverall = 1200.5f;
  static constexpr float kCountStepWait = 0.02f;
  static constexpr float kPlayAgainWait = 1.f;
  static constexpr float kPromptCloseWait = 1.5f;
  static constexpr float kTimerOverWait = 0.5f;
  static constexpr float kFadeRate = 2.f;
  static constexpr float kFlashHalfPeriod = 0.5f;
  static constexpr const char* kTextColour = "#535353";
  static constexpr const char* kMenuScene = "MainMenu";
  // The words the overlay shows.
  static constexpr const char* kSubmitting = "Submitting scores..";
  static constexpr const char* kSubmitted = "Score submitted";
  static constexpr const char* kSubmitFailed = "Failed to submit";
  static constexpr const char* kCoinsCaption = "Coins collected";
  static constexpr const char* kCoinsCaptionDoubled = "Coins collected (x2 ad bonus)";
  static constexpr const char* kSignInOffer = "not currently signed in. Sign in to google play to submit high score?";
  static constexpr const char* kSigningIn = "Signing in and submitting score...";
  static constexpr const char* kSignedIn = "Signed in successfully. Submitting high score...";
  static constexpr const char* kPromptSubmitted = "Submitted to leaderboards";
  static constexpr const char* kPromptSubmitFailed = "Couldn't submit to leaderboards. Try again later";
  static constexpr const char* kCantSignIn = "Can't sign in at the moment. Try again later";
  static constexpr const char* kRewardCoins = "coins";

  EnergyBG();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // ---- The run controller at game over, in this order.
  /// Sets the overlay up for this game over (after the first one, which the set-up routine serves).
  void ResetGameOver();
  /// The coins picked up in the run; the count-up starts toward them (twice them when doubled).
  void CoinAmount(int coinInt);

  // ---- Button actions of the overlay and its pop-ups.
  void CollectCoins();
  void SignInAndSubmit();
  void CloseSignInAndSubmit();
  /// Has no effect: sharing belongs to the front end.
  void ShareToFacebook() {}
  void PlayAgain();
  void SaveEnergy();
  void ReturningToMenu();
  void ShowRewardVideo(const std::string& rewardStr);
  void WatchAdToDoubleCoins();
  void CloseEnergyShop();

  // ---- The energy shop.
  UserData* Profile() const override;
  bool CanRefill() const override { return userEnergy < kMaxEnergy; }
  bool CanAfford(int coinAmountAsked) const override { return userCoins >= coinAmountAsked; }
  void RefillEnergy() override;
  /// Paid from the overlay's coin copy, written with the refill count in one profile write.
  bool BuyRefills(int price, int refills) override;

  // ---- Also public.
  void UpdateHighScore();
  void DoubleCoins();
  void LoseEnergy();
  void GainEnergy(bool watchAd);

  // ---- The rewarded-video service.
  void OnVideoReady(const std::string& placementId) override;
  void OnVideoError(const std::string& message) override;
  void OnVideoStart(const std::string& placementId) override;
  void OnVideoFinish(const std::string& placementId, ShowResult result) override;

  /// The energy timer as the overlay shows it: minutes and seconds, "mm:ss", never ":60".
  static std::string TimerText(float secondsLeft);

  // ---- Read by tests.
  int UserEnergy() const { return userEnergy; }
  float EnergyTimer() const { return energyTimer; }
  int UserCoins() const { return userCoins; }
  int CoinAmountShown() const { return coinAmount; }
  int CoinTarget() const { return coinTarget; }
  int TempCoinAmount() const { return tempCoinAmount; }
  bool CollectingCoins() const { return collectingCoins; }
  bool EnergyInit() const { return energyInit; }
  bool GameOverOff() const { return gameOverOff; }
  bool TimerRunning() const { return IsRunning(energyTimerCR); }
  bool CountingUp() const { return IsRunning(coinCollectCR); }
  bool PlayAgainRunning() const { return IsRunning(playAgainCR); }
  bool CoinsDoubledThisRun() const { return doubledThisRun; }
  bool OverlayShowing() const { return overlayShowing; }
  const std::string& RewardType() const { return rewardType; }

 private:
  // Creation and the profile copy.
  Routine LoadUserData(bool reload);
  void CopyProfile();
  Routine InitTimeObjs();
  void FindOverlayParts();
  // Set-up steps shared by the first and every later game over.
  void SetUpPages();
  void SetCoinCaption();
  void UpdateCoins();
  void UpdateCoinCollected();
  // Score and sign-in.
  void SubmitScoreCallback(bool success);
  void SubmitSignInCallback(bool success);
  void PromptReportCallback(bool success);
  void SetPromptText(const std::string& value);
  Routine CloseSubmitSignPrompt();
  void HidePrompt();
  // Coins.
  Routine CoinCollectCR();
  Routine CountDownShownCoins(int total);
  Routine AddCoinsToUser(int total);
  Routine SwitchToPage2();
  Routine FadeGraphic(Ref<Graphic> graphic, Color from, Color to);
  Routine FadeSpriteRend(Ref<SpriteRenderer> sprite, Color from, Color to);
  void FadePage(GameObject* page, bool fadeIn);
  void ShowCoinAmount(int value);
  // Energy.
  void UpdateEnergyBar();
  Routine StartTimer();
  void StopTimer();
  /// The energy notification follows every change of energy.
  void EnergyChanged();
  Routine PlayAgainCR();
  // The overlay's buttons while a pop-up lies over them.
  void HoldOverlayButtons();
  void ReleaseOverlayButtons();
  void SetAdButtonState();

  GL* RunController() const;
  static void SetPair(const Ref<Text>& text, const Ref<Text>& fill, const std::string& value);

  // Configuration.
  std::string androidGameId;
  std::string myPlacementId = "rewardedVideo";
  bool testMode = false;
  float energyTimeOverall = kEnergyTimeOverall;
  Color textCol;

  // The profile and its working copies.
  Ref<UserData> userData;
  int userEnergy = -1;
  float energyTimer = 0.f;
  int userCoins = 0;
  bool coinsDoubled = false;

  // The run's coins.
  int coinAmount = 0;
  int coinTarget = 0;
  bool coinAmountReceived = false;
  int tempCoinAmount = 0;
  bool collectingCoins = false;
  /// The run's coins have been doubled (by the profile or a video): at most once per run.
  bool doubledThisRun = false;

  // The overlay.
  bool energyInit = false;
  bool gameOverOff = false;
  /// From a game over's hand-over until play again hides the overlay: a further game over is ignored.
  bool overlayShowing = false;
  int userScore = 0;
  bool newScoreFlashing = false;
  float flashTime = 0.f;
  std::string rewardType;
  bool videoListening = false;
  bool signingIn = false;

  RoutineHandle energyTimerCR;
  RoutineHandle coinCollectCR;
  RoutineHandle playAgainCR;
  RoutineHandle closePromptCR;

  // Overlay parts, found at the first game over.
  Ref<GameObject> gameOverScreen;
  Ref<GameObject> gamePageOne;
  Ref<GameObject> gamePageTwo;
  Ref<GameObject> coinBar;
  Ref<GameObject> newHighscoreObj;
  Ref<GameObject> submitScoresObj;
  Ref<Button> adButton;
  Ref<GameObject> energyBar;
  Ref<GameObject> energyDropDown;
  float initEnergyBarScaleX = 1.f;
  Ref<Text> coinsCollectedText, coinsCollectedTextFill;
  Ref<Text> coinFoundText, coinFoundTextFill;
  Ref<Text> submitScoresText, submitScoresTextFill;
  Ref<Text> mainCoinText, mainCoinTextFill;
  Ref<Text> highScoreText, highScoreTextFill;
  Ref<Text> newHSText, newHSFill;
  Ref<Text> timeText, timeTextFill;
  Ref<Text> energyText, energyTextFill;
  // The pop-ups, found at creation.
  Ref<GameObject> energyShopMenu;
  Ref<GameObject> returnMenu;
  Ref<GameObject> signInPromptScoreMenu;
  /// The overlay buttons a pop-up made ignore presses, with the state each had.
  std::vector<std::pair<Ref<Selectable>, bool>> heldButtons;
};

}  // namespace qv
