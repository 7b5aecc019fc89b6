// The settings pop-up in the main menu: its service buttons and switches, the sign-in and sign-out,
// and the cloud save both ways through the recording fake of the services and through the local
// stand-in with its files and picker.
#include <gtest/gtest.h>

#include "core/buttons/gps_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/toggle.h"
#include "frontend/menu/settings_menu_scr.h"
#include "frontend/scenes/menu_test_support.h"
#include "services/local_game_services.h"
#include "services/services.h"

namespace qv {
namespace {

constexpr const char* kSettings = "PopupCanvas/SettingsMenu";
constexpr const char* kSignIn = "PopupCanvas/SettingsMenu/GPHolder/SignInButton";
constexpr const char* kSignOut = "PopupCanvas/SettingsMenu/GPHolder/SignOutButton";
constexpr const char* kLoadSave = "PopupCanvas/SettingsMenu/GPHolder/LoadSave";
constexpr const char* kCloudSave = "PopupCanvas/SettingsMenu/GPHolder/CloudSave";
constexpr const char* kServiceButtons[] = {kSignIn, kSignOut, kLoadSave, kCloudSave};

struct SettingsMenu : MenuFixture {
  /// The menu on `save`, signed in to the services (or not), with the settings pop-up open.
  void Open(Save save, bool signedIn) {
    Start(save);
    fakes->games.authenticated = signedIn;
    Press(kSettingsButton);
  }
  SettingsMenuScr& scr() { return *At(kSettings)->GetComponent<SettingsMenuScr>(); }
  UserData& profile() { return *At(MenuLogic::kObjectName)->GetComponent<UserData>(); }
  Toggle& ToggleAt(const char* row) {
    return *At(std::string(kSettings) + "/Switches/" + row)->GetComponentInChildren<Toggle>(true);
  }
  /// Which of the four service buttons take presses, in the order sign in, sign out, load, save.
  std::vector<bool> Usable() {
    std::vector<bool> usable;
    for (const char* b : kServiceButtons) usable.push_back(ButtonAt(b)->interactable());
    return usable;
  }
  /// A saved game of the fake holding `save`.
  void PutSlot(const std::string& name, const Save& save) { fakes->games.slotData[name] = SerializeSave(save); }
  static Save Rich() {
    Save s = SeenProfile(2);
    s.coins = 345;
    s.highScore = 9000;
    s.unlockedGames.Add("Snake");
    return s;
  }
};

const std::vector<bool> kSignedOutButtons{true, false, false, false};
const std::vector<bool> kSignedInButtons{false, true, true, true};
const std::vector<bool> kNoButtons{false, false, false, false};

TEST_F(SettingsMenu, OnlySignInIsUsableSignedOutAndOnlyItIsNotSignedIn) {
  Open(SeenProfile(5), false);
  EXPECT_EQ(Usable(), kSignedOutButtons);
  Press("PopupCanvas/SettingsMenu/CloseButton");
  // The profile's flag plays no part: the services' own state does.
  fakes->games.authenticated = true;
  Press(kSettingsButton);
  EXPECT_EQ(Usable(), kSignedInButtons);
}

TEST_F(SettingsMenu, SigningInAndOutFromSettingsFollowsOnTheButtonsAndInTheProfile) {
  Open(SeenProfile(5), false);
  Press(kSignIn);
  tw->StepFrames(2);
  EXPECT_EQ(fakes->games.authenticateCalls, std::vector<bool>{false});
  EXPECT_TRUE(OnDisk().hasSignedIn);
  EXPECT_EQ(Usable(), kSignedInButtons);
  Press(kSignOut);
  EXPECT_EQ(fakes->games.signOuts, 1);
  EXPECT_FALSE(OnDisk().hasSignedIn);
  EXPECT_EQ(Usable(), kSignedOutButtons);
}

TEST_F(SettingsMenu, TheSwitchesShowTheProfileAtEveryOpeningAndShowingThemWritesNothing) {
  Save s = SeenProfile(5);
  s.notificationsBool = false;
  Open(s, false);
  EXPECT_TRUE(ToggleAt("BGMusic").isOn());
  EXPECT_TRUE(ToggleAt("Effects").isOn());
  EXPECT_FALSE(ToggleAt("Notifications").isOn());
  Press("PopupCanvas/SettingsMenu/CloseButton");
  // Changed behind the pop-up's back: the next opening shows the profile, not what the switches held.
  profile().SetBGMusicEnabled(false);
  profile().SetNotificationsEnabled(true);
  const size_t sent = fakes->notifications.sent.size();
  const size_t cancelled = fakes->notifications.cancelledScheduled.size();
  Press(kSettingsButton);
  EXPECT_FALSE(ToggleAt("BGMusic").isOn());
  EXPECT_TRUE(ToggleAt("Notifications").isOn());
  EXPECT_EQ(fakes->notifications.sent.size(), sent);
  EXPECT_EQ(fakes->notifications.cancelledScheduled.size(), cancelled);
}

TEST_F(SettingsMenu, TheFirstCloudSaveOfANewProfileWritesTheDefaultSlotWithItsDescription) {
  Open(SeenProfile(5), true);
  Press(kCloudSave);
  tw->StepFrames(3);
  ASSERT_EQ(fakes->games.opens.size(), 1u);
  EXPECT_EQ(fakes->games.opens[0].filename, "savedGameFilename001");
  EXPECT_EQ(fakes->games.opens[0].source, DataSource::ReadCacheOrNetwork);
  EXPECT_EQ(fakes->games.opens[0].strategy, ConflictResolutionStrategy::UseManual);
  ASSERT_EQ(fakes->games.commits.size(), 1u);
  const auto& commit = fakes->games.commits[0];
  EXPECT_EQ(commit.filename, "savedGameFilename001");
  EXPECT_EQ(commit.description, "Games unlocked - 8/30\nHighscore - 0");
  Result<Save> written = DeserializeSave(commit.data);
  ASSERT_TRUE(written);
  Save expected = OnDisk();
  expected.savedTimeStr = written->savedTimeStr;
  EXPECT_EQ(*written, expected);
  EXPECT_FALSE(scr().RequestRunning());
  EXPECT_EQ(Usable(), kSignedInButtons);
}

TEST_F(SettingsMenu, ACloudSaveHoldsTheEnergyTheMenuShowsNotTheLastWrittenOne) {
  Save s = SeenProfile(3);
  s.energyTimer = 2.f;
  Open(s, true);
  tw->AdvanceSeconds(3.f);
  ASSERT_EQ(menu().UserEnergy(), 4);
  Press(kCloudSave);
  tw->StepFrames(3);
  ASSERT_EQ(fakes->games.commits.size(), 1u);
  EXPECT_EQ(DeserializeSave(fakes->games.commits[0].data)->energy, 4);
}

TEST_F(SettingsMenu, ALoadTakesThePickedProfileAndTheNextSaveWritesToThatSavedGame) {
  Open(SeenProfile(5), true);
  PutSlot("Laptop", Rich());
  fakes->games.pickerSelection = "Laptop";
  Press(kLoadSave);
  tw->StepFrames(5);
  ASSERT_EQ(fakes->games.pickers.size(), 1u);
  EXPECT_EQ(fakes->games.pickers[0].title, "Select saved game to load");
  EXPECT_EQ(fakes->games.pickers[0].maxDisplayed, 4u);
  EXPECT_FALSE(fakes->games.pickers[0].allowCreate);
  EXPECT_FALSE(fakes->games.pickers[0].allowDelete);
  ASSERT_EQ(fakes->games.opens.size(), 1u);
  EXPECT_EQ(fakes->games.opens[0].strategy, ConflictResolutionStrategy::UseLongestPlaytime);
  EXPECT_EQ(scr().AutoSaveName(), "Laptop");
  // The menu follows the loaded profile at once...
  EXPECT_EQ(menu().UserCoins(), 345);
  EXPECT_EQ(menu().UserEnergy(), 2);
  EXPECT_EQ(TextAt("Canvas/MainPage/CollectButton/UnlockedText"), "Games unlocked: 9/30");
  EXPECT_EQ(OnDisk().highScore, 9000);
  // ...and the next pause writes the loaded values, not the ones shown before.
  tw->Pause(true);
  EXPECT_EQ(OnDisk().coins, 345);
  EXPECT_EQ(OnDisk().energy, 2);
  tw->Pause(false);
  tw->StepFrames(2);
  Press(kCloudSave);
  tw->StepFrames(3);
  ASSERT_EQ(fakes->games.commits.size(), 1u);
  EXPECT_EQ(fakes->games.commits[0].filename, "Laptop");
  EXPECT_EQ(fakes->games.commits[0].description, "Games unlocked - 9/30\nHighscore - 9000");
}

TEST_F(SettingsMenu, ALoadedProfileWithTheMusicOffSilencesTheMenuAndKeepsTheSignInRemembered) {
  Save s = SeenProfile(5);
  s.hasSignedIn = true;
  Open(s, true);
  Save cloud = Rich();
  cloud.bgMusicBool = false;
  cloud.hasSignedIn = false;
  PutSlot("Old", cloud);
  fakes->games.pickerSelection = "Old";
  Press(kLoadSave);
  tw->StepFrames(5);
  EXPECT_FALSE(ToggleAt("BGMusic").isOn());
  EXPECT_FALSE(At("Main Camera")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(OnDisk().hasSignedIn);
  EXPECT_FALSE(OnDisk().bgMusicBool);
}

// Every failure along either way: one warning with its text, nothing changed, the buttons usable again.
struct FailureCase {
  const char* name;
  bool load;
  AnswerScript FakeGameServices::*step;
  Scripted outcome;
  const char* logged;
};

const FailureCase kFailures[] = {
    {"PickerClosed", true, &FakeGameServices::picker, Scripted::Cancel, "Error selecting save game: UserClosedUI"},
    {"PickerFailed", true, &FakeGameServices::picker, Scripted::Failure, "Error selecting save game: InternalError"},
    {"LoadOpenFailed", true, &FakeGameServices::open, Scripted::Failure, "Error opening game: InternalError"},
    {"ReadFailed", true, &FakeGameServices::read, Scripted::Cancel, "Error reading game: TimeoutError"},
    {"SaveOpenFailed", false, &FakeGameServices::open, Scripted::Failure, "Error opening game: InternalError"},
    {"CommitFailed", false, &FakeGameServices::commit, Scripted::Failure, "Error saving game: InternalError"},
};

class CloudFailure : public SettingsMenu, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CloudFailure, LogsItsWarningAndChangesNothing) {
  const FailureCase& c = GetParam();
  Open(SeenProfile(5), true);
  PutSlot("Laptop", Rich());
  fakes->games.pickerSelection = "Laptop";
  (fakes->games.*c.step).outcome = c.outcome;
  const Save before = OnDisk();
  LogCapture log;
  Press(c.load ? kLoadSave : kCloudSave);
  tw->StepFrames(5);
  EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  // A write takes the menu's working copies into the file first, with a new stamp.
  Save after = OnDisk();
  after.savedTimeStr = before.savedTimeStr;
  EXPECT_EQ(after, before);
  EXPECT_EQ(menu().UserCoins(), 0);
  EXPECT_EQ(scr().AutoSaveName(), "savedGameFilename001");
  EXPECT_TRUE(fakes->overlay.toasts.empty());
  EXPECT_EQ(Usable(), kSignedInButtons);
}

INSTANTIATE_TEST_SUITE_P(Steps, CloudFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

// Bytes that give no profile: nothing changes, the player is told, and the saved game holding them
// never becomes the one the next save writes over.
struct RefusedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* message;
};

class RefusedBytes : public SettingsMenu, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedBytes, ChangeNothingAndSaySo) {
  const RefusedCase& c = GetParam();
  Open(SeenProfile(5), true);
  fakes->games.slotData["Broken"] = c.bytes;
  fakes->games.pickerSelection = "Broken";
  const Save before = OnDisk();
  Press(kLoadSave);
  tw->StepFrames(5);
  EXPECT_EQ(OnDisk(), before);
  EXPECT_EQ(menu().UserEnergy(), 5);
  EXPECT_EQ(fakes->overlay.toasts, std::vector<std::string>{c.message});
  EXPECT_EQ(scr().AutoSaveName(), "savedGameFilename001");
  Press(kCloudSave);
  tw->StepFrames(3);
  ASSERT_EQ(fakes->games.commits.size(), 1u);
  EXPECT_EQ(fakes->games.commits[0].filename, "savedGameFilename001");
}

std::vector<uint8_t> Truncated() {
  std::vector<uint8_t> bytes = SerializeSave(StarterProfile());
  bytes.resize(bytes.size() / 2);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(Bytes, RefusedBytes,
                         ::testing::Values(RefusedCase{"Junk", {1, 2, 3, 4, 5}, SettingsMenuScr::kRefusedMessage},
                                           RefusedCase{"Truncated", Truncated(), SettingsMenuScr::kRefusedMessage},
                                           RefusedCase{"Empty", {}, SettingsMenuScr::kEmptyMessage}),
                         [](const ::testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

TEST_F(SettingsMenu, ValuesOutOfRangeInACloudSaveAreHeldToTheirRanges) {
  Open(SeenProfile(5), true);
  Save wild = Rich();
  wild.energy = 99;
  wild.coins = -40;
  wild.unlockedGames = StringList();
  wild.unlockedGames.Add("No Such Game");
  PutSlot("Wild", wild);
  fakes->games.pickerSelection = "Wild";
  Press(kLoadSave);
  tw->StepFrames(5);
  const Save loaded = OnDisk();
  EXPECT_EQ(loaded.energy, 5);
  EXPECT_EQ(loaded.coins, 0);
  EXPECT_EQ(loaded.unlockedGames.Count(), 8);
  EXPECT_FALSE(loaded.unlockedGames.Contains("No Such Game"));
  EXPECT_EQ(menu().UserEnergy(), 5);
}

TEST_F(SettingsMenu, ANewSavedGameChosenInTheSavePickerIsNamedAfterTheTimeOfTheSave) {
  Open(SeenProfile(5), true);
  // The picker's "new saved game" answers a selection without a name.
  scr().SavedGameSelected(SettingsMenuScr::Direction::Write, SelectUIStatus::SavedGameSelected, {});
  tw->StepFrames(3);
  ASSERT_EQ(fakes->games.opens.size(), 1u);
  const std::string& name = fakes->games.opens[0].filename;
  ASSERT_GT(name.size(), 5u);
  EXPECT_EQ(name.substr(0, 4), "save");
  EXPECT_TRUE(ParseSaveStamp(name.substr(4)));
  ASSERT_EQ(fakes->games.commits.size(), 1u);
  EXPECT_EQ(fakes->games.commits[0].filename, name);
  // The saved game written to is not the one loaded from: the next save still goes to the default.
  EXPECT_EQ(scr().AutoSaveName(), "savedGameFilename001");
}

TEST_F(SettingsMenu, OneCloudRequestAtATimeEachGoingItsOwnWay) {
  Open(SeenProfile(5), true);
  PutSlot("Laptop", Rich());
  fakes->games.pickerSelection = "Laptop";
  fakes->games.open.afterFrames = 3;
  Press(kCloudSave);
  // While the write runs the four buttons take no presses, and a load asked for by any other way is
  // turned away: it cannot turn the write into a load, nor the load's saved game into the write's.
  EXPECT_EQ(Usable(), kNoButtons);
  Press(kLoadSave);
  LogCapture log;
  scr().LoadFromCloud();
  EXPECT_TRUE(log.Contains("ignored, a cloud request is still running"));
  tw->StepFrames(6);
  EXPECT_TRUE(fakes->games.pickers.empty());
  EXPECT_TRUE(fakes->games.reads.empty());
  ASSERT_EQ(fakes->games.commits.size(), 1u);
  EXPECT_EQ(fakes->games.commits[0].filename, "savedGameFilename001");
  EXPECT_EQ(OnDisk().coins, 0);
  EXPECT_EQ(Usable(), kSignedInButtons);
  // And the other way round: a load under way is never written over by a save.
  Press(kLoadSave);
  EXPECT_EQ(Usable(), kNoButtons);
  scr().SaveGameToCloud();
  tw->StepFrames(8);
  EXPECT_EQ(fakes->games.commits.size(), 1u);
  EXPECT_EQ(OnDisk().coins, 345);
  EXPECT_EQ(Usable(), kSignedInButtons);
}

TEST_F(SettingsMenu, ARequestEndingWhileThePopupIsClosedLeavesTheNextOpeningUsable) {
  Open(SeenProfile(5), true);
  fakes->games.open.afterFrames = 4;
  Press(kCloudSave);
  Press("PopupCanvas/SettingsMenu/CloseButton");
  tw->StepFrames(6);
  Press(kSettingsButton);
  EXPECT_EQ(Usable(), kSignedInButtons);
  EXPECT_EQ(fakes->games.commits.size(), 1u);
}

TEST_F(SettingsMenu, ClosingTheClearDataQuestionGivesTheServiceButtonsTheirSignInStateBack) {
  Open(SeenProfile(5), true);
  for (const char* answer : {"ExtraCanvas/ClearDataCheck/NoButton", "ExtraCanvas/ClearDataCheck/YesButton"}) {
    Press("PopupCanvas/SettingsMenu/ClearDataButton");
    EXPECT_EQ(Usable(), kNoButtons);
    Press(answer);
    EXPECT_EQ(Usable(), kSignedInButtons) << answer;
    EXPECT_TRUE(ButtonAt("PopupCanvas/SettingsMenu/CloseButton")->interactable());
  }
}

TEST_F(SettingsMenu, GPSScriptSignsInAsSettingsDoesAndOutWhenSignedIn) {
  Open(SeenProfile(5), false);
  auto* gps = At(std::string(kSettings) + "/GPHolder")->GetComponent<GPSScript>();
  ASSERT_NE(gps, nullptr);
  gps->ShowLeaderboard();
  EXPECT_EQ(fakes->games.leaderboardScreens, 0);
  gps->SignIn();
  tw->StepFrames(2);
  EXPECT_TRUE(fakes->games.authenticated);
  ASSERT_TRUE(fakes->games.initializedWith);
  EXPECT_TRUE(fakes->games.initializedWith->savedGamesEnabled);
  EXPECT_TRUE(OnDisk().hasSignedIn);
  EXPECT_EQ(Usable(), kSignedInButtons);
  gps->ShowLeaderboard();
  EXPECT_EQ(fakes->games.leaderboardScreens, 1);
  gps->SignIn();
  tw->StepFrames(1);
  EXPECT_FALSE(fakes->games.authenticated);
  EXPECT_FALSE(OnDisk().hasSignedIn);
  EXPECT_EQ(Usable(), kSignedOutButtons);
}

// The whole way through the desktop's own services: the question answered, the saved game kept as a
// file of the data folder, the picker answered by the overlay.
TEST_F(SettingsMenu, ThroughTheLocalServicesASavedProfileComesBackAfterAReset) {
  Save s = Rich();
  Open(s, false);
  // The fake's handle goes with it; only the overlay's is used from here on.
  Services::Install(std::make_unique<LocalGameServices>(dir.path().string()));
  Press("PopupCanvas/SettingsMenu/CloseButton");
  Press(kSettingsButton);
  Press(kSignIn);
  tw->StepFrames(3);
  ASSERT_EQ(Usable(), kSignedInButtons);
  Press(kCloudSave);
  tw->StepFrames(3);
  const SavedGameStore& store = dynamic_cast<LocalSavedGames&>(Services::Games().SavedGame()).store();
  ASSERT_TRUE(store.Load("savedGameFilename001"));
  EXPECT_EQ(store.Load("savedGameFilename001")->current.description, "Games unlocked - 9/30\nHighscore - 9000");

  Press("PopupCanvas/SettingsMenu/ClearDataButton");
  Press("ExtraCanvas/ClearDataCheck/YesButton");
  tw->StepFrames(2);
  ASSERT_EQ(menu().UserCoins(), 0);
  fakes->overlay.script.picker = {SavedGamePickerAnswer::Kind::Selected, 0};
  Press(kLoadSave);
  tw->StepFrames(6);
  EXPECT_EQ(menu().UserCoins(), 345);
  EXPECT_EQ(OnDisk().highScore, 9000);
  EXPECT_EQ(scr().AutoSaveName(), "savedGameFilename001");
  ASSERT_EQ(fakes->overlay.pickersShown.size(), 1u);
  EXPECT_EQ(fakes->overlay.pickersShown[0].title, "Select saved game to load");
}

// The pop-up for a look (QV_SHOT_DIR): signed out, then signed in.
TEST_F(SettingsMenu, PicturesSignedOutAndSignedIn) {
  Open(SeenProfile(5), false);
  Shot("settings_signed_out");
  Press(kSignIn);
  tw->StepFrames(2);
  Shot("settings_signed_in");
}

}  // namespace
}  // namespace qv
