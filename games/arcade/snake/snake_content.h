// What Snake's templates, art and game agree on: resource paths and the sizes of the painted parts,
// in the game's units (the screen's: 9.6 x 7.2).
#pragma once

namespace qv::snake {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Snake";
inline constexpr const char* kBodyTemplate = "Prefabs/Snake/Body";
/// The fruit templates, one folder; the resource folder lists them by name, so "Cherry" is 0.
inline constexpr const char* kFruitFolder = "Prefabs/Snake/Fruit";
inline constexpr const char* kFruitNames[] = {"Cherry", "Lemon", "Plum"};
inline constexpr const char* kBackground = "Sprites/Snake/Field";
inline constexpr const char* kHeadSprite = "Sprites/Snake/Head";
inline constexpr const char* kEyesSprite = "Sprites/Snake/Eyes";
inline constexpr const char* kBodySprite = "Sprites/Snake/Body";
inline constexpr const char* kFruitSpriteFolder = "Sprites/Snake/Fruit/";

inline constexpr float kCell = 0.625f;
/// Smaller than a cell, so the head meets only what lies on the cell it steps onto.
inline constexpr float kHeadBox = 0.4f;
inline constexpr float kFruitRadius = 0.2f;
inline constexpr float kPartSize = 0.6f;  // head, body and fruit sprites

void RegisterSnakeArt();
void RegisterSnakeTemplates();

}  // namespace qv::snake
