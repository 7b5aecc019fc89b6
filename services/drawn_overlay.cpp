/*
 * Draws the services' questions as panels and turns presses into answers. Each question method
 * opens a blocking panel, sets at once what to reply if the panel goes unanswered, then builds the
 * controls, whose actions pass the caller's function to the panel's Answer. Actions and routines
 * reach the panel through a Ref and check it first. The picker also keeps a shared state, from
 * which its list is rebuilt after each deletion; the video and the toasts run a routine on their
 * own panel that closes it when the time is up.
 */
#include "services/drawn_overlay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/overlay_panel.h"

namespace qv {

namespace {

using namespace overlay_ui;

// Sizes of the game's pop-ups, so the services' questions read as the same flow.
constexpr Color kCancelColor = kDecline;
constexpr Color kDeleteColor = Color::FromBytes(170, 52, 52);
constexpr Vector2 kButtonSize{250.f, 84.f};
constexpr int kTitleSize = 34;
constexpr int kBodySize = 28;
constexpr int kRowTextSize = 20;
constexpr int kCountdownSize = 120;
constexpr Color kTextColor = kInk;
/// Two buttons side by side stand this far left and right of the middle.
constexpr float kButtonSpread = 150.f;

// The framed card in the middle of a blocking panel.
GameObject* Frame(OverlayPanel* panel, Vector2 size) {
  return &Card(&panel->gameObject(), "Frame", {}, size)->gameObject();
}

// ---------------------------------------------------------------- the video countdown

Routine Countdown(Ref<OverlayPanel> panel, Ref<Text> seconds, Ref<Image> bar, float length,
                  std::function<void()> finished) {
  // Counts in unscaled time, so a changed time scale in the game does not stretch the video. A
  // length of zero or less skips the loop and finishes without a wait.
  float left = length;
  while (left > 0.f) {
    // Rounding up keeps the number from showing 0 while time is left: 1.5 seconds of 3 shows "2",
    // with the bar at 1 - 1.5 / 3 = 0.5.
    if (Text* t = seconds.Get()) t->text = std::to_string(static_cast<int>(std::ceil(left)));
    if (Image* b = bar.Get()) b->fillAmount = length > 0.f ? 1.f - left / length : 1.f;
    co_await NextFrame();
    // Subtracted after the wait, so the delta is that of the frame just begun and the first pass
    // shows the full length.
    left -= Time::unscaledDeltaTime;
  }
  // The panel's own routine: it ends with the panel, so `panel` is alive whenever this line runs.
  if (OverlayPanel* p = panel.Get()) p->Answer(std::move(finished));
}

Routine CloseAfter(Ref<OverlayPanel> panel, float seconds) {
  co_await WaitRealtime(seconds);
  // A toast asks nothing, so it closes with an empty function in place of an answer.
  if (OverlayPanel* p = panel.Get()) p->Answer(nullptr);
}

// ---------------------------------------------------------------- the picker's list

struct PickerState {
  // The picker's own copy of the request. Its entries shrink with each deletion, and row indices
  // refer to this list as it stands.
  SavedGamePickerRequest request;
  std::function<void(SavedGamePickerAnswer)> answer;
  Ref<OverlayPanel> panel;
  Ref<GameObject> frame;
  // The object holding the present rows; BuildRows replaces it as a whole, while the frame with
  // title and buttons stays.
  Ref<GameObject> rows;
};

constexpr Vector2 kPickerSize{820.f, 600.f};
constexpr float kRowHeight = 62.f;
constexpr float kRowGap = 8.f;
constexpr float kRowsHeight = 420.f;
constexpr float kMostRows = static_cast<float>(DrawnServiceOverlay::kMaxPickerRows);
// With 6 rows this is 6 * 62 + 5 * 8 = 412, within 420. Raising the row limit or a row's height
// stops the build here instead of pushing rows into the buttons.
static_assert(kMostRows * kRowHeight + (kMostRows - 1.f) * kRowGap <= kRowsHeight,
              "the longest list stays above the picker's buttons");

// Two lines: the slot's name and when it was written, then its description on one line. Slots
// written by the same profile share a description, so only the name tells them apart.
std::string RowText(const SavedGamePickerEntry& e) {
  std::string text = e.name + "  (" + LocalTimeText(e.modifiedUtcMicros) + ")";
  if (e.description.empty()) return text;
  // A copy, since the entry keeps its line breaks; a break left in here would give the row a third
  // line.
  std::string about = e.description;
  for (char& c : about)
    if (c == '\n') c = ' ';
  return text + "\n" + about;
}

void BuildRows(const std::shared_ptr<PickerState>& state) {
  GameObject* frame = state->frame.Get();
  // Without the frame there is nothing to build on, so state->frame must be set before the first
  // call.
  if (!frame) return;
  // The old rows go as one object, and with them the buttons whose captured indices no longer fit
  // the list.
  if (GameObject* old = state->rows.Get()) Destroy(old);
  GameObject* rows = &Box(frame, "Rows", {0.f, -5.f}, {kPickerSize.x - 40.f, kRowsHeight})->gameObject();
  state->rows = rows;
  const auto& entries = state->request.entries;
  if (entries.empty()) {
    Label(rows, "Empty", "No saved games", {}, {600.f, 60.f}, kBodySize);
    return;
  }
  // Entries past the limit stay in the list without a row. After a deletion the next of them moves
  // into view: of 8 entries 6 show, and with one gone the former seventh becomes the sixth row.
  const size_t shown = std::min(entries.size(), DrawnServiceOverlay::kMaxPickerRows);
  // From the top of the list area down.
  const float top = kRowsHeight / 2.f - kRowHeight / 2.f;
  // Both are needed: the flag alone, without a function to call, gives no Delete buttons.
  const bool canDelete = state->request.allowDelete && state->request.deleteEntry;
  // With deletion a row spans -370 to 230 and its Delete button 250 to 370; without it the row
  // takes the whole -370 to 370.
  const float rowWidth = canDelete ? 600.f : 740.f;
  for (size_t i = 0; i < shown; ++i) {
    // Row centres start at 210 - 31 = 179 and step down by 70, so the sixth is at -171.
    const float y = top - static_cast<float>(i) * (kRowHeight + kRowGap);
    const auto& e = entries[i];
    const std::string text = RowText(e);
    // The actions hold the state weakly, so the rows do not prolong its life; its owner is the
    // Cancel button's action.
    std::weak_ptr<PickerState> weak = state;
    Button* row = LabelledButton(rows, "Entry" + std::to_string(i), text, {canDelete ? -70.f : 0.f, y},
                                 {rowWidth, kRowHeight}, [weak, i] {
                                   // The index goes out as it was when this row was built, which
                                   // still fits because each deletion rebuilds the rows.
                                   auto s = weak.lock();
                                   if (!s) return;
                                   if (OverlayPanel* p = s->panel.Get())
                                     p->Answer([answer = s->answer, i] {
                                       answer({SavedGamePickerAnswer::Kind::Selected, i});
                                     });
                                 });
    if (Text* label = row->gameObject().GetComponentInChildren<Text>()) {
      // Both sizes are set, so that best-fit sizing, where it is on, cannot enlarge the two lines
      // beyond 20.
      label->fontSize = kRowTextSize;
      label->resizeTextMaxSize = kRowTextSize;
    }
    if (!canDelete) continue;
    Button* del =
        LabelledButton(rows, "Delete" + std::to_string(i), "Delete", {rowWidth / 2.f + 10.f, y}, {120.f, kRowHeight},
                     [weak, i] {
                       auto s = weak.lock();
                       // The lock keeps the state alive through the rebuild; the range check
                       // covers a press on a button whose entry is already gone.
                       if (!s || i >= s->request.entries.size()) return;
                       // The caller hears of the deletion first, with the index from before it,
                       // and then the picker's list shrinks. A caller that reads a later Selected
                       // index must have removed the same entry from its own list.
                       s->request.deleteEntry(i);
                       s->request.entries.erase(s->request.entries.begin() + static_cast<std::ptrdiff_t>(i));
                       // Last, because it destroys the rows this button belongs to.
                       BuildRows(s);
                     },
                     kDeleteColor);
    // Near the size of the row's text, so the word keeps a margin in its narrow key.
    if (Text* label = del->gameObject().GetComponentInChildren<Text>()) label->resizeTextMaxSize = kRowTextSize + 4;
  }
}

}  // namespace

void DrawnServiceOverlay::AskSignIn(const std::string& question, std::function<void(bool)> answer) {
  OverlayPanel* panel = OverlayPanel::Open("SignInQuestion", true);
  // Set before the controls are built, so that a panel taken away still replies; here that counts
  // as a refusal.
  panel->unanswered = [answer] { answer(false); };
  constexpr Vector2 kSize{760.f, 360.f};
  constexpr float kTitleY = 125.f, kMessageY = 30.f, kButtonsY = -100.f;
  GameObject* frame = Frame(panel, kSize);
  Label(frame, "Title", "Game services", {0.f, kTitleY}, {kSize.x - 40.f, 50.f}, kTitleSize, TextAnchor::MiddleCenter,
        kTextColor, true);
  Label(frame, "Message", question, {0.f, kMessageY}, {kSize.x - 80.f, 110.f}, kBodySize);
  Ref<OverlayPanel> ref(panel);
  LabelledButton(frame, "SignIn", "Sign in", {-kButtonSpread, kButtonsY}, kButtonSize, [ref, answer] {
    if (OverlayPanel* p = ref.Get()) p->Answer([answer] { answer(true); });
  });
  LabelledButton(frame, "NotNow", "Not now", {kButtonSpread, kButtonsY}, kButtonSize, [ref, answer] {
    if (OverlayPanel* p = ref.Get()) p->Answer([answer] { answer(false); });
  }, kCancelColor);
}

void DrawnServiceOverlay::ShowLeaderboards(std::vector<LeaderboardView> boards, std::function<void()> closed) {
  constexpr Vector2 kSize{1000.f, 640.f};
  constexpr float kMargin = 30.f, kTitleY = 270.f, kBoardTitleY = 200.f, kRowsY = -20.f, kBoardRowsHeight = 380.f,
                  kCloseY = -260.f;
  OverlayPanel* panel = OverlayPanel::Open("Leaderboards", true);
  panel->unanswered = closed;
  GameObject* frame = Frame(panel, kSize);
  Label(frame, "Title", "Leaderboards", {0.f, kTitleY}, {kSize.x - 2.f * kMargin, 50.f}, kTitleSize,
        TextAnchor::MiddleCenter, kTextColor, true);
  // Two boards get (1000 - 60) / 2 = 470 each, centred at -235 and 235. The lower bound of 1
  // avoids dividing by zero when there are no boards.
  const float columnWidth = (kSize.x - 2.f * kMargin) / static_cast<float>(std::max<size_t>(boards.size(), 1));
  for (size_t b = 0; b < boards.size(); ++b) {
    const float x = -kSize.x / 2.f + kMargin + columnWidth * (static_cast<float>(b) + 0.5f);
    Label(frame, "Board" + std::to_string(b), boards[b].title, {x, kBoardTitleY}, {columnWidth - 20.f, 40.f},
          kBodySize, TextAnchor::MiddleCenter, kTextColor, true);
    std::string rows;
    for (const LeaderboardRow& r : boards[b].rows)
      rows += std::to_string(r.rank) + ".  " + std::to_string(r.score) + "   " + r.player + "   " +
              LocalTimeText(r.utcMicros) + "\n";
    // Rows start at the column's left edge, so that their ranks stand under each other.
    const TextAnchor rowsAlignment = rows.empty() ? TextAnchor::UpperCenter : TextAnchor::UpperLeft;
    // The placeholder goes in after the alignment was chosen, since that choice depends on the
    // text still being empty.
    if (rows.empty()) rows = "No scores yet";
    Label(frame, "Rows" + std::to_string(b), rows, {x, kRowsY}, {columnWidth - 20.f, kBoardRowsHeight}, kRowTextSize,
          rowsAlignment);
  }
  Ref<OverlayPanel> ref(panel);
  LabelledButton(frame, "Close", "Close", {0.f, kCloseY}, kButtonSize, [ref, closed] {
    if (OverlayPanel* p = ref.Get()) p->Answer(closed);
  });
}

void DrawnServiceOverlay::PickSavedGame(SavedGamePickerRequest request,
                                        std::function<void(SavedGamePickerAnswer)> answer) {
  OverlayPanel* panel = OverlayPanel::Open("SavedGamePicker", true);
  panel->unanswered = [answer] { answer({SavedGamePickerAnswer::Kind::Closed, 0}); };
  constexpr float kTitleY = 260.f, kButtonsY = -255.f;
  GameObject* frame = Frame(panel, kPickerSize);
  Label(frame, "Title", request.title, {0.f, kTitleY}, {kPickerSize.x - 60.f, 50.f}, kTitleSize,
        TextAnchor::MiddleCenter, kTextColor, true);
  auto state = std::make_shared<PickerState>();
  // Taken out before the request is moved into the state, because the buttons below still need it.
  const bool allowCreate = request.allowCreate;
  state->request = std::move(request);
  state->answer = answer;
  state->panel = panel;
  state->frame = frame;
  // Needs the request, panel and frame in place: it reads the first and last now, and its rows'
  // actions use the panel.
  BuildRows(state);
  Ref<OverlayPanel> ref(panel);
  if (allowCreate)
    LabelledButton(frame, "CreateNew", "New saved game", {-kButtonSpread, kButtonsY}, kButtonSize, [ref, answer] {
      if (OverlayPanel* p = ref.Get()) p->Answer([answer] { answer({SavedGamePickerAnswer::Kind::CreateNew, 0}); });
    });
  // The state lives as long as the cancel button's action, which lives as long as the panel.
  LabelledButton(frame, "Cancel", "Cancel", {allowCreate ? kButtonSpread : 0.f, kButtonsY}, kButtonSize,
                 [ref, answer, state] {
    if (OverlayPanel* p = ref.Get()) p->Answer([answer] { answer({SavedGamePickerAnswer::Kind::Closed, 0}); });
  }, kCancelColor);
}

void DrawnServiceOverlay::PlayVideo(const VideoRequest& request, std::function<void(VideoOutcome)> answer) {
  OverlayPanel* panel = OverlayPanel::Open("VideoStandIn", true, Color::black());
  // Losing the panel counts as a skip, so a scene change does not pass for a watched video.
  panel->unanswered = [answer] { answer(VideoOutcome::Skipped); };
  constexpr float kTitleY = 200.f, kCountdownY = 40.f, kBarY = -110.f, kSkipY = -230.f;
  constexpr Vector2 kBarSize{600.f, 16.f};
  GameObject* root = &panel->gameObject();
  Label(root, "Title", request.testMode ? "Rewarded video (test)" : "Rewarded video", {0.f, kTitleY},
        {800.f, 60.f}, kTitleSize, TextAnchor::MiddleCenter, Color::white(), true);
  // Starts empty; the countdown routine writes the number.
  Text* seconds = Label(root, "Countdown", "", {0.f, kCountdownY}, {300.f, 160.f}, kCountdownSize,
                        TextAnchor::MiddleCenter, Color::white(), true);
  Panel(root, "BarBack", {0.f, kBarY}, kBarSize, Color::FromBytes(70, 70, 70));
  Image* bar = Panel(root, "Bar", {0.f, kBarY}, kBarSize, Color::barYellow());
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillOrigin = FillOrigin::kLeft;
  bar->fillAmount = 0.f;
  Ref<OverlayPanel> ref(panel);
  LabelledButton(root, "Skip", "Skip", {0.f, kSkipY}, kButtonSize, [ref, answer] {
    if (OverlayPanel* p = ref.Get()) p->Answer([answer] { answer(VideoOutcome::Skipped); });
  }, kCancelColor);
  // Run on the panel, so a skip that closes the panel also ends the countdown and no Finished
  // follows.
  panel->StartRoutine(Countdown(ref, seconds, bar, request.seconds, [answer] { answer(VideoOutcome::Finished); }));
}

void DrawnServiceOverlay::ShowToast(const std::string& text) {
  constexpr Vector2 kSize{760.f, 90.f};
  constexpr float kBottom = 80.f, kGap = 10.f;
  constexpr int kTextSize = 20;
  // Toasts that are gone are removed first, because the number left sets the new one's height: 80
  // with none up, 180 with one.
  std::erase_if(toasts_, [](const Ref<GameObject>& t) { return !t || t->IsDestroyed(); });
  // Not blocking, and without an unanswered function, as nobody waits for a reply.
  OverlayPanel* panel = OverlayPanel::Open("Toast", false);
  const float y = kBottom + static_cast<float>(toasts_.size()) * (kSize.y + kGap);
  // Anchored to the middle of the bottom edge, so y counts up from there.
  auto* rt = Box(&panel->gameObject(), "Box", {0.f, y}, kSize, {0.5f, 0.f});
  auto* back = rt->gameObject().AddComponent<Image>();
  back->color = Color::FromBytes(40, 40, 40, 220);
  back->raycastTarget = false;  // a toast never stands in the way of a press
  Text* label = Label(&rt->gameObject(), "Text", text, {}, {kSize.x - 30.f, kSize.y - 10.f}, kTextSize,
                      TextAnchor::MiddleCenter, Color::white());
  // Longer texts shrink to fit the fixed box; the cap below keeps short ones from growing past the
  // normal size.
  label->resizeTextForBestFit = true;
  label->resizeTextMaxSize = kTextSize;
  toasts_.emplace_back(&panel->gameObject());
  panel->StartRoutine(CloseAfter(panel, kToastSeconds));
}

}  // namespace qv
