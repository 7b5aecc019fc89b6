// What PaperBoy's templates and its art agree on: resource paths, the shapes of the seven houses
// and the sizes of the painted parts, in the game's units.
#pragma once

#include <array>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace qv::paperboy {

inline constexpr std::string_view kHouseFolder = "Prefabs/PaperBoy/Houses";
inline constexpr std::string_view kWaverPath = "Prefabs/PaperBoy/Waver";
inline constexpr std::string_view kNewspaperPath = "Prefabs/PaperBoy/Newspaper";
inline constexpr std::string_view kControllerPath = "Animations/PaperBoy/PaperBoy";
inline constexpr std::string_view kWaveControllerPath = "Animations/PaperBoy/Waver";

inline constexpr float kPixelsPerUnit = 48.f;

/// One house: its wall and roof, where its door stands, and its colours. The pivot is the house's
/// left join at street level; the wall spans the whole width.
struct HouseShape {
  float width;
  float wallHeight;
  float roofHeight;
  float doorX;  // the door's hinge, from the left join
  bool flatRoof;
  Color wall;
  Color roof;
  Color door;
};

inline constexpr std::array<HouseShape, 7> kHouseShapes = {{
    {2.5f, 2.0f, 1.0f, 1.0f, false, Color::FromBytes(232, 96, 76), Color::FromBytes(96, 58, 52), Color::FromBytes(60, 120, 200)},
    {2.75f, 2.25f, 0.75f, 1.75f, true, Color::FromBytes(250, 214, 92), Color::FromBytes(150, 110, 60), Color::FromBytes(200, 60, 60)},
    {2.25f, 1.75f, 1.0f, 0.95f, false, Color::FromBytes(110, 170, 230), Color::FromBytes(52, 70, 120), Color::FromBytes(250, 240, 220)},
    {2.5f, 2.0f, 0.75f, 1.5f, false, Color::FromBytes(130, 200, 120), Color::FromBytes(70, 100, 60), Color::FromBytes(140, 80, 40)},
    {3.0f, 2.5f, 0.75f, 1.1f, true, Color::FromBytes(240, 160, 200), Color::FromBytes(150, 70, 110), Color::FromBytes(80, 60, 140)},
    {2.25f, 2.0f, 1.0f, 1.25f, false, Color::FromBytes(190, 160, 230), Color::FromBytes(90, 70, 130), Color::FromBytes(250, 200, 60)},
    {2.75f, 2.25f, 0.75f, 1.75f, false, Color::FromBytes(250, 160, 80), Color::FromBytes(120, 60, 30), Color::FromBytes(40, 130, 110)},
}};

inline constexpr float kDoorWidth = 0.75f;
inline constexpr float kDoorHeight = 1.25f;

// Every house has the same front garden at its left, a low fence with the gate ("Door") where its
// customer waits; each house's picture also paints that garden once more past its own end, under
// the next house's, so the row never shows a gap. Houses thus join on the screen, the customer's
// gate among the first things to show.
inline constexpr float kGardenWidth = 1.2f;
inline constexpr float kGateX = 0.12f;  // the gate's hinge, from the left join
inline constexpr float kGateWidth = 0.55f;
inline constexpr float kGateHeight = 0.6f;
inline constexpr float kFenceHeight = 0.5f;
/// From the left join to the house's "End": the garden and the house.
constexpr float HouseLength(const HouseShape& s) { return kGardenWidth + s.width; }

// The paper boy on his bicycle; positions from the bicycle's ground point.
inline constexpr Vector2 kBikeSize{1.75f, 1.0f};
inline constexpr Vector2 kBodyAt{-0.125f, 0.71f};      // hips on the saddle
inline constexpr Vector2 kShoulderOnBody{0.04f, 0.41f};
inline constexpr Vector2 kPaperSpawnAt{0.27f, 1.54f};  // the hand at the top of the throw

// The customer: feet at the pivot, the waving shoulder and the prize carrier above the head.
inline constexpr Vector2 kWaverShoulder{0.125f, 0.83f};
inline constexpr Vector2 kPowerPosAt{0.f, 2.1f};

/// The sprites and sounds of the game. Idempotent.
void RegisterPaperBoyArt();
void RegisterPaperBoySounds();

}  // namespace qv::paperboy
