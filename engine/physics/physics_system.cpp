/*
 * Keeps Box2D objects matched to the scene's bodies, colliders and springs and carries each fixed
 * step through them. Registration makes the Box2D body at once but leaves fixtures and joints to
 * the next push, which compares each component with what it recorded at the last exchange and
 * rebuilds only what differs. FixedStep then prepares velocities, steps, writes poses back and
 * hands the contact tracker its work last. The comparison rests on shared records: synced_ poses,
 * dirty flags, and the link from a collider to the body it was built on. Removal only empties a
 * registry slot, and the next push closes the gaps.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/affine2.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/frame_shape.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"

namespace qv {

namespace {

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enum, which is treated as dynamic.
  return b2_dynamicBody;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

// ---------------------------------------------------------------- registries

template <class T>
void PhysicsSystem::AddTo(std::vector<T*>& list, T& item) {
  // The item remembers its slot, so RemoveFrom needs no search; Compact must rewrite the index
  // whenever it moves an item.
  item.registryIndex_ = list.size();
  list.push_back(&item);
}

// Checks both the index and the pointer in that slot, so an item that was never added, or was
// already removed, changes nothing and returns false. The slot is nulled rather than erased, so
// the other items' indices stay right.
template <class T>
bool PhysicsSystem::RemoveFrom(std::vector<T*>& list, T& item) {
  if (item.registryIndex_ < list.size() && list[item.registryIndex_] == &item) {
    list[item.registryIndex_] = nullptr;
    return true;
  }
  return false;
}

// Slides the remaining items down in their old order and renumbers them: from {A, null, C}, C goes
// from slot 2 to slot 1 and the list shrinks to 2.
template <class T>
void PhysicsSystem::Compact(std::vector<T*>& list) {
  size_t out = 0;
  for (T* item : list) {
    if (!item) continue;
    item->registryIndex_ = out;
    list[out++] = item;
  }
  list.resize(out);
}

// ---------------------------------------------------------------- the world

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<b2World>(ToB2(kDefaultGravity))) {
  world_->SetContinuousPhysics(false);  // until a body asks for it
  // The world keeps plain pointers to both listeners. They are members declared before world_, so
  // they are destroyed after it.
  world_->SetContactListener(&contacts_);
  world_->SetDestructionListener(&goodbyes_);
  // A default definition gives a static body at the origin with no turn, so a local point on the
  // ground is also a world point. SyncJoint relies on this for springs without a connected body.
  b2BodyDef ground;
  ground_ = world_->CreateBody(&ground);
}

PhysicsSystem::~PhysicsSystem() {
  // Components normally leave before the world goes; any still here must not reach freed Box2D data.
  for (Rigidbody2D* rb : bodies_)
    if (rb) {
      rb->body_ = nullptr;
      rb->lockJoint_ = nullptr;
      rb->system_ = nullptr;
    }
  for (Collider2D* c : colliders_)
    if (c) {
      c->fixtures_.clear();
      c->ownBody_ = nullptr;
      c->builtOn_ = nullptr;
      c->system_ = nullptr;
    }
  for (SpringJoint2D* j : joints_)
    if (j) {
      j->joint_ = nullptr;
      j->system_ = nullptr;
    }
  contacts_.Clear();
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
}

PhysicsSystem& PhysicsSystem::Current() {
  assert(World::current && "physics needs a World");
  return World::current->GetSystem<PhysicsSystem>();
}

Vector2 PhysicsSystem::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsSystem::SetGravity(Vector2 g) {
  // A NaN or infinite gravity is ignored and the old one stays, as it would spread into every
  // dynamic body's velocity.
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
  world_->SetGravity(ToB2(g));
  WakeAll();
}

void PhysicsSystem::WakeAll() {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// Call this after the body has been moved, not before. For a static body the contact list still
// names the neighbours at the old place, while the box query finds those at the new one. The query
// compares bounding boxes, not exact shapes, so a near neighbour may wake without being touched.
void PhysicsSystem::Wake(b2Body& body) {
  if (body.GetType() != b2_staticBody) {
    body.SetAwake(true);
    return;
  }
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);  // those it left
  // A disabled body has no broad-phase proxies, so asking its fixtures for a box would be invalid.
  if (!body.IsEnabled()) return;
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      f->GetBody()->SetAwake(true);  // static bodies ignore it
      return true;
    }
  } waker;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) world_->QueryAABB(&waker, f->GetAABB(0));
}

// Walks up from the object itself, so the nearest registered body wins. An object whose
// Rigidbody2D is not registered is passed over and the search goes on above it.
Rigidbody2D* PhysicsSystem::BodyFor(const GameObject& go) const {
  if (bodyObjects_.empty()) return nullptr;
  for (const GameObject* o = &go; o; o = o->parent()) {
    auto it = bodyObjects_.find(o);
    if (it != bodyObjects_.end()) return it->second;
  }
  return nullptr;
}

// Box2D calls this for fixtures that die with their body, not for those destroyed one by one. A
// collider with three fixtures gets three calls: the first lowers heldColliders_ and clears
// builtOn_, so the other two cannot lower the count again. needsBuild_ makes the next push give
// the collider new fixtures.
void PhysicsSystem::Goodbyes::SayGoodbye(b2Fixture* fixture) {
  Collider2D* c = ResolveKey<Collider2D>(fixture->GetUserData().pointer);
  if (!c) return;
  std::erase(c->fixtures_, fixture);
  if (c->builtOn_) {
    --c->builtOn_->heldColliders_;
    c->builtOn_ = nullptr;
  }
  c->needsBuild_ = true;
}

void PhysicsSystem::Goodbyes::SayGoodbye(b2Joint* joint) {
  SpringJoint2D* j = ResolveKey<SpringJoint2D>(joint->GetUserData().pointer);
  // The comparison keeps a late report about an old joint from clearing the pointer to its
  // replacement.
  if (j && j->joint_ == joint) j->joint_ = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::AddBody(Rigidbody2D& rb) {
  GameObject& go = rb.gameObject();
  // The map holds one body per object, so a second one gets no Box2D body and no registry slot.
  if (bodyObjects_.contains(&go)) {
    Debug::LogWarning(Str("\"", go.name, "\" has a second Rigidbody2D; it is ignored"));
    return;
  }
  const PlanePose pose = ReadPlanePose(rb.transform());
  b2BodyDef def;
  def.type = ToBox2D(rb.bodyType_);
  // With a non-finite pose the body starts at the definition's default, the origin with no turn,
  // because Box2D requires valid numbers.
  if (pose.IsFinite()) {
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
  }
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezeRotation);
  def.bullet = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
  def.enabled = rb.simulated_;
  def.userData.pointer = static_cast<uintptr_t>(rb.id().Key());
  rb.body_ = world_->CreateBody(&def);
  // Recording the pose the body was made at keeps the next push from taking it for a teleport.
  rb.synced_ = ReadWorldPose(rb.transform());
  // Mass waits for the push, which applies it after the colliders have their fixtures.
  rb.massDirty_ = true;
  rb.system_ = this;
  bodyObjects_.emplace(&go, &rb);
  AddTo(bodies_, rb);
}

// Velocities are copied out before DestroyBody frees them, so AddBody can start a new Box2D body
// with them if this one is registered again. A pending move target is dropped instead.
void PhysicsSystem::RemoveBody(Rigidbody2D& rb) {
  if (rb.system_ != this) return;
  if (rb.body_) {
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity();
    world_->DestroyBody(rb.body_);  // its fixtures and springs go too (see Goodbyes)
    rb.body_ = nullptr;
    rb.lockJoint_ = nullptr;
  }
  if (rb.heldColliders_ > 0) {  // colliders left without fixtures (degenerate shapes) still name it
    for (Collider2D* c : colliders_)
      if (c && c->builtOn_ == &rb) SetBuiltOn(*c, nullptr);
  }
  auto it = bodyObjects_.find(&rb.gameObject());
  if (it != bodyObjects_.end() && it->second == &rb) bodyObjects_.erase(it);
  registryHoles_ |= RemoveFrom(bodies_, rb);
  rb.system_ = nullptr;
  rb.hasMoveTarget_ = false;
}

void PhysicsSystem::BodySimulationChanged(Rigidbody2D& rb) {
  if (!rb.body_) return;
  rb.body_->SetEnabled(rb.simulated_);
  if (rb.simulated_) {
    Wake(*rb.body_);
    return;
  }
  // Ending pairs may run game code that destroys colliders or changes the registry. So the
  // colliders are gathered first, and each reference is resolved again just before use.
  std::vector<Ref<Collider2D>> held;
  for (Collider2D* c : colliders_)
    if (c && c->builtOn_ == &rb) held.emplace_back(c);
  for (const Ref<Collider2D>& c : held)
    if (Collider2D* live = c.Get()) contacts_.EndPairsOf(*live, true);
}

void PhysicsSystem::AddCollider(Collider2D& c) {
  if (c.system_ == this) return;
  c.system_ = this;
  c.needsBuild_ = true;
  AddTo(colliders_, c);
}

// The order matters. Fixtures go while builtOn_ is still set, so DestroyFixtures can mark that
// body's mass dirty. By the time callbacks run, the collider is fully unregistered, and removing
// it again returns at the first check.
void PhysicsSystem::RemoveCollider(Collider2D& c, bool withExits) {
  if (c.system_ != this) return;
  DestroyFixtures(c);
  DestroyOwnBody(c);
  SetBuiltOn(c, nullptr);
  registryHoles_ |= RemoveFrom(colliders_, c);
  c.system_ = nullptr;
  contacts_.EndPairsOf(c, withExits);  // may run game code: last
}

void PhysicsSystem::AddJoint(SpringJoint2D& j) {
  if (j.system_ == this) return;
  j.system_ = this;
  j.built_ = {};
  AddTo(joints_, j);
}

void PhysicsSystem::RemoveJoint(SpringJoint2D& j) {
  if (j.system_ != this) return;
  if (j.joint_) world_->DestroyJoint(j.joint_);
  // An explicit DestroyJoint sends no goodbye, so the pointer has to be cleared here.
  j.joint_ = nullptr;
  registryHoles_ |= RemoveFrom(joints_, j);
  j.system_ = nullptr;
}

void PhysicsSystem::CompactRegistries() {
  if (!registryHoles_) return;
  registryHoles_ = false;
  Compact(bodies_);
  Compact(colliders_);
  Compact(joints_);
}

// ---------------------------------------------------------------- colliders

void PhysicsSystem::DestroyFixtures(Collider2D& c) {
  if (c.fixtures_.empty()) return;
  // Asks the fixture for its body, since it may sit on a Rigidbody2D's body or on the collider's
  // own static one.
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  c.fixtures_.clear();
  // Box2D recomputes a body's mass from its fixtures when one is destroyed, so the mass set on the
  // component must be applied again.
  if (c.builtOn_) c.builtOn_->massDirty_ = true;
}

// Callers destroy the fixtures first; otherwise destroying the body would report each of them to
// Goodbyes and alter the collider on the way.
void PhysicsSystem::DestroyOwnBody(Collider2D& c) {
  if (!c.ownBody_) return;
  world_->DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
}

// Keeps heldColliders_ equal to the number of colliders whose builtOn_ names that body. RemoveBody
// uses the count to decide whether it must search for leftovers.
void PhysicsSystem::SetBuiltOn(Collider2D& c, Rigidbody2D* rb) {
  if (c.builtOn_ == rb) return;
  if (c.builtOn_) --c.builtOn_->heldColliders_;
  c.builtOn_ = rb;
  if (rb) ++rb->heldColliders_;
}

void PhysicsSystem::BuildCollider(Collider2D& c, Rigidbody2D* rb, const Affine2& toFrame, int screen) {
  DestroyFixtures(c);
  if (rb) DestroyOwnBody(c);
  SetBuiltOn(c, rb);
  // What the build was made from is recorded before any early return, so a collider whose shapes
  // come out empty is not rebuilt on every push, only when something changes.
  c.lastBodyId_ = rb ? rb->id() : ObjectId{};
  c.builtToFrame_ = toFrame;
  c.builtScreen_ = screen;
  c.RememberSettings();
  c.needsBuild_ = false;
  b2Body* target = rb ? rb->body_ : c.ownBody_;
  if (!target || !toFrame.IsFinite()) return;
  FrameShapes shapes;
  c.BuildShapes(toFrame, shapes);
  for (const FrameShape& s : shapes) {
    const Box2DShape shape(s);
    b2FixtureDef def;
    def.shape = &shape.shape();
    def.density = 1.f;  // the body's mass is set on its own; this only spreads it
    // Negative and non-finite values become 0: both -0.5 and NaN give a frictionless fixture.
    // Bounciness is treated the same way.
    def.friction = std::isfinite(c.friction) ? std::max(c.friction, 0.f) : 0.f;
    def.restitution = std::isfinite(c.bounciness) ? std::max(c.bounciness, 0.f) : 0.f;
    def.isSensor = c.isTrigger;
    // Screen 2 gives 1 << 2 = 4 as both category and mask. Against screen 1's value of 2 the test
    // 4 & 2 is 0, so the two never meet.
    def.filter.categoryBits = def.filter.maskBits = ScreenCategory(screen);
    def.userData.pointer = static_cast<uintptr_t>(c.id().Key());
    // CreateFixture clones the shape, so the local one may go out of scope after each turn of the
    // loop.
    c.fixtures_.push_back(target->CreateFixture(&def));
  }
  if (rb) rb->massDirty_ = true;
  if (!c.fixtures_.empty()) Wake(*target);
}

void PhysicsSystem::SyncCollider(Collider2D& c) {
  Rigidbody2D* rb = BodyFor(c.gameObject());
  const GameObject& frameObject = rb ? rb->gameObject() : c.gameObject();
  const Affine2 toFrame = ShapeToFrame(frameObject, c.gameObject());
  if (!rb) {
    const WorldPose pose = poseMemo_.Read(c.transform());
    // A collider without a Rigidbody2D that only moved or turned keeps its fixtures; its static
    // body is moved instead. Under a Rigidbody2D, a move relative to the body shows up as a
    // changed toFrame and causes a rebuild.
    if (!c.ownBody_ || !(pose == c.synced_)) {
      const PlanePose plane{pose.position, PlaneAngle(pose.rotation)};
      if (!c.ownBody_) {
        b2BodyDef def;  // static
        if (plane.IsFinite()) {
          def.position = ToB2(plane.position);
          def.angle = plane.angle;
        }
        c.ownBody_ = world_->CreateBody(&def);
        c.needsBuild_ = true;
      } else if (plane.IsFinite()) {
        c.ownBody_->SetTransform(ToB2(plane.position), plane.angle);
        Wake(*c.ownBody_);
      }
      c.synced_ = pose;
    }
  }
  const int screen = Physics2D::ScreenOf(c.gameObject());
  if (c.needsBuild_ || rb != c.builtOn_ || !(toFrame == c.builtToFrame_) || screen != c.builtScreen_ ||
      c.SettingsChanged())
    BuildCollider(c, rb, toFrame, screen);
  // Box2D makes no contact unless one of the two bodies is dynamic, so colliders on kinematic and
  // static bodies are listed for the tracker's overlap pass.
  if (rb && !c.fixtures_.empty() && rb->bodyType_ != RigidbodyType2D::Dynamic && rb->simulated_)
    overlapCandidates_.push_back(&c);
}

// ---------------------------------------------------------------- springs

void PhysicsSystem::SyncJoint(SpringJoint2D& j) {
  Rigidbody2D* own = j.gameObject().GetComponent<Rigidbody2D>();
  if (own && (own->system_ != this || !own->body_)) own = nullptr;
  Rigidbody2D* other = j.connectedBody.Get();
  const bool wantsOther = static_cast<bool>(j.connectedBody.id());  // set, even if gone since
  if (other && (other->system_ != this || !other->body_)) other = nullptr;
  // A spring whose connected body was set but is gone or unregistered is taken down; it does not
  // fall back to the ground. Neither may a body be joined to itself.
  if (!own || (wantsOther && !other) || other == own) {
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    return;
  }
  b2Body* bodyA = own->body_;
  b2Body* bodyB = other ? other->body_ : ground_;
  if (!j.joint_ || !(j.Current(own, other) == j.built_)) {
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    const SpringJoint2D::Settings s = j.Current(own, other);
    // Box2D bodies have no scale, so it is multiplied into the anchor: an anchor at x 0.5 under a
    // scale of 2 lies at 1.0 in body space.
    const b2Vec2 localA(s.scaleA.x * j.anchor.x, s.scaleA.y * j.anchor.y);
    const b2Vec2 localB = other ? b2Vec2(s.scaleB.x * j.connectedAnchor.x, s.scaleB.y * j.connectedAnchor.y)
                                : ToB2(j.connectedAnchor);
    if (!localA.IsValid() || !localB.IsValid()) return;
    if (j.autoConfigureDistance) j.distance = (bodyB->GetWorldPoint(localB) - bodyA->GetWorldPoint(localA)).Length();
    if (!std::isfinite(j.distance)) return;
    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = localA;
    def.localAnchorB = localB;
    def.collideConnected = j.enableCollision;
    // A distance of 0 is raised to Box2D's linear slop, so the joint never has zero length.
    def.length = std::max(j.distance, b2_linearSlop);
    if (!(j.frequency > 0.f)) def.minLength = def.maxLength = def.length;  // a rigid rod
    def.userData.pointer = static_cast<uintptr_t>(j.id().Key());
    j.joint_ = world_->CreateJoint(&def);
    // Read again instead of reusing s, because j.distance may have been measured and overwritten
    // since. An older copy could look like a change on the next push.
    j.built_ = j.Current(own, other);
    bodyA->SetAwake(true);
    bodyB->SetAwake(true);
  }
  // Stiffness follows the masses, which may have changed since the spring was made.
  auto* spring = static_cast<b2DistanceJoint*>(j.joint_);
  // The stiffness comes from the frequency and the combined mass m1*m2/(m1+m2): masses 1 and 3
  // give 0.75, and 1 Hz then gives 0.75 * (2*pi)^2, about 29.6. Against a body without mass, such
  // as the ground, the other mass is used alone.
  float stiffness = 0.f, damping = 0.f;
  if (j.frequency > 0.f && std::isfinite(j.frequency) && std::isfinite(j.dampingRatio))
    b2LinearStiffness(stiffness, damping, j.frequency, std::max(j.dampingRatio, 0.f), bodyA, bodyB);
  spring->SetStiffness(stiffness);
  spring->SetDamping(damping);
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::SyncBodies() {
  bool continuous = false;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb || !rb->body_) continue;
    continuous |= rb->collisionDetection_ == CollisionDetectionMode2D::Continuous;
    const WorldPose pose = poseMemo_.Read(rb->transform());
    // Leaving early matters for more than speed: placing an unmoved body again would also wake it.
    if (pose == rb->synced_) continue;
    const PlanePose plane{pose.position, PlaneAngle(pose.rotation)};
    if (plane.IsFinite()) {
      rb->body_->SetTransform(ToB2(plane.position), plane.angle);
      Wake(*rb->body_);
    }
    rb->synced_ = pose;
    // A lock joint is anchored where the body was, and would drag it back there unless SyncLock
    // makes it anew.
    rb->lockDirty_ = true;
  }
  // Box2D sweeps every dynamic body against static ones once this is on; bullets against all.
  world_->SetContinuousPhysics(continuous);
}

// Clamping a frozen axis after the step alone would let a heavy body shove a light one along it
// within the step; a joint to the ground makes the solver treat that axis as immovable.
void PhysicsSystem::SyncLock(Rigidbody2D& rb) {
  const bool freezeX = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezePositionX);
  const bool freezeY = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezePositionY);
  const bool wanted = rb.body_ && rb.body_->GetType() == b2_dynamicBody && (freezeX || freezeY);
  if (rb.lockJoint_ && (!wanted || rb.lockDirty_ || rb.lockBuiltFor_ != rb.constraints_)) {
    world_->DestroyJoint(rb.lockJoint_);
    rb.lockJoint_ = nullptr;
  }
  rb.lockDirty_ = false;
  if (!wanted || rb.lockJoint_) return;
  const b2Vec2 at = rb.body_->GetPosition();
  // With both axes frozen a revolute joint pins the body's position but lets it turn;
  // FreezeRotation is handled apart from this, by the body's fixedRotation.
  if (freezeX && freezeY) {
    b2RevoluteJointDef def;
    def.Initialize(ground_, rb.body_, at);
    rb.lockJoint_ = world_->CreateJoint(&def);
  } else {
    b2WheelJointDef def;  // free along the axis (no spring), free to turn
    // The axis passed is the one that stays free: freezing x gives (0, 1), so the body can slide
    // only along y.
    def.Initialize(ground_, rb.body_, at, freezeX ? b2Vec2(0.f, 1.f) : b2Vec2(1.f, 0.f));
    rb.lockJoint_ = world_->CreateJoint(&def);
  }
  rb.lockBuiltFor_ = rb.constraints_;
  rb.body_->SetAwake(true);
}

// Each stage needs the one before it. Bodies are placed first, colliders then add the fixtures,
// mass is applied once those are known, and springs come last because their stiffness reads the
// masses. The pose memo is emptied first, or moves made since the last push would go unseen.
void PhysicsSystem::SyncTransforms() {
  poseMemo_.Clear();
  CompactRegistries();
  SyncBodies();
  overlapCandidates_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (Collider2D* c = colliders_[i]) SyncCollider(*c);
  for (Rigidbody2D* rb : bodies_) {
    if (!rb) continue;
    if (rb->massDirty_) {
      rb->massDirty_ = false;
      rb->ApplyMass();
      rb->body_->SetAwake(true);
    }
    // The lock joint is tested too, so that one left over after the constraints were cleared still
    // gets removed.
    if (rb->lockJoint_ || rb->constraints_ != RigidbodyConstraints2D::None) SyncLock(*rb);
  }
  for (size_t i = 0; i < joints_.size(); ++i)
    if (SpringJoint2D* j = joints_[i]) SyncJoint(*j);
}

void PhysicsSystem::PrepareBodies(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb || !rb->body_ || !rb->simulated_) continue;
    b2Body* b = rb->body_;
    if (rb->hasMoveTarget_) {
      rb->velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
      // This velocity covers the way in one step: from x = 1 to 1.5 with dt = 0.02 it is 25 units
      // per second. FixedStep has already ruled out a dt of zero.
      b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / dt));
    }
    const bool freezeX = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (b->GetType() == b2_dynamicBody && (freezeX || freezeY)) {
      // (Setting a velocity wakes a body, so only where there is something to cancel.)
      b2Vec2 v = b->GetLinearVelocity();
      if (freezeX) v.x = 0.f;
      if (freezeY) v.y = 0.f;
      if (v != b->GetLinearVelocity()) b->SetLinearVelocity(v);
    }
    rb->positionBeforeStep_ = FromB2(b->GetPosition());
    rb->angleBeforeStep_ = b->GetAngle();
  }
}

// Skips the same bodies as PrepareBodies, so the positions and angles compared here were recorded
// for this very step.
void PhysicsSystem::FinishBodies() {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb || !rb->body_ || !rb->simulated_) continue;
    b2Body* b = rb->body_;
    if (rb->hasMoveTarget_) {
      rb->hasMoveTarget_ = false;
      b->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
      // A kinematic body lands exactly on its target, free of rounding and of Box2D's limit on
      // travel per step. A dynamic one stays where its contacts let it go.
      if (b->GetType() == b2_kinematicBody) b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
    }
    if (b->GetType() == b2_dynamicBody) {
      // Contacts may have pushed a frozen axis; put it back.
      const bool freezeX = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
      const bool freezeY = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
      if (freezeX || freezeY) {
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        if (freezeX) {
          p.x = rb->positionBeforeStep_.x;
          v.x = 0.f;
        }
        if (freezeY) {
          p.y = rb->positionBeforeStep_.y;
          v.y = 0.f;
        }
        if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
        if (v != b->GetLinearVelocity()) b->SetLinearVelocity(v);
      }
    }
    const Vector2 p = FromB2(b->GetPosition());
    const float angle = b->GetAngle();
    const bool turned = angle != rb->angleBeforeStep_;
    // Exact comparison is enough, as a sleeping body's numbers do not change; its transform is
    // left untouched.
    if (p == rb->positionBeforeStep_ && !turned) continue;
    WritePlanePose(rb->transform(), {p, angle}, turned);
    // Read back rather than copied from p, because passing through the parent's transform can
    // round the value, and the next push compares exactly. The memo is not used, as it may still
    // hold the pose from before the step.
    rb->synced_ = ReadWorldPose(rb->transform());
  }
}

void PhysicsSystem::FixedStep(World&, float dt) {
  if (!(dt > 0.f)) return;
  ++stepCount_;
  // Pairs still open keep the step running even with no components left, so that Deliver gets to
  // handle them.
  if (bodies_.empty() && colliders_.empty() && joints_.empty() && contacts_.pairCount() == 0) return;
  SyncTransforms();
  PrepareBodies(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  FinishBodies();
  // The candidates are plain pointers gathered by this step's push, so they must be used before
  // Deliver runs callbacks that could destroy colliders.
  contacts_.OverlapPass(*world_, overlapCandidates_, stepCount_);
  contacts_.Deliver(stepCount_);
}

}  // namespace qv
