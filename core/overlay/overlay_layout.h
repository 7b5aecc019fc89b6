// The layout of the game-over overlay under "OverCanvas" ("GameOver" with its two pages and the coin
// and energy bars) and of the pop-up canvas "PopupCanvas" ("EnergyShop", "MenuReturn", "SignInPrompt"),
// with every button bound to its action of the one button component.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace qv {

namespace overlay_layout {

// Where the buttons sit, in canvas units from the centre of the 1334 x 750 reference.
inline constexpr Vector2 kMainPageCentre{0.f, -40.f};
inline constexpr Vector2 kCollectButton{-135.f, -210.f};
inline constexpr Vector2 kAdButton{135.f, -210.f};
inline constexpr Vector2 kPlayAgainButton{0.f, -20.f};
inline constexpr Vector2 kMenuButton{0.f, -145.f};
inline constexpr Vector2 kSignInButton{-140.f, -105.f};
inline constexpr Vector2 kNoThanksButton{140.f, -105.f};
// The energy shop of both scenes. Its panel stands under the energy bar's countdown, which hangs
// lowest of the bars at the top of both scenes, so the countdown stays whole above it; below, it
// covers the game-over panel and the menu's collection count whole and stops above the pause button.
inline constexpr Vector2 kEnergyShopPanel{760.f, 488.f};
inline constexpr Vector2 kEnergyShopCentre{0.f, -39.f};
inline constexpr Vector2 kEnergyShopUse{210.f, -10.f};
inline constexpr Vector2 kEnergyShopBuy{-170.f, -120.f};
inline constexpr Vector2 kEnergyShopVideo{170.f, -120.f};
inline constexpr Vector2 kEnergyShopClose{0.f, -220.f};

}  // namespace overlay_layout

/// The coin bar "CoinBar" (the coin, "MainText" and its face "MainTextFill") at the top left of `bars`.
void BuildCoinBar(GameObject* bars);
/// The energy bar "EnergyBar" ("EnergySq" scaled by energy, "EnergyText" with "EnergyTextFill", and the
/// drop-down "DropDown" with "TimeText" and "TimeTextFill") at the top right of `bars`.
void BuildEnergyBar(GameObject* bars);

/// The energy shop pop-up "EnergyShop" of either scene under `canvas`, hidden, with its component:
/// the stored refills ("CoinHorizontal" with the count and the use button), buying one
/// ("BuyOneRefill"), the video ("WatchOneRefill") and a close button.
GameObject* BuildEnergyShopPopup(GameObject* canvas);

/// Builds "GameOver" (active; the run controller hides it when it wakes) under `overCanvas`.
void BuildGameOverScreen(GameObject& overCanvas);

/// Builds the scene root "PopupCanvas", an overlay canvas drawn above the game-over overlay, with its
/// three pop-ups hidden.
void BuildPopupCanvas(const std::string& sortingLayer, int sortingOrder);

}  // namespace qv
