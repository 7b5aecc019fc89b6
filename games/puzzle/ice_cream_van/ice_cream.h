// An ice cream of Ice Cream Van, the player's or a customer's order: a base ("Cone" or "Tub") and
// items stacked on it, kept as a list (the base first) and shown as sprites: scoops go up and
// behind the item below, decorations sit in front of it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace qv {

class Sprite;

class IceCream final : public Component {
 public:
  static constexpr float kFirstItemRise = 0.05f;
  static constexpr float kScoopRise = 0.45f;

  void Awake() override;

  /// Sets the base; a second base is ignored.
  void AddCone(const std::string& coneStr);
  /// Adds an item of kind "0".."4"; ignored before the base, and for a kind without a picture.
  void AddTopping(const std::string& newTopping);
  /// Centres a finished order in its speech bubble.
  void FinishToppings();
  void ClearIceCream();

  const std::vector<std::string>& GetToppings() const { return toppingList; }
  bool ConeSet() const { return coneSet; }
  void SetScale(float newScale) { scale = newScale; }
  /// The drawing layer of the game this ice cream belongs to.
  std::string Layer() const;

 private:
  GameObject* Item(int number) const;

  std::vector<Sprite*> coneSprites;
  std::vector<Sprite*> toppingSprites;
  int currentToppingInt = 1;
  bool coneSet = false;
  std::string mainConeStr;
  float scale = 1.f;
  std::vector<std::string> toppingList;
};

}  // namespace qv
