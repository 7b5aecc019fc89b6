/*
 * Puts score reports, the leaderboard view and, through the gate handed to the saved games, the
 * saved game requests behind one flag, authenticated_. InitializeInstance stores the
 * configuration, Activate must come before any sign-in, and Authenticate then sets the flag from
 * the remembered account or from the player's answer in the overlay. A second flag, remembered_,
 * follows the account file and decides only what a silent sign-in gives, so loading the file signs
 * nobody in.
 */
#include "services/local_game_services.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/json_file.h"
#include "services/private_files.h"
#include "services/services.h"

namespace qv {

namespace {
constexpr int kFileFormat = 1;
}  // namespace

LocalGameServices::LocalGameServices(std::string dataFolder)
    : accountPath_(dataFolder + "/" + std::string(kAccountFile)),
      leaderboards_(dataFolder + "/" + std::string(kLeaderboardFile)),
      savedGames_(dataFolder + "/" + std::string(kSavedGamesFolder), [this] {
        // Asked anew for each saved game request, so a sign-out takes effect at once. Sign-in is
        // checked before the configuration: with no player the result is AuthenticationError even
        // where saved games are disabled too.
        if (!authenticated_) return SavedGameRequestStatus::AuthenticationError;
        if (!config_.savedGamesEnabled) {
          Debug::LogWarning("Game services: saved games were not enabled in the client configuration");
          return SavedGameRequestStatus::InternalError;
        }
        return SavedGameRequestStatus::Success;
      }) {
  LoadJsonFile(accountPath_, "the game services account", "no signed-in player", [&](const nlohmann::json& j) {
    if (!j.is_object() || j.value("format", 0) != kFileFormat || !j.at("signedIn").is_boolean()) return false;
    remembered_ = j.at("signedIn").get<bool>();
    return true;
  });
}

void LocalGameServices::Note(std::string_view message) const {
  if (debugLog_) Debug::Log(Str("Game services: ", message));
}

void LocalGameServices::InitializeInstance(const GameServicesConfig& config) {
  config_ = config;
  initialized_ = true;
  Note(config.savedGamesEnabled ? "initialised with saved games" : "initialised without saved games");
}

void LocalGameServices::Activate() {
  if (!initialized_) Note("activated without a configuration; using the defaults");
  activated_ = true;
  Note("active");
}

// The session goes by remembered_ even when the write fails; only the next start depends on the
// file.
void LocalGameServices::Remember(bool signedIn) {
  remembered_ = signedIn;
  (void)SaveJsonFile(accountPath_, {{"format", kFileFormat}, {"signedIn", signedIn}}, "the game services account");
}

void LocalGameServices::Authenticate(bool silent, Reply<bool> answer) {
  if (!activated_) {
    Debug::LogWarning("Game services: sign-in before the services were activated; refused");
    return answer.Send(false);
  }
  if (authenticated_) {
    Note("already signed in");
    return answer.Send(true);
  }
  if (silent) {
    authenticated_ = remembered_;
    Note(authenticated_ ? "silent sign-in: signed in" : "silent sign-in: no player signed in before");
    return answer.Send(authenticated_);
  }
  // Queued before the question is asked, so the size tells whether one is up: the first caller
  // makes it 1 and asks, a second makes it 2 and just waits.
  waiting_.push_back(std::move(answer));
  if (waiting_.size() > 1) return;  // the question is already up
  Note("asking the player");
  // The answer may come after this object is gone, so the token is tested before `this` is used.
  Services::Overlay().AskSignIn(std::string(kSignInQuestion), [alive = life_.Watch(), this](bool accepted) {
    if (!alive.expired()) Answered(accepted);
  });
}

// A refusal changes neither flag. The waiting list is emptied before the callers are told, so one
// that asks again after a refusal starts a new question instead of joining the answered one.
void LocalGameServices::Answered(bool accepted) {
  if (accepted) {
    authenticated_ = true;
    Remember(true);
  }
  Note(accepted ? "the player signed in" : "the player declined");
  // The overlay answered in a later frame already; the callers hear it now.
  for (const Reply<bool>& r : std::exchange(waiting_, {})) r.Call(authenticated_);
}

void LocalGameServices::SignOut() {
  authenticated_ = false;
  Remember(false);
  Note("signed out");
}

// Answers true only when the store has written the score: a missing sign-in, an id other than the
// two configured ones and a failed write all give false.
void LocalGameServices::ReportScore(int64_t score, std::string_view leaderboardId, Reply<bool> answer) {
  if (!authenticated_) {
    Note("score not reported: not signed in");
    return answer.Send(false);
  }
  const ServiceConfig& config = Services::Config();
  if (leaderboardId != config.highScoreLeaderboardId && leaderboardId != config.promptLeaderboardId) {
    Debug::LogWarning(Str("Game services: no leaderboard \"", leaderboardId, "\""));
    return answer.Send(false);
  }
  const bool written = leaderboards_.Report(std::string(leaderboardId), score, std::string(kPlayerName),
                                            LocalClock::Now().utcMicros);
  Note(Str("score ", score, " reported to ", leaderboardId, written ? "" : " (not written)"));
  answer.Send(written);
}

void LocalGameServices::ShowLeaderboardUI() {
  if (!authenticated_) {
    Note("leaderboards not shown: not signed in");
    return;
  }
  const ServiceConfig& config = Services::Config();
  std::vector<LeaderboardView> views;
  views.push_back({config.highScoreLeaderboardTitle, leaderboards_.Top(config.highScoreLeaderboardId)});
  views.push_back({config.promptLeaderboardTitle, leaderboards_.Top(config.promptLeaderboardId)});
  Services::Overlay().ShowLeaderboards(std::move(views), nullptr);
}

}  // namespace qv
