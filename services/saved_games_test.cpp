/*
 * Tests the saved games from the client interface down to the files on disk. The fixture signs in
 * and wraps the asynchronous requests, so a test can open, read, commit or pick as if the call
 * returned its answer. Beneath that, tests plant files, links and stale temporaries directly in
 * the folder and check what the service makes of them. Conflicts are produced by opening two
 * copies before committing either, with the test clock moved by hand to fix which is later. A
 * scripted overlay stands in for the player at the picker.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "engine/core/log.h"
#include "services/local_game_services.h"
#include "services/services_test_fixture.h"
#include "services/slot_name.h"
#include "testing/ended_process.h"

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;

struct SavedGamesTest : ServicesTest {
  void SetUp() override {
    ServicesTest::SetUp();
    SignIn();
  }
  // Also serves to sign in again after a restart or a sign-out. Passing false leaves saved games
  // disabled in the configuration, which a later test needs.
  void SignIn(bool savedGames = true) {
    GameServices& games = Services::Games();
    auto builder = GameServicesConfig::Builder();
    if (savedGames) builder.EnableSavedGames();
    games.InitializeInstance(builder.Build());
    games.Activate();
    // The answer goes to an empty reply; the outcome is read from IsAuthenticated after the frames
    // below.
    games.Authenticate(false, Reply<bool>());
    tw->StepFrames(2);
    ASSERT_TRUE(games.IsAuthenticated());
  }
  SavedGameClient& Client() { return Services::Games().SavedGame(); }
  std::string Folder() const { return dir + "/" + std::string(LocalGameServices::kSavedGamesFolder); }

  // Makes an asynchronous request look synchronous. The answer types are deduced from `out`, a
  // matching reply is handed to `call`, and the world is stepped until the answer lands in `out`.
  // It also checks for every request that nothing was answered inside the call itself.
  template <class... A, class F>
  void Await(F call, std::optional<std::tuple<A...>>& out) {
    out.reset();
    call(Reply<A...>::Unowned([&](A... a) { out = std::make_tuple(a...); }));
    EXPECT_FALSE(out.has_value()) << "answered inside the call";
    tw->StepUntil([&] { return out.has_value(); }, 10);
    // A fatal failure leaves only this helper, not the test, so callers must still cope with an
    // empty `out`.
    ASSERT_TRUE(out.has_value());
  }
  std::pair<SavedGameRequestStatus, SavedGameMetadata> Open(
      const std::string& name, ConflictResolutionStrategy strategy = ConflictResolutionStrategy::UseManual) {
    std::optional<std::tuple<SavedGameRequestStatus, SavedGameMetadata>> out;
    Await([&](auto reply) {
      Client().OpenWithAutomaticConflictResolution(name, DataSource::ReadCacheOrNetwork, strategy, reply);
    }, out);
    // Without an answer the pair falls back to InternalError, which avoids reading an empty
    // optional after Await has already failed the test.
    return out ? std::pair{std::get<0>(*out), std::get<1>(*out)}
               : std::pair{SavedGameRequestStatus::InternalError, SavedGameMetadata{}};
  }
  std::pair<SavedGameRequestStatus, Bytes> Read(const SavedGameMetadata& m) {
    std::optional<std::tuple<SavedGameRequestStatus, Bytes>> out;
    Await([&](auto reply) { Client().ReadBinaryData(m, reply); }, out);
    return out ? std::pair{std::get<0>(*out), std::get<1>(*out)} : std::pair{SavedGameRequestStatus::InternalError, Bytes{}};
  }
  std::pair<SavedGameRequestStatus, SavedGameMetadata> Commit(const SavedGameMetadata& m, const std::string& description,
                                                              Bytes data, std::optional<int64_t> played = {}) {
    auto builder = SavedGameMetadataUpdate::Builder().WithUpdatedDescription(description);
    // Set only when given, so a commit without a played time leaves that entry empty and the
    // stored value stands.
    if (played) builder.WithUpdatedPlayedTime(*played);
    std::optional<std::tuple<SavedGameRequestStatus, SavedGameMetadata>> out;
    // Moving the data out through the captured reference is fine because Await runs the lambda
    // once.
    Await([&](auto reply) { Client().CommitUpdate(m, builder.Build(), std::move(data), reply); }, out);
    return out ? std::pair{std::get<0>(*out), std::get<1>(*out)}
               : std::pair{SavedGameRequestStatus::InternalError, SavedGameMetadata{}};
  }
  std::pair<SelectUIStatus, SavedGameMetadata> Pick(bool allowCreate = false, bool allowDelete = false,
                                                   uint32_t max = 4) {
    std::optional<std::tuple<SelectUIStatus, SavedGameMetadata>> out;
    Await([&](auto reply) { Client().ShowSelectSavedGameUI("Select saved game to load", max, allowCreate, allowDelete, reply); }, out);
    return out ? std::pair{std::get<0>(*out), std::get<1>(*out)} : std::pair{SelectUIStatus::InternalError, SavedGameMetadata{}};
  }
  // Open, commit and close in one go.
  void Save(const std::string& name, const std::string& description, Bytes data) {
    // Opens with the manual strategy, so saving again under the same name commits from the current
    // version and causes no conflict.
    auto [status, m] = Open(name);
    ASSERT_EQ(status, SavedGameRequestStatus::Success) << name;
    ASSERT_EQ(Commit(m, description, std::move(data)).first, SavedGameRequestStatus::Success) << name;
  }
};

TEST(SlotName, EveryByteOutsideTheSafeSetIsEncodedAndComesBack) {
  // The percent sign is encoded too: "/" gives "%2F" while the name "%2F" gives "%252F", so the
  // two cannot share a file. The name with a zero byte is built with its length, 3 + 1 + 4 = 8, or
  // it would end at the zero.
  const std::pair<std::string, std::string> cases[] = {
      {"slot001", "slot001"},
      {"a b", "a%20b"},
      {"/", "%2F"},
      {"..", "%2E%2E"},
      {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd"},
      {"%2F", "%252F"},
      {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"},
      {std::string("nul\0byte", 8), "nul%00byte"},
  };
  for (const auto& [name, encoded] : cases) {
    EXPECT_EQ(EncodeSlotName(name), encoded) << name;
    EXPECT_EQ(DecodeSlotName(encoded), name) << encoded;
  }
  EXPECT_FALSE(EncodeSlotName(""));
  // The limit counts bytes and is inclusive: one more is refused, while exactly the limit is
  // accepted even when every byte needs encoding.
  EXPECT_FALSE(EncodeSlotName(std::string(kMaxSlotNameBytes + 1, 'x')));
  EXPECT_TRUE(EncodeSlotName(std::string(kMaxSlotNameBytes, '/')));
  // Only the spellings Encode makes are read back.
  for (const char* odd : {"a%2fb", "%41", "a b", "%2", "%", ".", "%ZZ", ""}) EXPECT_FALSE(DecodeSlotName(odd)) << odd;
}

// A byte outside the safe set takes three characters once encoded, so a name within the byte limit
// can still outgrow a file name. These names check that the encoded form is held to its own limit
// and stays distinct.
TEST(SlotName, ALongNameOfOddBytesStaysWithinAFileNameAndKeepsItsOwnFile) {
  const std::string accents = [] {
    std::string out;
    // Each round adds one character of two bytes, hence half as many rounds as the limit has
    // bytes.
    for (size_t i = 0; i < kMaxSlotNameBytes / 2; ++i) out += "\xc3\xa9";
    return out;
  }();
  const std::string slashes(kMaxSlotNameBytes, '/');
  std::string almost = slashes;
  // Differs from `slashes` in the last byte alone, so any shortening that merely cut the end off
  // would make the two equal.
  almost.back() = '.';
  std::string mixed(kMaxSlotNameBytes, 'a');
  // Plain letters up to byte 60, then letters alternating with spaces, which mixes spellings of
  // one and three characters.
  for (size_t i = 60; i < mixed.size(); i += 2) mixed[i] = ' ';
  for (const std::string& name : {accents, slashes, almost, mixed}) {
    const auto encoded = EncodeSlotName(name);
    ASSERT_TRUE(encoded);
    EXPECT_LE(encoded->size(), kMaxEncodedSlotNameBytes) << *encoded;
    EXPECT_EQ(EncodeSlotName(name), encoded) << "the same name, the same file";
    EXPECT_EQ(encoded->find('/'), std::string::npos);
  }
  EXPECT_NE(EncodeSlotName(slashes), EncodeSlotName(almost)) << "names alike up to the cut differ by their hash";
  // Short names keep the exact, reversible form.
  EXPECT_EQ(EncodeSlotName(std::string(kMaxSlotNameBytes, 'x')), std::string(kMaxSlotNameBytes, 'x'));
}

TEST_F(SavedGamesTest, ALongNameOfOddBytesIsSavedAndReadBack) {
  std::string name;
  for (size_t i = 0; i < kMaxSlotNameBytes / 2; ++i) name += "\xc3\xa9";
  Save(name, "accents", {7});
  auto [status, m] = Open(name);
  ASSERT_EQ(status, SavedGameRequestStatus::Success);
  EXPECT_EQ(m.description, "accents");
  EXPECT_EQ(Read(m).second, Bytes{7});
  // 255 bytes is the usual limit for a file name on Linux file systems, and here it has to cover
  // the ".json" ending as well.
  for (const auto& f : FilesIn(Folder())) EXPECT_LE(f.size(), 255u) << f;
}

TEST_F(SavedGamesTest, ALinkInTheFolderIsNeverFollowed) {
  Save("mine", "mine", {1});
  const std::string outside = dir + "/outside.json";
  // A well-formed record whose name matches the link's file name, so the refusal of links is the
  // one thing that keeps it out.
  const std::string planted =
      R"({"format":1,"name":"slot","version":1,"current":{"description":"outside","playedMillis":0,"modifiedUtcMicros":0,"data":""}})";
  WriteText(outside, planted);
  // The target is relative to the folder that holds the link, so "../outside.json" leads to the
  // file written just above.
  ASSERT_EQ(::symlink("../outside.json", (Folder() + "/slot.json").c_str()), 0);
  overlay->script.picker = {SavedGamePickerAnswer::Kind::Closed, 0};
  Pick();
  ASSERT_EQ(overlay->pickersShown.back().entries.size(), 1u);
  // The listing passes over links before reading, so the picker shows the real game alone.
  EXPECT_EQ(overlay->pickersShown.back().entries[0].name, "mine");
  LogCapture log;
  // Opening by name skips the listing's filter and goes straight to the file, so the reader itself
  // has to refuse the link.
  auto [status, m] = Open("slot");
  EXPECT_EQ(status, SavedGameRequestStatus::Success);
  EXPECT_EQ(m.description, "") << "the link is not taken for the saved game";
  EXPECT_TRUE(log.Contains("symbolic link"));
  // Neither reading nor keeping aside may alter the file the link points to.
  EXPECT_EQ(ReadText(outside), planted);
}

TEST_F(SavedGamesTest, OddFilesAndNumbersOutOfRangeAreKeptAsideAndStaleTemporariesCleared) {
  Save("slot", "good", {1});
  const std::string path = Folder() + "/slot.json";
  const std::string version = R"({"format":1,"name":"slot","version":)";
  const std::string current =
      R"(,"current":{"description":"d","playedMillis":PLAYED,"modifiedUtcMicros":0,"data":""}})";
  // Puts the numbers in as text, because the values wanted here do not fit the integer types they
  // are meant for.
  auto with = [&](const std::string& v, const std::string& played) {
    std::string c = current;
    c.replace(c.find("PLAYED"), 6, played);
    return version + v + c;
  };
  for (const std::string kind : {"folder", "fifo", "played past 63 bits", "version past 64 bits"}) {
    // Removes the good file in the first round so that the odd one can take its place; in later
    // rounds there is nothing left to remove.
    std::filesystem::remove(path);
    if (kind == "folder") std::filesystem::create_directory(path);
    if (kind == "fifo") {
      // Opening a pipe for reading normally waits for a writer, so the service has to notice what
      // it is without hanging.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    // This is 2^63, one more than a signed 64-bit integer holds.
    if (kind == "played past 63 bits") WriteText(path, with("1", "9223372036854775808"));
    // This is 2^64, one more than an unsigned 64-bit integer holds; the parser then no longer
    // treats it as an unsigned integer.
    if (kind == "version past 64 bits") WriteText(path, with("18446744073709551616", "0"));
    LogCapture log;
    auto [status, m] = Open("slot");
    EXPECT_EQ(status, SavedGameRequestStatus::Success) << kind;
    EXPECT_EQ(m.description, "") << kind;
    EXPECT_TRUE(log.Contains("could not be read")) << kind;
    // Asks about the directory entry itself without following it, so a link left behind would
    // count as still there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path))) << kind << ": kept aside";
    // Clears what was kept aside, so the next kind starts from an empty folder and the stale
    // temporary is alone in the last check.
    for (const auto& f : FilesIn(Folder())) std::filesystem::remove_all(Folder() + "/" + f);
  }
  // A write killed before its rename leaves a temporary file; the next start clears it.
  const std::string stale = ".slot.json.tmp-" + std::to_string(EndedProcessId()) + "-1a2b";
  WriteText(Folder() + "/" + stale, "half");
  // Stale temporaries are cleared when a store is constructed, so the services have to be started
  // anew.
  Restart();
  SignIn();
  EXPECT_TRUE(FilesIn(Folder()).empty());
}

TEST_F(SavedGamesTest, NamesWithSlashesDotsAndSpacesStayInsideTheFolder) {
  const std::vector<std::string> names = {"/", "..", ".", "a b", "../../outside", "x/../y", "slot/", " ", "%2E%2E"};
  // Each game holds its index as a single byte, which shows later whether two names ended up in
  // one file.
  for (size_t i = 0; i < names.size(); ++i) Save(names[i], "slot " + std::to_string(i), Bytes{uint8_t(i)});
  // Nothing but the saved games' files was written, all of them directly in the folder.
  const auto top = FilesIn(dir);
  for (const auto& f : top)
    EXPECT_TRUE(f == LocalGameServices::kSavedGamesFolder || f == LocalGameServices::kAccountFile) << f;
  // From the saved-games folder, "../../outside" taken literally would land beside the test
  // directory, which is the place looked at here.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir).parent_path() / "outside"));
  const auto files = FilesIn(Folder());
  // As many files as names means that no two collide, not even ".." and "%2E%2E", which become
  // "%2E%2E" and "%252E%252E".
  EXPECT_EQ(files.size(), names.size());
  for (const auto& f : files) {
    EXPECT_TRUE(std::filesystem::is_regular_file(Folder() + "/" + f)) << f;
    // Readable and writable by the owner alone; the folder adds the right to enter it, 0700.
    EXPECT_EQ(ModeOf(Folder() + "/" + f), 0600u) << f;
  }
  EXPECT_EQ(ModeOf(Folder()), 0700u);
  // Each name reads back its own data.
  for (size_t i = 0; i < names.size(); ++i) {
    auto [status, m] = Open(names[i]);
    EXPECT_EQ(m.filename, names[i]);
    EXPECT_EQ(m.description, "slot " + std::to_string(i));
    EXPECT_EQ(Read(m).second, Bytes{uint8_t(i)}) << names[i];
  }
}

TEST_F(SavedGamesTest, NamesThatCannotBeSavedGamesAreRefused) {
  // The two ends of the permitted length: an empty name and one that is a single byte too long.
  for (const std::string& name : {std::string(), std::string(kMaxSlotNameBytes + 1, 'a')})
    EXPECT_EQ(Open(name).first, SavedGameRequestStatus::BadInputError) << name.size();
}

TEST_F(SavedGamesTest, OpenCommitAndReadBackAcrossRestarts) {
  const std::string slot = Services::Config().cloudSaveSlot;
  auto [status, fresh] = Open(slot);
  ASSERT_EQ(status, SavedGameRequestStatus::Success);
  EXPECT_TRUE(fresh.isOpen);
  EXPECT_EQ(Read(fresh), (std::pair{SavedGameRequestStatus::Success, Bytes{}})) << "a new saved game holds nothing";
  // Ten seconds of test time must show up in the commit as 10,000,000 microseconds after the
  // start.
  AdvanceClock(10);
  auto [committed, closed] = Commit(fresh, "Games unlocked - 8/30\nHighscore - 0", {1, 2, 3});
  EXPECT_EQ(committed, SavedGameRequestStatus::Success);
  EXPECT_FALSE(closed.isOpen);
  EXPECT_EQ(closed.lastModifiedUtcMicros, kStartMicros + 10'000'000);
  // The copy is closed by its commit: it is read or committed again only after a new open.
  EXPECT_EQ(Read(closed).first, SavedGameRequestStatus::BadInputError);
  EXPECT_EQ(Commit(closed, "again", {9}).first, SavedGameRequestStatus::BadInputError);

  // Starting again drops what the services held in memory, so the checks below read what reached
  // the disk.
  Restart();
  SignIn();
  auto [reopened, m] = Open(slot, ConflictResolutionStrategy::UseLongestPlaytime);
  EXPECT_EQ(reopened, SavedGameRequestStatus::Success);
  EXPECT_EQ(m.description, "Games unlocked - 8/30\nHighscore - 0");
  EXPECT_EQ(Read(m).second, (Bytes{1, 2, 3}));
  // A commit that only changes the description keeps the played time.
  EXPECT_EQ(Commit(m, "second", {4}, 5000).second.totalTimePlayedMillis, 5000);
  // No played time is given here, so the 5000 set by the commit before must carry over from the
  // stored game.
  const auto third = Commit(Open(slot).second, "third", {5}).second;
  EXPECT_EQ(third.description, "third");
  EXPECT_EQ(third.totalTimePlayedMillis, 5000);
}

TEST_F(SavedGamesTest, ACopyReadsWhatItOpenedEvenIfAnotherCommitCameBetween) {
  Save("slot", "one", {1});
  auto [s, early] = Open("slot");
  Save("slot", "two", {2});
  // The data was taken along when the copy was opened, so this reads 1 although the file now holds
  // 2.
  EXPECT_EQ(Read(early).second, Bytes{1});
}

TEST_F(SavedGamesTest, AStaleCommitIsKeptAsAConflictAndTheNextOpenSettlesIt) {
  // Two copies opened from the same version, both committed: the second is stale.
  struct Case {
    ConflictResolutionStrategy strategy;
    int64_t firstPlayed, secondPlayed;
    // Names the version that must win by its description; the data byte expected below is derived
    // from it, 1 for "first" and 2 for "second".
    const char* expected;
    bool stillConflicted;
  };
  // The played times are picked to separate the strategies: in the most-recent row the first
  // commit has 9000 and still loses, because the second was saved a second later.
  const Case cases[] = {
      {ConflictResolutionStrategy::UseManual, 0, 0, "first", true},
      {ConflictResolutionStrategy::UseOriginal, 0, 0, "first", false},
      {ConflictResolutionStrategy::UseUnmerged, 0, 0, "second", false},
      {ConflictResolutionStrategy::UseMostRecentlySaved, 9000, 0, "second", false},
      {ConflictResolutionStrategy::UseLongestPlaytime, 9000, 100, "first", false},
      {ConflictResolutionStrategy::UseLongestPlaytime, 100, 9000, "second", false},
      {ConflictResolutionStrategy::UseLongestPlaytime, 0, 0, "second", false},  // a tie: the later commit
  };
  for (const Case& c : cases) {
    const std::string name = "conflict";
    // Removes the folder as well, so a conflict from the previous case cannot leak in and the next
    // save has to create it again.
    std::filesystem::remove_all(Folder());
    Save(name, "base", {0});
    auto a = Open(name).second;
    // Both copies carry the same opened version. Committing `a` moves the stored version on, so
    // `b` then comes from an older one and is kept beside it.
    auto b = Open(name).second;
    AdvanceClock(1);
    ASSERT_EQ(Commit(a, "first", {1}, c.firstPlayed).first, SavedGameRequestStatus::Success);
    AdvanceClock(1);
    LogCapture log;
    ASSERT_EQ(Commit(b, "second", {2}, c.secondPlayed).first, SavedGameRequestStatus::Success);
    EXPECT_TRUE(log.Contains("conflict"));

    auto [status, settled] = Open(name, c.strategy);
    ASSERT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(settled.description, c.expected) << static_cast<int>(c.strategy);
    // Checks the data along with the description, so a mix of the two versions would be caught.
    EXPECT_EQ(Read(settled).second, Bytes{static_cast<uint8_t>(std::string(c.expected) == "first" ? 1 : 2)});
    // Manual leaves both versions for a later open; the others settle for good.
    auto later = Open(name, ConflictResolutionStrategy::UseUnmerged).second;
    // After a manual open the second version is still waiting and is chosen here. After any other
    // strategy none is left, so even UseUnmerged returns the earlier winner, such as "first" after
    // UseOriginal.
    EXPECT_EQ(later.description, c.stillConflicted ? "second" : c.expected) << static_cast<int>(c.strategy);
  }
}

// Settling a conflict has to count as a change of version. If it did not, a copy opened during the
// conflict would still pass for current and its commit would replace the settled game without a
// trace.
TEST_F(SavedGamesTest, ACopyOpenedBeforeASettlementCannotCommitOverItUnnoticed) {
  Save("slot", "base", {0});
  auto a = Open("slot").second;
  auto b = Open("slot").second;
  Commit(a, "first", {1});
  Commit(b, "second", {2});
  auto old = Open("slot").second;  // manual: the conflict stays
  Open("slot", ConflictResolutionStrategy::UseOriginal);  // settles: "first"
  Commit(old, "stale", {3});
  // Getting "first" shows that the stale commit was set beside the settled version as a new
  // conflict and did not take its place.
  EXPECT_EQ(Open("slot", ConflictResolutionStrategy::UseOriginal).second.description, "first");
}

TEST_F(SavedGamesTest, ThePickerListsTheMostRecentAndAnswersTheChoice) {
  for (const char* name : {"oldest", "middle", "newest"}) {
    Save(name, std::string("about ") + name, {1});
    // A minute between saves gives the games distinct times, so the order in the picker is
    // certain.
    AdvanceClock(60);
  }
  overlay->script.picker = {SavedGamePickerAnswer::Kind::Selected, 1};
  // With at most two entries the list is newest, middle and the oldest falls off; index 1
  // therefore means "middle".
  auto [status, m] = Pick(false, false, 2);
  EXPECT_EQ(status, SelectUIStatus::SavedGameSelected);
  EXPECT_EQ(m.filename, "middle");
  EXPECT_FALSE(m.isOpen);
  ASSERT_EQ(overlay->pickersShown.size(), 1u);
  const auto& shown = overlay->pickersShown[0];
  EXPECT_EQ(shown.title, "Select saved game to load");
  ASSERT_EQ(shown.entries.size(), 2u);
  EXPECT_EQ(shown.entries[0].name, "newest");
  EXPECT_EQ(shown.entries[0].description, "about newest");
  EXPECT_EQ(shown.entries[1].name, "middle");
  EXPECT_GT(shown.entries[0].modifiedUtcMicros, shown.entries[1].modifiedUtcMicros);

  // Creating is a selection with an empty name, but only if it was offered; otherwise it counts as
  // closing the picker. Index 7 lies beyond the three games and counts as closing too, while index
  // 2 is the last of them, "oldest".
  const struct {
    SavedGamePickerAnswer answer;
    bool allowCreate;
    SelectUIStatus status;
    std::string name;
  } answers[] = {
      {{SavedGamePickerAnswer::Kind::CreateNew, 0}, true, SelectUIStatus::SavedGameSelected, ""},
      {{SavedGamePickerAnswer::Kind::CreateNew, 0}, false, SelectUIStatus::UserClosedUI, ""},
      {{SavedGamePickerAnswer::Kind::Closed, 0}, true, SelectUIStatus::UserClosedUI, ""},
      {{SavedGamePickerAnswer::Kind::Selected, 7}, false, SelectUIStatus::UserClosedUI, ""},
      {{SavedGamePickerAnswer::Kind::Selected, 2}, false, SelectUIStatus::SavedGameSelected, "oldest"},
  };
  for (const auto& a : answers) {
    overlay->script.picker = a.answer;
    auto [s, picked] = Pick(a.allowCreate);
    EXPECT_EQ(s, a.status) << static_cast<int>(a.answer.kind);
    EXPECT_EQ(picked.filename, a.name);
  }
}

TEST_F(SavedGamesTest, ThePickerDeletesWhenAskedAndTheChoiceFollowsTheList) {
  for (const char* name : {"a", "b", "c"}) {
    Save(name, name, {1});
    // Saved a second apart so that the most recent comes first, giving the order c, b, a.
    AdvanceClock(1);
  }
  // Listed c, b, a; delete b, then choose what is now second: a.
  overlay->script.deleteBeforeAnswer = 1;
  overlay->script.picker = {SavedGamePickerAnswer::Kind::Selected, 1};
  auto [status, m] = Pick(false, true);
  EXPECT_EQ(status, SelectUIStatus::SavedGameSelected);
  EXPECT_EQ(m.filename, "a");
  // The deletion took the file as well as the entry: "c" and "a" are left on disk.
  EXPECT_EQ(FilesIn(Folder()).size(), 2u);
  // Without delete buttons nothing is deleted.
  overlay->script.deleteBeforeAnswer = 0;
  Pick(false, false);
  EXPECT_EQ(FilesIn(Folder()).size(), 2u);
}

TEST_F(SavedGamesTest, OnePickerAtATimeAndAtLeastOneEntry) {
  // Holds the first picker open for five frames, so the two later requests arrive while it is
  // still showing.
  overlay->script.answerAfterFrames = 5;
  std::vector<SelectUIStatus> got;
  auto collect = Reply<SelectUIStatus, SavedGameMetadata>::Unowned([&](SelectUIStatus s, SavedGameMetadata) { got.push_back(s); });
  Client().ShowSelectSavedGameUI("one", 4, true, false, collect);
  Client().ShowSelectSavedGameUI("two", 4, true, false, collect);
  // Asks for zero entries while the first picker is open. It is answered with BadInputError, not
  // UiBusy, so the input is checked before the busy state.
  Client().ShowSelectSavedGameUI("three", 0, true, false, collect);
  tw->StepFrames(8);
  // The order is that of arrival: both refusals come before the first picker, which answers last
  // after its five frames. Eight frames are enough for all three.
  EXPECT_EQ(got, (std::vector<SelectUIStatus>{SelectUIStatus::UiBusy, SelectUIStatus::BadInputError,
                                              SelectUIStatus::UserClosedUI}));
}

TEST_F(SavedGamesTest, SavedGamesNeedASignedInPlayerWithSavedGamesEnabled) {
  Save("slot", "kept", {7});
  // Opened while still signed in, so the refusals below show that an open copy does not outlive
  // the sign-out.
  auto open = Open("slot").second;
  Services::Games().SignOut();
  EXPECT_EQ(Open("slot").first, SavedGameRequestStatus::AuthenticationError);
  EXPECT_EQ(Read(open).first, SavedGameRequestStatus::AuthenticationError);
  EXPECT_EQ(Commit(open, "x", {1}).first, SavedGameRequestStatus::AuthenticationError);
  EXPECT_EQ(Pick().first, SelectUIStatus::AuthenticationError);
  SignIn(false);
  // Here the player is signed in but the feature was not enabled, which is reported as
  // InternalError and not as a missing sign-in.
  EXPECT_EQ(Open("slot").first, SavedGameRequestStatus::InternalError);
  SignIn(true);
  EXPECT_EQ(Read(Open("slot").second).second, Bytes{7}) << "nothing was changed by the refused requests";
}

TEST_F(SavedGamesTest, TooMuchDataIsRefusedAndTheOldDataKept) {
  Save("slot", "small", {1});
  auto m = Open("slot").second;
  // One byte over the limit: 3 * 1024 * 1024 + 1 = 3,145,729 bytes. The refusal must come before
  // anything is written, as the next open shows.
  EXPECT_EQ(Commit(m, "big", Bytes(SavedGameStore::kMaxDataBytes + 1, 0)).first, SavedGameRequestStatus::BadInputError);
  EXPECT_EQ(Open("slot").second.description, "small");
}

TEST_F(SavedGamesTest, AnUnreadableSavedGameIsKeptAsideAndCountsAsNone) {
  Save("slot", "good", {1});
  const std::string path = Folder() + "/slot.json";
  // Three stages of failure: text that is not JSON, a record naming another game than its file,
  // and a proper record whose data is not base64.
  const std::string bad[] = {"{ not json", R"({"format":1,"name":"other","version":1,"current":{}})",
                             R"({"format":1,"name":"slot","version":1,"current":{"description":"d","playedMillis":0,"modifiedUtcMicros":0,"data":"!!"}})"};
  for (const std::string& content : bad) {
    WriteText(path, content);
    LogCapture log;
    auto [status, m] = Open("slot");
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(m.description, "");
    EXPECT_TRUE(log.Contains("could not be read")) << content;
    // The bad file has left its place, so a new game can be saved under the name.
    EXPECT_FALSE(std::filesystem::exists(path));
    for (const auto& f : FilesIn(Folder())) std::filesystem::remove(Folder() + "/" + f);
  }
  // A file planted under another name's file is not taken for it, in the picker either.
  WriteText(Folder() + "/planted.json",
            R"({"format":1,"name":"../x","version":1,"current":{"description":"d","playedMillis":0,"modifiedUtcMicros":0,"data":""}})");
  overlay->script.picker = {SavedGamePickerAnswer::Kind::Selected, 0};
  // The name "../x" belongs in "%2E%2E%2Fx.json", so the planted file is left out of the list.
  // Choosing index 0 of an empty list then answers as if the picker had been closed.
  EXPECT_EQ(Pick().first, SelectUIStatus::UserClosedUI);
  EXPECT_TRUE(overlay->pickersShown.back().entries.empty());
}

}  // namespace
}  // namespace qv
