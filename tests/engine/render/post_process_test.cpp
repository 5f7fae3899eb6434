// What the engine adds for screen effects and baked scene parts: a camera's image effects run while its
// frame is recorded (full-screen passes in the record and its text), static batching of a root (a mark
// on the renderers of its subtree), and a mesh filter's own copy of its mesh.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/type_builder.h"
#include "engine/render/camera_image_effect.h"
#include "engine/render/render_dump.h"
#include "engine/render/static_batching_utility.h"
#include "render_test_support.h"

namespace render_test {
namespace {

// Blits its material, or throws when asked to.
class PassEffect final : public engine::CameraImageEffect {
 public:
  engine::Ref<Material> material;
  bool fail = false;
  int calls = 0;
  void OnRenderImage(engine::CameraImage& image) override {
    ++calls;
    if (fail) throw std::runtime_error("no image today");
    if (material) image.Blit(*material);
  }
};

class PostProcessTest : public RenderTest {
 protected:
  // Registered, so that log lines and the record name it.
  void SetUp() override {
    if (!engine::ClassOfOrNull<PassEffect>()) engine::ClassBuilder<PassEffect>("PassEffect").Base<engine::Component>();
  }
};

TEST_F(PostProcessTest, EffectsOnACameraRecordTheirPassesAfterItsRenderers) {
  Camera* withEffects = MakeCamera("Main", 1);
  MakeCamera("Plain", 0);
  MakeRenderer("Quad", MakeQuad("q"), MakeMaterial("m"));
  Material* glow = MakeMaterial("Glow", "Hidden/Glow");
  glow->SetFloat("flarePower", 0.75f);
  auto* first = withEffects->GetSceneObject()->AddComponent<PassEffect>();
  first->material = engine::Ref<Material>(glow);
  auto* second = withEffects->GetSceneObject()->AddComponent<PassEffect>();
  second->material = engine::Ref<Material>(MakeMaterial("Tint", "Hidden/Tint"));
  Frame();

  ASSERT_EQ(Record().cameras.size(), 2u);
  EXPECT_TRUE(Record().cameras[0].passes.empty());  // "Plain" holds no effect
  const auto& passes = Record().cameras[1].passes;
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].materialName, "Glow");
  EXPECT_EQ(passes[0].shaderName, "Hidden/Glow");
  EXPECT_FLOAT_EQ(passes[0].properties.GetFloat("flarePower"), 0.75f);
  EXPECT_EQ(passes[1].materialName, "Tint");
  EXPECT_EQ(Record().cameras[1].items.size(), 1u);  // the renderers are still there

  // The pass keeps the values it was recorded with; the camera is current while the effects run.
  glow->SetFloat("flarePower", 0.25f);
  EXPECT_FLOAT_EQ(passes[0].properties.GetFloat("flarePower"), 0.75f);
  EXPECT_EQ(engine::Camera::Current(), nullptr);

  const std::string dump = engine::RenderDump::FrameRecord(Record());
  EXPECT_NE(dump.find("camera Main: depth 1, mask -1, 1 renderers, 2 image passes\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  pass PassEffect: material Glow (Hidden/Glow) flarePower=0.75\n"), std::string::npos) << dump;
}

TEST_F(PostProcessTest, DisabledEffectsTakeNoPartAndAFailingOneIsLoggedWhileTheRestRun) {
  Camera* camera = MakeCamera("Main");
  auto* off = camera->GetSceneObject()->AddComponent<PassEffect>();
  off->material = engine::Ref<Material>(MakeMaterial("Off"));
  off->SetEnabled(false);
  auto* failing = camera->GetSceneObject()->AddComponent<PassEffect>();
  failing->fail = true;
  auto* working = camera->GetSceneObject()->AddComponent<PassEffect>();
  working->material = engine::Ref<Material>(MakeMaterial("On"));
  Frame();

  EXPECT_EQ(off->calls, 0);
  EXPECT_EQ(failing->calls, 1);
  ASSERT_EQ(Record().cameras[0].passes.size(), 1u);
  EXPECT_EQ(Record().cameras[0].passes[0].materialName, "On");
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "Exception in OnRenderImage of 'Main' (PassEffect): no image today"), 1);

  // Passes are the frame's own: once the effect stops, the next record has none.
  working->SetEnabled(false);
  failing->fail = false;
  Frame();
  EXPECT_TRUE(Record().cameras[0].passes.empty());
}

