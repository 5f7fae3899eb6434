// Plain renderers under UI masks (TRendererMaskItem, TRendererMaskGroup), and the in-house UI shader
// from a bundle packed by vantor-pack.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "bundle_packer.h"
#include "test_support/temp_folder.h"
#include "view/ui/gui_material_data.h"
#include "view/ui/t_effect_utils.h"
#include "view/ui/t_pixel_mask.h"
#include "view/ui/t_renderer_mask_group.h"
#include "view/ui/t_renderer_mask_item.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using engine::MeshRenderer;
using Vantor::View::TEffectUtils;
using Vantor::View::TPixelMask;
using Vantor::View::TRendererMaskGroup;
using Vantor::View::TRendererMaskItem;

// Puts mesh renderers below pixel masks and follows which material they draw with. An item on the
// renderer finds the mask above it and swaps the renderer's own material for a shared one, keyed
// by mask and main texture; when the item goes, the own material returns. A group hands out such
// items to the renderers below it. Tests therefore build the parent chain and own material first
// and add the item last. The final test leaves masks aside and checks that materials pick up a
// shader loaded from a bundle.
class RendererMaskTest : public ViewUiTest {
 protected:
  // The mask is 200 by 200, the size that the clipping check reads back from the material.
  TPixelMask* MakeMask(const std::string& name) {
    auto* mask = MakeRect(canvas_, name, Vector2{200, 200})->GetSceneObject()->AddComponent<TPixelMask>();
    return mask;
  }
  // A mesh renderer under `parent` whose own material has `mainTex`.
  MeshRenderer* MakeRenderer(const std::string& name, engine::Component* parent, engine::Texture2D* mainTex) {
    SceneObject* object = World().CreateObject(name);
    object->GetTransform()->SetParent(parent->GetTransform());
    auto* renderer = object->AddComponent<MeshRenderer>();
    // Each renderer gets a material of its own, so a pointer comparison tells whether it was
    // swapped. Keep holds it, as the renderer is given a plain pointer.
    auto* own = Keep(std::make_unique<engine::Material>(name + " material", "Test/Unlit"));
    // With no texture given, the property stays unset, which is the case the no-mask test also
    // tries.
    if (mainTex) own->SetTexture("_MainTex", engine::Ref<engine::Texture2D>(mainTex));
    renderer->SetSharedMaterial(own);
    return renderer;
  }
  engine::Texture2D* main_ = MakeTexture("main", 4, 4);
};

TEST_F(RendererMaskTest, ARendererUnderAMaskDrawsWithTheMaskMaterialUntilItsItemGoes) {
  TPixelMask* mask = MakeMask("mask");
  MeshRenderer* renderer = MakeRenderer("tree", mask, main_);
  engine::Material* own = renderer->GetSharedMaterial();
  // The swap happens as the component is added, without a frame, so the renderer must already be
  // under the mask with its material set.
  auto* item = renderer->GetSceneObject()->AddComponent<TRendererMaskItem>();
  EXPECT_EQ(item->GetRender(), renderer);
  engine::Material* shared = renderer->GetSharedMaterial();
  ASSERT_NE(shared, own);
  // The key ends in the mask's and the texture's instance ids; two renderers that agree on both
  // can share a material, as the group test shows.
  EXPECT_EQ(item->ctrl.specialMaterial->id, "0_" + std::to_string(mask->GetInstanceID()) + "_" + std::to_string(main_->GetInstanceID()));
  EXPECT_EQ(shared->GetTexture("_MainTex"), main_);
  EXPECT_TRUE(shared->IsKeywordEnabled("_MASK"));
  // The clipping rectangle is read after a frame, unlike the texture and keyword, which are there
  // at once.
  Frame();
  EXPECT_EQ(shared->GetVector("_ClipingRect").z, 200);

  // A reference rather than a pointer, so that it turns false when the material is destroyed. The
  // item was its last user here.
  engine::Ref<engine::Material> keep(shared);
  World().Destroy(item);
  // Destroy takes effect during the frame; both the restored material and the dead reference are
  // checked after it.
  Frame();
  EXPECT_EQ(renderer->GetSharedMaterial(), own);  // not a destroyed shared material
  EXPECT_FALSE(keep);
}

