// The service component kept on a named scene object: made on first use, what scene loads and destroys
// do to it, components that claim it, and a new World.

#include <gmock/gmock.h>

#include "core_test_support.h"
#include "engine/core/persistent_service.h"

namespace engine::test {
namespace {

class Service final : public Component {
 public:
  const char* TypeName() const override { return "Service"; }
  static inline int made = 0;
  bool prepared = false;
};

class ServiceTest : public CoreTest {
 protected:
  void SetUp() override {
    Service::made = 0;
    world->RegisterScene("next", [](World& w) { w.CreateObject("scenery"); });
  }
  int ObjectsNamed(const std::string& name) {
    int n = 0;
    for (SceneObject* root : world->RootObjects()) n += root->GetName() == name ? 1 : 0;
    return n;
  }
  void DestroyNow(Object* object) { world->DestroyImmediate(object); }

  PersistentService<Service> service_{"Services", {.onMade = [](Service& s) {
                                                     s.prepared = true;
                                                     ++Service::made;
                                                   }}};
};

TEST_F(ServiceTest, MadeOnceOnFirstUseOnASurvivingObjectOfItsName) {
  EXPECT_EQ(service_.Existing(), nullptr);
  Service* first = service_.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->prepared);
  EXPECT_EQ(first->GetSceneObject()->GetName(), "Services");
  EXPECT_EQ(service_.Get(), first);
  EXPECT_EQ(service_.Existing(), first);

  ASSERT_TRUE(world->LoadScene("next"));
  EXPECT_EQ(service_.Get(), first);
  EXPECT_EQ(Service::made, 1);
  EXPECT_EQ(ObjectsNamed("Services"), 1);
}

TEST_F(ServiceTest, AnOrdinaryServiceGoesWithItsSceneAndIsMadeAgain) {
  PersistentService<Service> scoped("Scoped", {.sceneLoads = SceneLoads::Destroy});
  Ref<Service> first(scoped.Get());
  ASSERT_TRUE(world->LoadScene("next"));
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(scoped.Existing(), nullptr);
  Service* second = scoped.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ObjectsNamed("Scoped"), 1);
}

// What is destroyed decides where the next one lives: a lone component is replaced on the same object,
// a destroyed object (or a released service) is replaced by a fresh one.
TEST_F(ServiceTest, AfterADestroyTheNextGetMakesANewComponent) {
  struct Case {
    const char* what;
    bool destroyObject;
    bool sameObject;
  };
  for (const Case& c : {Case{"the component", false, true}, Case{"its object", true, false}}) {
    SCOPED_TRACE(c.what);
    Service* old = service_.Get();
    Ref<SceneObject> oldObject(old->GetSceneObject());
    DestroyNow(c.destroyObject ? static_cast<Object*>(old->GetSceneObject()) : old);
    EXPECT_EQ(service_.Existing(), nullptr);
    Service* next = service_.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->prepared);
    EXPECT_EQ(next->GetSceneObject() == oldObject.Get(), c.sameObject);
    EXPECT_EQ(ObjectsNamed("Services"), 1);
    DestroyNow(next->GetSceneObject());
  }
}

TEST_F(ServiceTest, ComponentsMadeElsewhereClaimIt) {
  Service* byContent = world->CreateObject("content")->AddComponent<Service>();
  Service* another = world->CreateObject("more")->AddComponent<Service>();
  EXPECT_TRUE(service_.ClaimIfFree(byContent));
  EXPECT_FALSE(service_.ClaimIfFree(another));  // the first claim holds
  EXPECT_EQ(service_.Get(), byContent);
  EXPECT_FALSE(byContent->prepared);  // onMade is for the service's own components

  service_.Claim(another);  // the latest wins
  EXPECT_EQ(service_.Existing(), another);
  service_.Release(byContent);  // not the service: nothing changes
  EXPECT_EQ(service_.Existing(), another);
  service_.Release(another);
  EXPECT_EQ(service_.Existing(), nullptr);
  EXPECT_EQ(service_.Get()->GetSceneObject()->GetName(), "Services");
}

TEST_F(ServiceTest, SharingANamedObjectAddsToItInsteadOfMakingASecond) {
  SceneObject* loader = world->CreateObject("Services");
  PersistentService<Service> shared("Services", {.shareNamedObject = true});
  EXPECT_EQ(shared.Get()->GetSceneObject(), loader);
  EXPECT_FALSE(loader->SurvivesSceneLoad());  // a found object is left as it was
  EXPECT_EQ(ObjectsNamed("Services"), 1);
}

TEST_F(ServiceTest, CreateMakesAFreshOneEvenWhenOneLives) {
  Service* first = service_.Get();
  Service* second = service_.Create();
  EXPECT_NE(second, first);
  EXPECT_EQ(service_.Existing(), second);
  EXPECT_TRUE(first->IsAlive());
  EXPECT_EQ(ObjectsNamed("Services"), 2);
}

TEST_F(ServiceTest, NothingOfAnEndedWorldIsHandedOut) {
  Ref<Service> old(service_.Get());
  world.End();
  EXPECT_EQ(old, nullptr);
  EXPECT_EQ(service_.GetIfWorld(), nullptr);  // no World: nothing made, nothing asserted

  world.Reopen();
  EXPECT_EQ(service_.Existing(), nullptr);
  Service* fresh = service_.Get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(&fresh->GetSceneObject()->GetWorld(), &world.World());
  EXPECT_EQ(Service::made, 2);
}

}  // namespace
}  // namespace engine::test
