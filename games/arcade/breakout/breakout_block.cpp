/*
 * Carries a block from its settings through its hits to its score. SetInfo must come before the
 * first Hit, since it grants the second life and the colours that the fade and the score use. Hit
 * counts the lives down and, at zero, starts the fade; the game is told of the break only when
 * that ends, about a second later.
 */
#include "games/arcade/breakout/breakout_block.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/arcade/breakout/breakout.h"

namespace qv {

namespace {

const Color kGone(0.f, 0.f, 0.f, 0.f);  // fully transparent black

}  // namespace

void BreakoutBlock::Awake() {}

Breakout* BreakoutBlock::game() const { return gameObject().GetComponentInParent<Breakout>(); }

void BreakoutBlock::SetInfo(int type, Color col, Color text) {
  typeInt = type;
  blockCol = col;
  textCol = text;
  if (typeInt == 1) lives = 2;
  if (auto* cover = transform().FindComponent<SpriteRenderer>("Cover")) cover->color = blockCol;
}

void BreakoutBlock::SetHasPowerup(bool flag, const std::string& prizeName) {
  hasPowerup = flag;
  powerupName = prizeName;
}

void BreakoutBlock::Hit() {
  if (lives <= 0) return;
  --lives;
  if (lives == 1) {
    Breakout* g = game();
    if (auto* s = gameObject().GetComponent<SpriteRenderer>(); s && g) s->sprite = g->GetBlockSprite();
    if (g) g->PlaySound("blockcrack");
    return;
  }
  StartRoutine(FadeBlock());
  // Off at once, while the fade still runs, so the ball no longer meets a block that is already
  // broken.
  if (auto* c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(false);
}

Routine BreakoutBlock::FadeBlock() {
  if (Breakout* g = game()) g->PlaySound("block");
  auto* look = gameObject().GetComponent<SpriteRenderer>();
  auto* cover = transform().FindComponent<SpriteRenderer>("Cover");
  float t = 0.f;
  for (;;) {
    // Seconds serve directly as the blend factor, so 0.5 s gives half alpha and the fade ends at
    // 1.
    t += Time::deltaTime;
    if (look) look->color = Color::Lerp(Color::white(), kGone, t);
    if (cover) cover->color = Color::Lerp(blockCol, kGone, t);
    if (t >= 1.f) break;
    co_await NextFrame();
  }
  if (Breakout* g = game())
    g->ScoreBlock(transform().position2D(), textCol,
                  typeInt == 1 ? Breakout::kStrongBlockPoints : Breakout::kBlockPoints, *this);
}

}  // namespace qv
