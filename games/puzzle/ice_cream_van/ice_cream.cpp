/*
 * Builds an ice cream both as a list of strings and as child objects named by number, "0" for the
 * base and "1" upwards for the items. Awake loads the pictures and AddCone opens the stack, which
 * AddTopping then extends by placing each item relative to the child numbered just below it.
 * FinishToppings reads the heights of the base and the last item, so it belongs after them.
 * ClearIceCream resets the record but leaves the child objects to its caller.
 */
#include "games/puzzle/ice_cream_van/ice_cream.h"

#include <charconv>
#include <cmath>

#include "core/game/game.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "games/puzzle/ice_cream_van/ice_cream_van_content.h"

namespace qv {

namespace {

/// An item kind "0".."4" as a number; -1 for anything else.
int KindOf(const std::string& s) {
  int k = -1;
  const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), k);
  // Parsing stops without an error at the first character that is no digit, so the end check is
  // what rejects "3a".
  return err == std::errc() && end == s.data() + s.size() ? k : -1;
}

}  // namespace

void IceCream::Awake() {
  coneSprites = Resources::LoadAll<Sprite>(icecream::kConeSheet);
  toppingSprites = Resources::LoadAll<Sprite>(icecream::kToppingSheet);
  toppingList.clear();
}

std::string IceCream::Layer() const {
  const Game* game = gameObject().GetComponentInParent<Game>();
  return game ? game->maskLayerStr : std::string();
}

GameObject* IceCream::Item(int number) const { return transform().FindChild(std::to_string(number)); }

void IceCream::AddCone(const std::string& coneStr) {
  if (coneSet) return;
  mainConeStr = coneStr;
  GameObject* base = Item(0);
  GameObject* back = base ? base->transform().FindChild("Back") : nullptr;
  const auto show = [this](GameObject* o, size_t sprite) {
    auto* sr = o ? o->GetComponent<SpriteRenderer>() : nullptr;
    if (!sr) return;
    if (sprite < coneSprites.size()) sr->sprite = coneSprites[sprite];
  };
  if (coneStr == "Cone") {
    show(base, 0);
    show(back, 1);
  } else if (coneStr == "Tub") {
    show(base, 2);
    show(back, 3);
  }
  const std::string layer = Layer();
  for (GameObject* o : {base, back}) {
    if (!o) continue;
    o->SetActive(true);
    if (auto* sr = o->GetComponent<SpriteRenderer>(); sr && !layer.empty()) {
      sr->sortingLayerName = layer;
      sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
  }
  if (base) base->transform().localScale = {scale, scale, 1.f};
  coneSet = true;
  // The base is entry 0 of the list, so it takes part in the comparison with the order and counts
  // towards the score.
  toppingList.push_back(coneStr);
}

void IceCream::AddTopping(const std::string& newTopping) {
  if (!coneSet) return;
  const int k = KindOf(newTopping);
  // A kind without a picture adds nothing rather than reading past the sheet.
  if (k < 0 || static_cast<size_t>(k) >= toppingSprites.size()) return;
  const GameObject* previous = Item(currentToppingInt - 1);
  const SpriteRenderer* previousSprite = previous ? previous->GetComponent<SpriteRenderer>() : nullptr;
  // Kinds 0 to 2 draw one order behind the item below, the others one in front: over a base at
  // order 5, two scoops get 4 and 3, and a decoration on them gets 4.
  const bool scoop = k <= 2;
  SpriteRenderer* sr =
      CreateSprite(&gameObject(), {.name = std::to_string(currentToppingInt),
                                   .sprite = toppingSprites[static_cast<size_t>(k)],
                                   .order = (previousSprite ? previousSprite->sortingOrder : 0) + (scoop ? -1 : 1),
                                   .layer = Layer(),
                                   .masked = true});
  Vector3 p = previous ? previous->transform().localPosition : Vector3{};
  // At scale 0.8 with the base at y 0, the first item sits at 0.04 and a second scoop at 0.40; a
  // decoration after that adds no rise and stays at 0.40.
  if (currentToppingInt == 1) {
    p.y += kFirstItemRise * scale;
  } else if (scoop) {
    p.y += kScoopRise * scale;
  }
  sr->transform().localPosition = p;
  sr->transform().localScale = {scale, scale, 1.f};
  ++currentToppingInt;
  toppingList.push_back(newTopping);
}

void IceCream::FinishToppings() {
  const GameObject* last = Item(currentToppingInt - 1);
  const GameObject* base = Item(0);
  const float lastY = last ? last->transform().localPosition.y : 0.f;
  const float baseY = base ? base->transform().localPosition.y : 0.f;
  // For a tub with its base at 0 and its last item at 0.40, the shift is (0.6 - 0.85) * 0.5 =
  // -0.125. It is added to the current y, so a second call would move the order again.
  const float k = mainConeStr == "Cone" ? 0.45f : 0.15f;
  const float ownY = transform().localPosition.y;
  transform().localPosition = {0.15f, ((1.f - lastY) - std::fabs(-1.f - baseY + k)) * 0.5f + ownY, transform().localPosition.z};
}

void IceCream::ClearIceCream() {
  toppingList.clear();
  coneSet = false;
  currentToppingInt = 1;
  mainConeStr.clear();
}

}  // namespace qv
