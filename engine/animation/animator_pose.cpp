// The posing half of the animator: binding a clip's tracks to the objects and components they set,
// and writing the sampled values every frame.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/animatable.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace qv {

// Resolves the clip's track paths to transforms below this animator's object and keeps them in
// bindings_, so that sampling needs no lookup by name. A bound clip returns at once, unless
// retryMissing is set and a path failed earlier; then just the tracks without a live target are
// looked up again.
void Animator::Bind(int clipIndex, bool retryMissing) {
  ClipBinding& b = bindings_[static_cast<size_t>(clipIndex)];
  if (b.bound && !(retryMissing && b.missing)) return;
  const AnimationClip& clip = *controller_->animationClips[static_cast<size_t>(clipIndex)];
  const bool full = !b.bound;
  if (full) {
    b.tracks.assign(clip.tracks.size(), TrackBinding{});
    b.rotations.clear();
  }
  b.missing = false;
  Transform& root = transform();
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    TrackBinding& tb = b.tracks[i];
    if (tb.target) continue;
    const std::string& path = clip.tracks[i].path;
    tb.target = path.empty() ? &root : root.Find(path);
    tb.receiver.Reset();
    tb.receiverInterface = nullptr;
    tb.noReceiver = false;
    if (!tb.target) {
      b.missing = true;
      // Only a first bind complains. A retry that still finds nothing stays silent, though it sets
      // b.missing again so that a later retry can look once more.
      if (full)
        Complain(Str("path ", clip.name, ' ', path), Str("Animation clip \"", clip.name, "\" on \"", gameObject().name,
                                                          "\": no child \"", path, "\""));
    }
  }
  // Rotation groups hold track numbers, not transforms, so a retry has no need to rebuild them.
  if (!full) return;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    if (!IsRotation(track.property)) continue;
    RotationBinding* group = nullptr;
    // A rotation is written as one whole quaternion, so the Euler tracks of one path must be
    // sampled together. With track 0 as EulerZ of "Arm" and track 1 as EulerX of "Arm", one group
    // results: firstTrack 0, x from track 1, z from track 0, y without a track.
    for (auto& g : b.rotations)
      if (clip.tracks[static_cast<size_t>(g.firstTrack)].path == track.path) group = &g;
    if (!group) {
      RotationBinding g;
      g.firstTrack = static_cast<int>(i);
      // The angles held at this moment later fill the axes that the clip does not animate.
      if (Transform* t = b.tracks[i].target.Get()) g.baseEuler = t->localEulerAngles();
      b.rotations.push_back(g);
      group = &b.rotations.back();
    }
    const int axis = track.property == AnimatedProperty::LocalEulerX   ? 0
                     : track.property == AnimatedProperty::LocalEulerY ? 1
                                                                       : 2;
    group->trackOfAxis[axis] = static_cast<int>(i);
  }
  b.bound = true;
}

// Layers are written in ascending order, so where two of them animate the same property the later
// one wins.
void Animator::ApplyPose() {
  if (!controller_) return;
  for (int i = 0; i < layerCount(); ++i) {
    const LayerRuntime& l = layers_[static_cast<size_t>(i)];
    if (l.state < 0) continue;
    const AnimatorState& s = controller_->layers[static_cast<size_t>(i)].states[static_cast<size_t>(l.state)];
    if (!s.clip || s.clipIndex < 0) continue;
    Bind(s.clipIndex, false);
    // l and s refer into the layers and the controller, which a callback during sampling may
    // replace. Comparing the number before and after tells whether the loop may go on using them.
    const uint32_t generation = controllerGeneration_;
    SampleClip(*s.clip, bindings_[static_cast<size_t>(s.clipIndex)], static_cast<float>(s.clip->PassTime(l.time)));
    if (generation != controllerGeneration_) return;  // a callback swapped the controller
  }
}

