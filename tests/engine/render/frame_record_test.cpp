// The frame record: per camera in depth order, the renderers it sees in drawing order, with their
// material, textures, property block and world-space mesh; and its text form.

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/render/layer_mask.h"
#include "engine/render/material_property_block.h"
#include "engine/render/render_dump.h"
#include "engine/render/shader.h"
#include "render_test_support.h"

namespace render_test {
namespace {

// Adds nothing to RenderTest; it gives these tests a suite name of their own.
class FrameRecordTest : public RenderTest {};

TEST_F(FrameRecordTest, CamerasComeInDepthOrderAndSeeTheLayersOfTheirMask) {
  // The camera with the greater depth is made first, so the expected order, Back at -1 before
  // Front at 5, cannot come from the order of creation.
  Camera* front = MakeCamera("Front", 5);
  Camera* back = MakeCamera("Back", -1);
  Material* material = MakeMaterial("m");
  MeshRenderer* plain = MakeRenderer("Plain", MakeQuad("q1"), material);
  MeshRenderer* water = MakeRenderer("Pool", MakeQuad("q2"), material);
  water->GetSceneObject()->SetLayer(engine::LayerMask::NameToLayer("Water"));
  const std::string waterOnly[] = {"Water"};
  // Front sees the Water layer alone, while Back keeps its default mask and sees both renderers.
  front->cullingMask = engine::LayerMask::GetMask(waterOnly);
  (void)back;
  (void)plain;
  // The record is made by running a frame, so everything has to be arranged before this call.
  Frame();
  ASSERT_EQ(Record().cameras.size(), 2u);
  EXPECT_EQ(Record().cameras[0].path, "Back");
  EXPECT_EQ(Record().cameras[1].path, "Front");
  EXPECT_EQ(DrawnPaths(0), (std::vector<std::string>{"Plain", "Pool"}));
  EXPECT_EQ(DrawnPaths(1), (std::vector<std::string>{"Pool"}));
  EXPECT_EQ(Record().cameras[1].items[0].layer, 4);
}

// C comes first for its order of -1. The others share order 0, so the lower queue puts B (2000)
// before A and D (3000), and those two tie and keep the order in which they were enabled.
TEST_F(FrameRecordTest, RenderersDrawBySortingOrderThenQueueThenEnabling) {
  MakeCamera();
  Material* late = MakeMaterial("late");
  late->SetRenderQueue(3000);
  Material* normal = MakeMaterial("normal");  // no shader loaded: queue 2000
  MeshRenderer* a = MakeRenderer("A", MakeQuad("qa"), late);
  MakeRenderer("B", MakeQuad("qb"), normal);
  MeshRenderer* c = MakeRenderer("C", MakeQuad("qc"), normal);
  MakeRenderer("D", MakeQuad("qd"), late);
  c->sortingOrder = -1;
  a->sortingOrder = 0;
  Frame();
  EXPECT_EQ(DrawnPaths(), (std::vector<std::string>{"C", "B", "A", "D"}));
}

TEST_F(FrameRecordTest, OnlyActiveEnabledRenderersWithAMeshAreDrawn) {
  MakeCamera();
  Material* material = MakeMaterial("m");
  MakeRenderer("Shown", MakeQuad("q1"), material);
  MakeRenderer("Disabled", MakeQuad("q2"), material)->SetEnabled(false);
  MakeRenderer("Hidden", MakeQuad("q3"), material)->GetSceneObject()->SetActive(false);
  // Active and enabled, yet without a mesh there is nothing to draw and it is left out.
  MakeRenderer("NoMesh", nullptr, material);
  MeshRenderer* later = MakeRenderer("Later", MakeQuad("q4"), material);
  later->SetEnabled(false);
  Frame();
  EXPECT_EQ(DrawnPaths(), (std::vector<std::string>{"Shown"}));
  // Order and queue equal those of Shown, so the one enabled later is drawn after it.
  later->SetEnabled(true);
  Frame();
  EXPECT_EQ(DrawnPaths(), (std::vector<std::string>{"Shown", "Later"}));
}

TEST_F(FrameRecordTest, AnItemCarriesMaterialTexturesBlockAndWorldVertices) {
  MakeCamera();
  // The store takes over the shader through the unique_ptr and hands back a plain pointer. This
  // comes before the material is made, which then answers with this same shader.
  auto* shader = engine::AssetStore::Instance().Adopt(
      std::make_unique<engine::Shader>("unlit.shader", engine::ShaderData{"Test/Unlit", 2450, {}}));
  // Lookup goes by the name inside the shader data, not by the asset name unlit.shader.
  EXPECT_EQ(engine::Shader::Find("Test/Unlit"), shader);
  EXPECT_EQ(engine::Shader::Find("Test/Missing"), nullptr);
  Material* material = MakeMaterial("Grass");
  EXPECT_EQ(material->GetShader(), shader);
  engine::Texture2D* alpha = MakeTexture("grass_a", 1, 1, engine::Color32(255, 255, 255, 128));
  engine::Texture2D* colour = MakeTexture("grass_c", 1, 1, engine::Color32(0, 255, 0, 255));
  material->SetTexture("_AlphaTex", engine::Ref<engine::Texture2D>(alpha));
  material->EnableKeyword("_ALPHASPLIT");
  // A quad 2 wide and 2 high, placed at (3, 1, 0) below, has its world corners from (2, 0, 0) to
  // (4, 2, 0).
  Mesh* mesh = MakeQuad("GrassMesh", {2, 2});
  mesh->MarkDynamic();
  MeshRenderer* renderer = MakeRenderer("Field/Grass", mesh, material, {3, 1, 0});
  renderer->lightmapIndex = 2;
  engine::MaterialPropertyBlock block;
  // The material has no main texture of its own, so the one in the item can only come from this
  // block.
  block.SetTexture("_MainTex", engine::Ref<engine::Texture2D>(colour));
  renderer->SetPropertyBlock(block);
  Frame();

  ASSERT_EQ(Record().cameras.size(), 1u);
  ASSERT_EQ(Record().cameras[0].items.size(), 1u);
  const engine::RenderDrawItem& item = Record().cameras[0].items[0];
  EXPECT_EQ(item.rendererType, std::string("MeshRenderer"));
  EXPECT_EQ(item.materialName, "Grass");
  EXPECT_EQ(item.shaderName, "Test/Unlit");
  EXPECT_EQ(item.renderQueue, 2450);  // the shader's queue
  EXPECT_EQ(item.lightmapIndex, 2);
  // Only the material's own textures are listed here; the block's texture appears in mainTexture
  // and on the block line of the text.
  ASSERT_EQ(item.textures.size(), 1u);
  EXPECT_EQ(item.textures[0].first, "_AlphaTex");
  EXPECT_EQ(item.mainTexture.Get(), colour);  // the block's main texture lies over the material's
  // Vertices are recorded in world space, with the renderer's position already added.
  EXPECT_EQ(item.vertices[0], Vector3(2, 0, 0));
  EXPECT_EQ(item.vertices[3], Vector3(4, 2, 0));
  EXPECT_EQ(item.colors[0], Color(1, 1, 1, 1));  // a mesh without colours draws white
  // Two triangles with three indices each.
  EXPECT_EQ(item.indices.size(), 6u);
  EXPECT_TRUE(item.dynamicMesh);

  // The whole text is compared, so any change to the dump's wording or number format has to be
  // made here as well. The frame number is 1 because the test has run a single frame.
  EXPECT_EQ(engine::RenderDump::FrameRecord(Record()),
            "frame 1, 1 cameras\n"
            "camera Camera: depth 0, mask -1, 1 renderers\n"
            "  Field/Grass: MeshRenderer, layer 0, order 0, queue 2450, lightmap 2\n"
            "    material Grass (Test/Unlit), keywords _ALPHASPLIT, textures _AlphaTex=grass_a\n"
            "    block _MainTex=grass_c\n"
            "    mesh GrassMesh dynamic, 4 vertices, 2 triangles\n"
            "      (2, 0, 0) uv (0, 0) color (1, 1, 1, 1)\n"
            "      (4, 0, 0) uv (1, 0) color (1, 1, 1, 1)\n"
            "      (2, 2, 0) uv (0, 1) color (1, 1, 1, 1)\n"
            "      (4, 2, 0) uv (1, 1) color (1, 1, 1, 1)\n");
}

// Records what Camera::Current answers in a frame hook.
class CurrentCameraProbe final : public engine::Component {
 public:
  bool sawCamera = false;

 protected:
  // The flag only ever goes from false to true, so one sighting in any frame is kept to the end.
  void Update() override { sawCamera = sawCamera || Camera::Current(); }
  void LateUpdate() override { sawCamera = sawCamera || Camera::Current(); }
};

TEST_F(FrameRecordTest, TheCurrentCameraIsSetOnlyWhileTheRecordIsMade) {
  MakeCamera();
  auto* probe = World().CreateObject("probe")->AddComponent<CurrentCameraProbe>();
  // Two frames, because a camera left set by the first frame's record would be seen only by the
  // hooks of the second.
  Frame(2);
  EXPECT_FALSE(probe->sawCamera);
  // Between frames there is no current camera either.
  EXPECT_EQ(Camera::Current(), nullptr);
}

}  // namespace
}  // namespace render_test
