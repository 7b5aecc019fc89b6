// The resource paths of Labyrinth's own content, the places and sizes of its parts in the game's
// units (a screen is 9.6 x 7.2 around the origin; the board's parts in the units of "Grid") and
// the functions that register its art and templates.
#pragma once

#include "engine/math/vector.h"

namespace qv::labyrinth {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Labyrinth";
inline constexpr const char* kSquareTemplate = "Prefabs/Labyrinth/LabSquare";
inline constexpr const char* kWallTemplate = "Prefabs/Labyrinth/Wall";
inline constexpr const char* kHoleTemplate = "Prefabs/Labyrinth/Hole";
inline constexpr const char* kFinishTemplate = "Prefabs/Labyrinth/FinishSquare";

inline constexpr const char* kTable = "Sprites/Labyrinth/Table";
inline constexpr const char* kTray = "Sprites/Labyrinth/Tray";
inline constexpr const char* kSquare = "Sprites/Labyrinth/Square";
inline constexpr const char* kWall = "Sprites/Labyrinth/Wall";
inline constexpr const char* kHole = "Sprites/Labyrinth/Hole";
inline constexpr const char* kFinish = "Sprites/Labyrinth/Finish";
inline constexpr const char* kBall = "Sprites/Labyrinth/Ball";
inline constexpr const char* kArrow = "Sprites/Labyrinth/Arrow";
inline constexpr const char* kPad = "Sprites/Labyrinth/Pad";
inline constexpr const char* kHeart = "Sprites/Labyrinth/Heart";
inline constexpr const char* kDial = "Sprites/Labyrinth/Dial";
inline constexpr const char* kDialBack = "Sprites/Labyrinth/DialBack";

/// The pitch of the cells in the board's units.
inline constexpr float kGridDist = 0.468764f;

// The board, drawn larger than its own units so the ball reads on the screen.
inline constexpr Vector3 kGridPos{-1.62f, -0.05f, 0.f};
inline constexpr float kGridScale = 1.3f;
/// The tray's rim around the cells, board units.
inline constexpr float kRim = 0.16f;

// In board units: a wall is a bar across its cell's top edge, centred on it and long enough to
// close the corners; the ball rolls freely down a corridor between two walls and through an
// opening, and a prize or hole meets it only from its own cell (never through a wall).
inline constexpr float kWallThickness = 0.08f;
inline constexpr float kBallRadius = 0.13f;
inline constexpr float kHoleRadius = 0.17f;      // drawn
inline constexpr float kHoleTrigger = 0.09f;
inline constexpr float kFinishSize = 0.42f;      // drawn
inline constexpr float kFinishTrigger = 0.12f;
/// The prizes' triggers on the board (their template's is for larger screens' carriers).
inline constexpr float kPrizeTrigger = 0.2f;

// The ball's body: the push of 50 in one physics step gives it about 1.3 board units a second,
// which its drag spends over some three cells.
inline constexpr float kBallMass = 0.6f;
inline constexpr float kBallDrag = 0.9f;
inline constexpr float kBallBounce = 0.3f;

// The arrow pad on the right, the clock above it and the hearts between.
inline constexpr Vector2 kPadCentre{3.22f, -1.15f};
inline constexpr float kArrowApart = 0.98f;
inline constexpr float kArrowSize = 0.92f;
inline constexpr Vector2 kClockPos{322.f, 245.f};  // canvas units
inline constexpr Vector2 kClockSize{130.f, 130.f};
inline constexpr Vector2 kCountSize{120.f, 80.f};
inline constexpr int kCountFont = 54;
inline constexpr Vector3 kFirstHeart{2.57f, 1.05f, 0.f};
inline constexpr float kHeartApart = 0.65f;

// Sorting orders on the screen's layer.
inline constexpr int kTableOrder = 0;
inline constexpr int kTrayOrder = 1;
inline constexpr int kSquareOrder = 2;
inline constexpr int kHoleOrder = 3;
inline constexpr int kFinishOrder = 3;
inline constexpr int kWallOrder = 5;
inline constexpr int kPrizeOrder = 6;
inline constexpr int kBallOrder = 8;
inline constexpr int kPadOrder = 2;
inline constexpr int kArrowOrder = 3;
inline constexpr int kHeartOrder = 4;

/// Sprites. Idempotent.
void RegisterLabyrinthArt();
/// The game's and the board parts' templates. Idempotent.
void RegisterLabyrinthTemplates();

}  // namespace qv::labyrinth
