// The shop page's claw machine as the scene holds it: the cabinet with its glass case full of
// cartridges, the chute, the claw with its two cartridges, and the page's spin button and counter.
#pragma once

namespace qv {

class GameObject;

/// Registers the claw's pictures and the cartridge pictures the machine shows (idempotent).
void RegisterShopArt();
/// Fills the page: "SlotMachine" with "Claw", "SpinButton", "Unlocked", and the page's component.
void BuildShopMachine(GameObject* page);
/// The won-cartridge pop-up's picture "Cart", title "TitleText" and component.
void BuildNewCartParts(GameObject* popup);

}  // namespace qv
