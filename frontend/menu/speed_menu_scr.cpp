/*
 * Keeps the chosen start level and the marker in step. Opening reads the level from the
 * preferences and looks up the button of that name; a press goes the other way, from the button's
 * name to a level. Both ends meet in PlaceMarkerOn. Nothing here writes the preference: the choice
 * stays in selectedLevel until a caller takes it through GetSelectedLevel.
 */
#include "frontend/menu/speed_menu_scr.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"

namespace qv {

int SpeedMenuScr::StoredLevel() {
  if (!PlayerPrefs::HasKey(kLevelKey)) return kDefaultLevel;
  const int stored = PlayerPrefs::GetInt(kLevelKey, kDefaultLevel);
  if (stored >= kMinLevel && stored <= kMaxLevel) return stored;
  Debug::LogWarning(Str("The stored start speed ", stored, " is no level of the choice; it reads as ", kDefaultLevel));
  return kDefaultLevel;
}

// The whole name must be the number: "-1" gives -1, while "3x" stops before the end, an empty name
// fails to parse and "6" is out of range.
std::optional<int> SpeedMenuScr::LevelOfName(std::string_view name) {
  int level = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, ec] = std::from_chars(name.data(), end, level);
  if (ec != std::errc() || ptr != end || level < kMinLevel || level > kMaxLevel) return std::nullopt;
  return level;
}

void SpeedMenuScr::Awake() {
  sliderObj = gameObject().transform().FindChild("Slider");
}

void SpeedMenuScr::OnEnable() {
  selectedLevel = StoredLevel();
  if (!sliderObj.Get()) sliderObj = gameObject().transform().FindChild("Slider");
  PlaceMarkerOn(gameObject().transform().FindChild(Str("SpeedButtons/", selectedLevel)));
}

void SpeedMenuScr::SetSpeedSlider(GameObject* butt) {
  if (!butt) return;
  const std::optional<int> level = LevelOfName(butt->name);
  if (!level) {
    Debug::LogWarning(Str("Start speed: \"", butt->name, "\" is no speed button"));
    return;
  }
  PlaceMarkerOn(butt);
  selectedLevel = *level;
}

void SpeedMenuScr::PlaceMarkerOn(GameObject* butt) {
  GameObject* slider = sliderObj.Get();
  if (!slider || !butt) return;
  // Only x follows the button, so the marker keeps its own height and depth.
  Vector3 p = slider->transform().position();
  p.x = butt->transform().position().x;
  slider->transform().SetPosition(p);
}

}  // namespace qv
