// The engine system that owns the Box2D world. Each fixed step it pushes the scene into Box2D, runs
// one Box2D step, pulls the bodies' poses back and delivers the step's contact callbacks.
//
// Push: a body or a body-less collider whose object was moved, turned or re-parented since the last
// exchange is put where its transform says (a teleport; velocities are kept). Colliders whose shape,
// scale, offset, trigger flag or material changed, or whose owning body changed, are rebuilt. Springs
// are (re)made. Pull: each body the step moved writes its position and angle to its transform.
//
// Resting bodies sleep, as on the platform, and Box2D then skips them. Box2D updates no contact
// between two resting bodies (static ones count as resting), so whatever moves or appears beside a
// sleeping body without touching it through the solver wakes it here: a teleported body or collider,
// a new or rebuilt collider, a changed gravity, mass or spring.
//
// Game code never runs while Box2D is locked: reports made during the step are only recorded, and
// the callbacks come after it, when any change they make is safe.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/vector.h"
#include "engine/physics/affine2.h"
#include "engine/physics/contact_tracker.h"

namespace qv {

class Collider2D;
class Rigidbody2D;
class SpringJoint2D;

class PhysicsSystem final : public EngineSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr Vector2 kDefaultGravity{0.f, -9.81f};

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The current world's system, made on first use.
  static PhysicsSystem& Current();

  /// One Box2D step of `dt` seconds, then its callbacks.
  void FixedStep(World& world, float dt) override;
  /// The push half of a step, without stepping: queries call it so they see the scene as it is.
  void SyncTransforms();

  Vector2 gravity() const;
  void SetGravity(Vector2 g);

  b2World& box2d() { return *world_; }
  const ContactTracker& contacts() const { return contacts_; }
  uint64_t stepCount() const { return stepCount_; }

  /// The Rigidbody2D a collider on `go` belongs to: the first registered one on it or above it.
  Rigidbody2D* BodyFor(const GameObject& go) const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class SpringJoint2D;

  class Goodbyes final : public b2DestructionListener {
   public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
  };

  template <class T>
  static void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  static bool RemoveFrom(std::vector<T*>& list, T& item);
  template <class T>
  static void Compact(std::vector<T*>& list);

  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void BodySimulationChanged(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  /// `withExits`: end the collider's pairs with their callbacks (false only when it is being freed).
  void RemoveCollider(Collider2D& c, bool withExits);
  void AddJoint(SpringJoint2D& j);
  void RemoveJoint(SpringJoint2D& j);

  void SetBuiltOn(Collider2D& c, Rigidbody2D* rb);
  /// Wakes `body` or, for a static one, every body it touches or overlaps now.
  void Wake(b2Body& body);
  void WakeAll();
  void DestroyFixtures(Collider2D& c);
  void DestroyOwnBody(Collider2D& c);
  /// `screen`: the one its fixtures meet (see Physics2D's header).
  void BuildCollider(Collider2D& c, Rigidbody2D* rb, const Affine2& toFrame, int screen);
  void SyncBodies();
  void SyncLock(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void SyncJoint(SpringJoint2D& j);
  void PrepareBodies(float dt);
  void FinishBodies();
  void CompactRegistries();

  ContactTracker contacts_;
  Goodbyes goodbyes_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // what springs without a connected body hold to
  // Registered components (enabled and active). Slots of removed ones are null until compaction.
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<SpringJoint2D*> joints_;
  bool registryHoles_ = false;
  std::unordered_map<const GameObject*, Rigidbody2D*> bodyObjects_;
  std::vector<Collider2D*> overlapCandidates_;  // rebuilt by each push
  WorldPoseMemo poseMemo_;                      // cleared by each push
  uint64_t stepCount_ = 0;
};

}  // namespace qv
