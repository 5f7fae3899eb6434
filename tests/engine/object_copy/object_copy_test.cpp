// Copies of live object trees (World::Instantiate): fields through the type registry, references inside
// the tree moved to the copies, inactive-built-then-activated order, placement, and the Lua form.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "../lua_run.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// Null outside a running test, so the hooks below check it before they write.
std::vector<std::string>* gJournal = nullptr;  // the running test's, set by the fixture

// A component with the kinds of members a copy must carry: a number, a text, a reference to another
// component and one to a scene object. Awake writes what it sees to the journal.
class Holder final : public Component {
 public:
  int count = 0;
  std::string label;
  // Readers cast it back to Holder.
  Ref<Component> partner;  // a Holder (a Ref of its own class cannot be a member)
  Ref<SceneObject> target;

 protected:
  void Awake() override {
    // With no journal set the component still works and merely writes nothing.
    if (!gJournal) return;
    // Tests compare whole lines, so the order of the parts matters: name, count, then partner and
    // target, each present only when its reference resolves.
    std::string seen = GetSceneObject()->GetName() + ".Awake count=" + std::to_string(count);
    // The cast gives null both for an empty reference and for a component of another class, and
    // either leaves the part out. The partner's count is read at this very moment, which is what
    // shows whether the partner had its values when this object woke.
    if (auto* p = dynamic_cast<Holder*>(partner.Get())) seen += " partner=" + p->GetSceneObject()->GetName() + ":" + std::to_string(p->count);
    if (SceneObject* t = target.Get()) seen += " target=" + t->GetName();
    gJournal->push_back(seen);
  }
  void OnEnable() override {
    if (gJournal) gJournal->push_back(GetSceneObject()->GetName() + ".OnEnable");
  }
};

// Not registered: a copy cannot make one.
class Unregistered final : public Component {
 public:
  // This name is what the copy's warning prints, so the text checked in the first test depends on
  // it.
  const char* TypeName() const override { return "Unregistered"; }
};

// Every test gets a fresh journal, log capture and world. SetUp registers the types before the
// test body builds any object, and the bodies then build a source tree with Make, copy it, and
// compare the copy, the journal or the log.
class ObjectCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineTypes();
    // SetUp runs before each test, while a class needs registering once per process, so a class
    // registered by an earlier test is left as it is. The field names given here are also those
    // the Lua test reads and writes, as in holder.count.
    if (!engine::ClassOfOrNull<Holder>())
      engine::ClassBuilder<Holder>("Vantor.Test.Holder")
          .Base<Component>()
          .Field("count", &Holder::count)
          .Field("label", &Holder::label)
          .Field("partner", &Holder::partner)
          .Field("target", &Holder::target);
    gJournal = &journal;
  }
  // The journal dies with the fixture, so the global pointer must not outlast the test.
  void TearDown() override { gJournal = nullptr; }

  // Passing false to SetParent keeps the new object's local values, so a child starts at its
  // parent's place and takes on the parent's scale.
  SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = world->CreateObject(name);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform(), false);
    return o;
  }

  // Members are destroyed in reverse order: the world goes first, while the log capture and the
  // journal still exist. Keep the world last if members are added.
  std::vector<std::string> journal;
  vantor_test::LogCapture log;
  vantor_test::TempWorld world{{.prefix = "vantor-copy-test-"}};
};

// The index counts from 0 and is not checked here, so callers first make sure of the child count
// where it could be wrong.
SceneObject* Child(SceneObject* o, std::size_t i) { return o->GetTransform()->GetChild(i)->GetSceneObject(); }

