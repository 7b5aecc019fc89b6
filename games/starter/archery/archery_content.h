// The resource paths of Archery's own content and the functions that register it: the painted
// sprites and sounds (archery_art.cpp) and the game and arrow templates (archery_template.cpp).
#pragma once

namespace qv::archery {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Archery";
inline constexpr const char* kArrowTemplate = "Prefabs/Archery/Arrow";
inline constexpr const char* kArrowSheet = "Sprites/Archery/Arrow";
inline constexpr const char* kBackground = "Sprites/Archery/Background";
inline constexpr const char* kTarget = "Sprites/Archery/Target";
inline constexpr const char* kTargetStand = "Sprites/Archery/TargetStand";
inline constexpr const char* kAim = "Sprites/Archery/Aim";
inline constexpr const char* kHighlight = "Sprites/Archery/PowerHighlight";
inline constexpr const char* kFlagPole = "Sprites/Archery/FlagPole";
inline constexpr const char* kFlagCloth = "Sprites/Archery/FlagCloth";  // a sheet of waving frames
inline constexpr const char* kRack = "Sprites/Archery/Rack";
inline constexpr const char* kDial = "Sprites/Archery/Dial";
inline constexpr const char* kDialBack = "Sprites/Archery/DialBack";
inline constexpr const char* kFlagController = "Animations/Archery/Flag";

inline constexpr int kArrowFrameCount = 12;
inline constexpr int kFlagClothFrames = 4;

/// Sprites and the sounds "loosearrow" and "arrowhit". Idempotent.
void RegisterArcheryArt();
/// The two templates and the flag's animator controller. Idempotent.
void RegisterArcheryTemplates();

}  // namespace qv::archery
