// The frame every mini-game is built on, in one include. A game's class typically reads:
//
//   void Boxing::Awake() {
//     InitText();
//     InitTutorial();
//     rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
//     rules.chooseCarrier = [this](bool) { return enemy->transform().FindChild("PowerPos"); };
//     rules.place = frame::PairApart({0.f, 0.3f});
//     SetGameState("Tutorial");
//     StartRoutine(frame::WaitForLayer(*this, [this] { frame::PutOnScreenLayer(*this, *player); }));
//   }
//   void Boxing::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, rules); }
//   void Boxing::SpawnPowerup(const std::string& name) { frame::RequestPowerup(*this, name, rules); }
//   void Boxing::LostLife() { frame::LoseLife(*this, [this] { ShowLives(); }); }
//   void Boxing::ExtraLife() { frame::GainLife(*this, [this] { ShowLives(); }); }
//   ... on a hit: frame::Score(*this, 100, where); on a contact: frame::CollectTouched(*this, other);
//
// The template starts from BuildGameSkeleton (core/game/game_template.h); parts left on the
// default layer take the screen's layer when the run names it, and keep their sorting orders,
// which stay below Game::kTutorialOrder.
#pragma once

#include "games/frame/clock_dial.h"
#include "games/frame/game_clock.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/prize_slots.h"
#include "games/frame/scoring.h"
