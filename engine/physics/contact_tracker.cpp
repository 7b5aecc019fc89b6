#include "engine/physics/contact_tracker.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/routine/running_host.h"

namespace qv {

namespace {

// (Box2D 2.4 offers the user data only through a non-const accessor.)
uint64_t FixtureKey(const b2Fixture* f) {
  return static_cast<uint64_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

Vector2 BodyVelocity(const Rigidbody2D* rb) { return rb ? rb->velocity() : Vector2::zero(); }

// Whether a joint between the two bodies asks their colliders not to touch.
bool JointKeepsApart(const b2Body* a, const b2Body* b) {
  for (const b2JointEdge* e = const_cast<b2Body*>(a)->GetJointList(); e; e = e->next)
    if (e->other == b && !e->joint->GetCollideConnected()) return true;
  return false;
}

// Keeps the pass depth right even if a callback throws.
struct PassScope {
  explicit PassScope(int& d) : depth(d) { ++depth; }
  ~PassScope() { --depth; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;
  int& depth;
};

}  // namespace

// ---------------------------------------------------------------- pairs

ContactTracker::Pair* ContactTracker::Find(const Key& key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &pairs_[it->second];
}

ContactTracker::Pair* ContactTracker::FindOrAdd(uint64_t x, uint64_t y) {
  const Key key = MakeKey(x, y);
  if (Pair* p = Find(key)) return p;
  // Callbacks hold references into the table; it only grows during a step, never during a pass.
  assert(!delivering());
  if (delivering()) return nullptr;
  Collider2D* cx = ResolveKey<Collider2D>(x);
  Collider2D* cy = ResolveKey<Collider2D>(y);
  if (!cx || !cy || cx == cy) return nullptr;
  if (cy->creationOrder() < cx->creationOrder()) std::swap(cx, cy);
  Pair p;
  p.key = key;
  p.a = cx->id();
  p.b = cy->id();
  ++cx->pairCount_;
  ++cy->pairCount_;
  index_.emplace(key, pairs_.size());
  pairs_.push_back(std::move(p));
  return &pairs_.back();
}

// The pair stops counting for its colliders now; it leaves the table now, or after the running pass.
void ContactTracker::Kill(size_t i) {
  Pair& p = pairs_[i];
  if (p.dead) return;
  p.dead = true;
  if (auto* a = ResolveId<Collider2D>(p.a)) --a->pairCount_;
  if (auto* b = ResolveId<Collider2D>(p.b)) --b->pairCount_;
  if (delivering()) {
    needsCompaction_ = true;
  } else {
    RemoveAt(i);
  }
}

void ContactTracker::RemoveAt(size_t i) {
  index_.erase(pairs_[i].key);
  if (i + 1 != pairs_.size()) {
    pairs_[i] = std::move(pairs_.back());
    index_[pairs_[i].key] = i;
  }
  pairs_.pop_back();
}

void ContactTracker::Compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  for (size_t i = 0; i < pairs_.size();) {
    if (pairs_[i].dead) {
      RemoveAt(i);
    } else {
      ++i;
    }
  }
}

void ContactTracker::Clear() {
  pairs_.clear();
  index_.clear();
  pendingExits_.clear();
}

// ---------------------------------------------------------------- Box2D reports (world locked)

void ContactTracker::BeginContact(b2Contact* contact) {
  Pair* p = FindOrAdd(FixtureKey(contact->GetFixtureA()), FixtureKey(contact->GetFixtureB()));
  if (!p || p->dead) return;
  if (p->contacts.empty()) {
    const auto* a = ResolveId<Collider2D>(p->a);
    const auto* b = ResolveId<Collider2D>(p->b);
    p->beginVelocity = BodyVelocity(b ? b->builtOn_ : nullptr) - BodyVelocity(a ? a->builtOn_ : nullptr);
  }
  p->contacts.push_back(contact);
}

// Also called outside the step, when a fixture or body goes or a body changes type.
void ContactTracker::EndContact(b2Contact* contact) {
  Pair* p = Find(MakeKey(FixtureKey(contact->GetFixtureA()), FixtureKey(contact->GetFixtureB())));
  if (!p) return;
  std::erase(p->contacts, contact);
}

// ---------------------------------------------------------------- our overlap pass

void ContactTracker::OverlapPass(b2World& world, std::span<Collider2D* const> candidates, uint64_t stamp) {
  struct Query final : b2QueryCallback {
    ContactTracker* tracker = nullptr;
    b2Fixture* fixture = nullptr;
    uint64_t stamp = 0;
    b2ContactFilter filter;  // Box2D's own rule, as its pairs are filtered
    bool ReportFixture(b2Fixture* other) override {
      const b2Body* mine = fixture->GetBody();
      const b2Body* theirs = other->GetBody();
      if (theirs == mine || theirs->GetType() == b2_dynamicBody) return true;  // Box2D's own pairs
      if (!fixture->IsSensor() && !other->IsSensor()) return true;  // a fixture is a sensor iff built as a trigger
      if (!filter.ShouldCollide(fixture, other)) return true;  // another screen's
      const uint64_t mineKey = FixtureKey(fixture), theirKey = FixtureKey(other);
      if (mineKey == theirKey) return true;
      if (!b2TestOverlap(fixture->GetAABB(0), other->GetAABB(0))) return true;  // the tree holds fattened boxes
      if (JointKeepsApart(mine, theirs)) return true;
      if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, mine->GetTransform(), theirs->GetTransform()))
        return true;
      if (Pair* p = tracker->FindOrAdd(mineKey, theirKey)) p->ownStamp = stamp;
      return true;
    }
  };
  Query q;
  q.tracker = this;
  q.stamp = stamp;
  for (Collider2D* c : candidates) {
    for (b2Fixture* f : c->fixtures_) {
      if (!f->GetBody()->IsEnabled()) continue;  // no broad-phase entry to query with
      q.fixture = f;
      world.QueryAABB(&q, f->GetAABB(0));
    }
  }
}

