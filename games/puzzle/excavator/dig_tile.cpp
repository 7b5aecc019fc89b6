/*
 * Keeps the state of one soil tile and turns its opened sides into a picture. The game calls
 * SetSideDug, which records the side, lets ShapeFor map the whole list to an index and fetches
 * that sprite from the game found in Awake. The prize mark and the prize object are set and
 * cleared together.
 */
#include "games/puzzle/excavator/dig_tile.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "games/puzzle/excavator/excavator.h"

namespace qv {

namespace {

bool Has(const std::vector<int>& sides, int side) { return std::find(sides.begin(), sides.end(), side) != sides.end(); }

}  // namespace

void DigTile::Awake() {
  anim = GetComponent<Animator>();
  // The tile is made under the tile holder; the game is further up.
  if (Transform* p = transform().parent()) gameScript = p->gameObject().GetComponentInParent<Digger>();
  ExposeMethod("Idle", [this] { Idle(); });
}

// The order of opening does not matter, but the count includes repeats. Top alone gives 7, top and
// left 12, and bottom added to those 18. A lone bottom side has no shape of its own and gives -1.
int DigTile::ShapeFor(const std::vector<int>& sides) {
  const auto has = [&](int side) { return Has(sides, side); };
  switch (sides.size()) {
    case 1:
      if (has(0)) return 7;
      if (has(1)) return 8;
      if (has(3)) return 9;
      return -1;
    case 2:
      if (has(0) && has(1)) return 11;
      if (has(0) && has(3)) return 12;
      if (has(3) && has(1)) return 10;
      if (has(2) && has(1)) return 16;
      if (has(2) && has(3)) return 15;
      if (has(0) && has(2)) return 20;
      return -1;  // a side opened twice
    case 3:
      if (has(2)) {
        if (has(3)) return has(1) ? 19 : 18;
        return 17;
      }
      return 14;
    case 4:
      return 13;
    default:
      return -1;
  }
}

void DigTile::SetSideDug(int newSide) {
  sidesDug.push_back(newSide);
  UpdateSprite();
}

void DigTile::UpdateSprite() {
  const int k = ShapeFor(sidesDug);
  // The side stays recorded even when no shape fits, so a later opening still counts it.
  if (k < 0) return;
  Digger* game = gameScript.Get();
  auto* sr = GetComponent<SpriteRenderer>();
  if (game && sr) {
    if (const Sprite* s = game->GetSoilSprite(k)) sr->sprite = s;
  }
}

void DigTile::Idle() {
  if (Animator* a = anim.Get()) a->Play("Idle");
}

void DigTile::PlayDigUp() {
  if (Animator* a = anim.Get()) a->Play("DigUp", 0, 0.f);
}

void DigTile::SetPowerup(const std::string& mark, GameObject* prize) {
  hasPowerup = mark;
  powerupObj = prize;
}

void DigTile::ClearPowerup() {
  hasPowerup.clear();
  powerupObj.Reset();
}

}  // namespace qv
