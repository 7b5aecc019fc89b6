// The how-to-play pages on the main menu's pop-up "TutorialMenu": eight pages of a line of text over
// a picture, turned with a back and a next button (a fade out, the swap, a fade in). Page 6 plays the
// power-up's sound and page 7 the coin's, so the player knows both; page 7 shows the coin, an arrow,
// the shop's machine and a closing line in place of a picture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/routine/routine.h"

namespace qv {

class Button;
class Image;
class Sprite;
class Text;

class TutorialMenu final : public Component {
 public:
  static constexpr int kPageCount = 8;
  static constexpr int kLastPage = kPageCount - 1;
  static constexpr int kPowerupPage = 6;
  static constexpr int kCoinPage = 7;
  /// Fade rates: the fade-out takes a quarter of a second at game speed 1, the fade-in half of one.
  static constexpr float kFadeOutRate = 4.f;
  static constexpr float kFadeInRate = 2.f;
  /// How long after the fade-in the page's sound comes.
  static constexpr float kNoiseDelay = 0.2f;
  static constexpr float kSoundVolume = 0.25f;
  static constexpr const char* kTextColStr = "#535353";
  static constexpr const char* kPictureFolder = "Sprites/Tutorial";
  static constexpr const char* kPowerupSound = "powerup";
  static constexpr const char* kCoinSound = "coinspawn";
  static const std::array<const char*, kPageCount> kPageTexts;

  TutorialMenu();

  void Awake() override;
  /// Closing the pop-up ends a running turn where it stands: the next opening must not find the
  /// page buttons locked or the page faded.
  void OnDisable() override;

  void NextPage();
  void BackPage();
  /// Page 0 at once, without a fade.
  void ResetTutorial();
  /// One clip of "Sounds/" once, unless the player has switched the effects off.
  void PlaySound(const std::string& audioStr);

  // ---- Read by tests.
  int OnPage() const { return onPage; }
  bool IsSwitchingPage() const { return switchingPage; }

 private:
  void FindParts();
  /// Turns to `onPage`, already moved; the buttons at the ends follow.
  void StartTurn(int pageLeft);
  Routine SwitchPage();
  Routine PowerupSpawnNoise();
  Routine CoinSpawnNoise();
  Routine DelayedSound(const char* clip);
  /// Text, twin and picture at one fade fraction (0 clear, 1 full colour).
  void SetFade(float shown);
  /// The page's text and picture; page 7's objects shown on page 7 only.
  void ShowPageContents();
  void ShowFinalObjects(bool shown);
  void SetInteractable(const Ref<GameObject>& overlay, bool interactable);
  /// Stops a turn cut short and puts the colours back in full.
  void EndTurn();

  int onPage = 0;
  bool switchingPage = false;
  Ref<GameObject> nextButton, backButton;
  Ref<Text> mainText, mainTextFill;
  std::vector<const Sprite*> tutSprites;
  Ref<GameObject> imageObj;
  Color textCol;
  Ref<GameObject> coin, arrow, finalText, slotMachine;
  RoutineHandle switchPageCR;
};

}  // namespace qv
