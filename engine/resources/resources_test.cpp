/*
 * Checks the order in which the registry lists assets, and the order in which instantiating a
 * template builds, awakens, starts and places its tree. Registrations live in static stores that
 * outlast a test, so the tests keep to different paths. AwakeProbe writes to a vector that the
 * test using it must supply first.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "testing/test_world.h"

namespace qv {
namespace {

struct Note {
  std::string text;
};

TEST(Resources, LoadAllIsOrdinalAndDirectChildrenOnly) {
  for (const char* p : {"T/Folder/b", "T/Folder/B", "T/Folder/a", "T/Folder/Sub/x", "T/Other/c", "T/Folderish"})
    Resources::Register<Note>(p, Resources::Factory<Note>([p] { return std::make_unique<Note>(Note{p}); }));
  Resources::Register<Note>("T/Folder/sheet", Resources::GroupFactory<Note>([] {
                              std::vector<std::unique_ptr<Note>> v;
                              for (const char* n : {"sheet_0", "sheet_1", "sheet_2"})
                                v.push_back(std::make_unique<Note>(Note{n}));
                              return v;
                            }));
  std::vector<std::string> got;
  for (Note* n : Resources::LoadAll<Note>("T/Folder")) got.push_back(n->text);
  // Upper case sorts before lower case, so "B" precedes "a". "T/Folder/Sub/x" is skipped for its
  // further slash, and "T/Folderish" fails the prefix "T/Folder/". The sheet is placed by its
  // path, after "b", and its three notes keep the factory's order.
  EXPECT_EQ(got, (std::vector<std::string>{"T/Folder/B", "T/Folder/a", "T/Folder/b", "sheet_0", "sheet_1",
                                           "sheet_2"}));
  EXPECT_EQ(Resources::Load<Note>("T/Folder/a"), Resources::Load<Note>("T/Folder/a"));  // made once
  LogCapture capture;
  EXPECT_EQ(Resources::Load<Note>("T/Folder/none"), nullptr);
  EXPECT_TRUE(capture.Contains("T/Folder/none"));
}

struct AwakeProbe : Component {
  // Static because the builder adds probes without arguments; it must point to a living vector
  // before a probe awakens.
  static inline std::vector<std::string>* log = nullptr;
  void Awake() override {
    // The whole tree exists when Awake runs.
    log->push_back(gameObject().name + (GameObject::Find("Leaf") ? ":whole" : ":partial"));
  }
  void Start() override { log->push_back(gameObject().name + ":Start"); }
};

TEST(Prefab, InstantiateBuildsTheTreeThenAwakensBeforeReturning) {
  std::vector<std::string> log;
  TestWorld tw;
  AwakeProbe::log = &log;
  RegisterPrefab("Prefabs/Test/Thing", [](GameObject& root) {
    root.AddComponent<AwakeProbe>();
    GameObject* child = GameObject::Create("Child", &root);
    child->AddComponent<AwakeProbe>();
    GameObject* hidden = GameObject::Create("Hidden", child);
    hidden->AddComponent<AwakeProbe>();
    // Switched off while the tree is still being built, so this probe never gets to log. Leaf is
    // created last, which makes finding it proof that the builder had finished.
    hidden->SetActive(false);
    GameObject::Create("Leaf", child);
  });
  GameObject* parent = GameObject::Create("Screen");
  GameObject* thing = Instantiate("Prefabs/Test/Thing", &parent->transform());
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->name, "Thing(Clone)");
  EXPECT_EQ(thing->parent(), parent);
  EXPECT_EQ(log, (std::vector<std::string>{"Thing(Clone):whole", "Child:whole"}));
  // The caller acts after Awake and before Start.
  thing->name = "Renamed";
  log.clear();
  tw.StepFrames(1);
  // Start reads the name when the frame runs, hence "Renamed" where Awake logged "Thing(Clone)".
  EXPECT_EQ(log, (std::vector<std::string>{"Renamed:Start", "Child:Start"}));
  LogCapture capture;
  EXPECT_EQ(Instantiate("Prefabs/Test/Missing"), nullptr);
  EXPECT_TRUE(capture.Contains("Prefabs/Test/Missing"));
}

TEST(Prefab, InstantiateAtAWorldPosition) {
  TestWorld tw;
  RegisterPrefab("Prefabs/Test/Dot", [](GameObject&) {});
  GameObject* p = GameObject::Create("p");
  p->transform().localPosition = {5, 5, 0};
  GameObject* d = Instantiate(*Resources::Load<Prefab>("Prefabs/Test/Dot"), Vector3(1, 2, 0), Quaternion(), &p->transform());
  EXPECT_EQ(d->transform().position(), Vector3(1, 2, 0));
  // The given position is a world one, so the parent's offset is taken off: 1 - 5 = -4 and 2 - 5 =
  // -3.
  EXPECT_EQ(d->transform().localPosition, Vector3(-4, -3, 0));
}

}  // namespace
}  // namespace qv
