/*
 * Drives a world by hand and checks handles, component hooks, lookups and transforms against it.
 * Every test makes a TestWorld before it creates objects; where frames matter it calls StepFrames
 * and compares what held before the step with what holds after. Destroy only marks an object and
 * the removal shows after the step, so raw pointers may be read up to that point and handles
 * afterwards. Hook order is read from a log of strings that components write through a pointer set
 * after AddComponent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "testing/test_world.h"

namespace qv {
namespace {

// The value tells two instances apart when a lookup could return either.
struct Marker : Component {
  int value = 0;
};
// Not attached to any object; it serves as a cast target that must fail.
struct OtherMarker : Component {};

TEST(Ref, TableOfHandleStates) {
  TestWorld tw;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  Marker* marker = child->AddComponent<Marker>();
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Marker> markerRef(marker);
  // The handle stores an id and no type, so this one and markerRef hold the same slot and
  // generation.
  Ref<Component> asComponent(marker);

  // live
  EXPECT_EQ(childRef.Get(), child);
  EXPECT_TRUE(markerRef);
  // wrong type: the same component seen as another type is none
  EXPECT_FALSE(asComponent.As<OtherMarker>());
  // As resolves the handle, casts with dynamic_cast and wraps the result in a new handle; a failed
  // cast wraps null, which gives index 0.
  EXPECT_EQ(asComponent.As<Marker>().Get(), marker);
  // default
  EXPECT_FALSE(Ref<GameObject>());
  EXPECT_EQ(Ref<GameObject>().Get(), nullptr);

  // destroyed parent: everything below stays valid until the end of the frame, then reads none
  Destroy(parent);
  // Reading through the raw pointer is still allowed here, because the object is not freed before
  // the step below.
  EXPECT_TRUE(parent->IsDestroyed());
  EXPECT_EQ(childRef.Get(), child);
  EXPECT_TRUE(markerRef);
  tw.StepFrames(1);
  // Only the parent was passed to Destroy, yet the child and its component go with it. The raw
  // pointers dangle from here on, so only the handles may be asked.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(markerRef);
  EXPECT_FALSE(asComponent);

  // reused slot: a new object may take the slot, the old handle still reads none
  std::vector<GameObject*> fresh;
  // Several objects are made because the test does not rely on which freed slot is handed out
  // first; one hit on childRef's index is enough.
  for (int i = 0; i < 8; ++i) fresh.push_back(GameObject::Create("fresh"));
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(markerRef);
  bool slotReused = false;
  // Compares the index alone. Without this check the two expectations above could pass merely
  // because no slot had been reused, and the generation would not have been tested.
  for (GameObject* f : fresh) slotReused |= f->id().index == childRef.id().index;
  EXPECT_TRUE(slotReused);
}

TEST(Ref, DestroyingTwiceAndDestroyingAComponent) {
  TestWorld tw;
  GameObject* go = GameObject::Create("a");
  Marker* m = go->AddComponent<Marker>();
  Ref<Marker> mRef(m);
  Destroy(m);
  // The second call meets an object that is already marked and must change nothing: the component
  // stays for this frame and goes once.
  Destroy(m);
  EXPECT_EQ(go->GetComponent<Marker>(), m);  // still there this frame
  tw.StepFrames(1);
  EXPECT_FALSE(mRef);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  Ref<GameObject> goRef(go);
  Destroy(go);
  Destroy(go);
  tw.StepFrames(1);
  EXPECT_FALSE(goRef);
}

// Writes "label:hook" for each hook it receives. AddComponent on an active object runs Awake and
// OnEnable before the caller can set log, so Push drops those entries while log is null.
struct Hooks : Component {
  std::vector<std::string>* log = nullptr;
  std::string label;
  void Awake() override { Push("Awake"); }
  void OnEnable() override { Push("OnEnable"); }
  void Start() override { Push("Start"); }
  void Update() override { Push("Update"); }
  void OnDisable() override { Push("OnDisable"); }
  void OnDestroy() override { Push("OnDestroy"); }
  void Push(const char* what) {
    if (log) log->push_back(label + ":" + what);
  }
};

TEST(GameObject, HookOrderOverALifetime) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls the hooks
  TestWorld tw;
  GameObject* go = GameObject::Create("a");
  {
    // Within this scope AddComponent leaves Awake and OnEnable for AwakeTree, which gives the test
    // time to set log and label. Without it both entries would be lost to the null log.
    World::BuildScope building(tw.world());
    auto* h = go->AddComponent<Hooks>();
    h->log = &log;
    h->label = "a";
  }
  tw.world().AwakeTree(*go);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  log.clear();
  // Two frames give one Start, placed before the first Update, and two Updates.
  tw.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:Update"}));
  log.clear();
  go->SetActive(false);
  // The inactive frame must add no Update, and switching back on must repeat neither Awake nor
  // Start.
  tw.StepFrames(1);
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
  log.clear();
  Destroy(go);
  // A destroyed object still gets the Update of the frame it was destroyed in; OnDisable and
  // OnDestroy follow at its end.
  tw.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST(GameObject, ObjectsCreatedDuringAFrameUpdateFromTheNext) {
  struct Spawner : Component {
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void Update() override {
      // One spawn is enough; a later frame must not add more objects.
      if (spawned) return;
      spawned = true;
      auto* h = GameObject::Create("late")->AddComponent<Hooks>();
      h->log = log;
      h->label = "late";
    }
  };
  std::vector<std::string> log;  // outlives the world, whose teardown still calls the hooks
  TestWorld tw;
  GameObject::Create("s")->AddComponent<Spawner>()->log = &log;
  tw.StepFrames(1);
  EXPECT_TRUE(log.empty());  // Awake/OnEnable ran without a log pointer; no Start or Update yet
  tw.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "late:Update"}));
}

TEST(GameObject, InactiveObjectAwakesWhenFirstActivated) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls the hooks
  TestWorld tw;
  GameObject* parent = GameObject::Create("p");
  // The parent is switched off before the child exists, so AddComponent below cannot awaken the
  // component and log is set in time without a build scope.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent);
  auto* h = child->AddComponent<Hooks>();
  h->log = &log;
  h->label = "c";
  tw.StepFrames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // Awake and OnEnable run inside this call; no frame is stepped before the log is compared.
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  tw.StepFrames(1);
  EXPECT_EQ(log.back(), "c:Update");
}

// Components that could not have Start (inactive, disabled) and are woken by another's Start:
// those created after it start in the same pass, in creation order; one created before it waits
// for the frame's next pass, still before the first Update.
TEST(GameObject, StartsFollowCreationOrderWhenAStartWakesOthers) {
  // Logs its own Start before calling onStart, so whatever onStart wakes appears later in the log
  // than the component that woke it.
  struct Starter : Component {
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void()> onStart;
    void Start() override {
      log->push_back(label + ":Start");
      if (onStart) onStart();
    }
    void Update() override { log->push_back(label + ":Update"); }
  };
  std::vector<std::string> log;
  TestWorld tw;
  // Setting the fields after AddComponent is early enough here, because Start and Update wait for
  // the next stepped frame.
  auto make = [&](const char* name) {
    auto* s = GameObject::Create(name)->AddComponent<Starter>();
    s->log = &log;
    s->label = name;
    return s;
  };
  Starter* e = make("e");
  Starter* a = make("a");
  Starter* b = make("b");
  Starter* c = make("c");
  Starter* d = make("d");
  Starter* f = make("f");
  // The object made first is inactive, so the start pass goes by its place and it is d, much
  // later, that wakes it.
  e->gameObject().SetActive(false);
  b->gameObject().SetActive(false);
  c->SetEnabled(false);
  f->SetEnabled(false);
  // Both b and c were made after a, so the running pass has yet to reach them and starts them
  // ahead of d.
  a->onStart = [&] {
    b->gameObject().SetActive(true);
    c->SetEnabled(true);
  };
  d->onStart = [&] { e->gameObject().SetActive(true); };
  tw.StepFrames(1);
  // The start pass gives a, b, c, d; e, woken by d, lies behind it and starts in the next pass.
  // Updates then follow creation order, with e first. f is disabled and does not appear.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "b:Start", "c:Start", "d:Start", "e:Start", "e:Update",
                                           "a:Update", "b:Update", "c:Update", "d:Update"}));
  // Enabled between frames after waiting disabled: Start on the next frame, then its place in order.
  log.clear();
  f->SetEnabled(true);
  // c has already started, so going off and on again must give no second Start and must keep its
  // Update between b and d.
  c->gameObject().SetActive(false);
  c->gameObject().SetActive(true);
  tw.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"f:Start", "e:Update", "a:Update", "b:Update", "c:Update", "d:Update",
                                           "f:Update"}));
}

TEST(GameObject, LookupsSkipInactiveObjectsWhereTheyShould) {
  TestWorld tw;
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* main = GameObject::Create("MainText", canvas);
  GameObject* text = GameObject::Create("Text", main);
  text->tag = "Label";
  GameObject* hidden = GameObject::Create("Hidden", canvas);
  hidden->tag = "Label";
  // Value 2 marks the component on the inactive object and 1 the one on the active object, so the
  // checks below show which was found.
  hidden->AddComponent<Marker>()->value = 2;
  text->AddComponent<Marker>()->value = 1;
  hidden->SetActive(false);

  // A bare name matches at any depth, while a path with a slash begins at a root: "MainText/Text"
  // finds nothing because MainText lies under Canvas. Inactive objects are not found either way.
  const struct {
    const char* query;
    GameObject* expected;
  } finds[] = {{"Text", text}, {"Canvas/MainText/Text", text}, {"/Canvas/MainText", main},
               {"Hidden", nullptr}, {"Canvas/Hidden", nullptr}, {"MainText/Text", nullptr}, {"Nope", nullptr}};
  for (const auto& f : finds) EXPECT_EQ(GameObject::Find(f.query), f.expected) << f.query;

  // transform.Find sees inactive children
  EXPECT_EQ(canvas->transform().Find("Hidden"), &hidden->transform());
  EXPECT_EQ(canvas->transform().Find("MainText/Text"), &text->transform());
  EXPECT_EQ(canvas->transform().Find("MainText/Nope"), nullptr);

  EXPECT_EQ(GameObject::FindWithTag("Label"), text);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Label").size(), 1u);
  EXPECT_EQ(canvas->GetComponentInChildren<Marker>()->value, 1);
  EXPECT_EQ(canvas->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(canvas->GetComponentsInChildren<Marker>(true).size(), 2u);
  // The search includes the object itself, and being inactive it is skipped too unless inactive
  // ones are asked for.
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true)->value, 2);
  // The search upwards begins at the object, so its own Transform is found before that of any
  // ancestor.
  EXPECT_EQ(text->GetComponentInParent<Transform>(), &text->transform());
}

TEST(GameObject, IteratingChildrenWhileDestroyingThemIsSafe) {
  TestWorld tw;
  GameObject* p = GameObject::Create("p");
  for (int i = 0; i < 5; ++i) GameObject::Create("c", p);
  // childCount is read again on each round. If Destroy removed a child at once, the later ones
  // would move down: of five, rounds 0, 1 and 2 would each remove one and the loop would stop with
  // two left.
  for (int i = 0; i < p->transform().childCount(); ++i) Destroy(&p->transform().GetChild(i)->gameObject());
  EXPECT_EQ(p->transform().childCount(), 5);
  tw.StepFrames(1);
  EXPECT_EQ(p->transform().childCount(), 0);
}

TEST(Transform, WorldAndLocalConversions) {
  TestWorld tw;
  GameObject* p = GameObject::Create("p");
  p->transform().localPosition = {10, 0, 0};
  p->transform().SetLocalAngle(90);
  p->transform().localScale = {2, 2, 1};
  GameObject* c = GameObject::Create("c", p);
  c->transform().localPosition = {1, 0, 0};
  // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved
  // by the parent's position to (10, 2, 0).
  const Vector3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10.f, 1e-5);
  EXPECT_NEAR(w.y, 2.f, 1e-5);
  const Vector3 back = p->transform().InverseTransformPoint(w);
  EXPECT_NEAR(back.x, 1.f, 1e-5);
  EXPECT_NEAR(back.y, 0.f, 1e-5);
  EXPECT_NEAR(c->transform().angle(), 90.f, 1e-3);
  EXPECT_EQ(c->transform().lossyScale(), Vector3(2, 2, 1));

  // Reparenting keeps the world placement unless asked not to.
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(c->transform().localPosition.x, 10.f, 1e-5);
  EXPECT_NEAR(c->transform().localPosition.y, 2.f, 1e-5);
  EXPECT_NEAR(c->transform().localScale.x, 2.f, 1e-5);
  // With false the local values are left as they are, so local x stays 10 and it is the world
  // placement that changes.
  c->transform().SetParent(&p->transform(), false);
  EXPECT_NEAR(c->transform().localPosition.x, 10.f, 1e-5);
  EXPECT_EQ(c->transform().parent(), &p->transform());
}

// World values are kept between reads; every kind of change up the chain must show at the next read,
// down to a change of one unit in the last place.
TEST(Transform, WorldValuesFollowEveryChangeUpTheChain) {
  TestWorld tw;
  GameObject* g = GameObject::Create("g");
  GameObject* p = GameObject::Create("p", g);
  GameObject* c = GameObject::Create("c", p);
  g->transform().localPosition = {1, 0, 0};
  p->transform().localPosition = {2, 0, 0};
  c->transform().localPosition = {4, 0, 0};
  EXPECT_EQ(c->transform().position().x, 7.f);

  const float nudged = std::nextafter(1.f, 2.f);
  g->transform().localPosition.x = nudged;
  EXPECT_EQ(c->transform().position().x, 4.f + (2.f + nudged));

  g->transform().localScale = {3, 3, 1};
  EXPECT_EQ(c->transform().lossyScale(), Vector3(3, 3, 1));
  // The scale of 3 applies to the offsets of p and c but not to g's own position: 3 * (2 + 4) =
  // 18, plus nudged.
  EXPECT_NEAR(c->transform().position().x, nudged + 18.f, 1e-5);

  g->transform().localScale = Vector3::one();
  g->transform().SetLocalAngle(90);
  // With the scale back at one, the offsets 2 + 4 along x are turned by g onto y, which gives 6.
  EXPECT_NEAR(c->transform().position().y, 6.f, 1e-5);
  EXPECT_NEAR(c->transform().angle(), 90.f, 1e-3);

  // A new parent, placed elsewhere, without keeping the world position.
  GameObject* other = GameObject::Create("other");
  other->transform().localPosition = {0, -5, 0};
  // c and its direct parent link are untouched; the change is one level up. Its position becomes
  // (0, -5) + (2 + 4, 0) = (6, -5), and g's 90 degrees no longer count.
  p->transform().SetParent(&other->transform(), false);
  EXPECT_NEAR(c->transform().position().x, 6.f, 1e-5);
  EXPECT_NEAR(c->transform().position().y, -5.f, 1e-5);
  EXPECT_NEAR(c->transform().angle(), 0.f, 1e-3);
}

TEST(GameObject, DeactivatedUnderAnInactiveParentStaysInactive) {
  TestWorld tw;
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p);
  // The child's own flag is now off, so neither the parent coming back on nor the move to the root
  // may activate it.
  c->SetActive(false);
  p->SetActive(false);
  p->SetActive(true);
  EXPECT_FALSE(c->activeInHierarchy());
  c->transform().SetParent(nullptr);
  EXPECT_FALSE(c->activeInHierarchy());
  c->SetActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
  GameObject* q = GameObject::Create("q");
  q->SetActive(false);
  // Moving under an inactive parent switches the object off in the hierarchy but leaves its own
  // flag on.
  c->transform().SetParent(&q->transform());
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
}

}  // namespace
}  // namespace qv
