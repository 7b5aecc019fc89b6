// The game services as the game calls them: configure and activate, sign in (silently or by asking),
// sign out, the signed-in state, report a score to a leaderboard, the leaderboard screen, and the saved
// games. Answers arrive in a later frame through a Reply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/reply.h"
#include "services/saved_games.h"

namespace qv {

/// How the client is set up before it is activated.
struct GameServicesConfig {
  bool savedGamesEnabled = false;

  class Builder;
};

class GameServicesConfig::Builder {
 public:
  Builder& EnableSavedGames() {
    config_.savedGamesEnabled = true;
    return *this;
  }
  GameServicesConfig Build() const { return config_; }

 private:
  GameServicesConfig config_;
};

class GameServices {
 public:
  virtual ~GameServices() = default;

  /// Log every call and answer (the game switches this on before it initialises).
  virtual void SetDebugLogEnabled(bool enabled) = 0;
  virtual void InitializeInstance(const GameServicesConfig& config) = 0;
  /// Makes these services the active social platform; sign-in needs it.
  virtual void Activate() = 0;

  /// Signs the player in. Silent: only if the player signed in before and has not signed out since,
  /// never asking. Otherwise the player is asked. Answers true when signed in.
  virtual void Authenticate(bool silent, Reply<bool> answer) = 0;
  virtual void SignOut() = 0;
  /// The current user's signed-in state, read at the moment of the call.
  virtual bool IsAuthenticated() const = 0;

  /// Reports `score` to the leaderboard `leaderboardId`; answers whether the service took it.
  virtual void ReportScore(int64_t score, std::string_view leaderboardId, Reply<bool> answer) = 0;
  /// Shows the leaderboard screen (all leaderboards; no identifier is passed).
  virtual void ShowLeaderboardUI() = 0;

  /// The saved-games interface of the active platform.
  virtual SavedGameClient& SavedGame() = 0;
};

}  // namespace qv
