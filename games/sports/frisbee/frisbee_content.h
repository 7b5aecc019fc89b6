// The resource paths of Frisbee's own content, the sizes it is painted at, and the functions that
// register it: the painted sprites and sounds (frisbee_art.cpp), the templates and the dog's and
// the thrower's animations (frisbee_template.cpp).
#pragma once

namespace qv::frisbee {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Frisbee";
inline constexpr const char* kFrisbeeTemplate = "Prefabs/Frisbee/Frisbee";

inline constexpr const char* kPark = "Sprites/Frisbee/Park";
inline constexpr const char* kDisc = "Sprites/Frisbee/Disc";        // white, tinted with the throw's colour
inline constexpr const char* kSlot = "Sprites/Frisbee/Slot";        // a life marker's empty place
inline constexpr const char* kSpeechFolder = "Sprites/Frisbee/DogSpeech";
inline constexpr const char* kSpeechSheet = "Sprites/Frisbee/DogSpeech/Bubble";
inline constexpr const char* kDogFolder = "Sprites/Frisbee/Dog";
inline constexpr const char* kDogSheet = "Sprites/Frisbee/Dog/Dog";
inline constexpr const char* kPlayerFolder = "Sprites/Frisbee/Player";
inline constexpr const char* kPlayerSheet = "Sprites/Frisbee/Player/Thrower";

inline constexpr const char* kDogController = "Animations/Frisbee/Dog";
inline constexpr const char* kPlayerController = "Animations/Frisbee/Thrower";

/// Frames of the dog's sheet, facing right.
enum DogFrame { kDogStand, kDogStep, kDogJump, kDogFrames };
/// Frames of the thrower's sheet: the frisbee at his side, the arm drawn back, the arm thrown out.
enum PlayerFrame { kPlayerHold, kPlayerWindUp, kPlayerRelease, kPlayerFrames };
inline constexpr int kBubbleStages = 3;

/// Sizes in the screen's units.
inline constexpr float kDogWidth = 1.6f, kDogHeight = 1.0f;
inline constexpr float kPlayerWidth = 1.4f, kPlayerHeight = 2.2f;
inline constexpr float kDiscWidth = 0.62f, kDiscHeight = 0.3f;
inline constexpr float kBubbleWidth = 1.1f, kBubbleHeight = 0.9f;

void RegisterFrisbeeArt();
void RegisterFrisbeeTemplates();

}  // namespace qv::frisbee
