/*
 * Answers size queries by asking the current world's render system each time, falling back to
 * fixed defaults when there is no world or no such system.
 */
#include "engine/render/screen.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace qv {

int Screen::width() {
  if (World::current)
    if (const auto* rs = World::current->FindSystem<RenderSystem>()) return rs->screenWidth();
  return kDefaultWidth;
}

int Screen::height() {
  if (World::current)
    if (const auto* rs = World::current->FindSystem<RenderSystem>()) return rs->screenHeight();
  return kDefaultHeight;
}

}  // namespace qv
