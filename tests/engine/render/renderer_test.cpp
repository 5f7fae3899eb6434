// Renderers and their materials: the instance made on first access, the shared material seen by every
// renderer holding it, and property blocks kept as copies.

#include <gtest/gtest.h>

#include "engine/render/material_property_block.h"
#include "render_test_support.h"

namespace render_test {
namespace {

// Follows a material from the shared slot of a renderer to the copy made for that renderer alone,
// and checks who sees a change to either. GetSharedMaterial only reads, while the first
// GetMaterial swaps a copy into the slot, so the order of the calls matters in these tests. An
// engine::Ref watches each copy and turns false once it is destroyed. Property blocks are copied
// in both directions and leave the material alone.
class RendererTest : public RenderTest {};

TEST_F(RendererTest, TheInstanceMaterialIsMadeOnFirstAccessAndThenKept) {
  Material* shared = MakeMaterial("Stone");
  shared->SetColor("_Color", Color(1, 0, 0, 1));
  shared->EnableKeyword("_ALPHASPLIT");
  MeshRenderer* a = MakeRenderer("a", MakeQuad("qa"), shared);
  MeshRenderer* b = MakeRenderer("b", MakeQuad("qb"), shared);

  EXPECT_EQ(a->GetSharedMaterial(), shared);  // reading the shared material makes nothing
  // This call changes the renderer: from here on its shared slot holds the copy too.
  Material* instance = a->GetMaterial();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, shared);
  EXPECT_EQ(instance->GetName(), "Stone (Instance)");
  EXPECT_EQ(instance->GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_TRUE(instance->IsKeywordEnabled("_ALPHASPLIT"));
  EXPECT_EQ(a->GetSharedMaterial(), instance);
  EXPECT_EQ(a->GetMaterial(), instance);

  instance->SetColor("_Color", Color(0, 1, 0, 1));
  EXPECT_EQ(shared->GetColor("_Color"), Color(1, 0, 0, 1));  // the others keep the shared one
  EXPECT_EQ(b->GetSharedMaterial(), shared);

  // Another shared material ends the instance.
  engine::Ref<Material> old(instance);
  // Giving the renderer a shared material destroys the copy, so `instance` must not be used after
  // this line; only the Ref can still be asked.
  a->SetSharedMaterial(shared);
  EXPECT_FALSE(old);
  EXPECT_NE(a->GetMaterial(), shared);
}

TEST_F(RendererTest, TheInstanceDiesWithItsRendererAndNoMaterialGivesNone) {
  MeshRenderer* renderer = MakeRenderer("a", MakeQuad("q"), MakeMaterial("Stone"));
  engine::Ref<Material> instance(renderer->GetMaterial());
  ASSERT_TRUE(instance);
  World().DestroyImmediate(renderer->GetSceneObject());
  EXPECT_FALSE(instance);

  // Without a material there is nothing to copy, and the result is null.
  MeshRenderer* bare = MakeRenderer("bare", MakeQuad("q2"), nullptr);
  EXPECT_EQ(bare->GetMaterial(), nullptr);
}

TEST_F(RendererTest, AChangeToTheSharedMaterialIsSeenByEveryRendererHoldingIt) {
  MakeCamera();
  Material* shared = MakeMaterial("Shared");
  MakeRenderer("a", MakeQuad("qa"), shared);
  MakeRenderer("b", MakeQuad("qb"), shared, {2, 0, 0});
  // A frame is recorded before the change, so the second one proves that values are read anew and
  // not carried over.
  Frame();
  shared->SetRenderQueue(3100);
  shared->EnableKeyword("_LIGHTMAP_COLOR");
  Frame();
  ASSERT_EQ(Record().cameras.size(), 1u);
  for (const auto& item : Record().cameras[0].items) {
    EXPECT_EQ(item.material.Get(), shared) << item.path;
    EXPECT_EQ(item.renderQueue, 3100) << item.path;
    EXPECT_EQ(item.keywords, std::vector<std::string>{"_LIGHTMAP_COLOR"}) << item.path;
  }
}

TEST_F(RendererTest, ThePropertyBlockIsACopyTakenWhenItIsGiven) {
  MeshRenderer* renderer = MakeRenderer("a", MakeQuad("q"), MakeMaterial("Stone"));
  engine::Texture2D* texture = MakeTexture("atlas", 2, 2, engine::Color32(255, 0, 0, 255));
  engine::MaterialPropertyBlock block;
  block.SetTexture("_MainTex", engine::Ref<engine::Texture2D>(texture));
  block.SetFloat("_Alpha", 0.5f);
  renderer->SetPropertyBlock(block);
  block.SetFloat("_Alpha", 1.0f);  // changes nothing until given again

  engine::MaterialPropertyBlock out;
  // A value from earlier use shows that GetPropertyBlock replaces the whole content: had it
  // merged, _Stale would still read 3 and not the 0 of a missing float.
  out.SetFloat("_Stale", 3);
  renderer->GetPropertyBlock(out);
  EXPECT_EQ(out.GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(out.GetTexture("_MainTex"), texture);
  EXPECT_EQ(out.GetFloat("_Stale"), 0.0f);
  EXPECT_EQ(renderer->GetSharedMaterial()->GetTexture("_MainTex"), nullptr);  // the material is untouched
}

}  // namespace
}  // namespace render_test
