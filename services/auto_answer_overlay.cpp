/*
 * Answers the services' questions from a script instead of a player and records each request for a
 * test to read. A question is stored at once, while its reply goes through the dispatcher, so the
 * caller's function runs later and not inside its own call. The script's values are copied when
 * the question arrives, so changing the script afterwards leaves pending replies as they were.
 */
#include "services/auto_answer_overlay.h"

#include <algorithm>

#include "engine/core/log.h"
#include "services/service_dispatcher.h"

namespace qv {

namespace {
// Without a current dispatcher the task is dropped: the request stays on record but gets no reply.
void Later(int frames, std::function<void()> task) {
  if (ServiceDispatcher* d = ServiceDispatcher::Current()) d->Post(Recipient::Nobody(), std::move(task), frames);
}
}  // namespace

void AutoAnswerOverlay::AskSignIn(const std::string& question, std::function<void(bool)> answer) {
  signInQuestions.push_back(question);
  Later(script.answerAfterFrames, [answer = std::move(answer), yes = script.acceptSignIn] { answer(yes); });
}

void AutoAnswerOverlay::ShowLeaderboards(std::vector<LeaderboardView> boards, std::function<void()> closed) {
  leaderboardsShown.push_back(std::move(boards));
  if (closed) Later(script.answerAfterFrames, std::move(closed));
}

void AutoAnswerOverlay::PickSavedGame(SavedGamePickerRequest request,
                                      std::function<void(SavedGamePickerAnswer)> answer) {
  SavedGamePickerAnswer chosen = script.picker;
  // The index is checked against the list first, so one past the end deletes nothing.
  if (script.deleteBeforeAnswer && request.allowDelete && request.deleteEntry &&
      *script.deleteBeforeAnswer < request.entries.size()) {
    // With three entries, gone = 0 and a chosen index of 2, two entries stay and the choice
    // becomes 1.
    const size_t gone = *script.deleteBeforeAnswer;
    request.deleteEntry(gone);
    request.entries.erase(request.entries.begin() + static_cast<std::ptrdiff_t>(gone));
    // The entries after the deleted one moved up; the chosen index follows what it pointed at.
    if (chosen.kind == SavedGamePickerAnswer::Kind::Selected && chosen.index > gone) --chosen.index;
  }
  // A choice the picker did not offer is the player closing it.
  if ((chosen.kind == SavedGamePickerAnswer::Kind::Selected && chosen.index >= request.entries.size()) ||
      (chosen.kind == SavedGamePickerAnswer::Kind::CreateNew && !request.allowCreate))
    chosen = {SavedGamePickerAnswer::Kind::Closed, 0};
  // The record can outlive the question, so it must not keep a callback into the caller.
  request.deleteEntry = nullptr;
  pickersShown.push_back(std::move(request));
  Later(script.answerAfterFrames, [answer = std::move(answer), chosen] { answer(chosen); });
}

void AutoAnswerOverlay::PlayVideo(const VideoRequest& request, std::function<void(VideoOutcome)> answer) {
  videosPlayed.push_back(request);
  const VideoOutcome outcome = script.video;
  const double seconds = outcome == VideoOutcome::Skipped ? std::min(script.skipAfterSeconds, request.seconds)
                                                          : request.seconds;
  if (ServiceDispatcher* d = ServiceDispatcher::Current())
    d->PostAfterSeconds(Recipient::Nobody(), [answer = std::move(answer), outcome] { answer(outcome); }, seconds);
}

void AutoAnswerOverlay::ShowToast(const std::string& text) {
  toasts.push_back(text);
  Debug::Log(Str("[toast] ", text));
}

}  // namespace qv
