// The catalogue of the thirty mini-games and the tuning values of a run. A game's title is its key
// everywhere: the profile's lists, its template "Prefabs/Games/<title>", its cartridge picture
// "Sprites/Cartridges/<title>", and the object name the run tracks it under.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace qv {

class Utilities {
 public:
  class GameInfo {
   public:
    GameInfo(std::string title, std::string tutorial) : title_(std::move(title)), tutorial_(std::move(tutorial)) {}
    const std::string& GetTitle() const { return title_; }
    const std::string& GetTutorial() const { return tutorial_; }

   private:
    std::string title_;
    std::string tutorial_;
  };

  static constexpr float volFloat = 0.06f;
  static constexpr int tutTime = 10;
  static constexpr int noGameTime = 5;
  static constexpr int loadingTime = 15;
  static constexpr int staggerGameTime = tutTime + noGameTime;
  static constexpr int switchGameReqInt = 5000;
  static constexpr float switchGameReqFl = 5000.f;
  static constexpr int switchGameIncInt = 4000;
  static constexpr float switchGameIncFl = 4000.f;
  static constexpr int levelUpReqInt = 4000;
  static constexpr float levelUpReqFl = 4000.f;
  static constexpr int levelUpIncInt = 1000;
  static constexpr float levelUpIncFl = 1000.f;
  static constexpr std::array<std::string_view, 4> powerupNames = {"Life", "Slow", "Points", "CoinBag"};
  static constexpr std::string_view lightBlue = "#A8F6EF";
  static constexpr std::array<std::string_view, 8> tutorialScreenColors = {
      "#A79EB7", "#DBB0DD", "#DDDD80", "#F1B977", "#B8E5BC", "#F8F897", "#B3FBF8", "#FF7E7A"};

  static constexpr size_t kGameCount = 30;
  /// All games in catalogue order.
  static std::span<const GameInfo> overallGameInfo();
  /// The entry of a title, or null if the title is not in the catalogue.
  static const GameInfo* FindGame(std::string_view title);
  /// The eight games a new profile owns, in the order the profile lists them.
  static constexpr std::array<std::string_view, 8> starterGames = {
      "Archery", "PaperBoy", "Colour Match", "Fishing", "Platformer", "Turnip Farmer", "Duel", "Crossing"};
};

}  // namespace qv
