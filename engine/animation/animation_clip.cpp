/*
 * Samples keyed tracks at a moment and puts clips in the order that sampling relies on. The
 * samplers share a binary search, so keys must be sorted already or pass through Normalize first.
 * PassTime turns a running state time into a position within the clip.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace qv {

namespace {

// The index of the last key at or before `time`, or -1 when time is before every key.
template <class Key>
int KeyAtOrBefore(const std::vector<Key>& keys, float time) {
  // Finds the first key later than `time` and steps back one. For keys at 0, 1, 1, 2 and time 1
  // that is index 2, the later of the two equal keys.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
  // Stable, because the order of keys at the same time decides which value holds from there on.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

float AnimationTrack::SampleFloat(float time) const {
  if (keys.empty()) return 0.f;
  const int i = KeyAtOrBefore(keys, time);
  if (i < 0) return keys.front().value;
  if (IsStepped(property) || i + 1 >= static_cast<int>(keys.size())) return keys[static_cast<size_t>(i)].value;
  const FloatKey& a = keys[static_cast<size_t>(i)];
  const FloatKey& b = keys[static_cast<size_t>(i) + 1];
  const float span = b.time - a.time;
  if (span <= 0.f) return b.value;
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

Color AnimationTrack::SampleColor(float time) const {
  if (colorKeys.empty()) return Color::white();
  const int i = KeyAtOrBefore(colorKeys, time);
  if (i < 0) return colorKeys.front().value;
  if (i + 1 >= static_cast<int>(colorKeys.size())) return colorKeys[static_cast<size_t>(i)].value;
  const ColorKey& a = colorKeys[static_cast<size_t>(i)];
  const ColorKey& b = colorKeys[static_cast<size_t>(i) + 1];
  const float span = b.time - a.time;
  if (span <= 0.f) return b.value;
  return Color::Lerp(a.value, b.value, (time - a.time) / span);
}

const Sprite* AnimationTrack::SampleSprite(float time) const {
  if (spriteKeys.empty()) return nullptr;
  const int i = KeyAtOrBefore(spriteKeys, time);
  // Before the first key the index is -1, and max turns it into the first sprite.
  return spriteKeys[static_cast<size_t>(std::max(i, 0))].sprite;
}

double AnimationClip::PassTime(double time) const {
  const double l = length;
  if (l <= 0.0) return 0.0;
  if (!loop) return std::clamp(time, 0.0, l);
  // floor rounds down, so negative times wrap too: on a 2 second loop 4.5 gives 0.5 and -0.5 gives
  // 1.5.
  return time - std::floor(time / l) * l;
}

void AnimationClip::Normalize() {
  if (!(length >= 0.f)) {  // also catches NaN
    Debug::LogError(Str("Animation clip \"", name, "\": length ", length, " is not valid; using 0"));
    length = 0.f;
  }
  for (auto& track : tracks) {
    SortKeys(track.keys);
    SortKeys(track.colorKeys);
    SortKeys(track.spriteKeys);
  }
  for (auto& e : events) {
    if (e.time < 0.f || e.time > length || e.time != e.time) {
      Debug::LogWarning(Str("Animation clip \"", name, "\": event ", e.functionName, " at ", e.time,
                            " lies outside the clip; held within [0, ", length, "]"));
      // NaN is singled out because clamp would hand it back unchanged.
      e.time = e.time != e.time ? 0.f : std::clamp(e.time, 0.f, length);
    }
  }
  // Sorted after the times are repaired, as NaN has no place in an ordering.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace qv
