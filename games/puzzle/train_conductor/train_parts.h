// The components of a train. `TrainScr` sits on a train's "Train" child beside the animator that runs
// it along its route: a tap stops or restarts it, and the clip's last event scores it. `TrainPartScr`
// sits on each part: every part reports crashes with other trains, and the engine looks ahead for
// trains in its way.
#pragma once

#include "engine/core/component.h"

namespace qv {

class Animator;
class Train;

class TrainScr final : public Component {
 public:
  /// Every clip plays at this share of its own speed.
  static constexpr float kAnimSpeed = 0.3f;

  TrainScr();
  void Awake() override;

  /// A tap: a running train stops where it is, a stopped one goes on from there.
  void StartStopTrain();
  /// The clip event at the end of every run.
  void FinishedPoints();

  bool IsRunning() const { return isRunning; }
  Animator* anim() const { return anim_.Get(); }

 private:
  Ref<Animator> anim_;
  bool isRunning = true;
};

class TrainPartScr final : public Component {
 public:
  static constexpr float kRayLength = 4.f;
  static constexpr float kLookEvery = 0.3f;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  /// One look ahead from the engine towards its "Front": a running train's part in the way warns.
  void CastEngineRay();

 private:
  Routine DetectTrains();
  /// The root of the train this part belongs to (its grandparent).
  const GameObject* OwnRoot() const;

  Ref<Train> game_;
};

/// The root of the train that `part` belongs to: the part's grandparent, or null.
const GameObject* TrainRootOf(const GameObject& part);
/// Whether the train whose "Train" child holds `anim` is running: its animator active and enabled.
bool TrainRunning(const GameObject& trainChild);

}  // namespace qv
