// The main menu's controller, on "ML" beside the scene's profile: one of three pages shown at a time
// with a fade between them, the pop-ups and the page buttons that ignore presses behind them, the
// working copies of the profile values the menu changes, and the start of a run (the tutorial
// offer before the first one, the energy warning when there is none left, else one unit spent).
// It keeps energy: the toolbar's bar with the countdown to the next unit, units coming back, the
// rewarded video for energy, refills from the energy shop and the notification for full energy.
// The buttons reach its operations by name (ExposeOperations lists them).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/utilities.h"
#include "core/overlay/energy_holder.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/routine/routine.h"
#include "nrbf/string_list.h"
#include "services/rewarded_video.h"

namespace qv {

class Button;
class Image;
class SpriteRenderer;
class Text;
class UserData;

class MenuLogic final : public Component, public RewardedVideoListener, public EnergyHolder {
 public:
  static constexpr float kFadeMult = 3.f;
  static constexpr int kTotalGames = 30;
  static constexpr const char* kObjectName = "ML";
  static constexpr const char* kPlayScene = "Play";
  // The pages as switches name them; "Play" is no page: switching to it starts a run.
  static constexpr const char* kMainPage = "Main";
  static constexpr const char* kShopPage = "Shop";
  static constexpr const char* kCollectionPage = "Collection";
  static constexpr const char* kPlayPage = "Play";
  static constexpr const char* kUnlockedPrefix = "Games unlocked: ";
  static constexpr const char* kPlayedBeforeKey = "PlayedBefore";
  static constexpr const char* kLevelKey = "LevelNo";
  static constexpr const char* kSignInToSubmit = "Please sign in to google play services to submit to leaderboards";
  static constexpr const char* kSignInToView = "Please sign in to google play services to view leaderboards";
  static constexpr const char* kCantSignIn = "Couldn't sign in. Try again?";
  static constexpr float kCoinStepWait = 0.02f;

  MenuLogic();

  void Awake() override;
  void OnDestroy() override;
  /// A fade-out cut short by hiding "ML" would leave every later page switch dropped.
  void OnEnable() override { switchingPage = false; }
  void OnApplicationPause(bool paused) override;

  // ---- Pages and the start of a run.
  void SwitchPage(const std::string& newPageStr);
  Routine SwitchPageCR(std::string newPageStr);

  // ---- The tutorial offer and the end of the tutorial pages.
  void SkipTutorial();
  void ViewTutorial();
  void CloseTutorialOption();
  void CloseTutorial();
  void CloseTutorialAndPlay();

  // ---- Pop-ups.
  void OpenSettings();
  void CloseSettings();
  void QuitGame();
  void CancelQuit();
  void ConfirmQuit();
  void EnergyMenu();
  void CancelEnergyMenu();
  void CloseEnergyShop();
  /// The claw machine won `gameInfo`: the won-cartridge pop-up over the page.
  void OpenWonGameMenu(const Utilities::GameInfo& gameInfo);
  void CancelNewCartMenu();
  void CloseEnergyWarning();
  void OpenChangeSpeed();
  void CloseChangeSpeed();
  /// Moves the start-speed marker to the speed button named `buttonName`.
  void SetSpeedSlider(const std::string& buttonName);
  /// Stores the level under the marker and relabels the play button.
  void SetSpeedChanged();
  void ClearDataCheck();
  void CloseClearDataCheck();
  void ShowSignInWarning();
  /// Only while the warning is shown: otherwise no button changes.
  void CloseSignInWarning();
  void CantSignIn();
  void CloseSubmitCheck();
  /// Reports the profile's high score to the high-score leaderboard; the answer opens the result.
  void SubmitHighscore();
  void OpenSubmitCheck(bool submittedBool);
  /// The review prompt's answer, either way: it never comes again.
  void CloseReview();
  void UserSignedIn();
  void UserSignedOut();
  void ClosePopups();
  void DisableMenuButtons();