TEST_F(RendererMaskTest, ARendererUnderNoMaskKeepsItsOwnMaterial) {
  SceneObject* root = World().CreateObject("root");
  // The cast gives both list entries one type, which the loop needs to deduce its range.
  for (engine::Texture2D* texture : {static_cast<engine::Texture2D*>(nullptr), main_}) {
    MeshRenderer* renderer = MakeRenderer("plain", root->GetTransform(), texture);
    engine::Material* own = renderer->GetSharedMaterial();
    auto* item = renderer->GetSceneObject()->AddComponent<TRendererMaskItem>();
    Frame();
    EXPECT_EQ(renderer->GetSharedMaterial(), own);
    EXPECT_EQ(item->ctrl.specialMaterial, nullptr);
  }
}

TEST_F(RendererMaskTest, AGroupGivesEveryRendererBelowItOneItemInactiveOnesIncluded) {
  TPixelMask* mask = MakeMask("mask");
  SceneObject* group = World().CreateObject("group");
  group->GetTransform()->SetParent(mask->GetTransform());
  MeshRenderer* a = MakeRenderer("a", group->GetTransform(), main_);
  // Nested below a rather than beside it, so the group has to search deeper than its direct
  // children.
  MeshRenderer* b = MakeRenderer("b", a, main_);
  b->GetSceneObject()->SetActive(false);
  // Added before the group, which must then leave a with one item instead of giving it a second.
  a->GetSceneObject()->AddComponent<TRendererMaskItem>();
  group->AddComponent<TRendererMaskGroup>();
  EXPECT_EQ(a->GetSceneObject()->GetComponents<TRendererMaskItem>().size(), 1u);
  ASSERT_NE(b->GetSceneObject()->GetComponent<TRendererMaskItem>(), nullptr);
  // The item was placed while its object was inactive; activating it lets it take the mask
  // material before the comparison.
  b->GetSceneObject()->SetActive(true);
  EXPECT_EQ(a->GetSharedMaterial(), b->GetSharedMaterial());  // one key: one material
  EXPECT_TRUE(a->GetSharedMaterial()->IsKeywordEnabled("_MASK"));

  SetGlobal("group", group->GetComponent<TRendererMaskGroup>());
  SetGlobal("item", a->GetSceneObject()->GetComponent<TRendererMaskItem>());
  SetGlobal("renderer", a);
  // Clearing the renderer's material by hand and marking the item dirty must bring the mask
  // material back within the call, as no frame runs in between.
  Run(R"lua(
assert(group.isInit == true)
assert(item.render == renderer)
renderer.sharedMaterial = nil
item:SetMaterialDirty()
assert(renderer.sharedMaterial ~= nil, "the mask material again")
)lua");
}

TEST_F(RendererMaskTest, TheInHouseShaderComesFromAPackedBundle) {
  // Declared first, so the folder outlives the bundle file opened from it.
  vantor_test::TempFolder out("vantor-view-ui-");
  const auto packed = vantor_pack::PackBundle(std::filesystem::path(VANTOR_TEST_DATA_DIR) / "fixtures" / "ui_shaders",
                                              out.Path(), {});
  engine::Bundle* bundle = engine::Bundle::OpenFile(packed.file);
  ASSERT_NE(bundle, nullptr);
  auto* shader = bundle->LoadAsset<engine::Shader>("TGUIGraphic", engine::AssetType::Shader);
  ASSERT_NE(shader, nullptr);
  // The asset is loaded by its file name but found by the name declared for the shader; loading it
  // is what makes it available to Find.
  EXPECT_EQ(engine::Shader::Find("UI/TGUIGraphic"), shader);
  // Asked for after the load, so the default material resolves to the bundle's shader.
  engine::Material* fallback = TEffectUtils::DefaultGraphicMaterial();
  EXPECT_EQ(fallback->GetShader(), shader);
  EXPECT_EQ(fallback->ResolvedRenderQueue(), 3000);
  // Only the main texture is given, and the alpha-split keyword is expected even with null for the
  // last two arguments.
  auto data = TEffectUtils::GetGraphicMaterial(World().CreateObject("owner"), main_, nullptr, nullptr);
  EXPECT_EQ(data->mat->GetShader(), shader);
  EXPECT_TRUE(data->mat->IsKeywordEnabled("_ALPHASPLIT"));
  // Unloaded last, since the checks above still use the shader and materials built on it.
  bundle->Unload(true);
}

}  // namespace
}  // namespace view_ui_test