// ---------------------------------------------------------------- callbacks

namespace {

// Neither the collider nor an object above it is waiting to be destroyed. (Switching a collider
// or its objects off, or its body out of the simulation, ends its pairs through OnDisable, so a
// live pair needs only this.)
bool NotDoomed(const Collider2D& c) {
  if (c.IsDestroyed()) return false;
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (o->IsDestroyed()) return false;
  return true;
}

}  // namespace

template <class Call, class Guard>
void ContactTracker::CallReceivers(Collider2D& self, bool useLastBody, Call&& call, Guard&& guard) {
  GameObject* receivers[2] = {&self.gameObject(), nullptr};
  const Rigidbody2D* rb = useLastBody ? ResolveId<Rigidbody2D>(self.lastBodyId_) : self.builtOn_;
  if (rb && &rb->gameObject() != receivers[0]) receivers[1] = &rb->gameObject();
  bool called = false;  // until a callback has run, the guard's answer cannot have changed
  for (GameObject* receiver : receivers) {
    if (!receiver) continue;
    const Ref<GameObject> ref(receiver);
    if (!IsLiveObject(*receiver)) continue;  // e.g. the object an exit stems from was deactivated
    for (size_t i = 0;; ++i) {
      if (called && (!ref.Get() || !IsLiveObject(*receiver) || !guard())) return;
      const auto& components = receiver->components();
      if (i >= components.size()) break;
      Component* c = components[i].get();
      if (c == &receiver->transform() || c->IsDestroyed()) continue;
      const RunningHost::Scope acting(c->id().Key());
      call(*c);
      called = true;
    }
  }
}

void ContactTracker::MakeCollision(Collision2D& out, Collider2D& self, Collider2D& other, const Pair* pair,
                                   bool sideA, Phase phase) const {
  // After a collider went its fixtures are gone; the body it had is still the one to name.
  auto bodyOf = [phase](const Collider2D& c) {
    return phase == Phase::Exit ? ResolveId<Rigidbody2D>(c.lastBodyId_) : c.builtOn_;
  };
  out.collider = &other;
  out.otherCollider = &self;
  out.rigidbody = bodyOf(other);
  out.otherRigidbody = bodyOf(self);
  out.gameObject = &other.gameObject();
  if (phase == Phase::Enter && pair) {
    out.relativeVelocity = sideA ? pair->beginVelocity : -pair->beginVelocity;
  } else {
    out.relativeVelocity = BodyVelocity(out.rigidbody) - BodyVelocity(out.otherRigidbody);
  }
  if (phase == Phase::Exit || !pair) return;
  for (const b2Contact* k : pair->contacts) {
    const int n = k->GetManifold()->pointCount;
    if (n == 0) continue;
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; ours points towards this side.
    const bool selfIsA = FixtureKey(k->GetFixtureA()) == self.id().Key();
    const Vector2 normal = selfIsA ? Vector2(-wm.normal.x, -wm.normal.y) : Vector2(wm.normal.x, wm.normal.y);
    for (int j = 0; j < n; ++j)
      out.contacts.push_back({Vector2(wm.points[j].x, wm.points[j].y), normal, wm.separations[j], &other, &self});
  }
}

