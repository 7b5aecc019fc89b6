// The start-speed pop-up on "SpeedMenu": a row of speed buttons under "SpeedButtons", each named by
// its level, and the marker "Slider" that sits on the chosen one. Opening it shows the stored level;
// a press only moves the marker, and the menu's confirming step stores what the marker holds.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qv {

class SpeedMenuScr final : public Component {
 public:
  static constexpr int kMinLevel = -1;
  static constexpr int kMaxLevel = 5;
  static constexpr int kDefaultLevel = 1;
  static constexpr const char* kLevelKey = "LevelNo";

  void Awake() override;
  void OnEnable() override;

  /// Moves the marker onto `butt` and takes the level its name gives.
  void SetSpeedSlider(GameObject* butt);
  int GetSelectedLevel() const { return selectedLevel; }

  /// The stored start level, held to the levels there are buttons for: a value outside them (the
  /// key-value file is outside input) reads as the default level, with a log line.
  static int StoredLevel();
  /// A speed button's name read as its level; nothing for a name that is not a level of the row.
  static std::optional<int> LevelOfName(std::string_view name);

 private:
  void PlaceMarkerOn(GameObject* butt);

  Ref<GameObject> sliderObj;
  int selectedLevel = kDefaultLevel;
};

}  // namespace qv