// The source is panel with children a and b, and deep under a. Its values differ from those of a
// fresh object, so a member the copy skipped would show up as a default.
TEST_F(ObjectCopyTest, CopiesKeepFieldsAndPointInternalReferencesAtTheCopies) {
  SceneObject* outside = Make("outside");
  SceneObject* root = Make("panel");
  SceneObject* a = Make("a", root);
  SceneObject* b = Make("b", root);
  SceneObject* deep = Make("deep", a);
  // Only deep itself is switched off, so the copy has to carry the object's own flag; its parents
  // stay active.
  deep->SetActive(false);
  a->SetLayer(5);
  a->SetTag("Player");
  a->GetTransform()->SetLocalPosition({1, 2, 3});
  a->GetTransform()->SetLocalScale({2, 2, 2});
  a->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));

  auto* rootHolder = root->AddComponent<Holder>();
  auto* aHolder = a->AddComponent<Holder>();
  auto* bHolder = b->AddComponent<Holder>();
  rootHolder->count = 7;
  rootHolder->label = "root";
  // Together with a's partner below this makes a cycle, root to a and a to root. Whichever copy is
  // built first refers to one that does not exist yet, so references can only be settled once both
  // copies are there.
  rootHolder->partner = Ref<Component>(aHolder);  // inside: moves to the copy
  rootHolder->target = Ref<SceneObject>(outside);  // outside: kept
  aHolder->count = 3;
  aHolder->partner = Ref<Component>(rootHolder);
  // A reference to an object, not a component, and to an inactive one: both kinds have to be moved
  // to the copy.
  aHolder->target = Ref<SceneObject>(deep);
  bHolder->SetEnabled(false);
  // It sits beside a registered Holder to show that one component that cannot be copied does not
  // stop the rest of b from being copied.
  b->AddComponent<Unregistered>();

  SceneObject* copy = world->Instantiate(root);
  ASSERT_NE(copy, nullptr);
  // Only the top object's name gets the suffix; the checks below expect the children to keep
  // theirs.
  EXPECT_EQ(copy->GetName(), "panel(Clone)");
  // An ASSERT, because the lines below index the children and a wrong count must end the test
  // first. Children keep their order, a at 0 and b at 1.
  ASSERT_EQ(copy->GetTransform()->ChildCount(), 2u);
  SceneObject* ca = Child(copy, 0);
  SceneObject* cb = Child(copy, 1);
  SceneObject* cdeep = Child(ca, 0);
  EXPECT_EQ(ca->GetName(), "a");
  EXPECT_EQ(cb->GetName(), "b");
  EXPECT_EQ(cdeep->GetName(), "deep");
  EXPECT_FALSE(cdeep->ActiveSelf());
  EXPECT_EQ(ca->GetLayer(), 5);
  EXPECT_EQ(ca->GetTag(), "Player");
  EXPECT_EQ(ca->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(ca->GetTransform()->GetLocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(ca->GetTransform()->GetLocalEulerAngles(), Vector3(0, 90, 0));

  auto* cRoot = copy->GetComponent<Holder>();
  auto* cA = ca->GetComponent<Holder>();
  auto* cB = cb->GetComponent<Holder>();
  // The checks below dereference all three, so the test stops here if one is missing.
  ASSERT_TRUE(cRoot && cA && cB);
  EXPECT_NE(cRoot, rootHolder);
  EXPECT_EQ(cRoot->count, 7);
  EXPECT_EQ(cRoot->label, "root");
  EXPECT_EQ(cRoot->partner.Get(), cA);
  // The target lies outside the copied tree, so source and copy share it.
  EXPECT_EQ(cRoot->target.Get(), outside);
  EXPECT_EQ(cA->partner.Get(), cRoot);
  EXPECT_EQ(cA->target.Get(), cdeep);
  EXPECT_FALSE(cB->IsEnabled());
  // The component is left out with a single warning, while the copy as a whole still succeeds.
  EXPECT_EQ(cb->GetComponent<Unregistered>(), nullptr);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "component Unregistered of 'b' cannot be copied"), 1);
  // The source is untouched.
  EXPECT_EQ(rootHolder->partner.Get(), aHolder);
  EXPECT_EQ(aHolder->target.Get(), deep);
}

