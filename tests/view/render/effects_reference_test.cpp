// Instances placed from templates: EffectReference (made inactive on enable, shown at the end of the
// frame or after its delay, destroyed on disable, forced layers, children activation, cached
// animators, the missing-template line) and ModelPrefabRefrence (sorting orders, mask items,
// activation).

#include <gtest/gtest.h>

#include <string>

#include "effects_fixture.h"
#include "engine/animation/animation.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "view/render/effect_reference.h"
#include "view/render/model_prefab_refrence.h"
#include "view/ui/t_renderer_mask_item.h"

namespace effects_test {
namespace {

using Vantor::View::EffectReference;
using Vantor::View::ModelPrefabRefrence;

// Places the spark template through two components and watches the objects that appear.
// EffectReference reacts to its holder being enabled and disabled, while ModelPrefabRefrence is
// driven by direct calls. ReferenceTest hands out an inactive holder, so a test can either enable
// it and let frames pass, or ask for the instance with GetInstance. ShowTest adds a table of
// delays, and ModelTest sets up the model side.
class ReferenceTest : public EffectsTest {
 protected:
  // An inactive holder, so the component's fields are in place before its first enable.
  EffectReference* Holder(float delay) {
    // holder_ points at the latest holder only: a second call makes another object and leaves the
    // earlier one in the World.
    holder_ = World().CreateObject("holder");
    holder_->SetActive(false);
    auto* reference = holder_->AddComponent<EffectReference>();
    reference->refer = engine::Ref<engine::ObjectTemplate>(Template("spark"));
    reference->delay = delay;
    return reference;
  }
  engine::SceneObject* holder_ = nullptr;
};

// framesHidden leaves out the frame that shows the instance. At 0.25 s a frame, a delay of 0.5 s
// is still hidden after the first frame and shown by the second, so its count is 1.
struct ShowCase {
  const char* name;
  float delay;
  int framesHidden;  // whole frames after the enable with the instance still inactive
};

class ShowTest : public ReferenceTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTest, TheInstanceIsMadeInactiveAndShownAfterItsDelay) {
  EffectReference* reference = Holder(GetParam().delay);
  holder_->SetActive(true);
  // Read from the field, because GetInstance makes a missing instance itself and would hide a
  // failure to make one on enable.
  engine::SceneObject* made = reference->_instance.Get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTransform()->GetParent(), holder_->GetTransform());
  EXPECT_FALSE(made->ActiveSelf());
  for (int i = 0; i < GetParam().framesHidden; ++i) {
    Frame();
    EXPECT_FALSE(made->ActiveSelf()) << "frame " << i;
  }
  Frame();
  EXPECT_TRUE(made->ActiveSelf());
  EXPECT_EQ(reference->GetInstance(), made);
}

INSTANTIATE_TEST_SUITE_P(Delays, ShowTest,
                         ::testing::Values(ShowCase{"AtTheEndOfTheFrame", 0.0f, 0},
                                           // Below 1 ms counts as none.
                                           ShowCase{"Tiny", 0.0005f, 0},
                                           ShowCase{"HalfASecond", 0.5f, 1}),
                         [](const ::testing::TestParamInfo<ShowCase>& p) { return std::string(p.param.name); });

TEST_F(ReferenceTest, DisablingBeforeTheShowDestroysTheInstance) {
  EffectReference* reference = Holder(0.5f);
  holder_->SetActive(true);
  // A Ref turns false once its object is destroyed, which a raw pointer could not tell.
  engine::Ref<engine::SceneObject> made(reference->_instance.Get());
  Frame();
  holder_->SetActive(false);
  EXPECT_FALSE(reference->_instance);
  // Only 0.25 s of the 0.5 s delay had passed at the disable. Three more frames run beyond the
  // rest, so a show still pending would come up here.
  Frame(3);
  EXPECT_FALSE(made);
  // The next enable makes a fresh one.
  holder_->SetActive(true);
  EXPECT_TRUE(reference->_instance);
  EXPECT_NE(reference->_instance.Get(), made.Get());
}

// With no delay, a hide requested before the end of the frame wins and the instance stays hidden.
// With a delay, the show activates the instance when its time comes, whatever was requested
// meanwhile.
TEST_F(ReferenceTest, AHiddenRequestSurvivesOnlyTheImmediateShow) {
  EffectReference* now = Holder(0.0f);
  holder_->SetActive(true);
  now->SetChildrenActive(false);
  Frame(2);
  EXPECT_FALSE(now->_instance->ActiveSelf());

  EffectReference* later = Holder(0.25f);
  holder_->SetActive(true);
  later->SetChildrenActive(false);
  Frame(2);
  EXPECT_TRUE(later->_instance->ActiveSelf());
}

