// Objects, instance ids and liveness handles.

#include <gmock/gmock.h>

#include <set>

#include "core_test_support.h"
#include "engine/core/ref.h"

namespace engine::test {
namespace {

using ObjectTest = CoreTest;

// Three rounds give nine ids that must all differ. The set outlives each object, so an id handed
// out again after a destroy would fail the insert.
TEST_F(ObjectTest, InstanceIdsAreUniqueAndNeverReused) {
  std::set<InstanceId> seen;
  for (int round = 0; round < 3; ++round) {
    SceneObject* object = world->CreateObject("obj");
    Component* host = object->AddComponent<Host>();
    for (InstanceId id : {object->GetInstanceID(), host->GetInstanceID(), object->GetTransform()->GetInstanceID()}) {
      EXPECT_GT(id, 0);
      EXPECT_TRUE(seen.insert(id).second) << "id " << id << " given twice";
    }
    world->DestroyImmediate(object);
  }
  // A new World keeps counting.
  world.Reopen();
  EXPECT_TRUE(seen.insert(world->CreateObject("later")->GetInstanceID()).second);
}

// Only the object is destroyed here, yet the Refs to its Host turn null as well, because
// components go with their object. The upcast and the copy follow the same instance.
TEST_F(ObjectTest, RefReadsAsNullOnceTheObjectIsDestroyed) {
  SceneObject* object = world->CreateObject("obj");
  Host* host = object->AddComponent<Host>();
  Ref<SceneObject> objectRef(object);
  Ref<Host> hostRef(host);
  Ref<Component> upcast = hostRef;
  Ref<Host> copy = hostRef;

  EXPECT_TRUE(objectRef);
  EXPECT_EQ(hostRef.Get(), host);
  EXPECT_EQ(upcast, copy.Get());

  world->Destroy(object);
  // Destroy only queues the object, so the Refs still read as live until Frame() has run to its
  // end.
  EXPECT_TRUE(hostRef) << "a deferred destroy keeps the object until the end of the frame";
  Frame();
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(objectRef, nullptr);
  EXPECT_EQ(hostRef.Get(), nullptr);
  EXPECT_EQ(upcast, nullptr);
  EXPECT_EQ(copy, Ref<Host>()) << "a destroyed object compares equal to null";
}

TEST_F(ObjectTest, RefOutlivesItsWorldAndStaysSafe) {
  Ref<SceneObject> ref(world->CreateObject("obj"));
  Ref<SceneObject> moved;
  // From here on the Ref is compared, move-assigned and copied with no World behind it, so none of
  // these operations may depend on one.
  world.End();
  EXPECT_EQ(ref, nullptr);
  moved = std::move(ref);
  Ref<SceneObject> copy = moved;
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ObjectTest, NullRefsAreCheapAndEqual) {
  Ref<SceneObject> a;
  Ref<SceneObject> b(nullptr);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a);
  SceneObject* object = world->CreateObject("obj");
  Ref<SceneObject> c(object);
  Ref<SceneObject> d(object);
  EXPECT_EQ(c, d);
  EXPECT_FALSE(c == a);
  // Reset clears this one Ref. The object lives on, so d, which points to the same object, still
  // reads as true.
  c.Reset();
  EXPECT_EQ(c, nullptr);
  EXPECT_TRUE(d);
}

TEST_F(ObjectTest, ComponentNameIsItsObjectsName) {
  SceneObject* object = world->CreateObject("first");
  Host* host = object->AddComponent<Host>();
  // The name is set through one component and read back through the object and another component,
  // so all three share a single stored name.
  host->SetName("second");
  EXPECT_EQ(object->GetName(), "second");
  EXPECT_EQ(object->GetTransform()->GetName(), "second");
}

TEST_F(ObjectTest, ComponentLookupSkipsDestroyedComponents) {
  SceneObject* object = world->CreateObject("obj");
  Host* first = object->AddComponent<Host>();
  Host* second = object->AddComponent<Host>();
  EXPECT_EQ(object->GetComponent<Host>(), first);
  EXPECT_EQ(object->GetComponents<Host>().size(), 2u);
  // No Frame() follows, so an immediate destroy has to hide the component from the very next
  // lookup.
  world->DestroyImmediate(first);
  EXPECT_EQ(object->GetComponent<Host>(), second);
  EXPECT_EQ(object->GetComponents().size(), 2u);  // the Transform and the second Host
  // TypeName() returns a const char*, and wrapping it in a string_view compares the text instead
  // of the pointers.
  EXPECT_EQ(object->GetComponentIf([](const Component& c) { return std::string_view(c.TypeName()) == "Host"; }),
            second);
}

TEST_F(ObjectTest, ComponentLookupInChildrenAndParents) {
  SceneObject* root = world->CreateObject("root");
  SceneObject* middle = world->CreateObject("middle");
  SceneObject* leaf = world->CreateObject("leaf");
  middle->GetTransform()->SetParent(root->GetTransform());
  leaf->GetTransform()->SetParent(middle->GetTransform());
  Host* leafHost = leaf->AddComponent<Host>();
  Host* rootHost = root->AddComponent<Host>();

  // Searches downwards and upwards begin with the object itself: root finds rootHost before
  // leafHost, and leaf finds its own Host before root's.
  EXPECT_EQ(middle->GetComponentInChildren<Host>(), leafHost);
  EXPECT_EQ(root->GetComponentInChildren<Host>(), rootHost);
  EXPECT_EQ(root->GetComponentsInChildren<Host>().size(), 2u);
  EXPECT_EQ(middle->GetComponentInParent<Host>(), rootHost);
  EXPECT_EQ(leaf->GetComponentInParent<Host>(), leafHost);

  // Deactivating middle also makes leaf inactive in the hierarchy, so leafHost drops out of the
  // default search and root's count falls from 2 to 1. Passing true includes inactive objects.
  middle->SetActive(false);
  EXPECT_EQ(middle->GetComponentInChildren<Host>(), nullptr);
  EXPECT_EQ(middle->GetComponentInChildren<Host>(true), leafHost);
  EXPECT_EQ(root->GetComponentsInChildren<Host>().size(), 1u);
}

}  // namespace
}  // namespace engine::test