// The two holders refer to each other, so whichever wakes first looks at one that has not woken
// yet. Had the tree been active while it was filled, the first line could read child:0 where
// child:2 is expected.
TEST_F(ObjectCopyTest, AwakeSeesCopiedValuesBecauseTheTreeIsActivatedLast) {
  SceneObject* root = Make("root");
  SceneObject* child = Make("child", root);
  auto* r = root->AddComponent<Holder>();
  auto* c = child->AddComponent<Holder>();
  r->count = 1;
  c->count = 2;
  r->partner = Ref<Component>(c);
  c->partner = Ref<Component>(r);
  // Drops whatever the source wrote while it was built, so that only the copy's lines are
  // compared.
  journal.clear();

  // The journal alone is checked. The partner name root(Clone) in the child's line shows that its
  // reference was moved to the copy, since the source is plainly called root.
  world->Instantiate(root);
  // Awake of the root already sees its partner's copied count: nothing woke while members were copied.
  EXPECT_EQ(journal, (std::vector<std::string>{"root(Clone).Awake count=1 partner=child:2", "root(Clone).OnEnable",
                                               "child.Awake count=2 partner=root(Clone):1", "child.OnEnable"}));
}

TEST_F(ObjectCopyTest, AnInactiveSourceGivesAnInactiveCopyThatHasNotWoken) {
  SceneObject* root = Make("sleeper");
  // The count is set while the source is still active; the source is switched off only afterwards.
  root->AddComponent<Holder>()->count = 4;
  root->SetActive(false);
  journal.clear();
  SceneObject* copy = world->Instantiate(root);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(journal.empty());
  // The first activation brings the Awake that the copy put off, and it sees the 4 that was copied
  // while the object slept.
  copy->SetActive(true);
  EXPECT_EQ(journal.front(), "sleeper(Clone).Awake count=4");
}

// The source stands at world 10 + 1 = 11 on x. Under the other parent its local (1, 0, 0) is
// doubled by the scale and moved up by 5, giving (2, 5, 0); with keepWorld it stays at (11, 0, 0).
TEST_F(ObjectCopyTest, PlacementFollowsParentAndKeepWorld) {
  SceneObject* holder = Make("holder");
  holder->GetTransform()->SetPosition({10, 0, 0});
  SceneObject* source = Make("source", holder);
  source->GetTransform()->SetLocalPosition({1, 0, 0});
  SceneObject* parent = Make("parent");
  parent->GetTransform()->SetPosition({0, 5, 0});
  parent->GetTransform()->SetLocalScale({2, 2, 2});

  struct Case {
    const char* what;
    bool withParent;
    bool keepWorld;
    Vector3 world;
  };
  const Case cases[] = {
      {"no parent: the source's world place", false, false, {11, 0, 0}},
      {"no parent, keepWorld: the same", false, true, {11, 0, 0}},
      {"parent: the source's local values under it", true, false, {2, 5, 0}},
      {"parent, keepWorld: the source's world place", true, true, {11, 0, 0}},
  };
  for (const Case& c : cases) {
    // Without a parent the copy lands at the top level, not under the source's own parent, and
    // keepWorld then makes no difference.
    SceneObject* copy = world->Instantiate(source, c.withParent ? parent->GetTransform() : nullptr, c.keepWorld);
    EXPECT_EQ(copy->GetTransform()->GetParent(), c.withParent ? parent->GetTransform() : nullptr) << c.what;
    EXPECT_EQ(copy->GetTransform()->GetPosition(), c.world) << c.what;
  }
}

TEST_F(ObjectCopyTest, ANullOrDestroyedSourceGivesNullAndAnErrorLine) {
  // A Ref can still be asked after its object is destroyed, which a raw pointer cannot.
  Ref<SceneObject> gone(Make("gone"));
  world->DestroyImmediate(gone.Get());
  EXPECT_EQ(world->Instantiate(nullptr), nullptr);
  EXPECT_EQ(world->Instantiate(gone.Get()), nullptr);
  // One line for each of the two refused calls.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Instantiate: the object to copy is null or destroyed"), 2);
}

