// The base of the 2D colliders: an outline on an object that takes part in contacts and queries.
// A collider belongs to the first Rigidbody2D on its object or up the parent chain; without one it
// is part of the static world and follows its object's transform. Shapes scale with the object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/physics/affine2.h"
#include "engine/physics/bounds.h"
#include "engine/physics/frame_shape.h"

class b2Body;
class b2Fixture;

namespace qv {

class PhysicsSystem;
class ContactTracker;
class Rigidbody2D;
class GameObject;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  // ---- Settings, read at the next physics step (or query). A disabled collider keeps them.
  /// Shifts the shape in the object's local space (scaled with it).
  Vector2 offset;
  /// A trigger reports overlaps (OnTriggerEnter2D...) and pushes nothing.
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0.f;

  /// The body this collider moves with: the first active Rigidbody2D on its object or above it.
  Rigidbody2D* attachedRigidbody() const;
  /// The world-space box around the shape as the transforms stand now; zero-sized at the object's
  /// position while the collider takes no part.
  Bounds bounds() const;
  /// Whether the world point lies inside the shape (edges included) as the transforms stand now.
  bool OverlapPoint(Vector2 point) const;
  /// Enabled, on an active object that is not being destroyed, and not on a body that is switched
  /// out of the simulation.
  bool IsTakingPart() const;
  /// Colliders are numbered as they are made; point queries list hits in this order.
  uint64_t creationOrder() const { return creationOrder_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// The shape in the holding body's frame: `toFrame` maps the object's local space (before the
  /// offset) into it.
  virtual void BuildShapes(const Affine2& toFrame, FrameShapes& out) const = 0;
  /// Whether the subclass's own settings differ from those of the last build; Remember stores them.
  virtual bool ShapeSettingsChanged() const = 0;
  virtual void RememberShapeSettings() = 0;

 private:
  friend class PhysicsSystem;
  friend class ContactTracker;

  struct Frame {
    const GameObject* object = nullptr;  // the object whose position and angle the body takes
    Vector2 position;
    float angle = 0.f;  // radians
    Affine2 toFrame;
  };
  Frame LiveFrame() const;
  bool SettingsChanged() const;
  void RememberSettings();

  uint64_t creationOrder_ = 0;
  PhysicsSystem* system_ = nullptr;  // set while registered (enabled and active)
  size_t registryIndex_ = 0;

  // ---- What was handed to Box2D at the last build.
  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;        // the static body of a collider without a Rigidbody2D
  Rigidbody2D* builtOn_ = nullptr;   // the Rigidbody2D whose body holds the fixtures (null: ownBody_)
  ObjectId lastBodyId_;              // the Rigidbody2D seen last, for callbacks after it went
  Affine2 builtToFrame_;
  Vector2 builtOffset_;
  bool builtTrigger_ = false;
  float builtFriction_ = 0.f;
  float builtBounciness_ = 0.f;
  bool needsBuild_ = true;
  int builtScreen_ = 0;              // the screen its fixtures were filtered for (Physics2D::ScreenOf)
  WorldPose synced_;                 // ownBody_'s pose as last read from the transform
  int pairCount_ = 0;                // contact pairs the tracker holds for this collider
};

}  // namespace qv
