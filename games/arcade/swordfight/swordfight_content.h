// What Swordfight's templates, art and game agree on: resource paths, the pirate's parts and the
// sizes of the painted pieces, in the game's units (the screen's: 9.6 x 7.2).
#pragma once

#include "engine/math/vector.h"

namespace qv::swordfight {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Swordfight";
inline constexpr const char* kPirateTemplate = "Prefabs/Pirate/Pirate";
inline constexpr const char* kBleedTemplate = "Prefabs/Pirate/Bleed";
inline constexpr const char* kUpSprite = "Sprites/Pirate/Up";
inline constexpr const char* kDownSprite = "Sprites/Pirate/Down";
inline constexpr const char* kBackground = "Sprites/Pirate/Deck";
inline constexpr const char* kMarkerSprite = "Sprites/Pirate/Marker";
inline constexpr const char* kSkullSprite = "Sprites/Pirate/Skull";
inline constexpr const char* kBleedSprite = "Sprites/Pirate/Splash";
// The pirate's pieces, painted white or grey where the game tints them.
inline constexpr const char* kLegsFolder = "Sprites/Pirate/Legs";
inline constexpr const char* kLegsSheet = "Sprites/Pirate/Legs/Legs";
inline constexpr const char* kCoatSprite = "Sprites/Pirate/Coat";
inline constexpr const char* kShirtSprite = "Sprites/Pirate/Shirt";
inline constexpr const char* kSkinSprite = "Sprites/Pirate/Skin";
inline constexpr const char* kBeardSprite = "Sprites/Pirate/Beard";
inline constexpr const char* kHatSprite = "Sprites/Pirate/Hat";
inline constexpr const char* kHatTrimSprite = "Sprites/Pirate/HatTrim";
inline constexpr const char* kArmSprite = "Sprites/Pirate/Arm";
inline constexpr const char* kSwordSprite = "Sprites/Pirate/Sword";
inline constexpr const char* kController = "Animations/Pirate/Pirate";
inline constexpr const char* kBleedController = "Animations/Pirate/Bleed";

/// Legs: standing, stepping forward, stepping back, lunging.
inline constexpr int kLegsStand = 0;
inline constexpr int kLegsForward = 1;
inline constexpr int kLegsBack = 2;
inline constexpr int kLegsLunge = 3;
inline constexpr int kLegFrames = 4;

/// A pirate faces right from its origin, where the two swordsmen meet: the body stands to the left
/// of it and the sword reaches across it. Sizes and places in the pirate's own frame.
inline constexpr Vector2 kLegsSize{1.1f, 1.2f};
inline constexpr Vector3 kLegsAt{-0.85f, -1.15f, 0.f};
inline constexpr Vector2 kCoatSize{1.f, 1.3f};
inline constexpr Vector3 kCoatAt{-0.85f, -0.1f, 0.f};
inline constexpr Vector2 kShirtSize{0.36f, 0.9f};
inline constexpr Vector3 kShirtAt{-0.7f, -0.05f, 0.f};
inline constexpr Vector2 kSkinSize{0.8f, 0.8f};
inline constexpr Vector3 kSkinAt{-0.8f, 0.85f, 0.f};
inline constexpr Vector2 kBeardSize{0.62f, 0.5f};
inline constexpr Vector3 kBeardAt{-0.74f, 0.62f, 0.f};
inline constexpr Vector2 kHatSize{1.1f, 0.6f};
inline constexpr Vector3 kHatAt{-0.85f, 1.32f, 0.f};
inline constexpr Vector3 kShoulderAt{-0.62f, 0.3f, 0.f};  // "ArmSword" turns about it
inline constexpr Vector2 kArmSize{0.62f, 0.26f};
inline constexpr Vector3 kArmAt{0.26f, 0.f, 0.f};        // in "ArmSword"
inline constexpr Vector2 kSwordSize{1.5f, 0.3f};
inline constexpr Vector3 kSwordAt{1.28f, 0.f, 0.f};      // in "ArmSword"
inline constexpr Vector3 kPowerPosAt{-0.85f, 2.05f, 0.f};

inline constexpr Vector2 kArrowSize{0.8f, 0.8f};
inline constexpr Vector2 kSkullSize{0.52f, 0.52f};
inline constexpr Vector2 kBleedSize{0.7f, 0.7f};

void RegisterSwordfightArt();
void RegisterSwordfightTemplates();

}  // namespace qv::swordfight
