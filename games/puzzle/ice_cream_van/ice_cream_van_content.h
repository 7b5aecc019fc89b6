// The resource paths of Ice Cream Van's own content, the places of its parts in the game's units
// (a screen is 9.6 x 7.2 around the origin) and the functions that register its art and templates.
#pragma once

#include "engine/math/vector.h"

namespace qv::icecream {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Ice Cream Van";
inline constexpr const char* kCustomerTemplate = "Prefabs/IceCream/Customer";
inline constexpr const char* kIceCreamTemplate = "Prefabs/IceCream/IceCream";

inline constexpr const char* kStreet = "Sprites/IceCream/Street";
inline constexpr const char* kVan = "Sprites/IceCream/Van";
inline constexpr const char* kButton = "Sprites/IceCream/Button";
inline constexpr const char* kBubble = "Sprites/IceCream/Speech";
inline constexpr const char* kClockFace = "Sprites/IceCream/ClockFace";
inline constexpr const char* kClockBack = "Sprites/IceCream/ClockBack";
inline constexpr const char* kLifeIcon = "Sprites/IceCream/Life";
inline constexpr const char* kLifeOutline = "Sprites/IceCream/LifeOutline";
inline constexpr const char* kSkin = "Sprites/IceCream/Skin";
inline constexpr const char* kFace = "Sprites/IceCream/Face";
inline constexpr const char* kBody = "Sprites/IceCream/Body";
/// Sheets, each in its own folder: the bases (cone front and back, tub front and back), the five
/// items (three scoops, two decorations) and the hair styles.
inline constexpr const char* kConeSheet = "Sprites/IceCream/Cone";
inline constexpr const char* kToppingSheet = "Sprites/IceCream/Toppings";
inline constexpr const char* kHairSheet = "Sprites/IceCream/CustomerHair";
inline constexpr int kConeSprites = 4;
inline constexpr int kToppingSprites = 5;
inline constexpr int kHairStyles = 4;

/// The seven buttons on the counter, left to right, by their object names.
inline constexpr const char* kButtons[] = {"Cone", "Tub", "0", "1", "2", "3", "4"};
inline constexpr float kButtonY = -2.55f;
inline constexpr float kButtonFirstX = -3.9f;
inline constexpr float kButtonApart = 1.3f;
inline constexpr Vector2 kButtonSize{1.18f, 1.18f};
inline constexpr float kButtonPictureScale = 0.62f;

inline constexpr Vector3 kPlayerIceCream{2.6f, -0.75f, 0.f};
inline constexpr Vector3 kLivesPos[3] = {{-4.3f, 3.15f, 0.f}, {-3.8f, 3.15f, 0.f}, {-3.3f, 3.15f, 0.f}};

// A customer's parts, in its own frame.
inline constexpr Vector3 kSpeechPos{1.75f, 0.95f, 0.f};
inline constexpr Vector3 kTimerPos{-0.9f, 0.5f, 0.f};
inline constexpr Vector3 kPowerPos{0.f, 1.45f, 0.f};
inline constexpr float kTimerCanvasSize = 56.f;  // canvas units; the canvas is scaled by 1/100

// Sorting orders on the screen's layer.
inline constexpr int kStreetOrder = 0;
inline constexpr int kCustomerOrder = 2;  // body; skin, face and hair above it
inline constexpr int kVanOrder = 6;
inline constexpr int kSpeechOrder = 7;
inline constexpr int kTimerOrder = 8;
inline constexpr int kOrderBackOrder = 10;  // an order's base: back, then front above its items
inline constexpr int kOrderBaseOrder = 20;
inline constexpr int kButtonOrder = 23;
inline constexpr int kPlayerBackOrder = 30;
inline constexpr int kPlayerBaseOrder = 40;
inline constexpr int kLivesOrder = 45;

/// Sprites and the sound "lick". Idempotent.
void RegisterIceCreamVanArt();
/// The game, customer and ice cream templates. Idempotent.
void RegisterIceCreamVanTemplates();

}  // namespace qv::icecream
