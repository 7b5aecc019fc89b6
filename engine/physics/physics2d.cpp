/*
 * Answers point, circle and ray queries from the Box2D world and passes settings on to the current
 * PhysicsSystem. A query checks its input, syncs transforms, then collects fixtures through a
 * Box2D callback that maps them to colliders and filters by the caller's screen. Several fixtures
 * of one collider become one result, and the results are then sorted. The single-result versions
 * take the front of the full list, so they cost as much as the full query.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_system.h"
#include "engine/routine/running_host.h"

namespace qv {

namespace {

// Half the side of the box a point query asks the broad phase about.
constexpr float kPointProbe = 1e-4f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The screens a query made now may meet: its caller's alone when the caller is on a screen.
uint16_t QueryScreens() {
  const uint64_t key = RunningHost::key();
  if (key == 0) return kAllScreens;
  // A key that resolves to nothing, or to something other than a Component, counts as no screen
  // and so meets all of them.
  const auto* caller = dynamic_cast<const Component*>(ObjectRegistry::Resolve(IdFromKey(key)));
  const int screen = caller ? Physics2D::ScreenOf(caller->gameObject()) : 0;
  return screen == 0 ? kAllScreens : ScreenCategory(screen);
}

Collider2D* ColliderOf(const b2Fixture* f, uint16_t screens) {
  if ((f->GetFilterData().categoryBits & screens) == 0) return nullptr;
  Collider2D* c = ResolveKey<Collider2D>(static_cast<uint64_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer));
  return c && c->IsTakingPart() ? c : nullptr;
}

bool ByCreation(const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); }

// Colliders found through several fixtures count once.
void Unique(std::vector<Collider2D*>& list) {
  // Sorting brings repeats of a collider side by side, which std::unique needs. This relies on no
  // two colliders sharing a creation order.
  std::sort(list.begin(), list.end(), ByCreation);
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

// The box only picks candidates, since Box2D compares it with enlarged fixture bounds. The test
// then decides on the real shape, and runs only for fixtures whose collider passed ColliderOf.
template <class Test>
std::vector<Collider2D*> QueryBox(b2World& world, const b2AABB& box, Test&& test) {
  struct Query final : b2QueryCallback {
    Test* test = nullptr;
    uint16_t screens = QueryScreens();
    std::vector<Collider2D*> hits;
    bool ReportFixture(b2Fixture* f) override {
      if (Collider2D* c = ColliderOf(f, screens); c && (*test)(*f)) hits.push_back(c);
      return true;
    }
  };
  Query q;
  q.test = &test;
  world.QueryAABB(&q, box);
  Unique(q.hits);
  // hits is a member, not a local variable, so without the move it would be copied.
  return std::move(q.hits);
}

PhysicsSystem& Synced() {
  PhysicsSystem& sys = PhysicsSystem::Current();
  sys.SyncTransforms();
  return sys;
}

}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

Vector2 Physics2D::gravity() { return PhysicsSystem::Current().gravity(); }
void Physics2D::SetGravity(Vector2 g) { PhysicsSystem::Current().SetGravity(g); }
void Physics2D::SyncTransforms() { PhysicsSystem::Current().SyncTransforms(); }

// The search starts at the parent, so an object's own name does not count. "TV3" gives 3, while
// "TV5" and "TV12" are passed over and the climb goes on.
int Physics2D::ScreenOf(const GameObject& go) {
  for (const GameObject* o = go.parent(); o; o = o->parent()) {
    const std::string& n = o->name;
    if (n.size() == 3 && n[0] == 'T' && n[1] == 'V' && n[2] >= '1' && n[2] <= '4') return n[2] - '0';
  }
  return 0;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
  if (!Finite(point)) return {};
  PhysicsSystem& sys = Synced();
  const b2Vec2 p(point.x, point.y);
  b2AABB box;
  box.lowerBound = p - b2Vec2(kPointProbe, kPointProbe);
  box.upperBound = p + b2Vec2(kPointProbe, kPointProbe);
  return QueryBox(sys.box2d(), box, [&](const b2Fixture& f) { return f.TestPoint(p); });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
  std::vector<Collider2D*> all = OverlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
  if (!Finite(center) || !std::isfinite(radius) || radius < 0.f) return {};
  // A point query uses TestPoint, which is false for edges, so a zero radius finds no edge
  // colliders while a small positive one can.
  if (radius == 0.f) return OverlapPointAll(center);
  PhysicsSystem& sys = Synced();
  b2CircleShape circle;
  circle.m_p.Set(center.x, center.y);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  circle.ComputeAABB(&box, identity, 0);
  return QueryBox(sys.box2d(), box, [&](const b2Fixture& f) {
    // The circle is already in world coordinates, hence the identity transform. Child 0 is enough
    // because circle, polygon and edge shapes have a single child.
    return b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform());
  });
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return {};
  const Vector2 dir = direction.normalized();
  // The default infinite distance becomes 1000 here, and a negative one becomes 0.
  const float length = std::min(std::max(distance, 0.f), kMaxRayDistance);

  // Colliders holding the start: hit at once, in creation order.
  std::vector<RaycastHit2D> hits;
  // Box2D's ray test reports no hit on a circle or polygon that holds the start, so those must
  // come from a point query. That call also syncs the transforms, which the RayCast below depends
  // on.
  for (Collider2D* c : OverlapPointAll(origin)) hits.push_back({c, origin, -dir, 0.f, 0.f});
  // Box2D asserts on a ray without length, so such a ray must not get past this line.
  if (length <= 0.f || dir == Vector2::zero()) return hits;

  struct Ray final : b2RayCastCallback {
    std::unordered_map<Collider2D*, RaycastHit2D> nearest;
    float length = 0.f;
    uint16_t screens = QueryScreens();
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = ColliderOf(f, screens);
      // Minus one makes Box2D ignore this fixture and go on; zero would end the ray here.
      if (!c) return -1.f;
      auto [it, fresh] = nearest.try_emplace(c);
      // Fixtures arrive in no set order, so a collider's nearest hit may come late: fraction 0.6
      // and then 0.2 keeps 0.2, which on a ray of length 50 is distance 10.
      if (fresh || fraction < it->second.fraction)
        it->second = {c, Vector2(point.x, point.y), Vector2(normal.x, normal.y), fraction * length, fraction};
      return 1.f;  // keep going: every hit is wanted
    }
  };
  Ray ray;
  ray.length = length;
  const b2Vec2 p1(origin.x, origin.y);
  const b2Vec2 p2(origin.x + dir.x * length, origin.y + dir.y * length);
  PhysicsSystem::Current().box2d().RayCast(&ray, p1, p2);
  for (const auto& [collider, hit] : ray.nearest) {
    const Collider2D* c = collider;  // (a lambda may not capture a structured binding before C++20's fix)
    // A collider of several pieces can hold the start in one and be met by the ray in another. It
    // keeps just its hit at distance 0.
    const bool inside = std::any_of(hits.begin(), hits.end(), [c](const RaycastHit2D& h) { return h.collider == c; });
    if (!inside) hits.push_back(hit);
  }
  // The map's order is arbitrary, so the creation order tie-break is what makes equal distances
  // come out the same way each time.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->creationOrder() < b.collider->creationOrder();
  });
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
  std::vector<RaycastHit2D> all = RaycastAll(origin, direction, distance);
  return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace qv
