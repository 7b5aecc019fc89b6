// The Platformer's resources: the paths its template and components load, and the registration
// of its sprites, sounds, runner animation and templates (each idempotent).
#pragma once

namespace qv::platformer {

inline constexpr const char* kGamePath = "Prefabs/Games/Platformer";
inline constexpr const char* kHolePath = "Prefabs/Platformer/Hole";
inline constexpr const char* kRunnerControllerPath = "Animations/Platformer/Runner";

inline constexpr const char* kSkySprite = "Sprites/Platformer/Sky";
inline constexpr const char* kGroundSprite = "Sprites/Platformer/Ground";
inline constexpr const char* kHoleSprite = "Sprites/Platformer/Hole";
inline constexpr const char* kHillsSprite = "Sprites/Platformer/Hills";
inline constexpr const char* kCloudsSprite = "Sprites/Platformer/Clouds";
inline constexpr const char* kHeartSprite = "Sprites/Platformer/Heart";
/// A sheet in a folder of its own (loaded with LoadAll): stand, walk 1-4, jump, land.
inline constexpr const char* kRunnerFolder = "Sprites/Platformer/Runner";
inline constexpr const char* kRunnerSheet = "Sprites/Platformer/Runner/Frames";
inline constexpr int kRunnerStand = 0;
inline constexpr int kRunnerWalkFirst = 1;
inline constexpr int kRunnerWalkFrames = 4;
inline constexpr int kRunnerJump = 5;
inline constexpr int kRunnerLand = 6;
inline constexpr int kRunnerFrames = 7;

// ---- Sizes in the game's local units, shared by the art and the template.
inline constexpr float kGroundTop = -1.2f;
inline constexpr float kHoleWidth = 1.5f;
/// The hole's object sits below the ground's surface by this much.
inline constexpr float kHoleTopAbovePivot = 0.45208f;
inline constexpr float kHoleDepth = 2.7f;
inline constexpr float kRunnerWidth = 1.0f;
inline constexpr float kRunnerHeight = 1.6f;
/// The strips repeat every kStripSpacing units; each is drawn kStripLength long from tiles.
inline constexpr float kStripSpacing = 26.63f;
inline constexpr int kHillTilesPerSpacing = 6;
inline constexpr int kCloudTilesPerSpacing = 4;
inline constexpr float kStripLength = 35.5f;
inline constexpr float kHillsBottom = -1.6f;
inline constexpr float kHillsTop = 0.3f;
inline constexpr float kCloudsBottom = 1.1f;
inline constexpr float kCloudsTop = 2.9f;
inline constexpr float kHeartSize = 0.5f;

void RegisterArt();
void RegisterSounds();
void RegisterRunnerAnimation();
void RegisterTemplates();

}  // namespace qv::platformer
