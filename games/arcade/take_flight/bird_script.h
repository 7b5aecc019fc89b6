// The bird's contacts: it tells its game what it flew into.
#pragma once

#include "engine/core/component.h"

namespace qv {

class Collider2D;

class BirdScript final : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace qv
