// PaperBoy's rider: the clip events of the throw.
#pragma once

#include "games/starter/paperboy/paperboy.h"

namespace qv {

class Animator;

/// On the animated paper boy: relays the throw clip's events to the game above it.
class PaperBoyScr final : public Component {
 public:
  void Awake() override;
  /// Event of "Throwing": the paper leaves the hand.
  void FinishThrow();
  /// Event at the end of "Throwing": layer 1 goes back to "ThrowIdle".
  void ReturnToIdle();

 private:
  Ref<Animator> anim;
};

}  // namespace qv
