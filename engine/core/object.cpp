/*
 * Gives each Object an id made of a slot index and a generation, so a holder can ask whether the
 * object still exists without touching its memory. Construction takes a slot, and destruction or
 * an earlier ReleaseId gives it back for reuse.
 */
#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace qv {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Slots {
  std::vector<Slot> slots{Slot{}};  // slot 0 stands for none
  std::vector<uint32_t> free;
  size_t live = 0;
};
Slots& TheSlots() {
  static Slots s;
  return s;
}
}  // namespace

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ReleaseId(); }

void Object::ReleaseId() {
  if (id_) ObjectRegistry::Unregister(id_);
  // Emptied so that the destructor does not unregister a second time after an early release.
  id_ = {};
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  const Slots& s = TheSlots();
  if (id.index == 0 || id.index >= s.slots.size()) return nullptr;
  const Slot& slot = s.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

ObjectId ObjectRegistry::Register(Object* object) {
  Slots& s = TheSlots();
  uint32_t index;
  if (!s.free.empty()) {
    index = s.free.back();
    s.free.pop_back();
  } else {
    index = static_cast<uint32_t>(s.slots.size());
    s.slots.push_back(Slot{});
  }
  s.slots[index].object = object;
  ++s.live;
  return {index, s.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  Slots& s = TheSlots();
  if (id.index == 0 || id.index >= s.slots.size()) return;
  Slot& slot = s.slots[id.index];
  assert(slot.generation == id.generation);
  slot.object = nullptr;
  // Makes old ids stale: after {5, 1} is released, slot 5 moves to generation 2, and Resolve
  // refuses {5, 1} even once a new object holds {5, 2}.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // wrapped: never hand out generation 0
  s.free.push_back(id.index);
  --s.live;
}

size_t ObjectRegistry::LiveCount() { return TheSlots().live; }

}  // namespace qv
