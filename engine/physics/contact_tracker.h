// Contact bookkeeping between collider pairs, and the callbacks that come of it.
//
// During a step Box2D's begin/end reports are only recorded (nothing runs game code while the world
// is locked). Box2D reports only pairs with a dynamic body, so after the step an overlap pass of our
// own finds trigger overlaps between a collider on a kinematic or static Rigidbody2D and colliders
// on non-dynamic bodies (or on none). Then each pair gets its callbacks, in the order the pairs first
// touched:
//  - a pair is a trigger pair when either collider is a trigger, else a collision pair (Box2D only
//    makes collision pairs with a dynamic body). OnTriggerEnter2D/Stay2D/Exit2D(other) or
//    OnCollisionEnter2D/Stay2D/Exit2D(collision) go to every component of each side's object, and of
//    the side's Rigidbody2D object when that is another one (a collider on a child of the body); the
//    collider made first is served first. A component's own enabled flag does not stop them.
//  - enter and stay come only while both colliders take part (see Collider2D::IsTakingPart): an
//    object destroyed or deactivated earlier in the step, or during the callbacks, neither gets them
//    nor is named in them. Before each call the target and both colliders are checked again. The one
//    exception: when the first side's enter handler destroys its own object, the second side still
//    gets its enter of that contact in the same step.
//  - exit comes when a pair that had its enter stops overlapping, or when either collider stops
//    taking part: disabled, its object deactivated or destroyed (at the end of the frame, when the
//    object goes), or its body taken out of the simulation. It goes to each side that had the enter
//    and whose object is still live, so a collider that is only switched off tells its own object
//    too. Such exits are called at once, or at the end of the running callback pass when they stem
//    from a callback (callbacks never nest). Switching a collider between trigger and solid ends
//    its pairs (exit of the old kind) and starts them again (enter of the new kind).
//  - enabling a collider that already overlaps another gives an enter after the next step.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/physics/collision2d.h"

class b2World;
class b2Contact;

namespace qv {

class Collider2D;
class GameObject;

class ContactTracker final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  /// Marks the trigger overlaps that Box2D does not report, for the colliders of kinematic and
  /// static Rigidbody2Ds given.
  void OverlapPass(b2World& world, std::span<Collider2D* const> candidates, uint64_t stamp);
  /// The callbacks of the step marked `stamp`.
  void Deliver(uint64_t stamp);
  /// The collider stopped taking part: its pairs end, with their exits unless it is being freed.
  void EndPairsOf(Collider2D& collider, bool withExits);
  /// Forgets every pair without callbacks (the world is going).
  void Clear();

  size_t pairCount() const { return pairs_.size(); }
  bool delivering() const { return passDepth_ > 0; }

 private:
  struct Key {
    uint64_t lo = 0, hi = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
  };
  struct Pair {
    Key key;
    ObjectId a, b;  // the colliders, a made first
    std::vector<b2Contact*> contacts;  // Box2D contacts touching now (one per fixture pair)
    uint64_t ownStamp = 0;             // the step in which our overlap pass saw them overlap
    Vector2 beginVelocity;             // b's velocity minus a's when the first contact began
    bool trigger = false;              // the kind the callbacks so far had
    bool enteredA = false, enteredB = false;
    bool dead = false;                 // ended during a callback pass; removed after it
  };
  struct Exit {
    ObjectId a, b;
    bool trigger = false;
    bool toA = false, toB = false;
  };
  enum class Phase { Enter, Stay, Exit };

  static Key MakeKey(uint64_t x, uint64_t y) { return x < y ? Key{x, y} : Key{y, x}; }
  Pair* Find(const Key& key);
  Pair* FindOrAdd(uint64_t colliderKeyA, uint64_t colliderKeyB);
  void Kill(size_t index);
  void RemoveAt(size_t index);
  void Compact();
  void DrainExits();
  void SendSide(size_t pairIndex, Collider2D& self, Collider2D& other, bool sideA, Phase phase,
                bool otherMayGo = false);
  void SendExit(const Exit& exit);
  void MakeCollision(Collision2D& out, Collider2D& self, Collider2D& other, const Pair* pair, bool sideA,
                     Phase phase) const;
  template <class Call, class Guard>
  static void CallReceivers(Collider2D& self, bool useLastBody, Call&& call, Guard&& guard);

  std::vector<Pair> pairs_;
  std::unordered_map<Key, size_t, KeyHash> index_;
  std::vector<Exit> pendingExits_;
  Collision2D scratch_;
  int passDepth_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace qv
