// The base of everything the scene holds (objects and components) and the generational handles that
// are the only safe way to keep one beyond the current call.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace qv {

/// A slot index and a generation; index 0 means none. Cheap to copy, trivially comparable.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const ObjectId&) const = default;
  uint64_t Key() const { return (uint64_t{generation} << 32) | index; }
};
static_assert(std::is_trivially_copyable_v<ObjectId>);

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  std::string name;

 private:
  friend class World;
  // Called when the object is about to be freed, so that no handle resolves to a half-destroyed
  // object while its members are torn down.
  void ReleaseId();
  ObjectId id_;
};

/// Maps handles to live objects. Slots are reused with a new generation, so a handle to a gone
/// object never finds the object that took its slot.
class ObjectRegistry {
 public:
  static Object* Resolve(ObjectId id);
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  static size_t LiveCount();
};

/// A handle to an object or component of type T. `Get()` is null, and the handle false, once the
/// object is gone (from the end of the frame it was destroyed in).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like assigning null
  Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT: handles are taken implicitly
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT

  /// The object, or null once it is gone.
  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// The same object seen as U, or none if it is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }
  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  ObjectId id_;
};
static_assert(std::is_trivially_copyable_v<Ref<Object>>);

}  // namespace qv
