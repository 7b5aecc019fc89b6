/*
 * Computes world placement from the local fields on demand and edits the tree of objects.
 * WorldChain walks up to the root and reuses a cached matrix, rotation and scale while nothing on
 * the way has changed; world reads and conversions draw on it. SetPosition and SetRotation go the
 * other way and turn a world value into a local one through the parent. SetParent and
 * SetSiblingIndex move the owning pointer between or within child lists.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace qv {

// The result applies o first and then this. The missing fourth row counts as 0 0 0 1, which is why
// only the last column adds this matrix's own translation.
Affine3 Affine3::operator*(const Affine3& o) const {
  Affine3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
      if (j == 3) v += m[i][3];
      r.m[i][j] = v;
    }
  }
  return r;
}

// The columns are the axes after scaling and then rotation, with the translation as the fourth.
Affine3 Affine3::TRS(Vector3 t, Quaternion q, Vector3 s) {
  const Vector3 cx = q * Vector3(s.x, 0, 0);
  const Vector3 cy = q * Vector3(0, s.y, 0);
  const Vector3 cz = q * Vector3(0, 0, s.z);
  Affine3 a;
  a.m[0][0] = cx.x; a.m[0][1] = cy.x; a.m[0][2] = cz.x; a.m[0][3] = t.x;
  a.m[1][0] = cx.y; a.m[1][1] = cy.y; a.m[1][2] = cz.y; a.m[1][3] = t.y;
  a.m[2][0] = cx.z; a.m[2][1] = cy.z; a.m[2][2] = cz.z; a.m[2][3] = t.z;
  return a;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Transform& Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform&>(*t);
}

namespace {
// Word by word rather than through memcmp: the values are a few floats, and a library call for
// each of them showed up in every frame's transform reads.
template <class T>
bool SameBits(const T& a, const T& b) {
  // Compares bits, not values: 0 and -0 differ, which costs one needless recomputation, while an
  // unchanged NaN matches itself.
  static_assert(sizeof(T) % sizeof(uint32_t) == 0 && std::is_trivially_copyable_v<T>);
  constexpr size_t kWords = sizeof(T) / sizeof(uint32_t);
  uint32_t wa[kWords], wb[kWords];
  std::memcpy(wa, &a, sizeof(T));
  std::memcpy(wb, &b, sizeof(T));
  uint32_t diff = 0;
  for (size_t i = 0; i < kWords; ++i) diff |= wa[i] ^ wb[i];
  return diff == 0;
}
// Raised before use, so no computed chain has stamp 0 and 0 can mean not computed yet.
uint64_t lastChainStamp = 0;  // transforms live on the frame's thread only
}  // namespace

// The local fields can be written directly, with no setter to mark the cache stale, so each read
// compares them with the copies made at the last computation. The parent is brought up to date
// first; only then does its stamp tell whether anything above has changed.
const Transform::Chain& Transform::WorldChain() const {
  const Transform* p = parent();
  const Chain* up = p ? &p->WorldChain() : nullptr;
  Chain& c = chain_;
  // The parent pointer is compared as well as the stamp, because a transform that became a root
  // has no parent stamp to compare.
  if (c.stamp != 0 && c.parent == p && (!up || up->stamp == c.parentStamp) && SameBits(c.position, localPosition) &&
      SameBits(c.rotation, localRotation) && SameBits(c.scale, localScale))
    return c;
  const Affine3 local = Affine3::TRS(localPosition, localRotation, localScale);
  c.matrix = up ? up->matrix * local : local;
  c.worldRotation = up ? up->worldRotation * localRotation : localRotation;
  c.worldScale = up ? Vector3::Scale(up->worldScale, localScale) : localScale;
  c.position = localPosition;
  c.rotation = localRotation;
  c.scale = localScale;
  c.parent = p;
  c.parentStamp = up ? up->stamp : 0;
  // A new stamp no longer matches the parentStamp kept by the children, so they recompute at their
  // next read.
  c.stamp = ++lastChainStamp;
  return c;
}

Affine3 Transform::localToWorldMatrix() const { return WorldChain().matrix; }

// Goes through the parent's matrix, as the transform's own rotation and scale do not move its
// origin.
Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return localToWorldMatrix().Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Affine3 a = localToWorldMatrix();
  const Vector3 d{world.x - a.m[0][3], world.y - a.m[1][3], world.z - a.m[2][3]};
  const float (*m)[4] = a.m;
  // Cofactors of the first row: they give the determinant and, divided by it, the first column of
  // the inverse. For a plain scale of (2, 2, 1), c00 is 2, det is 4 and i00 is 0.5.
  const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  if (det == 0.f) return Vector3::zero();  // a zero scale collapses the space; nothing maps back
  const float inv = 1.f / det;
  const float i00 = c00 * inv;
  const float i01 = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
  const float i02 = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
  const float i10 = c01 * inv;
  const float i11 = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
  const float i12 = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
  const float i20 = c02 * inv;
  const float i21 = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
  const float i22 = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
  return {i00 * d.x + i01 * d.y + i02 * d.z, i10 * d.x + i11 * d.y + i12 * d.z, i20 * d.x + i21 * d.y + i22 * d.z};
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return WorldChain().worldRotation; }

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // The world rotation is the parent's times the local one, so the parent's inverse goes on the
  // left. Normalizing removes the rounding error of the product.
  localRotation = p ? (Quaternion::Inverse(p->rotation()) * world).normalized() : world;
}

Vector3 Transform::lossyScale() const { return WorldChain().worldScale; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  if (newParent == parent()) return;
  // Must come before anything is detached: an object placed under its own descendant would be cut
  // off from the root. Where assert is compiled out, the call returns with the tree unchanged.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    assert(!"SetParent would make a cycle");
    return;
  }
  // Read before detaching, while the old parent still determines them.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  World& world = *World::current;
  // Ownership is held here between the two lists; the object would be freed if owned went out of
  // scope before being pushed into one of them.
  std::unique_ptr<GameObject> owned = world.DetachFromParent(go);
  if (newParent) {
    GameObject& np = newParent->gameObject();
    go.parent_ = &np;
    go.scene_ = np.scene_;
    np.children_.push_back(std::move(owned));
  } else {
    go.parent_ = nullptr;
    go.scene_ = &world.scene();
    world.scene().roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    // Both setters convert through parent(), so they must run after parent_ has been changed.
    SetPosition(wp);
    SetRotation(wr);
    const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    // World scale 2 under a parent scale of 4 gives 0.5 locally. Under a parent scale of 0 no
    // local value can restore it, so the world value is kept.
    auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
    localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  // A root counts as having an active parent, so there the object's own flag decides.
  world.PropagateActive(go, newParent ? newParent->gameObject().activeInHierarchy() : true);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& c = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return &c[static_cast<size_t>(index)]->transform();
}

// Descends one name at a time and takes the first child that matches, without going back to try a
// later one of the same name. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* at = &gameObject();
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (child->name == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == &gameObject() ? nullptr : &at->transform();
}

GameObject* Transform::FindChild(std::string_view path) const {
  Transform* t = Find(path);
  return t ? &t->gameObject() : nullptr;
}

namespace {
// Returns the list that owns go: its parent's children, or the scene's roots. The accessors are
// const, hence the casts.
std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& go) {
  if (GameObject* p = go.parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(p->children());
  return const_cast<std::vector<std::unique_ptr<GameObject>>&>(World::current->scene().roots());
}
}  // namespace

int Transform::GetSiblingIndex() const {
  auto& sib = Siblings(gameObject());
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == &gameObject()) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& sib = Siblings(gameObject());
  const int from = GetSiblingIndex();
  if (from < 0) return;
  // The highest index is the size after the removal below, so inserting there puts the object
  // last.
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  // Moved out first, since erasing a pointer that still owned the object would destroy it. Moving
  // a to 2 in a, b, c, d leaves b, c, d and then gives b, c, a, d.
  auto owned = std::move(sib[static_cast<size_t>(from)]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings(gameObject()).size()) - 1); }

// The walk begins at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace qv