void ContactTracker::SendSide(size_t index, Collider2D& self, Collider2D& other, bool sideA, Phase phase,
                              bool otherMayGo) {
  // pairs_ does not grow while callbacks run (no step, no overlap pass), so the reference holds.
  const Pair& p = pairs_[index];
  auto guard = [&] { return !p.dead && NotDoomed(self) && (otherMayGo || NotDoomed(other)); };
  if (p.trigger) {
    if (phase == Phase::Enter) {
      CallReceivers(self, false, [&](Component& c) { c.OnTriggerEnter2D(other); }, guard);
    } else {
      CallReceivers(self, false, [&](Component& c) { c.OnTriggerStay2D(other); }, guard);
    }
    return;
  }
  // Callbacks never nest inside a pass, so one collision record serves them all (its contact list
  // keeps its storage from pair to pair).
  Collision2D& collision = scratch_;
  collision.contacts.clear();
  MakeCollision(collision, self, other, &p, sideA, phase);
  if (phase == Phase::Enter) {
    CallReceivers(self, false, [&](Component& c) { c.OnCollisionEnter2D(collision); }, guard);
  } else {
    CallReceivers(self, false, [&](Component& c) { c.OnCollisionStay2D(collision); }, guard);
  }
}

void ContactTracker::SendExit(const Exit& e) {
  auto* a = ResolveId<Collider2D>(e.a);
  auto* b = ResolveId<Collider2D>(e.b);
  if (!a || !b) return;
  auto always = [] { return true; };
  for (int side = 0; side < 2; ++side) {
    if (!(side == 0 ? e.toA : e.toB)) continue;
    Collider2D& self = side == 0 ? *a : *b;
    Collider2D& other = side == 0 ? *b : *a;
    if (e.trigger) {
      CallReceivers(self, true, [&](Component& c) { c.OnTriggerExit2D(other); }, always);
    } else {
      Collision2D collision;
      MakeCollision(collision, self, other, nullptr, side == 0, Phase::Exit);
      CallReceivers(self, true, [&](Component& c) { c.OnCollisionExit2D(collision); }, always);
    }
  }
}

void ContactTracker::DrainExits() {
  PassScope scope(passDepth_);
  for (size_t i = 0; i < pendingExits_.size(); ++i) {
    const Exit e = pendingExits_[i];  // a copy: callbacks may add more
    SendExit(e);
  }
  pendingExits_.clear();
}

void ContactTracker::EndPairsOf(Collider2D& collider, bool withExits) {
  if (collider.pairCount_ > 0) {
    const ObjectId id = collider.id();
    for (size_t i = 0; i < pairs_.size();) {
      Pair& p = pairs_[i];
      if (p.dead || (p.a != id && p.b != id)) {
        ++i;
        continue;
      }
      if (withExits && (p.enteredA || p.enteredB))
        pendingExits_.push_back({p.a, p.b, p.trigger, p.enteredA, p.enteredB});
      const size_t before = pairs_.size();
      Kill(i);
      if (pairs_.size() == before) ++i;  // kept (marked dead) during a pass; otherwise i now holds another
    }
  }
  if (!delivering() && !pendingExits_.empty()) DrainExits();
}

void ContactTracker::Deliver(uint64_t stamp) {
  {
    PassScope scope(passDepth_);
    for (size_t i = 0; i < pairs_.size(); ++i) {
      Pair& p = pairs_[i];
      if (p.dead) continue;
      auto* a = ResolveId<Collider2D>(p.a);
      auto* b = ResolveId<Collider2D>(p.b);
      if (!a || !b) {
        Kill(i);
        continue;
      }
      const bool touching = !p.contacts.empty() || p.ownStamp == stamp;
      const bool entered = p.enteredA || p.enteredB;
      const bool trigger = a->builtTrigger_ || b->builtTrigger_;
      if (entered && (!touching || trigger != p.trigger)) {
        const Exit e{p.a, p.b, p.trigger, p.enteredA, p.enteredB};
        p.enteredA = p.enteredB = false;
        SendExit(e);
        if (pairs_[i].dead) continue;
      }
      if (!touching) {
        Kill(i);
        continue;
      }
      if (!a->IsTakingPart() || !b->IsTakingPart()) continue;  // silent until it ends
      pairs_[i].trigger = trigger;
      const Phase phaseA = pairs_[i].enteredA ? Phase::Stay : Phase::Enter;
      pairs_[i].enteredA = true;
      const bool aWasLive = NotDoomed(*a);
      SendSide(i, *a, *b, true, phaseA);
      if (pairs_[i].dead || !NotDoomed(*b)) continue;
      const Phase phaseB = pairs_[i].enteredB ? Phase::Stay : Phase::Enter;
      // A contact that begins now reaches both sides, even when the first one's handler destroyed its
      // own object (two shells that meet must both go); the object stays until the end of the frame.
      const bool aWentNow = aWasLive && !NotDoomed(*a);
      if (!NotDoomed(*a) && !(aWentNow && phaseB == Phase::Enter)) continue;
      pairs_[i].enteredB = true;
      SendSide(i, *b, *a, false, phaseB, aWentNow);
    }
    for (size_t i = 0; i < pendingExits_.size(); ++i) {
      const Exit e = pendingExits_[i];
      SendExit(e);
    }
    pendingExits_.clear();
  }
  Compact();
}

}  // namespace qv
