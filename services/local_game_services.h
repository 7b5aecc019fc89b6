// The desktop's game services: one local player account (an interactive sign-in asks through the
// overlay; a silent one succeeds only after an interactive one, until sign-out, also across restarts),
// leaderboards in a file of the data folder shown by the overlay, and saved games as files.
#pragma once

#include <string>
#include <vector>

#include "services/game_services.h"
#include "services/leaderboard_store.h"
#include "services/life_token.h"
#include "services/local_saved_games.h"

namespace qv {

class LocalGameServices final : public GameServices {
 public:
  static constexpr std::string_view kAccountFile = "games-account.json";
  static constexpr std::string_view kLeaderboardFile = "leaderboards.json";
  static constexpr std::string_view kSavedGamesFolder = "savedgames";
  /// The name the local player's scores carry.
  static constexpr std::string_view kPlayerName = "Local player";
  static constexpr std::string_view kSignInQuestion = "Sign in to the game services as the local player?";

  /// Keeps its files in `dataFolder`.
  explicit LocalGameServices(std::string dataFolder);

  void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
  void InitializeInstance(const GameServicesConfig& config) override;
  void Activate() override;
  void Authenticate(bool silent, Reply<bool> answer) override;
  void SignOut() override;
  bool IsAuthenticated() const override { return authenticated_; }
  void ReportScore(int64_t score, std::string_view leaderboardId, Reply<bool> answer) override;
  void ShowLeaderboardUI() override;
  SavedGameClient& SavedGame() override { return savedGames_; }

  /// Whether the account file says the player signed in before (a silent sign-in would succeed).
  bool remembersPlayer() const { return remembered_; }

 private:
  void Note(std::string_view message) const;
  void Remember(bool signedIn);
  void Answered(bool accepted);

  std::string accountPath_;
  bool debugLog_ = false;
  bool initialized_ = false;
  bool activated_ = false;
  GameServicesConfig config_;
  bool authenticated_ = false;
  bool remembered_ = false;
  // Interactive sign-ins waiting on the one question shown; they all get its answer.
  std::vector<Reply<bool>> waiting_;
  LeaderboardStore leaderboards_;
  LocalSavedGames savedGames_;
  LifeToken life_;
};

}  // namespace qv
