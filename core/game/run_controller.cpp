/*
 * Finds the run by its interface on "GL" and holds it through its component.
 */
#include "core/game/run_controller.h"

#include "engine/core/game_object.h"

namespace qv {

RunController* RunController::Find() {
  GameObject* gl = GameObject::Find("GL");
  if (!gl) return nullptr;
  for (const auto& c : gl->components())
    if (auto* run = dynamic_cast<RunController*>(c.get())) return run;
  return nullptr;
}

// The cross-cast yields null for a run that is no Component, leaving the handle empty.
RunControllerRef::RunControllerRef(RunController* run) : component_(dynamic_cast<Component*>(run)) {}

RunController* RunControllerRef::Get() const { return dynamic_cast<RunController*>(component_.Get()); }

}  // namespace qv
