// The player profile of a scene: coins, energy and its timer, the unlocked cartridges, the high score,
// the switches and one-time flags. Every scene's main object carries one; each reads the save file
// when created and on every focus change, and every setter rewrites the whole file.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/profile/save.h"
#include "engine/core/component.h"

namespace qv {

class UserData final : public Component {
 public:
  static constexpr float kEnergyTimeOverall = 1200.5f;
  static constexpr int kMaxEnergy = 5;
  static constexpr const char* kSaveFileName = "gamesave.save";
  /// A save file is under 4 KiB; anything past this is not one.
  static constexpr size_t kMaxSaveFileBytes = size_t{1} << 20;

  /// The save file's path in the data folder.
  static std::string SavePath();

  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override;

  // ---- Getters.
  bool IsLoaded() const { return isLoaded; }
  bool IsCalculatingEnergy() const { return calculatingEnergy; }
  int GetCoins() const { return coins; }
  int GetHighScore() const { return highScore; }
  int GetEnergy() const { return energy; }
  float GetTimer() const { return energyTimer; }
  int GetRefills() const { return fullRefills; }
  /// The profile's own list objects: a caller that sorts or changes them changes the profile.
  std::shared_ptr<StringList> GetUnlockedGames() const { return unlockedGames; }
  std::shared_ptr<StringList> GetLockedGames() const { return lockedGames; }
  bool GetDoubleCoinsBool() const { return doubleGameCoins; }
  bool HasSeenTutorial() const { return seenTutorial; }
  bool HasPerformedChecks() const { return hasPerformedChecks; }
  bool HasSignedIn() const { return hasSignedIn; }
  bool HasFacebookBonus() const { return hasFacebookBonus; }
  bool HasTwitterBonus() const { return hasTwitterBonus; }
  bool IsBGMusicEnabled() const { return bgMusicBool; }
  bool IsEffectsEnabled() const { return bgEffectsBool; }
  bool IsNotificationsEnabled() const { return notificationsBool; }
  int GetReviewCount() const { return reviewCount; }
  bool HasIncreasedReviewCount() const { return reviewIncreased; }
  int NotificationId() const { return notificationSentId; }
  int ReadChecksPerformed() const { return readChecksPerformed; }

  // ---- Setters: change the fields, then rewrite the file.
  void SaveCoins(int newCoins);
  void SaveHighScore(int newScore);
  void SaveEnergy(int newEnergy, float newTimer);
  void SaveRefills(int newRefill);
  /// A purchase of refills: the balance and the count in one write, so neither is kept without the other.
  void SaveCoinsAndRefills(int newCoins, int newRefill);
  void SaveSeenTutorial(bool seenBool);
  void SaveCollection(std::shared_ptr<StringList> newUnlocked, std::shared_ptr<StringList> newLocked);
  /// A game bought: the balance and both lists in one write, so no moment holds one without the other.
  void SaveCoinsAndCollection(int newCoins, std::shared_ptr<StringList> newUnlocked,
                              std::shared_ptr<StringList> newLocked);
  void SetBGMusicEnabled(bool newBool);
  void SetEffectsEnabled(bool newBool);
  void SetNotificationsEnabled(bool newBool);
  void SetNotificationId(int notificationId);
  void UserSignedIn();
  void UserSignedOut();
  void CompletePerformChecks();
  void ReceivedFacebookBonus();
  void ReceivedTwitterBonus();
  enum class SocialNetwork { Facebook, Twitter };
  /// A network's one-time bonus: its flag and the new balance in one write, so neither is kept alone.
  void ReceivedSocialBonus(SocialNetwork network, int newCoins);
  void IncreaseReviewCount();
  void ReviewCanIncrease();
  void NewReadChecks(int readChecks);

  // ---- Other operations.
  /// Builds the record with a fresh stamp and replaces the file atomically.
  void SaveCurrentGame();
  void ReloadData();
  void CalculatingEnergy() { calculatingEnergy = true; }
  /// Applies the time away since the stamp that was read, once per load.
  void UpdateEnergy();
  /// Clears the profile (keeping the switches, answers, review state and bonuses), then has the main
  /// menu copy it again if one is there.
  Routine ClearUserData();
  /// The profile as cloud-slot bytes (a fresh stamp); the file is not written.
  std::vector<uint8_t> CurrSaveToBytes();
  /// Takes a profile from cloud-slot bytes, checked like any outside input; returns false and leaves
  /// the profile untouched when the bytes are refused.
  bool LoadFromBytes(std::span<const uint8_t> bytes);
  void AddLockedGame(const std::string& title);

 private:
  void LoadGame();
  void CreateNewSave();
  static Save NewRecord();
  /// Makes `record` the profile: written and read back, or kept in memory when it cannot be written.
  void WriteAndLoad(const Save& record);
  void ClearGame();
  void CalculateLockedGames();
  void TakeRecord(const Save& save, bool keepDoubleCoins);
  Save BuildRecord() const;
  /// Calls `copy(profileField, recordField)` for each field the profile keeps just as the record
  /// does; the games lists, the time stamp and the doubled coins are the callers' own.
  template <class Profile, class Record, class Copy>
  static void PairPlainFields(Profile& profile, Record& record, Copy copy);
  bool WriteRecord(const Save& save);
  void SetLoadedAsNew(const std::string& why);
  /// Holds a record read from outside to what a profile can be: counts not negative, energy and its
  /// timer in range, the starter games owned. Logs what it changed, naming `source`.
  static void HoldToRanges(Save& s, const std::string& source);

  bool isLoaded = false;
  bool writesBlocked = false;  // an unreadable file could not be moved aside: never write over it
  float energyTimeOverall = kEnergyTimeOverall;
  bool calculatingEnergy = false;
  int coins = 0;
  int highScore = 0;
  int energy = kMaxEnergy;
  int fullRefills = 0;
  std::string savedTimeStr;
  float energyTimer = 0.f;
  bool doubleGameCoins = false;
  bool seenTutorial = false;
  int readChecksPerformed = 0;
  bool hasPerformedChecks = false;
  bool hasSignedIn = false;
  bool hasFacebookBonus = false;
  bool hasTwitterBonus = false;
  bool bgMusicBool = true;
  bool bgEffectsBool = true;
  bool notificationsBool = true;
  int reviewCount = 0;
  bool reviewIncreased = false;
  int notificationSentId = -1;
  std::shared_ptr<StringList> unlockedGames;
  std::shared_ptr<StringList> lockedGames = std::make_shared<StringList>();
};

}  // namespace qv