TEST_F(ObjectCopyTest, UiCopiesKeepTheirRectanglesAndGetEventsOfTheirOwn) {
  SceneObject* panel = engine::RectTransform::CreateObject(*world, "panel", nullptr);
  SceneObject* buttonObject = engine::RectTransform::CreateObject(*world, "button", panel->GetTransform());
  // The object was made by RectTransform::CreateObject, so the static cast holds. The copy's
  // transform is cast dynamically below, because its type is part of what is tested.
  auto* rect = static_cast<engine::RectTransform*>(buttonObject->GetTransform());
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 0});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({-20, 40});
  rect->SetAnchoredPosition({5, 6});
  auto* button = buttonObject->AddComponent<engine::Button>();
  // Only there to check that the copy gets a Holder of its own.
  auto* counter = panel->AddComponent<Holder>();
  // A stored call aimed at a component of the tree: the copy's call must aim at the copy's.
  button->GetOnClick()->AddTemplateCall(buttonObject, "SetActive", engine::Variant(false));

  SceneObject* copy = world->Instantiate(panel);
  SceneObject* copiedButton = Child(copy, 0);
  auto* copiedRect = dynamic_cast<engine::RectTransform*>(copiedButton->GetTransform());
  ASSERT_NE(copiedRect, nullptr);
  EXPECT_EQ(copiedRect->GetAnchorMax(), engine::Vector2(1, 0));
  EXPECT_EQ(copiedRect->GetPivot(), engine::Vector2(0, 1));
  EXPECT_EQ(copiedRect->GetSizeDelta(), engine::Vector2(-20, 40));
  EXPECT_EQ(copiedRect->GetAnchoredPosition(), engine::Vector2(5, 6));
  auto* copiedButtonComponent = copiedButton->GetComponent<engine::Button>();
  ASSERT_NE(copiedButtonComponent, nullptr);
  // The events are separate objects, so a listener added to one button is not added to the other.
  EXPECT_NE(copiedButtonComponent->GetOnClick(), button->GetOnClick());
  ASSERT_EQ(copiedButtonComponent->GetOnClick()->TemplateCalls().size(), 1u);
  // The stored call named the button object inside the tree, so its target moves with the copy
  // just as a component's reference does.
  EXPECT_EQ(copiedButtonComponent->GetOnClick()->TemplateCalls()[0].target.Get(), copiedButton);
  EXPECT_NE(copy->GetComponent<Holder>(), counter);

  // Runs the stored SetActive(false) for real: the copied button goes inactive and the source
  // button stays active, so the call reached the copy alone.
  copiedButtonComponent->GetOnClick()->Invoke();
  EXPECT_FALSE(copiedButton->ActiveSelf());
  EXPECT_TRUE(buttonObject->ActiveSelf());
}

// The holder refers to its own object, so the copy's target must be the copy itself. With a
// parent, the local (1, 0, 0) ends at height 3; with true as third argument the copy keeps the
// world place (1, 0, 0).
TEST_F(ObjectCopyTest, ScriptsCopyWithObjectInstantiate) {
  engine_test::RunLua(R"lua(
      local source = SceneObject("card")
      source.transform.localPosition = Vector3(1, 0, 0)
      local holder = source:AddComponent("Vantor.Test.Holder")
      holder.count = 9
      holder.target = source
      local parent = SceneObject("table")
      parent.transform.position = Vector3(0, 3, 0)

      local plain = Object.Instantiate(source)
      assert(plain.name == "card(Clone)" and plain.transform.parent == nil)
      local copied = plain:GetComponent("Vantor.Test.Holder")
      assert(copied ~= holder and copied.count == 9 and copied.target == plain)

      local under = Object.Instantiate(source, parent.transform)
      assert(under.transform.parent == parent.transform and under.transform.position.y == 3)
      local kept = Object.Instantiate(source, parent.transform, true)
      assert(kept.transform.position == Vector3(1, 0, 0), tostring(kept.transform.position))
    )lua");
}

}  // namespace
