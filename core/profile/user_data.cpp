/*
 * Holds the live profile and keeps it in step with the save file and the cloud save. Bytes coming
 * in are deserialized, held to their ranges and then copied into the live fields; going out, the
 * fields are gathered into a record with a fresh stamp, serialized and handed to the background
 * writer. A loaded stamp waits in `savedTimeStr` until `UpdateEnergy` turns the time away into
 * energy and clears it. Once `writesBlocked` is set, the file is neither written nor removed and
 * the profile lives in memory only.
 */
#include "core/profile/user_data.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "core/catalogue/utilities.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/background_writer.h"
#include "engine/platform/files.h"

namespace qv {

namespace {
// Goes through `LocalClock` so that the stamps written and the current time they are compared with
// come from the same clock.
std::chrono::system_clock::time_point ClockNow() {
  return std::chrono::system_clock::time_point(std::chrono::microseconds(LocalClock::Now().utcMicros));
}

// A stamp is read back with the current offset of the local clock, whatever the offset was when it
// was written.
int64_t CurrentOffsetTicks(int64_t /*utcTicks*/) {
  // Widened before multiplying: two hours are 7200 seconds but 72,000,000,000 ticks, beyond 32
  // bits.
  return int64_t{LocalClock::Now().offsetSeconds} * nrbf::kTicksPerSecond;
}

// Gives local ticks on the same footing as `ParseSaveStamp` with `CurrentOffsetTicks`, so the
// offset cancels when one is subtracted from the other.
int64_t NowLocalTicks() {
  const ClockReading r = LocalClock::Now();
  return nrbf::UtcTicks(ClockNow()) + int64_t{r.offsetSeconds} * nrbf::kTicksPerSecond;
}

StringList StarterList() {
  StringList list;
  for (auto title : Utilities::starterGames) list.Add(std::string(title));
  return list;
}
}  // namespace

// Also the key by which `LoadGame` asks for a pending write, so writing and loading must both take
// the path from here.
std::string UserData::SavePath() { return Application::persistentDataPath() + "/" + kSaveFileName; }

void UserData::Awake() { LoadGame(); }

// Runs on losing focus as well as on gaining it. Each load replaces the live fields, so a change
// that was not saved is lost, and it brings back the stamp that `UpdateEnergy` needs.
void UserData::OnApplicationFocus(bool /*hasFocus*/) { LoadGame(); }

void UserData::LoadGame() {
  const std::string path = SavePath();
  // A save still on its way to the disk is what the file will hold.
  std::optional<std::vector<uint8_t>> pending = BackgroundWriter::Pending(path);
  // The pending write is asked for first because a new profile may not have reached the disk.
  // `CreateNewSave` comes back into this method once its write is accepted, and that second pass
  // relies on finding the pending bytes or the file.
  if (!pending && !FileExists(path)) {
    CreateNewSave();
    return;
  }
  Result<std::vector<uint8_t>> bytes = pending ? Result<std::vector<uint8_t>>(std::move(*pending))
                                               : ReadFileBytes(path, kMaxSaveFileBytes);
  if (!bytes) {
    SetLoadedAsNew(bytes.Message());
    return;
  }
  Result<Save> record = DeserializeSave(*bytes);
  if (!record) {
    SetLoadedAsNew(record.Message());
    return;
  }
  Save& s = *record;
  // Every value that reads is kept; an unreadable stamp only costs the time away.
  if (!s.savedTimeStr.empty()) {
    // The parsed time is thrown away here; the parse only decides whether the stamp may stay. An
    // empty stamp makes `UpdateEnergy` skip the time away.
    if (Result<int64_t> stamped = ParseSaveStamp(s.savedTimeStr, CurrentOffsetTicks); !stamped) {
      Debug::LogWarning(Str("Save file \"", path, "\": ", stamped.Message(), "; no time away is counted"));
      s.savedTimeStr.clear();
    }
  }
  // Must come before `TakeRecord`, which copies values unchecked.
  HoldToRanges(s, Str("Save file \"", path, "\""));
  TakeRecord(s, false);
  // `TakeRecord` leaves the stamp alone, so it is set separately.
  savedTimeStr = s.savedTimeStr;
  isLoaded = true;
}

// The file stays on disk under a new name for the player or a maintainer to look at; the game goes
// on with a new profile instead of waiting for ever.
void UserData::SetLoadedAsNew(const std::string& why) {
  const std::string path = SavePath();
  const Result<std::string> aside = KeepFileAside(path);
  if (aside) {
    Debug::LogError(Str("Save file \"", path, "\" could not be read (", why, "); kept as \"", *aside,
                        "\", starting a new profile"));
  } else {
    // It could not even be moved: play on a new profile in memory and never write over the file.
    Debug::LogError(Str("Save file \"", path, "\" could not be read (", why, "); ", aside.Message(),
                        ", so it is left alone and a new profile plays unsaved"));
    // Set before `CreateNewSave` below, whose write would otherwise replace the file that could
    // not be moved.
    writesBlocked = true;
    Application::ReportSavingProblem(aside.Message());
  }
  CreateNewSave();
}

// Corrects the record in place and logs what it read before the correction. `source` only names
// the origin in the log.
void UserData::HoldToRanges(Save& s, const std::string& source) {
  const Save read = s;
  s.energy = std::clamp(s.energy, 0, kMaxEnergy);
  // Clamping would let NaN through, since its comparisons are all false. NaN and both infinities
  // become 0; a finite timer is clamped, so -5 also becomes 0.
  s.energyTimer = std::isfinite(s.energyTimer) ? std::clamp(s.energyTimer, 0.f, kEnergyTimeOverall) : 0.f;
  s.coins = std::max(s.coins, 0);
  s.highScore = std::max(s.highScore, 0);
  s.fullRefills = std::max(s.fullRefills, 0);
  // NaN equals nothing, not even itself, so a timer that was NaN counts as changed.
  if (s.energy != read.energy || !(s.energyTimer == read.energyTimer) || s.coins != read.coins ||
      s.highScore != read.highScore || s.fullRefills != read.fullRefills) {
    Debug::LogWarning(Str(source, " holds values out of range (energy ", read.energy, ", timer ", read.energyTimer,
                          ", coins ", read.coins, ", high score ", read.highScore, ", refills ", read.fullRefills,
                          "); they are held to their ranges"));
  }
  // The loading screens draw from the owned titles: without the starters they may find none to show.
  std::vector<std::string_view> restored;
  // Missing starters go to the end, which leaves the order of the titles already owned as it was.
  for (auto title : Utilities::starterGames) {
    if (s.unlockedGames.Contains(title)) continue;
    s.unlockedGames.Add(std::string(title));
    restored.push_back(title);
  }
  if (!restored.empty()) {
    std::string names;
    for (auto title : restored) names += (names.empty() ? "\"" : ", \"") + std::string(title) + "\"";
    Debug::LogWarning(Str(source, " lacked starter games; restored ", names));
  }
}

// The stamp stays empty and the timer 0, so a new profile that is written and loaded again earns
// nothing for time away.
Save UserData::NewRecord() {
  Save fresh;
  fresh.unlockedGames = StarterList();
  fresh.energy = kMaxEnergy;
  fresh.bgMusicBool = true;
  fresh.bgEffectsBool = true;
  fresh.notificationsBool = true;
  fresh.notificationSentId = -1;
  return fresh;
}

// Writes the record as given, without a new stamp, then loads it back by the usual path. If the
// write is blocked or refused, the record is taken straight into memory. Either way `isLoaded` has
// to end up true, because `ClearUserData` waits for it.
void UserData::WriteAndLoad(const Save& record) {
  unlockedGames = std::make_shared<StringList>(record.unlockedGames);
  CalculateLockedGames();
  if (WriteRecord(record)) {
    LoadGame();
    return;
  }
  TakeRecord(record, false);
  savedTimeStr.clear();
  isLoaded = true;
}

void UserData::CreateNewSave() { WriteAndLoad(NewRecord()); }

// Resets coins, score, energy, refills, titles, doubled coins and the notification id, while the
// settings, sign-in, bonus, tutorial and review fields carry over.
void UserData::ClearGame() {
  // Taken before anything is reset, since `WriteAndLoad` overwrites the live fields.
  const Save kept = BuildRecord();
  // A file that could not be moved aside is never removed either.
  std::error_code ec;
  // The overload with an error code does not throw for a file that cannot be removed; the result
  // is ignored.
  if (!writesBlocked) std::filesystem::remove(SavePath(), ec);
  Save cleared = NewRecord();
  cleared.seenTutorial = kept.seenTutorial;
  cleared.hasPerformedChecks = kept.hasPerformedChecks;
  cleared.hasSignedIn = kept.hasSignedIn;
  cleared.hasFacebookBonus = kept.hasFacebookBonus;
  cleared.hasTwitterBonus = kept.hasTwitterBonus;
  cleared.bgMusicBool = kept.bgMusicBool;
  cleared.bgEffectsBool = kept.bgEffectsBool;
  cleared.notificationsBool = kept.notificationsBool;
  cleared.reviewCount = kept.reviewCount;
  cleared.reviewIncreased = kept.reviewIncreased;
  WriteAndLoad(cleared);
}

// Locked titles are the catalogue minus the unlocked ones, so this must run after `unlockedGames`
// is set; with no unlocked list everything is locked. It makes a new list, so whoever holds the
// earlier one does not see the change.
void UserData::CalculateLockedGames() {
  lockedGames = std::make_shared<StringList>();
  for (const auto& g : Utilities::overallGameInfo())
    if (!unlockedGames || !unlockedGames->Contains(g.GetTitle())) lockedGames->Add(g.GetTitle());
}

// One list of fields serves both directions, with `copy` deciding which side is assigned. A plain
// field missing here would be neither loaded nor saved. The titles, the stamp and
// `doubleGameCoins` are left out because the callers treat them differently.
template <class Profile, class Record, class Copy>
void UserData::PairPlainFields(Profile& profile, Record& record, Copy copy) {
  copy(profile.coins, record.coins);
  copy(profile.highScore, record.highScore);
  copy(profile.energy, record.energy);
  copy(profile.energyTimer, record.energyTimer);
  copy(profile.fullRefills, record.fullRefills);
  copy(profile.seenTutorial, record.seenTutorial);
  copy(profile.hasPerformedChecks, record.hasPerformedChecks);
  copy(profile.hasSignedIn, record.hasSignedIn);
  copy(profile.hasFacebookBonus, record.hasFacebookBonus);
  copy(profile.hasTwitterBonus, record.hasTwitterBonus);
  copy(profile.bgMusicBool, record.bgMusicBool);
  copy(profile.bgEffectsBool, record.bgEffectsBool);
  copy(profile.notificationsBool, record.notificationsBool);
  copy(profile.reviewCount, record.reviewCount);
  copy(profile.reviewIncreased, record.reviewIncreased);
  copy(profile.notificationSentId, record.notificationSentId);
}

// With `keepDoubleCoins` the live flag survives, which the cloud load uses; a load from the file
// takes the flag from the record.
void UserData::TakeRecord(const Save& s, bool keepDoubleCoins) {
  unlockedGames = std::make_shared<StringList>(s.unlockedGames);
  CalculateLockedGames();
  PairPlainFields(*this, s, [](auto& mine, const auto& theirs) { mine = theirs; });
  if (!keepDoubleCoins) doubleGameCoins = s.doubleGameCoins;
}

Save UserData::BuildRecord() const {
  Save s;
  s.unlockedGames = unlockedGames ? *unlockedGames : StringList();
  // Stamps the present moment and not `savedTimeStr`, so each save moves the point from which time
  // away is counted.
  s.savedTimeStr = SaveStamp(ClockNow());
  PairPlainFields(*this, s, [](const auto& mine, auto& theirs) { theirs = mine; });
  s.doubleGameCoins = doubleGameCoins;
  return s;
}

// With the writer thread on, a failure is told a frame or so later, from the frame's thread.
bool UserData::WriteRecord(const Save& save) {
  if (writesBlocked) return false;
  // The record is serialized before the call, so later changes to the profile cannot alter these
  // bytes. The callback captures nothing and so does not depend on this object still existing.
  return static_cast<bool>(BackgroundWriter::Write(SavePath(), SerializeSave(save), [](const Status& failed) {
    Debug::LogError(Str("Profile not saved: ", failed.Message()));
    Application::ReportSavingProblem(failed.Message());
  }));
}

// The result can be dropped: a failed write is reported by the callback, and a blocked one was
// reported when the block was set.
void UserData::SaveCurrentGame() { WriteRecord(BuildRecord()); }

void UserData::ReloadData() {
  isLoaded = false;
  LoadGame();
}

// The timer counts down to the next unit of energy. If `energyTimeOverall` were 1200, a timer of
// 300 after 2000 seconds away would fall to -1700, then rise to -500 and 700 while energy gains
// two, provided there is room for both.
void UserData::UpdateEnergy() {
  if (!savedTimeStr.empty()) {
    Result<int64_t> stamped = ParseSaveStamp(savedTimeStr, CurrentOffsetTicks);
    float elapsed = 0.f;
    if (stamped) {
      const int64_t ticks = NowLocalTicks() - *stamped;
      // A clock set back gives no time away rather than a longer timer.
      elapsed = ticks > 0 ? static_cast<float>(static_cast<double>(ticks) / nrbf::kTicksPerSecond) : 0.f;
    }
    energyTimer -= elapsed;
    // Stops at full energy even if time is left over; the negative rest is then set to 0 below.
    while (energyTimer < 0.f && energy < kMaxEnergy) {
      energy += 1;
      energyTimer += energyTimeOverall;
    }
    if (energyTimer <= 0.f) energyTimer = 0.f;
    if (energy > kMaxEnergy) energy = kMaxEnergy;
    // Cleared so that the same absence is not credited again on the next call.
    savedTimeStr.clear();
  }
  calculatingEnergy = false;
}

Routine UserData::ClearUserData() {
  // Must be reset before `ClearGame`, which sets it to true again; the other way round the loop
  // below would wait for a load that has already happened.
  isLoaded = false;
  ClearGame();
  while (!isLoaded) co_await NextFrame();
  // The one call into the menus, looked up by name so the profile does not depend on them.
  if (GameObject* ml = GameObject::Find("ML")) {
    // Stops at the first component whose `CallMethod` returns true.
    for (const auto& c : ml->components())
      if (c->CallMethod("ReloadUserData")) break;
  }
}

std::vector<uint8_t> UserData::CurrSaveToBytes() { return SerializeSave(BuildRecord()); }

// Works on a local record until it has been checked, so refused bytes leave the live profile as it
// was. True means the bytes were accepted, not that they have reached the disk.
bool UserData::LoadFromBytes(std::span<const uint8_t> bytes) {
  Result<Save> record = DeserializeSave(bytes);
  if (!record) {
    Debug::LogError(Str("Cloud save refused: ", record.Message()));
    return false;
  }
  Save s = std::move(*record);
  // Cloud bytes come from outside: keep what a profile can hold and drop the rest.
  StringList titles;
  // Keeps the first of each repeated title, in order: Pong, Duel, Pong becomes Pong, Duel.
  std::set<std::string> seen;
  for (const auto& t : s.unlockedGames)
    if (Utilities::FindGame(t) && seen.insert(t).second) titles.Add(t);
  s.unlockedGames = std::move(titles);
  // Comes after the filter, so starters missing from the cloud list are added back to the final
  // one.
  HoldToRanges(s, "Cloud save");
  TakeRecord(s, true);
  // Its stamp too, so the next UpdateEnergy credits the energy regained since the cloud save.
  savedTimeStr = ParseSaveStamp(s.savedTimeStr, CurrentOffsetTicks) ? s.savedTimeStr : std::string();
  isLoaded = true;
  // The file gets a new stamp from `BuildRecord`, while `savedTimeStr` keeps the cloud's for
  // `UpdateEnergy`.
  SaveCurrentGame();
  return true;
}

// Changes both lists in place, so other holders of them see it, and does not save; the caller has
// to do that for the title to last.
void UserData::AddLockedGame(const std::string& title) {
  if (!unlockedGames) unlockedGames = std::make_shared<StringList>();
  unlockedGames->Add(title);
  if (lockedGames) lockedGames->Remove(title);
}

// Like the setters below, this writes the whole profile and not one value, so earlier unsaved
// changes go out with it.
void UserData::SaveCoins(int newCoins) { coins = newCoins; SaveCurrentGame(); }
void UserData::SaveHighScore(int newScore) { highScore = newScore; SaveCurrentGame(); }
// Energy and timer change together in one write, so no record pairs a new count with an old timer.
void UserData::SaveEnergy(int newEnergy, float newTimer) { energy = newEnergy; energyTimer = newTimer; SaveCurrentGame(); }
void UserData::SaveRefills(int newRefill) { fullRefills = newRefill; SaveCurrentGame(); }
void UserData::SaveCoinsAndRefills(int newCoins, int newRefill) {
  coins = newCoins;
  fullRefills = newRefill;
  SaveCurrentGame();
}
void UserData::SaveSeenTutorial(bool seenBool) { seenTutorial = seenBool; SaveCurrentGame(); }
// Shares the caller's lists instead of copying them, so later edits by the caller show up here. It
// does not check that the two lists fit together; a null unlocked list is saved as empty.
void UserData::SaveCollection(std::shared_ptr<StringList> newUnlocked, std::shared_ptr<StringList> newLocked) {
  unlockedGames = std::move(newUnlocked);
  lockedGames = std::move(newLocked);
  SaveCurrentGame();
}
void UserData::SaveCoinsAndCollection(int newCoins, std::shared_ptr<StringList> newUnlocked,
                                      std::shared_ptr<StringList> newLocked) {
  coins = newCoins;
  unlockedGames = std::move(newUnlocked);
  lockedGames = std::move(newLocked);
  SaveCurrentGame();
}
void UserData::SetBGMusicEnabled(bool newBool) { bgMusicBool = newBool; SaveCurrentGame(); }
void UserData::SetEffectsEnabled(bool newBool) { bgEffectsBool = newBool; SaveCurrentGame(); }
void UserData::SetNotificationsEnabled(bool newBool) { notificationsBool = newBool; SaveCurrentGame(); }
void UserData::SetNotificationId(int notificationId) { notificationSentId = notificationId; SaveCurrentGame(); }
void UserData::UserSignedIn() { hasSignedIn = true; SaveCurrentGame(); }
void UserData::UserSignedOut() { hasSignedIn = false; SaveCurrentGame(); }
void UserData::CompletePerformChecks() { hasPerformedChecks = true; SaveCurrentGame(); }
void UserData::ReceivedFacebookBonus() { hasFacebookBonus = true; SaveCurrentGame(); }
void UserData::ReceivedTwitterBonus() { hasTwitterBonus = true; SaveCurrentGame(); }
// The flag and the coins go out in one record, so a bonus cannot be marked as received without its
// coins. Any network but Facebook sets the Twitter flag.
void UserData::ReceivedSocialBonus(SocialNetwork network, int newCoins) {
  (network == SocialNetwork::Facebook ? hasFacebookBonus : hasTwitterBonus) = true;
  coins = newCoins;
  SaveCurrentGame();
}
// Does not test `reviewIncreased` itself; a caller that wants one increase at a time must check it
// first, and `ReviewCanIncrease` clears it.
void UserData::IncreaseReviewCount() { reviewCount += 1; reviewIncreased = true; SaveCurrentGame(); }
void UserData::ReviewCanIncrease() { reviewIncreased = false; SaveCurrentGame(); }
void UserData::NewReadChecks(int readChecks) { readChecksPerformed = readChecks; SaveCurrentGame(); }

}  // namespace qv