TEST_F(ReferenceTest, ForcedLayersReachEveryDescendant) {
  World().SetLayerName(9, "Effects");
  EffectReference* reference = Holder(0.0f);
  reference->isForceLayer = true;
  reference->layerName = "Effects";
  engine::SceneObject* made = reference->GetInstance();
  // Each object has a Transform, so this walks the whole instance. The true is needed because the
  // instance is still inactive.
  for (engine::Transform* t : made->GetComponentsInChildren<engine::Transform>(true)) EXPECT_EQ(t->GetSceneObject()->GetLayer(), 9);

  EffectReference* unknown = Holder(0.0f);
  unknown->isForceLayer = true;
  unknown->layerName = "Nowhere";
  // An unknown layer name does not stop the creation: the instance is made, stays on layer 0 and
  // one error is logged.
  EXPECT_EQ(unknown->GetInstance()->GetLayer(), 0);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "EffectReference on 'holder': no layer is named 'Nowhere'"), 1);
}

TEST_F(ReferenceTest, TheAnimationOfTheInstanceIsFoundOnceAndAMissingTemplateIsLogged) {
  EffectReference* reference = Holder(0.0f);
  engine::Animation* swing = reference->ChildrenAnimation();
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(swing->GetSceneObject()->GetName(), "swing");
  EXPECT_EQ(reference->ChildrenAnimator(), nullptr);
  EXPECT_EQ(reference->ChildrenAnimation(), swing);

  reference->refer = {};
  // With the field cleared, GetInstance has to create again. Having no template, it logs one error
  // and returns null rather than throwing.
  reference->_instance = {};
  EXPECT_EQ(reference->GetInstance(), nullptr);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "EffectReference.refer(holder)  is null"), 1);
}

TEST_F(ReferenceTest, ADestroyedReferenceRefusesItsInstance) {
  EffectReference* reference = Holder(0.0f);
  std::string message;
  // Inside a hook scope the destroyed component is still readable, as a caller holding it would see it.
  struct Probe final : engine::Component {
    EffectReference* target = nullptr;
    std::string* message = nullptr;
    void Update() override {
      // The component is destroyed at once, so the GetInstance call that follows must throw
      // instead of making an object.
      GetSceneObject()->GetWorld().DestroyImmediate(target);
      try {
        target->GetInstance();
      } catch (const std::runtime_error& e) {
        *message = e.what();
      }
      // The probe removes itself, so a further frame would not destroy the same target twice.
      GetSceneObject()->GetWorld().Destroy(this);
    }
  };
  auto* probe = World().CreateObject("probe")->AddComponent<Probe>();
  probe->target = reference;
  probe->message = &message;
  Frame();
  EXPECT_EQ(message, "EffectReference is null，该对象已经被释放");
}

// Model puts the component on an active object, yet nothing is made until Instantiate or
// SetChildrenActive(true) is called.
class ModelTest : public EffectsTest {
 protected:
  ModelPrefabRefrence* Model(int renderQueue, bool isMask, bool isActive) {
    auto* model = World().CreateObject("stand")->AddComponent<ModelPrefabRefrence>();
    model->refer = engine::Ref<engine::ObjectTemplate>(Template("spark"));
    model->renderQueue = renderQueue;
    model->isMask = isMask;
    model->isActive = isActive;
    return model;
  }
};

// A queue of -1 keeps the order stored in the spark template, 3, while 7 replaces it.
TEST_F(ModelTest, OrdersAreGivenUnlessTheQueueIsMinusOne) {
  ModelPrefabRefrence* kept = Model(-1, false, true);
  kept->Instantiate();
  EXPECT_EQ(kept->m_instance->GetComponentInChildren<engine::ParticleSystemRenderer>()->sortingOrder, 3);

  ModelPrefabRefrence* ordered = Model(7, false, true);
  ordered->Instantiate();
  ordered->Instantiate();  // a second call only applies the activation
  EXPECT_EQ(ordered->GetTransform()->ChildCount(), 1u);
  EXPECT_EQ(ordered->m_instance->GetComponentInChildren<engine::ParticleSystemRenderer>()->sortingOrder, 7);
}

// With isMask set, Instantiate already adds the items, so the direct AddMaskItems call is the
// second pass and must not add a duplicate.
TEST_F(ModelTest, MaskItemsGoOnEveryRendererOnce) {
  ModelPrefabRefrence* model = Model(0, true, true);
  model->Instantiate();
  model->AddMaskItems();
  auto items = model->m_instance->GetComponentsInChildren<Vantor::View::TRendererMaskItem>(true);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetSceneObject()->GetName(), "flash");
}

// SetChildrenActive(true) makes and shows the instance even though isActive is false, while
// SetChildrenActive(false) makes none. Once an instance exists, Instantiate only applies isActive
// to it.
TEST_F(ModelTest, ActivationFollowsIsActive) {
  ModelPrefabRefrence* model = Model(0, false, false);
  model->SetChildrenActive(false);  // none made, nothing to show
  EXPECT_FALSE(model->m_instance);
  model->SetChildrenActive(true);
  ASSERT_TRUE(model->m_instance);
  EXPECT_TRUE(model->m_instance->ActiveSelf());
  model->SetChildrenActive(false);
  EXPECT_FALSE(model->m_instance->ActiveSelf());
  model->isActive = true;
  model->Instantiate();
  EXPECT_TRUE(model->m_instance->ActiveSelf());

  auto* empty = World().CreateObject("empty")->AddComponent<ModelPrefabRefrence>();
  empty->Instantiate();
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "ModelPrefabRefrence on 'empty' has no template (refer)"), 1);
}

}  // namespace
}  // namespace effects_test