  // ---- The profile.
  /// After a data reset or a cloud load: copies the profile again.
  Routine ReloadUserData();
  UserData* GetUserData() const;
  void UpdateEnergyBar();

  // ---- Energy.
  /// One unit from the countdown (false), or the reward of a finished video (true).
  void GainEnergy(bool watchAd);
  /// One unit spent on a run.
  void LoseEnergy();
  UserData* Profile() const override { return GetUserData(); }
  bool CanRefill() const override { return userEnergy < kMaxEnergy; }
  void RefillEnergy() override;
  /// The energy warning's video: energy comes only with a video watched to its end.
  void WatchAd();
  /// The settings switch: off takes the scheduled notification away, on schedules one for now.
  void SwitchNotificationsBool(bool newBool);
  void ShowRewardVideo(const std::string& rewardStr);
  void OnVideoReady(const std::string& placementId) override;
  void OnVideoError(const std::string& message) override;
  void OnVideoStart(const std::string& placementId) override;
  void OnVideoFinish(const std::string& placementId, ShowResult result) override;

  // ---- Coins.
  void UpdateCoins();
  bool CanAfford(int coinAmount) const override { return userCoins >= coinAmount; }
  /// Takes the coins from the working copy at once and writes the balance; the bar counts down to it.
  /// Refuses (false) what the balance cannot pay.
  bool MakePurchase(int coinAmount);
  bool BuyRefills(int price, int refills) override;
  /// The shop's spin: the price and the new pair of lists written together; the bar counts down.
  bool BuyGames(int price, std::shared_ptr<StringList> unlocked, std::shared_ptr<StringList> locked);
  /// Waits half a second, then gives `amount` to the bar a tenth at a time (the balance is already
  /// the profile's: see GiveBonus).
  Routine DelayBuyCoins(int amount);
  /// The first visit to a network's page: 50 coins, once per profile.
  void DisableFacebookBonus();
  void DisableTwitterBonus();
  void SwitchBGMusicBool(bool newBool);
  void SwitchEffectsBool(bool newBool);
  /// One clip of "Sounds/" once, unless the effects are switched off.
  void PlaySound(const std::string& audioStr);

  /// The bar's steps for a change of `amount` coins: a tenth (at least 1) at a time, the rest last
  /// (that last one may be 0); they add up to `amount` exactly.
  static std::vector<int> CoinSteps(int amount);
  /// "Start speed:  " and the label of a stored start level.
  static std::string SpeedLabel(int level);

  // ---- Read by tests.
  const std::string& CurrPage() const { return currPage; }
  bool IsSwitchingPage() const { return switchingPage; }
  int UserEnergy() const { return userEnergy; }
  float EnergyTimer() const { return energyTimer; }
  int UserCoins() const { return userCoins; }
  bool SeenTutorial() const { return seenTutorialBool; }
  int NotificationIdentifier() const { return notificationIdentifier; }
  bool TimerRunning() const { return IsRunning(energyTimerCR); }
  const std::string& RewardType() const { return rewardType; }
  int ReviewCount() const { return reviewCount; }
  int ShownCoins() const { return shownCoins; }
  static constexpr int kSocialBonus = 50;
  static constexpr float kBonusDelay = 0.5f;
  static constexpr float kSoundVolume = 0.25f;
  static constexpr int kReviewVisit = 3;
  static constexpr const char* kSubmitted = "Submitted successfully to leaderboard";
  static constexpr const char* kCantSubmit = "Can't submit to leaderboard right now";

 private:
  struct PageParts {
    Ref<GameObject> page;
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<Text>> texts;
    std::vector<Ref<SpriteRenderer>> sprites;
    std::vector<Ref<Image>> images;
    std::vector<Color> textCols, spriteCols, imageCols;
  };

