// How a recording fake answers a call: success, failure or the player cancelling, on a chosen later
// frame (1 = the next frame).
#pragma once

namespace qv {

enum class Scripted { Success, Failure, Cancel };

struct AnswerScript {
  Scripted outcome = Scripted::Success;
  int afterFrames = 1;
};

}  // namespace qv
