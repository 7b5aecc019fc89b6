// Lists the sounds started on an object, in the order they started: each one-shot or loop that the
// mini-game base plays is a new audio source, which this component notices in the frame it appears.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv {

class SoundRecorder final : public Component {
 public:
  /// Adds a recorder to `object` and takes note of the sources already there as new ones.
  static SoundRecorder* Attach(GameObject& object);

  /// Clip names, oldest first.
  const std::vector<std::string>& sounds() const { return sounds_; }
  void Clear() { sounds_.clear(); }
  /// Looks for new sources now (a test may call it between frames).
  void Scan();
  /// How many times `clip` has played, new sources included.
  int Count(std::string_view clip);
  /// Forgets what has started up to now, also in this frame.
  void Forget() {
    Scan();
    Clear();
  }
  void LateUpdate() override { Scan(); }

 private:
  std::vector<ObjectId> seen_;
  std::vector<std::string> sounds_;
};

}  // namespace qv
