/*
 * Logs each audio source on an object once, under its clip's name at the time it is first noticed.
 */
#include "testing/run/sound_recorder.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace qv {

SoundRecorder* SoundRecorder::Attach(GameObject& object) {
  auto* r = object.AddComponent<SoundRecorder>();
  r->Scan();
  return r;
}

void SoundRecorder::Scan() {
  for (AudioSource* s : gameObject().GetComponents<AudioSource>()) {
    // Ids stay in seen_ after Clear, so a forgotten sound isn't logged again while its source
    // remains.
    if (std::find(seen_.begin(), seen_.end(), s->id()) != seen_.end()) continue;
    seen_.push_back(s->id());
    sounds_.push_back(s->clip ? s->clip->name : std::string("(none)"));
  }
}

int SoundRecorder::Count(std::string_view clip) {
  Scan();
  return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), clip));
}

}  // namespace qv
