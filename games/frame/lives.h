// Losing and gaining lives as the games do it: the count, the display, the sound, the red flashes
// of the screen and the end of the run.
#pragma once

#include <functional>
#include <span>

#include "core/game/game.h"

namespace qv::frame {

/// Who ends the run when the last life goes: the frame at once, or the game later in its own flow.
enum class RunEnd { AtLastLife, ByTheGame };

/// The standard LostLife: one life less, the display refreshed, "lostlife"; the last-life flash at
/// one life, a single flash otherwise; GameOver at none unless the game ends the run itself. At no
/// lives left it does nothing. Returns the lives left.
int LoseLife(Game& game, const std::function<void()>& refreshDisplay = {}, RunEnd runEnd = RunEnd::AtLastLife);

/// The standard ExtraLife: one life more, the display refreshed, the last-life flash stopped on
/// the step to two.
int GainLife(Game& game, const std::function<void()>& refreshDisplay = {});

/// A lives display of icons: icon k (from 0) takes `held` while k < Lives, `lost` otherwise.
/// Missing icons are skipped.
void TintLives(const Game& game, std::span<const Ref<GameObject>> icons, Color held, Color lost);

}  // namespace qv::frame
