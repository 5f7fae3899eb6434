// The order setters, the scripts' camera holder, the shader id table and the atlas lookup.

#include <gtest/gtest.h>

#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "view/render/atlas.h"
#include "view/render/null_camera_manager.h"
#include "view/render/set_renderer_queue.h"
#include "view/render/shader_name_id_cache.h"
#include "view/render/shader_refresh.h"
#include "view_render_test_support.h"

namespace view_render_test {
namespace {

// Checks render settings by reading back the sorting order, queue, id or picture they leave
// behind. Where a component acts on creation, its object is held inactive while the fields are
// filled in and then activated, since creation happens at that point and later changes may come
// too late. The queue setter also works per frame, so its tests alternate changes to the material
// with Frame.
class RenderOrderTest : public ViewRenderTest {};

// Covers every way of being hidden at once: the root is inactive, and the nested renderer is
// disabled on an inactive object. The order must still reach it, while a renderer outside the root
// keeps 0.
TEST_F(RenderOrderTest, SetOrderReachesEveryRendererBelowAHiddenObject) {
  SceneObject* root = World().CreateObject("piece");
  engine::MeshRenderer* own = MakeRenderer("own", root->GetTransform());
  engine::MeshRenderer* hidden = MakeRenderer("hidden", own->GetTransform());
  hidden->GetSceneObject()->SetActive(false);
  hidden->SetEnabled(false);
  engine::MeshRenderer* outside = MakeRenderer("outside");
  root->SetActive(false);

  SetRendererQueue::SetOrder(root, 12);
  // A null root is ignored; the 12 checked next would otherwise have become 5.
  SetRendererQueue::SetOrder(nullptr, 5);  // nothing
  EXPECT_EQ(own->sortingOrder, 12);
  EXPECT_EQ(hidden->sortingOrder, 12);
  EXPECT_EQ(outside->sortingOrder, 0);
}

// The value -1 means "leave the orders alone", so the renderer keeps its 4; with 30 it is
// overwritten.
TEST_F(RenderOrderTest, TheComponentSetsItsOrderWhenCreatedUnlessItIsMinusOne) {
  for (int order : {-1, 30}) {
    SCOPED_TRACE(order);
    SceneObject* root = World().CreateObject("piece");
    engine::MeshRenderer* renderer = MakeRenderer("r", root->GetTransform());
    renderer->sortingOrder = 4;
    // Holds creation back until sortingOrder is set; on an active object the component would be
    // created with its default.
    root->SetActive(false);
    root->AddComponent<SetRendererQueue>()->sortingOrder = order;
    root->SetActive(true);  // created now, with its value
    EXPECT_EQ(renderer->sortingOrder, order == -1 ? 4 : order);
    World().DestroyImmediate(root);
  }
}

TEST_F(RenderOrderTest, AForcedQueueIsPutBackOnTheSharedMaterialEveryFrameItDiffers) {
  engine::Material* shared = MakeMaterial("shared");
  shared->SetRenderQueue(3000);
  SceneObject* root = World().CreateObject("batch");
  MakeRenderer("a", root->GetTransform(), shared);
  engine::MeshRenderer* b = MakeRenderer("b", root->GetTransform(), MakeMaterial("other"));
  // Inactive before the setter gathers its renderers, to show that the search includes inactive
  // children.
  b->GetSceneObject()->SetActive(false);
  engine::MeshRenderer* sharer = MakeRenderer("elsewhere", nullptr, shared);
  root->SetActive(false);
  auto* setter = root->AddComponent<SetRendererQueueSingleMesh>();
  // Both flags must be set before activation, because the list of renderers is gathered once, on
  // creation.
  setter->IsRoot = true;
  setter->IsForece = true;
  root->SetActive(true);
  ASSERT_EQ(setter->MeshRenderers.size(), 2u);  // the inactive one too

  Frame();
  // RenderQueue was not set on the setter, so its default of -1 replaces the 3000.
  EXPECT_EQ(shared->RenderQueue(), -1);
  EXPECT_EQ(b->GetSharedMaterial()->RenderQueue(), -1);
  EXPECT_EQ(sharer->GetSharedMaterial()->RenderQueue(), -1);  // a shared change: every sharer follows
  shared->SetRenderQueue(2500);
  Frame();
  EXPECT_EQ(shared->RenderQueue(), -1);

  // Without forcing, the component no longer touches the material, and the 2500 written next
  // survives the frame.
  setter->IsForece = false;
  shared->SetRenderQueue(2500);
  Frame();
  EXPECT_EQ(shared->RenderQueue(), 2500);
}

TEST_F(RenderOrderTest, WithoutIsRootOnlyTheNamedRendererIsSetAndLateIsRootFindsNothing) {
  engine::Material* material = MakeMaterial("m");
  SceneObject* object = World().CreateObject("single");
  engine::MeshRenderer* renderer = MakeRenderer("r", object->GetTransform(), material);
  auto* setter = object->AddComponent<SetRendererQueueSingleMesh>();
  setter->RenderQueue = 3200;
  setter->IsForece = true;
  Frame();
  EXPECT_EQ(material->RenderQueue(), -1);  // no renderer named yet
  setter->MeshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
  Frame();
  EXPECT_EQ(material->RenderQueue(), 3200);
  // The flag switches the setter over to its list, which was not filled on creation and is empty.
  // The named renderer is then passed over, so the queue stays at 1 rather than returning to 3200.
  setter->IsRoot = true;  // after creation: no list
  material->SetRenderQueue(1);
  Frame();
  EXPECT_EQ(material->RenderQueue(), 1);
}

// A later manager neither replaces the registered one nor clears it when destroyed. Once the first
// is gone the slot is empty, and the next manager created can take it.
TEST_F(RenderOrderTest, TheFirstManagerRegistersAndOnlyItsOwnDestructionClearsIt) {
  SceneObject* first = World().CreateObject("first");
  auto* a = first->AddComponent<NullCameraManager>();
  EXPECT_EQ(NullCameraManager::Instance(), a);
  SceneObject* second = World().CreateObject("second");
  second->AddComponent<NullCameraManager>();
  EXPECT_EQ(NullCameraManager::Instance(), a);
  World().DestroyImmediate(second);
  EXPECT_EQ(NullCameraManager::Instance(), a);
  World().DestroyImmediate(first);
  EXPECT_EQ(NullCameraManager::Instance(), nullptr);
  auto* next = World().CreateObject("next")->AddComponent<NullCameraManager>();
  EXPECT_EQ(NullCameraManager::Instance(), next);
}

TEST_F(RenderOrderTest, ShaderIdsAreThePropertyIdsOfTheirNames) {
  const std::pair<int, const char*> ids[] = {
      {ShaderNameIDCache::_Alpha, "_Alpha"},       {ShaderNameIDCache::_MainTex, "_MainTex"},
      {ShaderNameIDCache::_AlphaTex, "_AlphaTex"}, {ShaderNameIDCache::_ClipingRect, "_ClipingRect"},
      {ShaderNameIDCache::flarePower, "flarePower"}, {ShaderNameIDCache::_FadePower, "_FadePower"},
  };
  // Checked in both directions, so an id paired with the wrong name fails even if the id itself is
  // valid.
  for (const auto& [id, name] : ids) {
    EXPECT_EQ(id, engine::Shader::PropertyToID(name)) << name;
    EXPECT_EQ(engine::Shader::IdToName(id), name);
  }
  EXPECT_NE(ShaderNameIDCache::_x, ShaderNameIDCache::_y);
  // A material set by id reads back by name.
  engine::Material* material = MakeMaterial("m");
  material->SetFloat(ShaderNameIDCache::_Alpha, 0.5f);
  EXPECT_EQ(material->GetFloat("_Alpha"), 0.5f);
  ShaderRefresh::RefeshMat(material);  // changes nothing
  // One entry shows two things: setting by id did not create a second property beside the name,
  // and the refresh added none.
  EXPECT_EQ(material->Properties().Entries().size(), 1u);
  EXPECT_TRUE(material->Keywords().empty());
}

TEST_F(RenderOrderTest, AnAtlasMapsNamesToPicturesTheFirstOfEqualNamesWinning) {
  auto picture = [](const std::string& name) {
    return engine::Ref<engine::Sprite>(engine::AssetStore::Instance().Adopt(
        std::make_unique<engine::Sprite>(name, engine::Ref<engine::Texture2D>(), engine::SpriteFrame{})));
  };
  auto* atlas = World().CreateObject("atlas")->AddComponent<Atlas>();
  atlas->names = {"tree", "rock", "tree", "bush"};
  // Names and pictures pair up by index. "bush" is at index 3 with only three pictures, so its
  // lookup gives null instead of reading past the end.
  atlas->sprites = {picture("tree#1"), picture("rock"), picture("tree#2")};  // one short
  struct Case {
    const char* name;
    const char* picture;  // nullptr: none
  };
  // The second "tree" must not replace the first, and "Tree" finds nothing because names are
  // compared with case.
  const Case cases[] = {{"tree", "tree#1"}, {"rock", "rock"}, {"bush", nullptr}, {"", nullptr}, {"Tree", nullptr}};
  for (const Case& c : cases) {
    engine::Sprite* found = atlas->GetSpriteByName(c.name);
    if (c.picture)
      EXPECT_TRUE(found && found->GetName() == c.picture) << c.name;
    else
      EXPECT_EQ(found, nullptr) << c.name;
  }
  atlas->names.push_back("late");  // the map was built on the first lookup
  atlas->sprites.push_back(picture("late"));
  EXPECT_EQ(atlas->GetSpriteByName("late"), nullptr);
}

}  // namespace
}  // namespace view_render_test
