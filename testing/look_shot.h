// Pictures of a scene for a person to look at: with QV_SHOT_DIR set, the next frame is drawn there as
// "<name>.png"; without it nothing is drawn and no frame passes.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "testing/test_world.h"

namespace qv {

/// Whether the picture was written (true when none was asked for).
inline bool ShotForALook(TestWorld& tw, const std::string& name) {
  const char* shotDir = std::getenv("QV_SHOT_DIR");
  if (!shotDir) return true;
  RenderSystem::Get().SetBackend(MakeSoftwareBackend());
  bool written = false;
  RenderSystem::Get().RequestScreenshot(std::string(shotDir) + "/" + name + ".png",
                                        [&](const std::string&, const std::string& error) { written = error.empty(); });
  tw.StepFrames(1);
  return written;
}

}  // namespace qv
