/*
 * Drives the local game services through their public calls, frame by frame, and checks the
 * answers, the questions put to the player and the files left behind. The fixture's helpers start
 * a request and step frames until its reply arrives, so a test can use a delayed answer like a
 * return value. The overlay stands in for the player: its script is set before a call, and the
 * questions and leaderboards it recorded are read afterwards. A test that plants a file in the
 * data folder does so before Restart(), so that the new services meet it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "services/local_game_services.h"
#include "services/local_notifications.h"
#include "services/services_test_fixture.h"

namespace qv {
namespace {

// SignIn and Report return an empty optional when no reply came within the limit given to
// StepUntil, so a comparison with either true or false then fails.
struct GameServicesTest : ServicesTest {
  // The steps every sign-in of the game takes first.
  static GameServices& Configured() {
    // Runs again on every SignIn, so configuring and activating twice must leave a signed-in
    // player signed in. Activate has to come before Authenticate, which is refused without it.
    GameServices& games = Services::Games();
    games.SetDebugLogEnabled(true);
    games.InitializeInstance(GameServicesConfig::Builder().EnableSavedGames().Build());
    games.Activate();
    return games;
  }
  // Signs in and returns the answer, stepping frames until it comes.
  std::optional<bool> SignIn(bool silent) {
    std::optional<bool> answer;
    Configured().Authenticate(silent, Reply<bool>::Unowned([&](bool ok) { answer = ok; }));
    // Checked before any frame is stepped: a reply run inside Authenticate itself would already
    // have filled the optional.
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    tw->StepUntil([&] { return answer.has_value(); }, 10);
    return answer;
  }
  // Unlike SignIn this configures nothing and takes the services as they are, so a test can also
  // report while signed out.
  std::optional<bool> Report(int64_t score, const std::string& board) {
    std::optional<bool> answer;
    Services::Games().ReportScore(score, board, Reply<bool>::Unowned([&](bool ok) { answer = ok; }));
    tw->StepUntil([&] { return answer.has_value(); }, 10);
    return answer;
  }
  std::string LeaderboardPath() const { return dir + "/" + std::string(LocalGameServices::kLeaderboardFile); }
};

// One step of a sign-in story and what it must answer.
enum class Step { Silent, AskAccept, AskDecline, SignOut, Restart };
// SignOut and Restart add no entry to answers: AskAccept, Restart, Silent are three steps but give
// two answers.
struct Story {
  const char* name;
  std::vector<Step> steps;
  std::vector<bool> answers;  // one per sign-in step
  bool signedInAtEnd;
};

TEST_F(GameServicesTest, SignInStates) {
  const Story stories[] = {
      {"silent before any sign-in fails", {Step::Silent}, {false}, false},
      {"asking and accepting signs in", {Step::AskAccept}, {true}, true},
      {"asking and declining does not", {Step::AskDecline, Step::Silent}, {false, false}, false},
      {"silent after an interactive sign-in", {Step::AskAccept, Step::Restart, Step::Silent}, {true, true}, true},
      {"silent after sign-out fails", {Step::AskAccept, Step::SignOut, Step::Silent}, {true, false}, false},
      {"sign-out is remembered across restarts",
       {Step::AskAccept, Step::SignOut, Step::Restart, Step::Silent},
       {true, false},
       false},
      {"signing in again after sign-out", {Step::AskAccept, Step::SignOut, Step::AskAccept, Step::Silent},
       {true, true, true},
       true},
  };
  for (const Story& story : stories) {
    // The folder is emptied before the restart, so the new services find no sign-in or sign-out
    // remembered from the previous story.
    std::filesystem::remove_all(dir);
    Restart();
    std::vector<bool> answers;
    for (Step step : story.steps) {
      switch (step) {
        // A missing answer is stored as false, which keeps one entry per sign-in step and the two
        // lists aligned.
        case Step::Silent: answers.push_back(SignIn(true).value_or(false)); break;
        case Step::AskAccept:
        case Step::AskDecline:
          // The script must be set before SignIn, because the overlay answers by it while SignIn
          // is stepping frames.
          overlay->script.acceptSignIn = step == Step::AskAccept;
          answers.push_back(SignIn(false).value_or(false));
          break;
        case Step::SignOut: Services::Games().SignOut(); break;
        case Step::Restart: Restart(); break;
      }
    }
    EXPECT_EQ(answers, story.answers) << story.name;
    EXPECT_EQ(Services::Games().IsAuthenticated(), story.signedInAtEnd) << story.name;
  }
}

// The recorded questions are counted after each call: 0 after the silent one, 1 after the first
// interactive one, and still 1 once the player is signed in.
TEST_F(GameServicesTest, OnlyAnInteractiveSignInAsksThePlayer) {
  SignIn(true);
  EXPECT_TRUE(overlay->signInQuestions.empty());
  SignIn(false);
  EXPECT_EQ(overlay->signInQuestions.size(), 1u);
  SignIn(false);  // already signed in: nothing to ask
  EXPECT_EQ(overlay->signInQuestions.size(), 1u);
}

// Calls Authenticate directly, since the SignIn helper would wait for the first answer. With no
// frame between the calls, the second arrives while the first is pending, and the one answer must
// reach both callbacks.
TEST_F(GameServicesTest, TwoInteractiveSignInsShareOneQuestion) {
  GameServices& games = Configured();
  std::vector<bool> answers;
  games.Authenticate(false, Reply<bool>::Unowned([&](bool ok) { answers.push_back(ok); }));
  games.Authenticate(false, Reply<bool>::Unowned([&](bool ok) { answers.push_back(ok); }));
  tw->StepFrames(3);
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(overlay->signInQuestions.size(), 1u);
}

// Skips Configured(), so Activate has not run. The refusal must still come as a reply: an empty
// optional would not equal false.
TEST_F(GameServicesTest, SignInBeforeActivationIsRefused) {
  LogCapture log;
  std::optional<bool> answer;
  Services::Games().Authenticate(false, Reply<bool>::Unowned([&](bool ok) { answer = ok; }));
  tw->StepFrames(2);
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(overlay->signInQuestions.empty());
  EXPECT_TRUE(log.Contains("activated"));
}

TEST_F(GameServicesTest, ScoresNeedASignedInPlayerAndAConfiguredLeaderboard) {
  const std::string board = Services::Config().highScoreLeaderboardId;
  EXPECT_EQ(Report(100, board), false);
  SignIn(false);
  EXPECT_EQ(Report(100, board), true);
  EXPECT_EQ(Report(100, Services::Config().promptLeaderboardId), true);
  // Capturing starts just before the unknown identifier is reported, so the line found belongs to
  // that refusal and not to the signed-out one above.
  LogCapture log;
  EXPECT_EQ(Report(100, "CgkI-not-ours"), false);
  EXPECT_TRUE(log.Contains("no leaderboard"));
}

TEST_F(GameServicesTest, LeaderboardsAreKeptAcrossRestartsBestFirst) {
  SignIn(false);
  const std::string first = Services::Config().highScoreLeaderboardId;
  const std::string second = Services::Config().promptLeaderboardId;
  for (int64_t s : {300, 1200, 50}) {
    Report(s, first);
    // Spaces the reports 60 seconds apart: 300 at the start, 1200 after 60 seconds, 50 after 120.
    // The best row must therefore carry kStartMicros + 60'000'000.
    AdvanceClock(60);
  }
  Report(777, second);
  Restart();
  // A silent sign-in is enough after the restart because the player accepted earlier; without it
  // the leaderboard screen would not be shown.
  SignIn(true);
  Services::Games().ShowLeaderboardUI();
  ASSERT_EQ(overlay->leaderboardsShown.size(), 1u);
  const auto& boards = overlay->leaderboardsShown[0];
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0].title, Services::Config().highScoreLeaderboardTitle);
  ASSERT_EQ(boards[0].rows.size(), 3u);
  EXPECT_EQ(boards[0].rows[0].score, 1200);
  EXPECT_EQ(boards[0].rows[0].rank, 1);
  EXPECT_EQ(boards[0].rows[1].score, 300);
  EXPECT_EQ(boards[0].rows[2].score, 50);
  EXPECT_EQ(boards[0].rows[0].player, LocalGameServices::kPlayerName);
  EXPECT_EQ(boards[0].rows[0].utcMicros, kStartMicros + 60'000'000);
  ASSERT_EQ(boards[1].rows.size(), 1u);
  EXPECT_EQ(boards[1].rows[0].score, 777);
  // Mode 0600 means that only the file's owner may read or write it.
  EXPECT_EQ(ModeOf(LeaderboardPath()), 0600u);
}

TEST_F(GameServicesTest, ALeaderboardKeepsItsBestScoresOnly) {
  SignIn(false);
  const std::string board = Services::Config().highScoreLeaderboardId;
  // With 10 kept scores this reports 1 to 15. Each new score beats the earlier ones, so from the
  // eleventh on the lowest drops out and 6 to 15 remain.
  for (int64_t s = 1; s <= static_cast<int64_t>(LeaderboardStore::kKeptPerBoard) + 5; ++s) Report(s, board);
  Services::Games().ShowLeaderboardUI();
  const auto& rows = overlay->leaderboardsShown.at(0).at(0).rows;
  ASSERT_EQ(rows.size(), LeaderboardStore::kKeptPerBoard);
  EXPECT_EQ(rows.front().score, static_cast<int64_t>(LeaderboardStore::kKeptPerBoard) + 5);
  EXPECT_EQ(rows.back().score, 6);
}

TEST_F(GameServicesTest, ABadLeaderboardFileIsKeptAsideAndScoringGoesOn) {
  // The entries fail at different stages: the first does not parse, the second is turned down by
  // the format check, and the rest throw while a member is being read.
  const struct {
    const char* what;
    const char* content;
  } bad[] = {{"not json", "{\"format\": 1, \"boards\": {"},
             {"wrong format", "{\"format\": 9, \"boards\": {}}"},
             {"a score that is text", R"({"format":1,"boards":{"b":[{"player":"p","score":"9","utcMicros":1}]}})"},
             {"an entry without a player", R"({"format":1,"boards":{"b":[{"score":9,"utcMicros":1}]}})"},
             // Numbers the library would wrap: 2^64-1 read as a score of -1.
             {"a score past 64 bits", R"({"format":1,"boards":{"b":[{"player":"p","score":18446744073709551615,"utcMicros":1}]}})"},
             {"a time past 64 bits", R"({"format":1,"boards":{"b":[{"player":"p","score":9,"utcMicros":9223372036854775808}]}})"},
             {"a score with a fraction", R"({"format":1,"boards":{"b":[{"player":"p","score":9.5,"utcMicros":1}]}})"}};
  for (const auto& b : bad) {
    std::filesystem::remove_all(dir);
    WriteText(LeaderboardPath(), b.content);
    // Capturing must begin before Restart(), or a line logged while the services start would be
    // missed.
    LogCapture log;
    Restart();
    SignIn(false);
    EXPECT_TRUE(log.Contains("could not be read")) << b.what;
    const auto files = FilesIn(dir);
    // Matched by prefix, because the text after ".bad-" is chosen when the file is moved aside.
    const auto aside = std::find_if(files.begin(), files.end(), [](const std::string& f) {
      return f.rfind(std::string(LocalGameServices::kLeaderboardFile) + ".bad-", 0) == 0;
    });
    ASSERT_NE(aside, files.end()) << b.what;
    EXPECT_EQ(ReadText(dir + "/" + *aside), b.content) << b.what;
    EXPECT_EQ(Report(5, Services::Config().highScoreLeaderboardId), true) << b.what;
    Services::Games().ShowLeaderboardUI();
    // The single row is the score of 5 just reported, so nothing from the bad file got into the
    // board.
    EXPECT_EQ(overlay->leaderboardsShown.back()[0].rows.size(), 1u) << b.what;
  }
}

// Each kind defeats a plain read in its own way: a fifo without a writer can block the reader, a
// folder has no content to read, and /dev/zero never ends.
TEST_F(GameServicesTest, SpecialFilesAtTheServicesNamesAreKeptAsideAndPlayGoesOn) {
  namespace fs = std::filesystem;
  const struct {
    std::string_view file;
    const char* kind;
  } cases[] = {
      {LocalGameServices::kLeaderboardFile, "fifo"}, {LocalGameServices::kAccountFile, "folder"},
      {ServiceConfig::kFileName, "zero"},           {LocalNotificationCenter::kFile, "folder"},
      {LocalGameServices::kLeaderboardFile, "zero"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = dir + "/" + std::string(c.file);
    const std::string kind = c.kind;
    if (kind == "folder") fs::create_directory(path);
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    if (kind == "zero") fs::create_symlink("/dev/zero", path);
    LogCapture log;
    Restart();
    SignIn(false);
    // These two results are not used; the calls bring up the services that own the notification
    // and configuration files, so that those cases are read before the log is checked.
    Services::Notifications();
    Services::Config();
    EXPECT_TRUE(log.Contains("could not be read")) << c.file << " " << kind;
    // symlink_status looks at the name itself, where a plain status would follow the link to
    // /dev/zero. Either the name is free again or a regular file stands there, as a service may
    // already have saved a new one.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)) && !fs::is_regular_file(fs::symlink_status(path)))
        << c.file << " " << kind << ": the odd file is kept aside";
    EXPECT_TRUE(Report(5, Services::Config().highScoreLeaderboardId)) << c.file << " " << kind;
  }
}

// The services are configured and activated here, so the missing sign-in is what keeps the screen
// closed.
TEST_F(GameServicesTest, TheLeaderboardScreenNeedsASignedInPlayer) {
  Configured();
  Services::Games().ShowLeaderboardUI();
  EXPECT_TRUE(overlay->leaderboardsShown.empty());
}

// A component that signs in and is destroyed before the answer comes.
struct SignInCaller : Component {
  // Shared with the test, so the count can still be read after the component is destroyed.
  std::shared_ptr<int> heard;
  void Answer(bool) { ++*heard; }
};

TEST_F(GameServicesTest, AnAnswerNeverReachesACallerDestroyedWhileThePlayerWasAsked) {
  auto heard = std::make_shared<int>(0);
  auto* caller = GameObject::Create("Button")->AddComponent<SignInCaller>();
  caller->heard = heard;
  // Leaves the question open for 3 frames: the caller is destroyed after the first, and the 5
  // frames that follow carry the test past the answer. The reply is bound to the component, so it
  // must be dropped while the sign-in itself goes through.
  overlay->script.answerAfterFrames = 3;
  Configured().Authenticate(false, Reply<bool>(caller, &SignInCaller::Answer));
  tw->StepFrames(1);
  Destroy(&caller->gameObject());
  tw->StepFrames(5);
  EXPECT_EQ(*heard, 0);
  EXPECT_TRUE(Services::Games().IsAuthenticated()) << "the player's answer itself still counts";
}

}  // namespace
}  // namespace qv
