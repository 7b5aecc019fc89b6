// The resource paths of Excavator's own content, the places of its parts in the game's units (a
// screen is 9.6 x 7.2 around the origin) and the functions that register its art and templates.
#pragma once

#include "engine/math/vector.h"

namespace qv::excavator {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Excavator";
inline constexpr const char* kTileTemplate = "Prefabs/Digger/DigTile";
inline constexpr const char* kEnemyTemplate = "Prefabs/Digger/EnemyDigger";
/// Every template in this folder is a jewel.
inline constexpr const char* kJewelFolder = "Prefabs/Digger/Jewels";
inline constexpr const char* kJewelNames[] = {"Ruby", "Emerald", "Sapphire"};
inline constexpr const char* kMachineController = "Animations/Digger/Machine";
inline constexpr const char* kTileController = "Animations/Digger/DigTile";

inline constexpr const char* kSky = "Sprites/Digger/Sky";
inline constexpr const char* kRefinery = "Sprites/Digger/Refinery";
inline constexpr const char* kHeart = "Sprites/Digger/Heart";
inline constexpr const char* kDirtBurst = "Sprites/Digger/DirtBurst";
inline constexpr const char* kLine = "Sprites/Digger/Line";
inline constexpr const char* kEnemy = "Sprites/Digger/Enemy";
/// Sheets, each in its own folder: the tile shapes (in the order the shape table names them) and
/// the machine's frames.
inline constexpr const char* kDigSprites = "Sprites/Digger/DigSprites";
inline constexpr const char* kMachineSheet = "Sprites/Digger/Machine";
inline constexpr int kDigSpriteCount = 21;
/// The machine's frames: driving (two track steps), drilling down (two), drilling sideways (two).
enum MachineFrame : int { kDrive0 = 0, kDrive1, kDown0, kDown1, kSide0, kSide1, kMachineFrameCount };

// The soil grid.
inline constexpr int kColumns = 6;
inline constexpr int kStartRows = 6;
inline constexpr float kTilePitch = 1.4063108f;
inline constexpr float kFirstColumnX = -3.515777f;
inline constexpr float kFirstRowY = -1.2502136f;

// The template's parts.
inline constexpr Vector3 kMachineStart{0.f, -0.1f, 0.f};
inline constexpr Vector3 kDrillOffset{0.f, -0.3f, 0.f};  // under the machine's body
inline constexpr Vector2 kMachineTrigger{1.0f, 0.6f};
inline constexpr Vector2 kEnemyTrigger{1.0f, 0.6f};
inline constexpr float kTopY = 2.9f;        // a row whose centre passes it leaves: its top edge is at the screen's
inline constexpr float kDiggerTopY = 2.2f;  // the machine above it loses a life
inline constexpr float kWarningLineY = 1.0f;
inline constexpr Vector3 kRefineryPos{-2.9f, -0.55f, 0.f};  // standing on the first row
inline constexpr Vector3 kFirstHeart{-4.25f, 3.2f, 0.f};
inline constexpr float kHeartApart = 0.55f;

// Sorting orders on the screen's layer.
inline constexpr int kSkyOrder = 0;
inline constexpr int kRefineryOrder = 1;
inline constexpr int kTileOrder = 2;
inline constexpr int kJewelOrder = 3;
inline constexpr int kPrizeOrder = 4;
inline constexpr int kDigAnimOrder = 5;
inline constexpr int kEnemyOrder = 6;
inline constexpr int kMachineOrder = 7;
inline constexpr int kLineOrder = 8;
inline constexpr int kHeartOrder = 9;

/// Sprites and the sounds "newdrill" and "gem". Idempotent.
void RegisterExcavatorArt();
/// The game, tile, enemy and jewel templates and the two animator controllers. Idempotent.
void RegisterExcavatorTemplates();

}  // namespace qv::excavator