TEST_F(PostProcessTest, StaticBatchingMarksTheActiveMeshRenderersBelowTheRoot) {
  MakeCamera();
  Material* material = MakeMaterial("m");
  SceneObject* root = World().CreateObject("Part");
  MeshRenderer* direct = MakeRenderer("Wall", MakeQuad("q1"), material);
  direct->GetTransform()->SetParent(root->GetTransform());
  MeshRenderer* deep = MakeRenderer("Roof", MakeQuad("q2"), material);
  deep->GetTransform()->SetParent(direct->GetTransform());
  MeshRenderer* hidden = MakeRenderer("Hidden", MakeQuad("q3"), material);
  hidden->GetTransform()->SetParent(root->GetTransform());
  hidden->GetSceneObject()->SetActive(false);
  MeshRenderer* meshless = MakeRenderer("Empty", nullptr, material);
  meshless->GetTransform()->SetParent(root->GetTransform());
  MeshRenderer* outside = MakeRenderer("Tree", MakeQuad("q4"), material);

  EXPECT_EQ(engine::StaticBatchingUtility::Combine(nullptr), 0);
  EXPECT_EQ(engine::StaticBatchingUtility::Combine(root), 2);
  EXPECT_EQ(direct->StaticBatchRoot(), root);
  EXPECT_TRUE(deep->IsPartOfStaticBatch());
  EXPECT_FALSE(hidden->IsPartOfStaticBatch());
  EXPECT_FALSE(meshless->IsPartOfStaticBatch());
  EXPECT_FALSE(outside->IsPartOfStaticBatch());

  Frame();
  const std::string dump = engine::RenderDump::FrameRecord(Record());
  EXPECT_NE(dump.find("  Part/Wall: MeshRenderer, layer 0, order 0, queue 2000, lightmap -1, static batch Part\n"),
            std::string::npos) << dump;
  EXPECT_NE(dump.find("  Tree: MeshRenderer, layer 0, order 0, queue 2000, lightmap -1\n"), std::string::npos) << dump;

  // The mark goes with its root.
  World().DestroyImmediate(root);
  EXPECT_FALSE(outside->IsPartOfStaticBatch());
}

TEST_F(PostProcessTest, AFiltersOwnMeshIsACopyThatLeavesTheSharedMeshAlone) {
  Mesh* shared = MakeQuad("Quad");
  MeshRenderer* a = MakeRenderer("A", shared, nullptr);
  MeshRenderer* b = MakeRenderer("B", shared, nullptr);
  auto* filter = a->GetSceneObject()->GetComponent<MeshFilter>();

  Mesh* own = filter->GetMeshInstance();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->GetName(), "Quad Instance");
  EXPECT_EQ(own->Vertices(), shared->Vertices());
  EXPECT_EQ(own->Triangles(0), shared->Triangles(0));
  EXPECT_EQ(filter->GetMeshInstance(), own);  // made once
  EXPECT_EQ(filter->GetMesh(), own);

  const std::vector<Vector2> uv2{{1, 1}, {1, 1}, {1, 1}, {1, 1}};
  own->SetUV2(uv2);
  EXPECT_TRUE(shared->UV2().empty());
  EXPECT_EQ(b->GetSceneObject()->GetComponent<MeshFilter>()->GetMesh(), shared);

  // Another mesh ends the copy; so does the filter's end.
  engine::Ref<Mesh> first(own);
  filter->SetMesh(shared);
  EXPECT_FALSE(first);
  engine::Ref<Mesh> second(filter->GetMeshInstance());
  World().DestroyImmediate(a->GetSceneObject());
  EXPECT_FALSE(second);
  EXPECT_EQ(MakeRenderer("None", nullptr, nullptr)->GetSceneObject()->GetComponent<MeshFilter>()->GetMeshInstance(), nullptr);
}

}  // namespace
}  // namespace render_test
