// Every identifier and link the stand-in services and their callers use, in one table with defaults.
// A file "services.json" in the data folder may override any entry; nothing else in the code spells
// these values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ServiceConfig {
  // Rewarded videos.
  std::string adGameId = "3719542";
  std::string rewardedPlacementId = "rewardedVideo";

  // Leaderboards: the first takes the high score from the game-over overlay and the stats pop-up,
  // the second the score submitted after signing in at the game-over prompt.
  std::string highScoreLeaderboardId = "CgkIq8C3kZ4YEAIQAQ";
  std::string highScoreLeaderboardTitle = "High Score";
  std::string promptLeaderboardId = "CgkIq8C3kZ4YEAIQAg";
  std::string promptLeaderboardTitle = "High Score (Game Over)";

  // Saved games: the slot a cloud save writes until another one has been loaded.
  std::string cloudSaveSlot = "savedGameFilename001";

  // Links the game may open: the store page and each social network's page in its app and on the web.
  std::string storePageLink = "https://play.google.com/store/apps/details?id=com.quadvision.game";
  std::string facebookAppLink = "fb://page/108473920561374";
  std::string facebookWebLink = "https://www.facebook.com/quadvisiongame";
  std::string twitterAppLink = "twitter://user?screen_name=quadvisiongame";
  std::string twitterWebLink = "https://twitter.com/quadvisiongame";

  // Sharing: the target apps of the share sheet and the file handed to it.
  std::string facebookSharePackage = "com.facebook.katana";
  std::string twitterSharePackage = "com.twitter.android";
  std::string sharedImageFileName = "shared img.png";

  // Local notifications.
  std::string notificationChannelId = "channel_id";

  /// The links OpenURL accepts: exactly the configured ones.
  std::vector<std::string> ConfiguredLinks() const;

  /// The override file's name inside the data folder.
  static constexpr std::string_view kFileName = "services.json";

  /// The defaults with the entries of the file at `path` laid over them. A missing file gives the
  /// defaults; an unreadable one is kept aside under a new name, with a log line, and gives the
  /// defaults; an entry of the wrong kind or a link the link rules refuse keeps its default, with a log
  /// line; an unknown key is reported and ignored.
  static ServiceConfig Load(const std::string& path);
  /// The table as JSON text (every entry), e.g. to start an override file from.
  std::string ToJson() const;
};

}  // namespace qv
