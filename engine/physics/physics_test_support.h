// Test helpers: objects with a body and a collider in one line, and a component that writes down
// every contact callback it gets.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace qv::physics_test {

/// Names table cases after their `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& p) const {
    return p.param.name;
  }
};

/// One fixed step per test frame.
inline constexpr float kStep = 0.02f;

enum class Body { None, Dynamic, Kinematic, Static };

inline Rigidbody2D* AddBody(GameObject& go, Body body) {
  if (body == Body::None) return nullptr;
  auto* rb = go.AddComponent<Rigidbody2D>();
  rb->SetBodyType(body == Body::Dynamic     ? RigidbodyType2D::Dynamic
                  : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                            : RigidbodyType2D::Static);
  rb->SetGravityScale(0.f);
  return rb;
}

inline GameObject* MakeBox(std::string name, Vector2 at, Body body = Body::None, bool trigger = false,
                           Vector2 size = Vector2::one()) {
  GameObject* go = GameObject::Create(std::move(name));
  go->transform().localPosition = Vector3(at.x, at.y, 0.f);
  AddBody(*go, body);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

inline void MoveTo(GameObject& go, Vector2 at) { go.transform().SetPosition(Vector3(at.x, at.y, 0.f)); }

/// Writes "enter other", "stay other", "exit other" (trigger) or "hit ...", "touch ...", "leave ..."
/// (collision) for each callback, and keeps the collisions.
struct ContactLog : Component {
  std::vector<std::string> events;
  std::vector<std::string> tags;  // the other side's tag, per callback
  std::vector<Collision2D> collisions;
  std::function<void(Collider2D&)> onTriggerEnter;
  std::function<void(const Collision2D&)> onCollisionEnter;

  void OnTriggerEnter2D(Collider2D& other) override {
    Note("enter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    NoteCollision("hit", c);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { NoteCollision("touch", c); }
  void OnCollisionExit2D(const Collision2D& c) override { NoteCollision("leave", c); }

  int Count(std::string_view prefix) const {
    int n = 0;
    for (const auto& e : events) n += e.starts_with(prefix) ? 1 : 0;
    return n;
  }
  void Clear() {
    events.clear();
    tags.clear();
    collisions.clear();
  }

 private:
  void Note(const char* what, Collider2D& other) {
    events.push_back(std::string(what) + " " + other.gameObject().name);
    tags.push_back(other.gameObject().tag);
  }
  void NoteCollision(const char* what, const Collision2D& c) {
    events.push_back(std::string(what) + " " + c.gameObject->name);
    tags.push_back(c.gameObject->tag);
    collisions.push_back(c);
  }
};

inline ContactLog* Log(GameObject& go) {
  if (auto* log = go.GetComponent<ContactLog>()) return log;
  return go.AddComponent<ContactLog>();
}

}  // namespace qv::physics_test
