// The collection page as the scene holds it: the count of owned games, and the carousel "ScrollView"
// with its position controller, its cell template (a card with the cartridge picture, the title, the
// how-to-play line and the place) and the animation that lays a cell along the carousel.
#pragma once

namespace qv {

class GameObject;

/// Registers the cell template, its animation and the cartridge pictures (idempotent).
void RegisterCollectionArt();
/// Fills the page: "Unlocked" with "Fill", "ScrollView", and the page's component.
void BuildCollectionParts(GameObject* page);

}  // namespace qv