// Writes plain tracks in the first loop and grouped rotations in the second. If a hook swaps the
// controller, it returns before touching clip or binding again, and the rotations are not written.
void Animator::SampleClip(const AnimationClip& clip, ClipBinding& binding, float clipTime) {
  const uint32_t generation = controllerGeneration_;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    if (IsRotation(track.property) || track.empty()) continue;
    TrackBinding& tb = binding.tracks[i];
    Transform* target = tb.target.Get();
    if (!target) continue;
    switch (track.property) {
      case AnimatedProperty::LocalPositionX: target->localPosition.x = track.SampleFloat(clipTime); break;
      case AnimatedProperty::LocalPositionY: target->localPosition.y = track.SampleFloat(clipTime); break;
      case AnimatedProperty::LocalPositionZ: target->localPosition.z = track.SampleFloat(clipTime); break;
      case AnimatedProperty::LocalScaleX: target->localScale.x = track.SampleFloat(clipTime); break;
      case AnimatedProperty::LocalScaleY: target->localScale.y = track.SampleFloat(clipTime); break;
      case AnimatedProperty::LocalScaleZ: target->localScale.z = track.SampleFloat(clipTime); break;
      case AnimatedProperty::Active: {
        // Any value other than 0 means active. SetActive is called just on a change, so the hooks
        // do not run every frame.
        const bool on = track.SampleFloat(clipTime) != 0.f;
        GameObject& go = target->gameObject();
        if (go.activeSelf() != on) {
          go.SetActive(on);  // runs OnEnable/OnDisable hooks, which may touch this animator
          if (generation != controllerGeneration_) return;
        }
        break;
      }
      case AnimatedProperty::Color:
      case AnimatedProperty::Sprite:
      case AnimatedProperty::Float:
        SendToReceiver(tb, *target, track, clipTime);
        break;
      case AnimatedProperty::LocalEulerX:
      case AnimatedProperty::LocalEulerY:
      case AnimatedProperty::LocalEulerZ:
        break;
    }
  }
  for (const auto& g : binding.rotations) {
    Transform* target = binding.tracks[static_cast<size_t>(g.firstTrack)].target.Get();
    if (!target) continue;
    Vector3 e = g.baseEuler;
    if (g.trackOfAxis[0] >= 0) e.x = clip.tracks[static_cast<size_t>(g.trackOfAxis[0])].SampleFloat(clipTime);
    if (g.trackOfAxis[1] >= 0) e.y = clip.tracks[static_cast<size_t>(g.trackOfAxis[1])].SampleFloat(clipTime);
    if (g.trackOfAxis[2] >= 0) e.z = clip.tracks[static_cast<size_t>(g.trackOfAxis[2])].SampleFloat(clipTime);
    // For a z of 90 degrees half is pi/4, which gives (0, 0, 0.7071, 0.7071).
    if (e.x == 0.f && e.y == 0.f) {
      // Flat 2D turning, the common case: the same quaternion Euler gives, without two identity
      // factors.
      const float half = e.z * Mathf::Deg2Rad * 0.5f;
      target->localRotation = Quaternion(0.f, 0.f, std::sin(half), std::cos(half));
    } else {
      target->localRotation = Quaternion::Euler(e);
    }
  }
}

// Offers the sampled value to the remembered component first. If that one is gone or declines, the
// target's components are asked in order and the first to accept is remembered.
void Animator::SendToReceiver(TrackBinding& b, Transform& target, const AnimationTrack& track, float clipTime) {
  auto give = [&](Animatable& a) {
    switch (track.property) {
      case AnimatedProperty::Sprite: return a.SetAnimatedSprite(track.SampleSprite(clipTime));
      case AnimatedProperty::Color: return a.SetAnimatedColor(track.SampleColor(clipTime));
      default: return a.SetAnimatedFloat(track.floatName, track.SampleFloat(clipTime));
    }
  };
  // The raw interface pointer is used only after the reference beside it has been tested, because
  // it cannot tell by itself that its component is gone.
  if (b.receiverInterface && b.receiver && give(*b.receiverInterface)) return;
  b.receiver.Reset();
  b.receiverInterface = nullptr;
  // Without this flag a track that nobody accepts would scan the components again each frame.
  if (b.noReceiver) return;
  const auto& components = target.gameObject().components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    // give already delivers this frame's value, so the accepting component needs no second call.
    if (auto* a = dynamic_cast<Animatable*>(c); a && give(*a)) {
      b.receiver = c;
      b.receiverInterface = a;
      return;
    }
  }
  b.noReceiver = true;  // looked again when the state is next entered
}

}  // namespace qv
