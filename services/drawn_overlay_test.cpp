/*
 * Drives the drawn overlay through real panels: a test opens one, finds its parts by object name,
 * taps them and steps frames until the answer arrives. The fixture supplies a world with a null
 * render backend and the helpers for finding, tapping and reading. Answers are mostly gathered in
 * lists or counters, so a second answer fails a test as surely as a missing one. Object names such
 * as "Frame/Rows/Entry0" are therefore shared with the overlay's code and must change together
 * with it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/drawn_overlay.h"
#include "services/local_game_services.h"
#include "services/overlay_panel.h"
#include "services/services_test_fixture.h"
#include "testing/look_shot.h"

namespace qv {
namespace {

// The drawn overlay on a 1334 x 750 screen, pressed through pointer taps as a player would.
struct DrawnOverlayTest : ServicesTest {
  DrawnServiceOverlay drawn;
  void SetUp() override {
    ServicesTest::SetUp();
    // After the base set-up, whose world this uses. The size matters even with nothing drawn,
    // since layout and taps work in screen coordinates.
    tw->world().GetSystem<RenderSystem>().SetBackend(MakeNullBackend(1334, 750));
  }
  static GameObject* Panel(const std::string& name) { return GameObject::Find(name); }
  // The path starts below the panel's root, with a slash between levels. A missing panel or part
  // gives null, which tests also use to show that something is gone.
  static GameObject* Part(const std::string& panel, const std::string& path) {
    GameObject* p = Panel(panel);
    if (!p) return nullptr;
    Transform* t = p->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Taps the middle of the object's rectangle.
  void TapOn(GameObject* go) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
    // checks.
    ASSERT_NE(go, nullptr);
    GameObject* root = go;
    while (root->parent()) root = root->parent();
    // Laid out on the spot, so the corners below are right even for controls made since the last
    // frame. The topmost parent must carry the Canvas.
    root->GetComponent<Canvas>()->LayoutTree();
    const auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle.
    const Vector2 middle{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
    tw->Tap(middle);
  }
  static std::string TextOf(GameObject* go) {
    // A missing object reads as empty text, so the comparison fails with a message instead of a
    // crash.
    Text* t = go ? go->GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->text : "";
  }
};

TEST_F(DrawnOverlayTest, TheSignInQuestionAnswersThePressedButtonOnce) {
  for (const auto& [button, expected] : {std::pair{"SignIn", true}, std::pair{"NotNow", false}}) {
    // Fresh for each button; comparing the whole list shows that closing the panel adds no refusal
    // after the pressed answer.
    std::vector<bool> answers;
    drawn.AskSignIn("Sign in as the local player?", [&](bool yes) { answers.push_back(yes); });
    tw->StepFrames(1);
    EXPECT_EQ(TextOf(Part("SignInQuestion", "Frame/Message")), "Sign in as the local player?");
    TapOn(Part("SignInQuestion", std::string("Frame/") + button));
    tw->StepFrames(2);
    EXPECT_EQ(answers, std::vector<bool>{expected}) << button;
    // This also matters for the next round, which looks for a panel of the same name.
    EXPECT_EQ(Panel("SignInQuestion"), nullptr) << "the panel goes with its answer";
  }
}

TEST_F(DrawnOverlayTest, ABlockingPanelTakesThePressesMeantForTheGameBeneath) {
  // A game button under the overlay, covering the whole screen.
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<RectTransform>();
  // A raised sorting order, so the test shows the overlay in front of a canvas that is itself
  // above the default.
  canvasGo->AddComponent<Canvas>()->sortingOrder = 100;
  auto* gameButton = overlay_ui::Panel(canvasGo, "GameButton", {}, {1334.f, 750.f}, Color::white())
                         ->gameObject()
                         .AddComponent<Button>();
  int gamePresses = 0;
  gameButton->onClick.AddListener([&] { ++gamePresses; });
  // A first tap without a panel proves that the button can be reached; otherwise the unchanged
  // count later would mean nothing.
  tw->Tap({100.f, 100.f});
  EXPECT_EQ(gamePresses, 1);
  drawn.AskSignIn("?", [](bool) {});
  tw->StepFrames(1);
  // The same point as before, away from the card in the middle: the whole panel must block, not
  // just its frame.
  tw->Tap({100.f, 100.f});
  EXPECT_EQ(gamePresses, 1);
  // A toast does not block.
  TapOn(Part("SignInQuestion", "Frame/NotNow"));
  // The question has to be gone before the toast is tried, or it would take the tap itself.
  tw->StepFrames(2);
  drawn.ShowToast("Saved");
  // Aimed at the toast, 667 being half of the screen's 1334; the press must pass through it to the
  // game.
  tw->Tap({667.f, 120.f});
  EXPECT_EQ(gamePresses, 2);
}

TEST_F(DrawnOverlayTest, TheVideoCountsDownAndFinishesOrIsSkipped) {
  std::vector<VideoOutcome> outcomes;
  drawn.PlayVideo({"placement", 3.f, true}, [&](VideoOutcome o) { outcomes.push_back(o); });
  // Read without stepping a frame: the countdown writes its first number as soon as it is started.
  EXPECT_EQ(TextOf(Part("VideoStandIn", "Countdown")), "3");
  EXPECT_EQ(TextOf(Part("VideoStandIn", "Title")), "Rewarded video (test)");
  tw->AdvanceSeconds(1.5f);
  // About 1.5 of 3 seconds are left, which rounds up to 2, and the bar stands near 0.5.
  EXPECT_EQ(TextOf(Part("VideoStandIn", "Countdown")), "2");
  EXPECT_GT(Part("VideoStandIn", "Bar")->GetComponent<Image>()->fillAmount, 0.4f);
  // 3.5 seconds in all, past the video's 3.
  tw->AdvanceSeconds(2.f);
  EXPECT_EQ(outcomes, std::vector<VideoOutcome>{VideoOutcome::Finished});
  EXPECT_EQ(Panel("VideoStandIn"), nullptr);

  drawn.PlayVideo({"placement", 3.f, false}, [&](VideoOutcome o) { outcomes.push_back(o); });
  tw->StepFrames(2);
  TapOn(Part("VideoStandIn", "Skip"));
  // Longer than the whole video, so a countdown that outlived the skip would add a second
  // Finished.
  tw->AdvanceSeconds(4.f);
  EXPECT_EQ(outcomes, (std::vector<VideoOutcome>{VideoOutcome::Finished, VideoOutcome::Skipped}));
}

TEST_F(DrawnOverlayTest, ThePickerListsDeletesAndAnswers) {
  std::vector<std::string> deleted;
  SavedGamePickerRequest request;
  request.title = "Select saved game to load";
  request.allowCreate = true;
  request.allowDelete = true;
  for (const char* name : {"a", "b", "c"}) request.entries.push_back({name, std::string("about ") + name, kStartMicros});
  // Just records the index; the picker shortens its own list.
  request.deleteEntry = [&](size_t i) { deleted.push_back(std::to_string(i)); };
  std::optional<SavedGamePickerAnswer> answer;
  // The request is passed by copy, so the deletion below leaves all three entries for the panels
  // opened later in this test.
  drawn.PickSavedGame(request, [&](SavedGamePickerAnswer a) { answer = a; });
  tw->StepFrames(1);
  EXPECT_EQ(TextOf(Part("SavedGamePicker", "Frame/Title")), "Select saved game to load");
  EXPECT_EQ(TextOf(Part("SavedGamePicker", "Frame/Rows/Entry0")), "a  (2026-01-01 01:00)\nabout a");
  TapOn(Part("SavedGamePicker", "Frame/Rows/Delete0"));
  tw->StepFrames(1);
  EXPECT_EQ(deleted, std::vector<std::string>{"0"});
  // With "a" deleted, "b" has moved to row 0; rfind from position 0 tests how the text starts.
  EXPECT_EQ(TextOf(Part("SavedGamePicker", "Frame/Rows/Entry0")).rfind("b  (", 0), 0u);
  // Three rows became two, so the third must not linger.
  EXPECT_EQ(Part("SavedGamePicker", "Frame/Rows/Entry2"), nullptr);
  // Row 1 now holds "c", which was at index 2 when the picker opened.
  TapOn(Part("SavedGamePicker", "Frame/Rows/Entry1"));
  tw->StepFrames(2);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->kind, SavedGamePickerAnswer::Kind::Selected);
  EXPECT_EQ(answer->index, 1u) << "the index of the list as it stands after the deletion";

  // The two ways out that choose no entry, each on a newly opened picker.
  for (const auto& [button, kind] : {std::pair{"Frame/CreateNew", SavedGamePickerAnswer::Kind::CreateNew},
                                     std::pair{"Frame/Cancel", SavedGamePickerAnswer::Kind::Closed}}) {
    answer.reset();
    drawn.PickSavedGame(request, [&](SavedGamePickerAnswer a) { answer = a; });
    tw->StepFrames(1);
    TapOn(Part("SavedGamePicker", button));
    tw->StepFrames(2);
    ASSERT_TRUE(answer) << button;
    EXPECT_EQ(answer->kind, kind) << button;
  }
}

TEST_F(DrawnOverlayTest, PickerRowsOfOneProfileAreToldApartByTheSlotName) {
  // Two slots written by the same profile: the same description and the same minute.
  SavedGamePickerRequest request;
  request.title = "Select saved game to load";
  for (const char* name : {"savedGameFilename001", "save 2026-12-27 21:40"})
    request.entries.push_back({name, "Games unlocked - 9/30\nHighscore - 1200", kStartMicros});
  drawn.PickSavedGame(request, [](SavedGamePickerAnswer) {});
  tw->StepFrames(1);
  for (size_t i = 0; i < request.entries.size(); ++i) {
    const std::string row = TextOf(Part("SavedGamePicker", "Frame/Rows/Entry" + std::to_string(i)));
    // The name must come first in the row, as nothing else differs between these two.
    EXPECT_EQ(row.rfind(request.entries[i].name + "  (2026-01-01 01:00)", 0), 0u) << row;
    // The line break inside the description has become a space, which keeps it on one line.
    EXPECT_NE(row.find("Games unlocked - 9/30 Highscore - 1200"), std::string::npos) << row;
  }
}

TEST_F(DrawnOverlayTest, TheLeaderboardsShowTheirRows) {
  int closed = 0;
  // The second board has no rows, to reach the placeholder text.
  drawn.ShowLeaderboards({{"High Score", {{1, "Local player", 1200, kStartMicros}}}, {"Other", {}}}, [&] { ++closed; });
  tw->StepFrames(1);
  EXPECT_EQ(TextOf(Part("Leaderboards", "Frame/Board0")), "High Score");
  EXPECT_NE(TextOf(Part("Leaderboards", "Frame/Rows0")).find("1200"), std::string::npos);
  EXPECT_EQ(TextOf(Part("Leaderboards", "Frame/Rows1")), "No scores yet");
  TapOn(Part("Leaderboards", "Frame/Close"));
  tw->StepFrames(2);
  // One call, though the same function is also set as the panel's reply for going unanswered.
  EXPECT_EQ(closed, 1);
}

TEST_F(DrawnOverlayTest, APanelTakenAwayUnansweredGivesTheRefusingAnswer) {
  std::vector<std::string> got;
  drawn.AskSignIn("?", [&](bool yes) { got.push_back(yes ? "yes" : "no"); });
  // Three panels stand open together, none of them pressed; the picker's request is empty.
  drawn.PlayVideo({"placement", 5.f, false},
                  [&](VideoOutcome o) { got.push_back(o == VideoOutcome::Skipped ? "skipped" : "finished"); });
  drawn.PickSavedGame({}, [&](SavedGamePickerAnswer a) {
    got.push_back(a.kind == SavedGamePickerAnswer::Kind::Closed ? "closed" : "picked");
  });
  tw->StepFrames(1);
  // What a scene change does to every root.
  for (const char* name : {"SignInQuestion", "VideoStandIn", "SavedGamePicker"}) Destroy(Panel(name));
  tw->StepFrames(3);
  // The replies come in the order in which the panels were destroyed.
  EXPECT_EQ(got, (std::vector<std::string>{"no", "skipped", "closed"}));
}

TEST_F(DrawnOverlayTest, ToastsStackAndGoAfterAWhile) {
  drawn.ShowToast("one");
  drawn.ShowToast("two");
  std::vector<float> heights;
  // Both toasts have the same name, so a search by name could not tell them apart; the roots are
  // walked instead, older first.
  for (const auto& root : tw->world().scene().roots())
    if (root->name == "Toast") heights.push_back(root->transform().Find("Box")->gameObject().GetComponent<RectTransform>()->anchoredPosition.y);
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_GT(heights[1], heights[0]) << "a newer toast stands above the older";
  // Slightly longer than a toast's life, to allow for the frames in which it is closed and
  // removed.
  tw->AdvanceSeconds(DrawnServiceOverlay::kToastSeconds + 0.2f);
  int left = 0;
  for (const auto& root : tw->world().scene().roots()) left += root->name == "Toast";
  EXPECT_EQ(left, 0);
}

TEST_F(DrawnOverlayTest, TheLocalServicesAskThroughIt) {
  // The overlay is put in place before the services are asked to sign in, since they put their
  // question through it.
  Services::SetOverlay(std::make_unique<DrawnServiceOverlay>());
  GameServices& games = Services::Games();
  games.InitializeInstance(GameServicesConfig::Builder().EnableSavedGames().Build());
  games.Activate();
  std::optional<bool> signedIn;
  games.Authenticate(false, Reply<bool>::Unowned([&](bool ok) { signedIn = ok; }));
  tw->StepFrames(1);
  TapOn(Part("SignInQuestion", "Frame/SignIn"));
  // The press travels through the panel and the services before the reply is called, hence several
  // frames.
  tw->StepFrames(3);
  EXPECT_EQ(signedIn, true);
}

// With QV_SHOT_DIR set, each panel is drawn there as the player meets it, for a look.
TEST_F(DrawnOverlayTest, EveryPanelForALook) {
  // Each blocking panel is dismissed after its picture, so the next one is shown alone.
  drawn.AskSignIn(std::string(LocalGameServices::kSignInQuestion), [](bool) {});
  tw->StepFrames(1);
  EXPECT_TRUE(ShotForALook(*tw, "services-sign-in"));
  TapOn(Part("SignInQuestion", "Frame/NotNow"));
  tw->StepFrames(2);

  drawn.PlayVideo({"placement", 5.f, false}, [](VideoOutcome) {});
  // At 1.5 of 5 seconds the picture shows "4" and a bar about 0.3 full.
  tw->AdvanceSeconds(1.5f);
  EXPECT_TRUE(ShotForALook(*tw, "services-video"));
  TapOn(Part("VideoStandIn", "Skip"));
  tw->StepFrames(2);

  SavedGamePickerRequest request;
  request.title = "Select saved game to load";
  request.allowDelete = true;
  for (const char* name : {"savedGameFilename001", "save 2026-12-27 21:40"})
    request.entries.push_back({name, "Games unlocked - 9/30\nHighscore - 1200", kStartMicros});
  request.deleteEntry = [](size_t) {};
  drawn.PickSavedGame(request, [](SavedGamePickerAnswer) {});
  tw->StepFrames(1);
  EXPECT_TRUE(ShotForALook(*tw, "services-saved-game-picker"));
  TapOn(Part("SavedGamePicker", "Frame/Cancel"));
  tw->StepFrames(2);

  drawn.ShowLeaderboards({{"High Score", {{1, "Local player", 1200, kStartMicros}, {2, "Second", 900, kStartMicros}}},
                          {"Prompt", {}}},
                         [] {});
  tw->StepFrames(1);
  EXPECT_TRUE(ShotForALook(*tw, "services-leaderboards"));
  TapOn(Part("Leaderboards", "Frame/Close"));
  tw->StepFrames(2);

  // Two long texts at once, so the picture shows both the stacking and how the text fits its box.
  drawn.ShowToast("Progress is not being saved: the data folder cannot be written");
  drawn.ShowToast("The cloud save could not be read; nothing was changed");
  tw->StepFrames(1);
  EXPECT_TRUE(ShotForALook(*tw, "services-toasts"));
}

}  // namespace
}  // namespace qv
