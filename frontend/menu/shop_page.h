// The shop page's claw machine: the claw swings idly over a case of cartridges, and one spin for
// 100 coins picks a cartridge, carries it to the chute and drops it: one locked game, drawn at random,
// is won. The coins and the new collection are written in one profile write when the spin starts,
// so quitting during the animation never spends coins for nothing; the claw only shows what is saved.
// Also the won-cartridge pop-up's component, which shows the won game's picture and title.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/utilities.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "nrbf/string_list.h"

namespace qv {

class Button;
class Image;
class MenuLogic;
class RectTransform;
class Sprite;
class Text;
class UserData;

class ShopPageScr final : public Component {
 public:
  static constexpr int kSpinPrice = 100;
  static constexpr const char* kClawFolder = "Sprites/Shop/Claw";
  static constexpr const char* kCartridgeFolder = "Sprites/Cartridges/";
  // Where things are, in the machine's own units.
  static constexpr float kClawY = 2.697f;
  static constexpr float kLeftX = -1.f;
  static constexpr float kRightX = 1.f;
  static constexpr float kChuteX = 0.93f;
  static constexpr float kClawWidth = 1.640625f;
  static constexpr float kReachedLength = 2.1f;
  static constexpr float kRestLength = 1.05f;
  static constexpr float kWonRestY = -2.04f;
  static constexpr float kHeldY = -1.f;
  static constexpr float kDropEndY = -5.1f;
  static constexpr int kRestSprite = 0;
  static constexpr int kOpenSprite = 2;

  ShopPageScr();

  void Awake() override;
  /// Takes the profile's lists afresh (a data reset or a cloud load in between is never undone) and
  /// leaves the machine at rest: a spin cut short by hiding the page holds nothing back.
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  /// One spin, when the balance holds the price, no spin runs and a locked game is left.
  void ChooseNewGame();
  /// The spin button's rule again (refills bought elsewhere spend coins).
  void RefreshPage() { UpdatePurchasable(); }

  // ---- Read by tests.
  bool PurchasingGame() const { return purchasingGame; }
  bool ClawMoving() const { return clawMoving; }
  bool HasLists() const { return unlockedGames && lockedGames; }
  const std::string& LastWon() const { return wonTitle; }
  Vector2 ClawPosition() const;
  float ClawLength() const;
  float clawSpeed = 5.f;

 private:
  MenuLogic* Menu() const;
  void TakeLists();
  void ShowUnlocked();
  void UpdatePurchasable();
  void PutAtRest();
  void SetClawLength(float h);
  void SetClawSprite(int index);
  Routine WaitForData();
  Routine MoveClaw();
  Routine PurchaseNewGame();
  Routine MoveToward(Transform& t, Vector2 target, float speed);

  Ref<UserData> userData;
  Ref<GameObject> slotMachineObj, clawObj, wonCartridge, dropCartridge;
  Ref<Button> buyGameButton;
  Ref<Image> clawImage;
  std::vector<Sprite*> clawSprites;
  Ref<Text> unlockedText, unlockedFill;
  std::shared_ptr<StringList> unlockedGames, lockedGames;
  bool clawMoving = false;
  RoutineHandle moveClawCR;
  bool purchasingGame = false;
  RoutineHandle purchasingGameCR;
  std::string wonTitle;
};

class NewCartMenuScr final : public Component {
 public:
  void Awake() override;
  void SetGameInfo(const Utilities::GameInfo& info);

 private:
  Ref<Image> cartObj;
  Ref<Text> gameTitle, gameTitleFill;
};

}  // namespace qv
