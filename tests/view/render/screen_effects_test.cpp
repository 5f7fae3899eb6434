// The bloom flash over a camera's image: the fade out from full strength that ends within a frame of
// 2 s, the build-up without end, the hold at full strength, the full-screen pass recorded only while
// it plays; and the camera filter that leaves its material alone.

#include <gtest/gtest.h>

#include "effects_test_support.h"
#include "engine/render/shader.h"
#include "view/render/bloom_image_effect.h"
#include "view/render/camera_filter.h"

namespace effects_test {
namespace {

using Vantor::View::BloomImageEffect;

class BloomTest : public EffectsTest {
 protected:
  BloomTest() {
    camera_ = MakeCamera("Main");
    material_ = MakeMaterial("Bloom", "Hidden/Bloom");
    bloom_ = camera_->GetSceneObject()->AddComponent<BloomImageEffect>();
    bloom_->mat = engine::Ref<Material>(material_);
  }

  float Flare() const { return material_->GetFloat("flarePower"); }
  float Light() const { return material_->GetFloat("lightPower"); }
  std::size_t Passes() { return Record().cameras.at(0).passes.size(); }

  engine::Camera* camera_;
  Material* material_;
  BloomImageEffect* bloom_;
};

TEST_F(BloomTest, AFlashFromFullStrengthEndsWithinAFrameOfTwoSeconds) {
  EXPECT_FALSE(bloom_->IsEnabled());  // idle from its creation
  Frame();
  EXPECT_EQ(Passes(), 0u);

  bloom_->Play(true);
  EXPECT_TRUE(bloom_->IsEnabled() && bloom_->isPlaying && bloom_->isIn);
  int frames = 0;
  while (bloom_->isPlaying && frames < 90) {
    Frame();
    ++frames;
    if (frames == 30) {  // half way: both powers written and passed to the image
      EXPECT_NEAR(Flare(), 0.5f, 1e-4f);
      EXPECT_NEAR(Light(), 0.75f, 1e-4f);
      ASSERT_EQ(Passes(), 1u);
      EXPECT_EQ(Record().cameras[0].passes[0].materialName, "Bloom");
      EXPECT_NEAR(Record().cameras[0].passes[0].properties.GetFloat("flarePower"), 0.5f, 1e-4f);
    }
  }
  // 60 steps of 1/30 s take the flare to 0; float rounding may leave it a hair above for one more.
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 61);
  EXPECT_FALSE(bloom_->IsEnabled());
  EXPECT_LE(bloom_->flare, 0.0f);
  EXPECT_NEAR(bloom_->_light, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(Flare(), bloom_->flare);
  EXPECT_EQ(Passes(), 0u);  // the ending frame passes nothing
}

TEST_F(BloomTest, ABuildUpGrowsWithoutEndAndAHoldStopsAnyFade) {
  bloom_->Play(false);
  EXPECT_EQ(bloom_->flare, 0.0f);
  Frame(30);
  EXPECT_NEAR(Flare(), 1.0f, 1e-4f);
  EXPECT_NEAR(Light(), 0.6f, 1e-4f);
  Frame(30);
  EXPECT_NEAR(Flare(), 2.0f, 1e-4f);
  EXPECT_TRUE(bloom_->isPlaying && bloom_->IsEnabled());

  // Held at full strength in the middle of a fade out, frame after frame.
  bloom_->Play(true);
  Frame(10);
  bloom_->PlayForceOn();
  EXPECT_EQ(Flare(), 1.0f);
  EXPECT_EQ(Light(), 1.0f);
  Frame(30);
  EXPECT_EQ(Flare(), 1.0f);
  EXPECT_TRUE(bloom_->isPlaying && bloom_->isForceOn);
  EXPECT_EQ(Passes(), 1u);

  // A later play fades again from its own start.
  bloom_->Play(true);
  EXPECT_FALSE(bloom_->isForceOn);
  Frame(15);
  EXPECT_NEAR(Flare(), 0.75f, 1e-4f);
}

TEST_F(BloomTest, WithoutAMaterialTheFlashStillEndsAndPassesNothing) {
  bloom_->mat = engine::Ref<Material>();
  bloom_->Play(true);
  Frame(61);
  EXPECT_FALSE(bloom_->isPlaying);
  EXPECT_EQ(Passes(), 0u);
  EXPECT_EQ(log_.CountErrors(), 0u);
}

TEST_F(BloomTest, ItsMaterialKeepsTheShaderTheAppHoldsByName) {
  engine::AssetStore::Instance().Adopt(std::make_unique<engine::Shader>("bloom.shader", engine::ShaderData{"Hidden/Bloom", 2000, {}}));
  SceneObject* rig = World().CreateObject("Second");
  rig->SetActive(false);
  auto* second = rig->AddComponent<BloomImageEffect>();
  second->mat = engine::Ref<Material>(material_);
  rig->SetActive(true);  // created here, with its material set
  EXPECT_EQ(material_->ShaderName(), "Hidden/Bloom");
  EXPECT_NE(material_->GetShader(), nullptr);
  EXPECT_FALSE(second->IsEnabled());
}

TEST_F(EffectsTest, ACameraFilterLeavesItsMaterialAndTheImageAlone) {
  engine::Camera* camera = MakeCamera("Main");
  Material* material = MakeMaterial("Filter", "Hidden/Filter");
  material->SetFloat("_Fade", 0.5f);
  SceneObject* object = camera->GetSceneObject();
  object->SetActive(false);
  auto* filter = object->AddComponent<Vantor::View::CameraFilter>();
  filter->mat = engine::Ref<Material>(material);
  filter->_parameter = engine::Vector4(1, 2, 3, 4);
  object->SetActive(true);
  filter->FadeAnimation(0, 1);
  Frame();
  EXPECT_EQ(material->ShaderName(), "Hidden/Filter");
  EXPECT_EQ(material->Properties().Entries().size(), 1u);
  EXPECT_EQ(filter->_parameter, engine::Vector4(1, 2, 3, 4));
  EXPECT_TRUE(Record().cameras.at(0).passes.empty());
}

}  // namespace
}  // namespace effects_test
