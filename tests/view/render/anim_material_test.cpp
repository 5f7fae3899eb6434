// The material tweens: the renderer's instance material (other users of the shared one untouched),
// the texture offset with the defaults, the zone highlight on the shared material, and clear errors
// without a renderer or a material.

#include <gtest/gtest.h>

#include <memory>

#include "anim_test_support.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "view/render/anim_material.h"
#include "view/render/anim_res_zone_highlight.h"

namespace anim_test {
namespace {

using Vantor::View::MatAlphaAnimation;
using Vantor::View::MatColorAnimation;
using Vantor::View::MatUVAnimation;
using Vantor::View::ResZoneHighLightAnimation;

// Checks which material each tween writes to and what value it writes. SetUp makes one shared
// material, and Drawn gives an object a mesh renderer on it, so several objects can use the same
// one. The tests play a tween from a chosen position, which writes its value at once, and then
// compare the renderer's instance with the shared material. The renderer tweens must leave the
// shared material as it was, while the zone highlight is expected to change it.
class MaterialTweenTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    shared_ = Keep(std::make_unique<engine::Material>("zone", "FX/Zone"));
    // The alpha of 0.25 is unlike the values the tween writes, so a test can see that it is
    // carried over.
    shared_->SetColor("_AddColor", engine::Color(0, 0, 0, 0.25f));
  }
  // An object with a mesh renderer on the shared material.
  engine::SceneObject* Drawn(const std::string& name) {
    engine::SceneObject* o = World().CreateObject(name);
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared_);
    return o;
  }
  engine::Material* shared_ = nullptr;
};

TEST_F(MaterialTweenTest, MatAlphaWritesTheAddColourOfTheInstanceMaterialOnly) {
  engine::SceneObject* lit = Drawn("lit");
  engine::SceneObject* other = Drawn("other");
  auto* alpha = lit->AddComponent<MatAlphaAnimation>();
  alpha->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  alpha->to = 2;  // unclamped
  // Half way to 2 on a linear curve is 1, written to red, green and blue; the alpha keeps its
  // 0.25.
  alpha->Play(0.5f);
  engine::Material* instance = lit->GetComponent<engine::MeshRenderer>()->GetMaterial();
  EXPECT_NE(instance, shared_);
  EXPECT_EQ(instance->GetColor("_AddColor"), engine::Color(1, 1, 1, 0.25f));
  EXPECT_EQ(other->GetComponent<engine::MeshRenderer>()->GetSharedMaterial(), shared_);
  EXPECT_EQ(shared_->GetColor("_AddColor"), engine::Color(0, 0, 0, 0.25f));
}

TEST_F(MaterialTweenTest, MatColorClampsAndMatUVRunsTheOffsetAlongU) {
  engine::SceneObject* o = Drawn("tinted");
  auto* color = o->AddComponent<MatColorAnimation>();
  color->from = engine::Color(0, 0, 0, 1);
  color->to = engine::Color(1, 0, 0, 1);
  color->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);  // overshoots past half time
  // The curve gives 1.5 at 0.75, which would make red 1.5; clamping holds it at the end colour.
  color->Play(0.75f);
  engine::Material* instance = o->GetComponent<engine::MeshRenderer>()->GetMaterial();
  EXPECT_EQ(instance->GetColor("_Color"), engine::Color(1, 0, 0, 1));

  // Both tweens sit on one renderer and write to the same instance, so the pointer taken above
  // also shows the offset.
  auto* uv = o->AddComponent<MatUVAnimation>();  // the defaults: "_MainTex" from (0, 0) to (1, 0)
  uv->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  uv->Play();
  EXPECT_EQ(instance->GetVector("_MainTex_ST"), engine::Vector4(1, 1, 0, 0));
  // The steps are at 0, 0.25 and 0.5. In the vector, x and y are the scale, z and w the offset.
  Frame(3);
  EXPECT_EQ(instance->GetVector("_MainTex_ST"), engine::Vector4(1, 1, 0.5f, 0));
  // Changed in mid-play, so a tween that wrote back a scale remembered from its start would fail
  // the next check.
  instance->SetVector("_MainTex_ST", engine::Vector4(2, 3, 0, 0));  // a scale is kept
  Frame(3);
  EXPECT_EQ(instance->GetVector("_MainTex_ST"), engine::Vector4(2, 3, 1, 0));
}

TEST_F(MaterialTweenTest, TheZoneHighlightTintsTheSharedMaterialForEveryUser) {
  engine::SceneObject* zone = World().CreateObject("zone");
  engine::SceneObject* child = Drawn("ground");
  // The child must be in place before the highlight is added, because the highlight has already
  // picked up its material by the time AddComponent returns.
  child->GetTransform()->SetParent(zone->GetTransform(), false);
  Drawn("neighbour");
  auto* highlight = zone->AddComponent<ResZoneHighLightAnimation>();
  EXPECT_EQ(highlight->smat.Get(), shared_);
  highlight->from = engine::Color(0, 0, 0, 1);
  highlight->to = engine::Color(0, 1, 0, 1);
  highlight->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  highlight->Play(0.5f);
  EXPECT_EQ(shared_->GetColor("_TintColor"), engine::Color(0, 0.5f, 0, 1));
  EXPECT_EQ(child->GetComponent<engine::MeshRenderer>()->GetSharedMaterial(), shared_);
}

TEST_F(MaterialTweenTest, MissingRenderersAndMaterialsFailTheStepClearly) {
  auto* bare = Add<MatColorAnimation>("bare");
  // Without a delay the first step runs inside Play, so the error reaches the caller as an
  // exception.
  EXPECT_THROW(bare->Play(), std::runtime_error);
  // With a delay the first step falls in a later frame, where the error is logged and Play itself
  // succeeds.
  bare->delay = 0.25f;
  bare->Play();
  engine::SceneObject* empty = World().CreateObject("empty");
  // This object has a renderer without a material, which is reported differently from having no
  // renderer.
  empty->AddComponent<engine::MeshRenderer>();
  auto* unlit = empty->AddComponent<MatAlphaAnimation>();
  unlit->delay = 0.25f;
  unlit->Play();
  auto* zone = Add<ResZoneHighLightAnimation>("plain zone");
  zone->delay = 0.25f;
  zone->Play();
  Frame(2);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "MatColorAnimation on 'bare' has no renderer"), 1);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "MatAlphaAnimation on 'empty': its renderer has no material"), 1);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "ResZoneHighLightAnimation on 'plain zone' has no shared material (smat)"),
            1);
}

}  // namespace
}  // namespace anim_test
