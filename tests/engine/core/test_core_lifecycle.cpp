// Lifecycle order of components, including objects made, disabled and destroyed during a frame, and
// error isolation of hooks.

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world_system.h"

#include "core_test_support.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a temporary World frame by frame and compares the journal its components write with the
// exact order of hooks expected. Add attaches a Recorder that logs each hook under its label, and
// On or Throw makes a chosen hook act or fail, so objects can be created, disabled, moved or
// destroyed in the middle of a pass. Tests usually clear the journal after the setup, because
// adding a component already writes entries before any frame runs. Two small systems at the end do
// the same for frame stages.
class LifecycleTest : public CoreTest {
 protected:
  Recorder* Add(SceneObject* object, const std::string& label) {
    return object->AddComponent<Recorder>(journal, label);
  }
};

TEST_F(LifecycleTest, NewComponentRunsAwakeEnableThenStartBeforeFirstUpdate) {
  SceneObject* object = world->CreateObject("obj");
  Add(object, "a");
  // Awake and OnEnable run inside AddComponent, so they are present before any frame; Start waits
  // for the next one.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentsOfOneFrameFollowTheOrderTheyBecameActive) {
  SceneObject* first = world->CreateObject("first");
  SceneObject* second = world->CreateObject("second");
  // b is added first although its object was created second, which shows that activation decides
  // the order and not the age of the object.
  Add(second, "b");
  Add(first, "a");
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAre("b.Start", "a.Start", "b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  SceneObject* object = world->CreateObject("obj");
  object->SetActive(false);
  Recorder* a = Add(object, "a");
  Frame();
  // The frame passes over the component completely, and Awake is still owed to it.
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_FALSE(a->IsActiveAndEnabled());
  object->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyAfterItsFirstEnable) {
  SceneObject* object = world->CreateObject("obj");
  auto recorder = std::make_unique<Recorder>(journal, "a");
  // The flag is set before the component is attached. Add would have run OnEnable before the test
  // could turn it off.
  recorder->SetEnabled(false);
  Recorder* a = static_cast<Recorder*>(object->AddComponent(std::move(recorder)));
  Frame(2);
  EXPECT_THAT(journal, ElementsAre("a.Awake"));
  journal.clear();
  a->SetEnabled(true);
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
  journal.clear();
  // Off and on again repeats OnDisable and OnEnable, but Start has been used up and does not
  // return.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledBeforeItsFirstFrameStartsAtItsNextEnable) {
  SceneObject* object = world->CreateObject("obj");
  Recorder* a = Add(object, "a");
  // It is turned off while its Start is still pending. The next frame therefore adds nothing, and
  // Start follows the later enable.
  a->SetEnabled(false);
  Frame();
  a->SetEnabled(true);
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                                   "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  SceneObject* object = world->CreateObject("obj");
  Recorder* a = Add(object, "a");
  Frame();
  journal.clear();
  // Adding runs Awake and OnEnable nested in a's Update. The new component then sits out the rest
  // of this frame, LateUpdate included.
  a->On("Update", [&](Recorder&) { Add(world->CreateObject("made"), "m"); });
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Update", "m.Awake", "m.OnEnable", "a.LateUpdate"));
  journal.clear();
  Frame();
  // m.Start precedes a.Update because the Start pass finishes before any Update begins.
  EXPECT_THAT(journal, ElementsAre("m.Start", "a.Update", "m.Update", "a.LateUpdate", "m.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentMadeDuringStartStartsAndUpdatesInTheSameFrame) {
  Recorder* a = Add(world->CreateObject("obj"), "a");
  // The Start pass also takes in components that become active while it runs, so m is started
  // before the Update pass and joins it.
  a->On("Start", [&](Recorder&) { Add(world->CreateObject("made"), "m"); });
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Start", "m.Awake", "m.OnEnable", "m.Start", "a.Update", "m.Update",
                                   "a.LateUpdate", "m.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledDuringUpdateMissesTheRestOfTheFrame) {
  Recorder* a = Add(world->CreateObject("a"), "a");
  Recorder* b = Add(world->CreateObject("b"), "b");
  Frame();
  journal.clear();
  // b comes after a in the pass, so it is turned off before its turn and loses both Update and
  // LateUpdate.
  a->On("Update", [&](Recorder&) { b->SetEnabled(false); });
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Update", "b.OnDisable", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ReEnabledDuringTheSamePassRunsOnlyOncePerFrame) {
  Recorder* a = Add(world->CreateObject("a"), "a");
  Recorder* b = Add(world->CreateObject("b"), "b");
  Frame();
  journal.clear();
  b->On("Update", [&](Recorder&) {
    b->SetEnabled(false);
    b->SetEnabled(true);
  });
  (void)a;
  Frame();
  // Update is already in the journal when the toggling happens, and re-enabling does not earn a
  // second one; LateUpdate still follows.
  EXPECT_THAT(Only(journal, "b."), ElementsAre("b.Update", "b.OnDisable", "b.OnEnable", "b.LateUpdate"));
}

// Disabled and enabled again by another component, before or after its own turn in the pass: it has
// one turn either way (after its turn: none more; before it: one, at the end of the pass).
TEST_F(LifecycleTest, ReEnabledByAnotherDuringAPassHasOneTurnInIt) {
  struct Case {
    const char* moment;
    bool byEarlier;  // the one that toggles b runs before it
    std::vector<std::string> expected;
  };
  // Re-enabling moves b to the end of the order. Toggled by c after its Update, b keeps that turn
  // and is last in LateUpdate. Toggled by a before its Update, b is passed over in its old place
  // and runs after c. In the third row b has already had both turns, so nothing changes in that
  // frame.
  const Case cases[] = {
      {"Update", false, {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "b.LateUpdate"}},
      {"Update", true, {"a.Update", "c.Update", "b.Update", "a.LateUpdate", "c.LateUpdate", "b.LateUpdate"}},
      {"LateUpdate", false, {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
      {"LateUpdate", true, {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "b.LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moment) + (c.byEarlier ? ", by an earlier one" : ", by a later one"));
    Recorder* a = Add(world->CreateObject("a"), "a");
    Recorder* b = Add(world->CreateObject("b"), "b");
    Recorder* later = Add(world->CreateObject("c"), "c");
    // Gets Awake, OnEnable and Start out of the way, so that the measured frame holds only regular
    // turns.
    Frame();
    journal.clear();
    bool toggled = false;
    (c.byEarlier ? a : later)->On(c.moment, [&](Recorder&) {
      if (toggled) return;
      toggled = true;
      b->SetEnabled(false);
      b->SetEnabled(true);
    });
    Frame();
    Journal turns;
    // The OnDisable and OnEnable entries are left out. The dot matters: "a.LateUpdate" does not
    // end with ".Update".
    for (const auto& entry : journal)
      if (entry.ends_with(".Update") || entry.ends_with(".LateUpdate")) turns.push_back(entry);
    EXPECT_EQ(turns, c.expected);
    // The next frame is an ordinary one again for b.
    journal.clear();
    Frame();
    EXPECT_THAT(Only(journal, "b."), ElementsAre("b.Update", "b.LateUpdate"));
    // The cases share one World, so the three objects are removed before the next round creates
    // its own.
    for (Recorder* r : {a, b, later}) world->DestroyImmediate(r->GetSceneObject());
    Frame();
  }
}

TEST_F(LifecycleTest, DeferredDestroyDuringUpdateLetsTheFrameFinishThenTearsDown) {
  Recorder* a = Add(world->CreateObject("a"), "a");
  SceneObject* bObject = world->CreateObject("b");
  Add(bObject, "b");
  // A Ref reads as null once its object is destroyed, which allows the check after the frame; the
  // raw pointer could not be used for that.
  Ref<SceneObject> bRef(bObject);
  Frame();
  journal.clear();
  // Destroy only marks the object. b still gets its Update and LateUpdate, and the teardown
  // follows after the last pass.
  a->On("Update", [&](Recorder&) { world->Destroy(bObject); });
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                                   "b.OnDestroy"));
  EXPECT_EQ(bRef, nullptr);
}

TEST_F(LifecycleTest, ImmediateDestroyDuringUpdateSkipsTheVictimAtOnce) {
  Recorder* a = Add(world->CreateObject("a"), "a");
  SceneObject* bObject = world->CreateObject("b");
  Add(bObject, "b");
  Frame();
  journal.clear();
  a->On("Update", [&](Recorder&) {
    // The teardown hooks run inside this call, which is why they appear between a.Update and
    // a.LateUpdate. b's turn had not come, so it has no Update.
    world->DestroyImmediate(bObject);
    // The memory stays readable until the frame ends; the object reads as dead.
    EXPECT_FALSE(bObject->IsAlive());
  });
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentDestroyingItselfInUpdateEndsCleanly) {
  Recorder* a = Add(world->CreateObject("a"), "a");
  Frame();
  journal.clear();
  // Once the action returns, the Recorder still reads its own members in Note, so its memory has
  // to outlast the destruction.
  a->On("Update", [&](Recorder& self) { world->DestroyImmediate(&self); });
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Update", "a.OnDisable", "a.OnDestroy"));
  // Only the component is gone; its object stays in the World.
  EXPECT_EQ(world->RootObjects().size(), 1u);
  EXPECT_EQ(world->RootObjects()[0]->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DestroyTwiceAndFromInsideOnDestroyIsHarmless) {
  SceneObject* object = world->CreateObject("obj");
  Recorder* a = Add(object, "a");
  a->On("OnDestroy", [&](Recorder& self) {
    // All three calls hit an object that is already being torn down, and each must return without
    // starting a second teardown.
    world->Destroy(object);
    world->DestroyImmediate(object);
    world->DestroyImmediate(&self);
  });
  world->Destroy(object);
  world->Destroy(object);
  Frame();
  EXPECT_THAT(Only(journal, "a.OnDestroy"), ElementsAre("a.OnDestroy"));
  EXPECT_TRUE(world->RootObjects().empty());
  EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(LifecycleTest, DestroyOfAnObjectTakesItsSubtreeDisablesFirstThenDestroys) {
  SceneObject* parent = world->CreateObject("parent");
  SceneObject* child = world->CreateObject("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  Add(parent, "p");
  Add(child, "c");
  Ref<SceneObject> childRef(child);
  journal.clear();
  world->DestroyImmediate(parent);
  // Two passes over the subtree, parent first in each: everything is disabled before anything gets
  // OnDestroy.
  EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
  EXPECT_EQ(childRef, nullptr);
}

TEST_F(LifecycleTest, OnDestroyOnlyForComponentsThatAwoke) {
  SceneObject* object = world->CreateObject("obj");
  object->SetActive(false);
  Add(object, "a");
  // The object was inactive from the start, so Awake never ran and no OnDestroy is owed.
  world->DestroyImmediate(object);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  SceneObject* object = world->CreateObject("obj");
  Add(object, "a");
  Ref<SceneObject> ref(object);
  // With frames of 0.1 seconds the delay of 0.25 has not passed at 0.2. The five frames at time
  // scale 0 add nothing, and the next normal frame reaches 0.3.
  world->Destroy(object, 0.25f);
  Frame(2);  // t = 0.2
  EXPECT_NE(ref, nullptr);
  world->GetTime().SetTimeScale(0.0f);
  Frame(5);
  EXPECT_NE(ref, nullptr);
  world->GetTime().SetTimeScale(1.0f);
  Frame();  // t = 0.3
  EXPECT_EQ(ref, nullptr);
}

TEST_F(LifecycleTest, ObjectsAddedToADyingObjectAreRefused) {
  SceneObject* object = world->CreateObject("obj");
  SceneObject* outsider = world->CreateObject("outsider");
  Recorder* a = Add(object, "a");
  // A non-null dummy that is not dereferenced. Finding null afterwards proves that AddComponent
  // ran and returned it.
  Component* late = reinterpret_cast<Component*>(1);
  a->On("OnDestroy", [&](Recorder&) {
    late = object->AddComponent<Host>();
    // The move is refused as well; had it worked, outsider would have been caught up in the
    // destruction.
    outsider->GetTransform()->SetParent(object->GetTransform());
  });
  world->DestroyImmediate(object);
  EXPECT_EQ(late, nullptr);
  EXPECT_EQ(outsider->GetTransform()->GetParent(), nullptr);
  EXPECT_TRUE(outsider->IsAlive());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
  SceneObject* parent = world->CreateObject("parent");
  SceneObject* child = world->CreateObject("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  Add(parent, "p");
  Add(child, "c");
  Frame();
  journal.clear();
  parent->SetActive(false);
  // ActiveSelf is the child's own flag, untouched by the parent. ActiveInHierarchy also takes the
  // ancestors into account.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  Frame();
  parent->SetActive(true);
  Frame();
  // The frame run while inactive leaves no entry, and Start does not come again on reactivation.
  EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable", "p.Update", "c.Update",
                                   "p.LateUpdate", "c.LateUpdate"));
}

TEST_F(LifecycleTest, HierarchyChangesReachParentAndChildren) {
  SceneObject* oldParent = world->CreateObject("old");
  SceneObject* newParent = world->CreateObject("new");
  SceneObject* child = world->CreateObject("child");
  SceneObject* grandchild = world->CreateObject("grandchild");
  child->GetTransform()->SetParent(oldParent->GetTransform());
  grandchild->GetTransform()->SetParent(child->GetTransform());
  Add(oldParent, "old");
  Add(newParent, "new");
  Add(child, "c");
  Add(grandchild, "g");
  journal.clear();
  // Each moved object, child before grandchild, is told before the move and again after it. The
  // parents hear only about their children, the old one first.
  child->GetTransform()->SetParent(newParent->GetTransform());
  EXPECT_THAT(journal, ElementsAre("c.OnBeforeTransformParentChanged", "g.OnBeforeTransformParentChanged",
                                   "c.OnTransformParentChanged", "g.OnTransformParentChanged",
                                   "old.OnTransformChildrenChanged", "new.OnTransformChildrenChanged"));
  journal.clear();
  world->DestroyImmediate(child);
  // Destroying a child counts as a change for its parent too.
  EXPECT_THAT(Only(journal, "new."), ElementsAre("new.OnTransformChildrenChanged"));
}

TEST_F(LifecycleTest, BeforeAParentChangeTheOldParentIsStillInPlace) {
  SceneObject* oldParent = world->CreateObject("old");
  SceneObject* newParent = world->CreateObject("new");
  SceneObject* child = world->CreateObject("child");
  child->GetTransform()->SetParent(oldParent->GetTransform());
  Recorder* c = Add(child, "c");
  Transform* seen = nullptr;
  c->On("OnBeforeTransformParentChanged", [&](Recorder& self) { seen = self.GetTransform()->GetParent(); });
  child->GetTransform()->SetParent(newParent->GetTransform());
  EXPECT_EQ(seen, oldParent->GetTransform());
  EXPECT_EQ(child->GetTransform()->GetParent(), newParent->GetTransform());
}

TEST_F(LifecycleTest, AMoveVoidedByItsBeforeHookIsNotCarriedOut) {
  struct Case {
    const char* name;
    std::function<void(Recorder&, SceneObject& other)> hook;
    bool childAlive;
    bool underTarget;
  };
  // In both cases the hook makes the pending move pointless, so the move has to look again at the
  // child once the hooks are done. The nested SetParent in the second case does not loop, because
  // a Recorder removes an action before running it.
  const std::vector<Case> cases = {
      {"destroys itself", [&](Recorder& self, SceneObject&) { world->DestroyImmediate(self.GetSceneObject()); }, false,
       false},
      {"moves elsewhere first",
       [](Recorder& self, SceneObject& other) { self.GetTransform()->SetParent(other.GetTransform()); }, true, false},
  };
  for (const Case& test : cases) {
    SceneObject* target = world->CreateObject("target");
    SceneObject* other = world->CreateObject("other");
    SceneObject* child = world->CreateObject("child");
    // The first case destroys the child, so it is reached through a Ref that can be tested for
    // null.
    Ref<SceneObject> keep(child);
    Recorder* c = Add(child, "c");
    c->On("OnBeforeTransformParentChanged", [&](Recorder& self) { test.hook(self, *other); });
    child->GetTransform()->SetParent(target->GetTransform());
    EXPECT_EQ(keep != nullptr, test.childAlive) << test.name;
    // The test of keep comes first, so a destroyed child is not read.
    EXPECT_EQ(keep && child->GetTransform()->GetParent() == target->GetTransform(), test.underTarget) << test.name;
    EXPECT_EQ(target->GetTransform()->ChildCount(), 0u) << test.name;
  }
}

// A system that writes its stage into the journal, and can throw there.
class StageRecorder final : public WorldSystem {
 public:
  explicit StageRecorder(World&) {}
  void RunFrameStage(FrameStage stage) override {
    // Written before the possible throw, so a failing stage still leaves its entry.
    journal->push_back(label + (stage == FrameStage::Input ? ".Input" : ".UI"));
    if (fail) throw std::runtime_error("stage failed");
  }
  const char* SystemName() const override { return "StageRecorder"; }
  // Null until the test sets it. It has to be set before a frame runs, because the stage writes
  // through it unchecked.
  Journal* journal = nullptr;
  std::string label;
  bool fail = false;
};

// A second type is needed because the World keeps one system per type.
class OtherStageRecorder final : public WorldSystem {
 public:
  explicit OtherStageRecorder(World&) {}
  void RunFrameStage(FrameStage) override { journal->push_back("other.UI"); }
  const char* SystemName() const override { return "OtherStageRecorder"; }
  Journal* journal = nullptr;
};

TEST_F(LifecycleTest, SystemStagesRunAfterStartAndAfterLateUpdateByOrder) {
  StageRecorder& system = world->System<StageRecorder>();
  // The first call creates the system and later calls return the same one.
  EXPECT_EQ(&world->System<StageRecorder>(), &system);
  system.journal = &journal;
  system.label = "s";
  OtherStageRecorder& other = world->System<OtherStageRecorder>();
  other.journal = &journal;
  // The number decides the order within a stage, not the order of joining: other has 1 and runs
  // before this one with 5.
  world->JoinFrameStage(FrameStage::UI, 5, system);
  world->JoinFrameStage(FrameStage::UI, 1, other);
  world->JoinFrameStage(FrameStage::Input, 0, system);
  // Joining the same stage twice has no further effect; the journal shows one s.Input per frame.
  world->JoinFrameStage(FrameStage::Input, 0, system);
  Add(world->CreateObject("obj"), "a");
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Start", "s.Input", "a.Update", "a.LateUpdate", "other.UI", "s.UI"));

  system.fail = true;
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAre("s.Input", "a.Update", "a.LateUpdate", "other.UI", "s.UI"));
  // The failure is logged with the stage and system name, and the frame carries on with its
  // remaining passes.
  EXPECT_TRUE(log.Contains("Error: Exception in the Input stage of StageRecorder: stage failed"));
}

TEST_F(LifecycleTest, HierarchyVersionGrowsWithEveryHierarchyChange) {
  SceneObject* a = world->CreateObject("a");
  SceneObject* b = world->CreateObject("b");
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"create", [&] { world->CreateObject("c"); }},
      {"parent", [&] { b->GetTransform()->SetParent(a->GetTransform()); }},
      {"sibling order", [&] { world->CreateObject("d")->GetTransform()->SetAsFirstSibling(); }},
      {"deactivate", [&] { a->SetActive(false); }},
      {"rename", [&] { a->SetName("renamed"); }},
      {"destroy", [&] { world->DestroyImmediate(b); }},
  };
  for (const Step& step : steps) {
    const std::uint64_t before = world->HierarchyVersion();
    step.change();
    // Only growth is checked and not the amount, since one step may raise the version more than
    // once.
    EXPECT_GT(world->HierarchyVersion(), before) << step.name;
  }
  const std::uint64_t steady = world->HierarchyVersion();
  // Moving an object in space and running a frame leave the hierarchy as it was, so the version
  // must stand still.
  a->GetTransform()->SetLocalPosition({1, 2, 3});
  Frame();
  EXPECT_EQ(world->HierarchyVersion(), steady);
}

TEST_F(LifecycleTest, MovingUnderAnInactiveParentDisables) {
  SceneObject* inactive = world->CreateObject("inactive");
  inactive->SetActive(false);
  SceneObject* object = world->CreateObject("obj");
  Add(object, "a");
  journal.clear();
  object->GetTransform()->SetParent(inactive->GetTransform());
  // There is no OnTransformParentChanged: by then the component is disabled and is not told.
  EXPECT_THAT(journal, ElementsAre("a.OnBeforeTransformParentChanged", "a.OnDisable"));
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveAndEnabledComponentsOnly) {
  Add(world->CreateObject("a"), "a");
  Recorder* b = Add(world->CreateObject("b"), "b");
  SceneObject* c = world->CreateObject("c");
  Add(c, "c");
  // b is off through its own flag and c through its object, the two ways a component can miss
  // these events.
  b->SetEnabled(false);
  c->SetActive(false);
  journal.clear();
  world->SendApplicationPause(true);
  world->SendApplicationFocus(false);
  world->SendApplicationQuit();
  c->NotifyRectTransformDimensionsChange();
  EXPECT_THAT(journal, ElementsAre("a.OnApplicationPause(true)", "a.OnApplicationFocus(false)", "a.OnApplicationQuit"));
}

TEST_F(LifecycleTest, AnExceptionInOneHookIsLoggedAndTheFrameGoesOn) {
  Recorder* a = Add(world->CreateObject("first"), "a");
  Add(world->CreateObject("second"), "b");
  // The throw stays set, so it happens in both frames. The entry is written first, hence a.Update
  // appears each time, and a keeps its LateUpdate.
  a->Throw("Update");
  journal.clear();
  Frame(2);
  EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                   "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
  EXPECT_TRUE(log.Contains("Error: Exception in Update of 'first' (Recorder): a failed in Update"));
}

TEST_F(LifecycleTest, AnExceptionInAwakeStillEnablesTheComponent) {
  SceneObject* object = world->CreateObject("obj");
  auto recorder = std::make_unique<Recorder>(journal, "a");
  // Set before attaching, because Awake already runs inside AddComponent.
  recorder->Throw("Awake");
  Component* a = object->AddComponent(std::move(recorder));
  ASSERT_NE(a, nullptr);
  // A failed Awake does not hold back OnEnable or leave the component half attached.
  EXPECT_TRUE(a->IsActiveAndEnabled());
  EXPECT_TRUE(log.Contains("Exception in Awake of 'obj' (Recorder)"));
}

TEST_F(LifecycleTest, AComponentThatDestroysItselfInAwakeIsNotReturned) {
  SceneObject* object = world->CreateObject("obj");
  auto recorder = std::make_unique<Recorder>(journal, "a");
  recorder->On("Awake", [&](Recorder& self) { world->DestroyImmediate(&self); });
  // The caller gets null instead of a pointer to a component that is already dead.
  EXPECT_EQ(object->AddComponent(std::move(recorder)), nullptr);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedDisabledOrAddedAgain) {
  SceneObject* object = world->CreateObject("obj");
  world->DestroyImmediate(object->GetTransform());
  object->GetTransform()->SetEnabled(false);
  // An object has one Transform from the start, and a second is turned away with null.
  EXPECT_EQ(object->AddComponent(std::make_unique<Transform>()), nullptr);
  EXPECT_TRUE(object->GetTransform()->IsAlive());
  EXPECT_TRUE(object->GetTransform()->IsEnabled());
  EXPECT_TRUE(log.Contains("a Transform cannot be destroyed on its own"));
}

TEST_F(LifecycleTest, WorldTeardownDestroysEverything) {
  Add(world->CreateObject("obj"), "a");
  Frame();
  journal.clear();
  // Ends the World inside the test, so the hooks run by its teardown can still be compared.
  world.End();
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
}

}  // namespace
}  // namespace engine::test