  void ExposeOperations();
  void FindLayout();
  void CollectPage(PageParts& parts);
  Routine LoadUserData();
  Routine RefreshUserData();
  Routine WaitForEnergy();
  void CopyProfile(bool all);
  Routine StartTimer();
  void StopTimer();
  /// Tells the energy notification where energy stands.
  void EnergyChanged();
  /// Takes `amount` coins off the bar, a tenth at a time.
  Routine MakePurchaseCR(int amount);
  /// Adds `amount` coins to the bar, a tenth at a time.
  Routine AddCoinsCR(int amount);
  /// Moves the bar by `amount` (negative: down) in steps of a tenth, the rest last.
  Routine CountCoins(int amount, int sign);
  void GiveBonus(bool facebook);
  void KeepCoinRoutine(RoutineHandle h);
  void CountVisit();
  void OpenReviewMenu();
  void SilentSignIn();
  void SettingsSignInCallback(bool success);
  void RefreshSettings();
  void ShowCoins();
  void StopCoinRoutines();
  void CreateChannel();
  void PauseMusicIfOff();
  void SetUnlockedLabel();
  void EnableMenuButtons();
  /// The shop page's spin button again, while that page is shown.
  void RefreshShopPage();
  void TutorialOption();
  void PlayGame();
  void CloseMenus();
  PageParts* PageNamed(const std::string& pageStr);
  void OpenPage(const std::string& pageStr);
  void FadePage(PageParts& parts, bool fadeIn);
  Routine SwitchingPageTime(std::string pageToSwitch);
  Routine FadeSprite(Ref<SpriteRenderer> sprite, Color from, Color to);
  Routine FadeText(Ref<Text> text, Color from, Color to);
  Routine FadeImage(Ref<Image> image, Color from, Color to);
  void MarkTutorialSeen();
  void SetButtonsUnder(GameObject* root, bool interactable);
  void SetToolbarButtons(bool interactable);
  void SetMessage(GameObject* popup, const std::string& message);
  static Text* TextAt(GameObject* parent, std::string_view path);
  static void SetPair(const Ref<Text>& text, const Ref<Text>& fill, const std::string& value);
  bool Shown(const Ref<GameObject>& popup) const;
  static void Show(const Ref<GameObject>& obj, bool shown);

  Ref<UserData> userData;
  /// The creation step has found the layout: the profile copy may fill it.
  bool created = false;
  std::string currPage = "Main";
  bool switchingPage = false;
  float fadeMult = kFadeMult;
  int userEnergy = -1;
  float energyTimer = 0.f;
  int userCoins = 0;
  int notificationIdentifier = -1;
  bool seenTutorialBool = false;
  bool bgMusicBool = false;
  std::vector<std::string> levelStrs;
  float energyTimeOverall;
  RoutineHandle energyTimerCR;
  std::string rewardType;
  std::string myPlacementId = "rewardedVideo";
  int reviewCount = 0;
  bool videoListening = false;
  /// What the coin bar shows while a count-down runs toward `userCoins`.
  int shownCoins = 0;
  std::vector<RoutineHandle> coinRoutines;

  PageParts mainPage, shopPage, collectionPage;
  Ref<GameObject> toolbar;
  std::vector<Ref<Button>> toolbarButtons;
  Ref<GameObject> quitGameMenu, tutorialOptionMenu, energyMenu, tutorialMenu, settingsMenu, energyWarningMenu,
      newCartMenu, speedMenu;
  Ref<GameObject> clearDataCheckMenu, reviewMenu, submitCheckMenu, signInWarningMenu;
  Ref<GameObject> energyBarObj, coinBarObj;
  Ref<GameObject> energyBar, energyDropDown;
  float initEnergyBarScaleX = 0.f;
  Ref<Text> energyText, energyTextFill, timeText, timeTextFill;
  Ref<Text> mainCoinText, mainCoinTextFill;
  Ref<Text> unlockedGamesText, unlockedGamesTextFill;
  Ref<Text> speedText, speedTextFill;
};

}  // namespace qv
