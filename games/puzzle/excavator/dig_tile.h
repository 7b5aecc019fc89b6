// One soil tile of Excavator: whether it is dug, which of its sides are open (and so which shape
// it shows), the jewel and the prize buried in it, and its place in the grid.
#pragma once

#include <string>
#include <vector>

#include "core/game/point.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qv {

class Animator;
class Digger;

class DigTile final : public Component {
 public:
  void Awake() override;

  /// Opens a side (0 top, 1 right, 2 bottom, 3 left) and shows the shape that follows.
  void SetSideDug(int newSide);
  /// The clip event that returns the dig animation to rest.
  void Idle();
  void PlayDigUp();
  /// The shape index for a list of opened sides, or -1 where the shape stays as it is.
  static int ShapeFor(const std::vector<int>& sides);

  Point Location() const { return location; }
  void SetLocation(Point p) { location = p; }
  bool IsDug() const { return isDug; }
  void SetDug() { isDug = true; }
  const std::vector<int>& SidesDug() const { return sidesDug; }
  /// "Coin" or a power-up's name while a prize is buried here, else "".
  const std::string& HasPowerup() const { return hasPowerup; }
  /// The buried prize itself: settled only while the game's slot still holds this very object.
  GameObject* PowerupObj() const { return powerupObj.Get(); }
  void SetPowerup(const std::string& mark, GameObject* prize);
  void ClearPowerup();
  bool HasJewels() const { return hasJewels; }
  void SetHasJewels(bool value) { hasJewels = value; }
  Digger* GameScript() const { return gameScript.Get(); }

 private:
  void UpdateSprite();

  Ref<Animator> anim;
  bool isDug = false;
  std::vector<int> sidesDug;
  Ref<Digger> gameScript;
  Point location{0, 0};
  std::string hasPowerup;
  Ref<GameObject> powerupObj;
  bool hasJewels = false;
};

}  // namespace qv
