// The painted pieces the menus share: rounded panels and buttons (sliced, so one picture serves
// every size) and the small television badge of the title.
#pragma once

namespace qv {

inline constexpr const char* kPanelSprite = "Sprites/UI/Panel";
inline constexpr const char* kButtonSprite = "Sprites/UI/Button";
inline constexpr const char* kTvBadgeSprite = "Sprites/UI/TvBadge";

/// Registers the sprites above (idempotent).
void RegisterMenuArt();

}  // namespace qv
