// The Zel batch renderer's sprite list: index lists, quads in list order, shadows and changes made
// while the list is walked.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "view/render/zel_shadow_sprite.h"
#include "zel_test_support.h"

namespace zel_test {
namespace {

// Removes a sprite from its renderer during its own update, as a script driving it may.
class LeavingSprite final : public ZelSprite {
 public:
  std::shared_ptr<ZelSprite> victim;
  void OnUpdate() override {
    if (victim) parentRenderer->RemoveChild(victim);
    victim.reset();
    ++updates;
  }
  int updates = 0;
};

class CountingSprite final : public ZelSprite {
 public:
  void OnUpdate() override { ++updates; }
  int updates = 0;
};

class ZelRendererTest : public ZelWorldTest {
 protected:
  std::shared_ptr<ZelAtlas> atlas_ = MakeAtlas(8);
};

TEST_F(ZelRendererTest, ThreeSpritesGiveTwoTrianglesEachInListOrder) {
  ZelRenderer* r = MakeRenderer({atlas_});
  std::vector<std::shared_ptr<ZelSprite>> sprites;
  for (int i = 0; i < 3; ++i) {
    sprites.push_back(std::make_shared<ZelSprite>());
    r->AddChild(sprites.back(), 0);
    sprites.back()->SetSpriteName(i + 1);
  }
  EXPECT_EQ(r->Triangles(), (std::vector<int>{2, 0, 1, 2, 3, 0, 6, 4, 5, 6, 7, 4, 10, 8, 9, 10, 11, 8}));
  sprites[1]->enable = false;
  world_.Frame();
  ASSERT_EQ(r->Vertices().size(), 12u);
  EXPECT_EQ(r->Vertices()[0], (engine::Vector3{-0.5f, 2, 0}));  // frame 1, top-left
  for (int v = 4; v < 8; ++v) EXPECT_EQ(r->Vertices()[v], engine::Vector3::zero);  // disabled: a degenerate quad
  EXPECT_FLOAT_EQ(r->Uvs()[8].x, 3);
  EXPECT_EQ(r->Colors().size(), 12u);
  EXPECT_EQ(sprites[2]->parentRenderer.Get(), r);
  EXPECT_EQ(sprites[2]->atlas, atlas_);
}

// A steady batch trades buffers with its mesh each frame: every frame's mesh must hold that frame's
// quads, never the buffer of the frame before.
TEST_F(ZelRendererTest, ASteadyBatchsMeshHoldsEachFramesQuads) {
  ZelRenderer* r = MakeRenderer({atlas_});
  auto walker = std::make_shared<ZelSprite>();
  auto still = std::make_shared<ZelSprite>();
  r->AddChild(walker, 0);
  r->AddChild(still, 0);
  walker->SetSpriteName(1);
  still->SetSpriteName(2);
  for (int frame = 0; frame < 4; ++frame) {
    walker->SetPosition(static_cast<float>(frame), 0, 0);
    if (frame == 2) still->SetColor(engine::Color(1, 0, 0, 1));
    world_.Frame();
    const engine::Mesh& mesh = *r->mf->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 8u) << frame;
    EXPECT_EQ(mesh.Vertices()[0], (engine::Vector3{static_cast<float>(frame) - 0.5f, 2, 0})) << frame;
    EXPECT_EQ(mesh.Colors()[4], frame >= 2 ? engine::Color(1, 0, 0, 1) : engine::Color::white) << frame;
    EXPECT_FLOAT_EQ(mesh.UV()[4].x, 2) << frame;
    EXPECT_EQ(r->Vertices(), mesh.Vertices()) << frame;
  }
}

TEST_F(ZelRendererTest, SpritesAddedBeforeInitAreKept) {
  auto* r = world_->CreateObject("early")->AddComponent<ZelRenderer>();
  r->atlas = {atlas_};
  r->isCreateShadowRenderer = false;
  r->AddChild(std::make_shared<ZelSprite>(), 0);
  r->Init(false);
  world_.Frame();
  EXPECT_EQ(r->ChildCount(), 1u);
  EXPECT_EQ(r->Vertices().size(), 4u);
  EXPECT_EQ(r->mesh->Triangles().size(), 6u);
}

TEST_F(ZelRendererTest, RemovingAndAddingTwiceFollowTheList) {
  ZelRenderer* r = MakeRenderer({atlas_});
  auto a = std::make_shared<ZelSprite>();
  auto stranger = std::make_shared<ZelSprite>();
  r->AddChild(a, 0);
  r->AddChild(a, 0);  // drawn twice
  EXPECT_EQ(r->Triangles().size(), 12u);
  EXPECT_FALSE(r->RemoveChild(stranger));
  EXPECT_TRUE(r->RemoveChild(a));
  EXPECT_EQ(r->Triangles().size(), 6u);
  EXPECT_EQ(a->parentRenderer.Get(), r);  // removal keeps the sprite's references
  r->Clear();
  world_.Frame();
  EXPECT_TRUE(r->Vertices().empty());
  EXPECT_TRUE(r->Triangles().empty());
  EXPECT_THROW(r->AddChild(a, 1), std::out_of_range);  // one atlas only
}

TEST_F(ZelRendererTest, ASpriteRemovedDuringTheWalkMovesTheNextOneUpUnupdated) {
  ZelRenderer* r = MakeRenderer({atlas_});
  auto leaving = std::make_shared<LeavingSprite>();
  auto second = std::make_shared<CountingSprite>();
  auto third = std::make_shared<CountingSprite>();
  r->AddChild(leaving, 0);
  r->AddChild(second, 0);
  r->AddChild(third, 0);
  leaving->victim = leaving;  // removes itself: `second` takes its place and is skipped this frame
  world_.Frame();
  EXPECT_EQ(leaving->updates, 1);
  EXPECT_EQ(second->updates, 0);
  EXPECT_EQ(third->updates, 1);
  EXPECT_EQ(r->Vertices().size(), 8u);
  world_.Frame();
  EXPECT_EQ(second->updates, 1);
}

TEST_F(ZelRendererTest, AShadowChildDrawsOneShadowPerSpriteOneOrderBelow) {
  auto shadowAtlas = MakeAtlas(8, {}, "soldier_shadow");
  engine::SceneObject* o = world_->CreateObject("army");
  auto* r = o->AddComponent<ZelRenderer>();
  r->atlas = {atlas_};
  r->shadowAtlas = {shadowAtlas};
  r->sortOrder = 5;
  r->shadowScale = 0.5f;
  r->isBillboard = false;
  r->Init(false);
  ZelRenderer* shadows = r->ShadowRenderer();
  ASSERT_NE(shadows, nullptr);
  EXPECT_EQ(shadows->GetSceneObject()->GetName(), "Shadow");
  EXPECT_EQ(shadows->GetTransform()->GetParent(), r->GetTransform());
  EXPECT_EQ(shadows->sortOrder, 4);
  EXPECT_FALSE(shadows->isCreateShadowRenderer);

  auto s = std::make_shared<ZelSprite>();
  r->AddChild(s, 0);
  r->AddChild(s, 0);  // twice: two shadows, the second becomes its shadow
  ASSERT_EQ(shadows->ChildCount(), 2u);
  EXPECT_EQ(std::static_pointer_cast<ZelSprite>(s->shadow), shadows->Children()[1]);
  EXPECT_EQ(s->shadow->atlas, shadowAtlas);
  s->SetSpriteName(3);
  s->scale = {2, 2, 2};
  world_.Frame();
  EXPECT_EQ(s->shadow->spriteName, 3);
  EXPECT_EQ(s->shadow->scale, engine::Vector3::one);
  EXPECT_FLOAT_EQ(shadows->Uvs()[4].x, 3);  // from the shadow atlas, indexed like the sprite's

  EXPECT_FALSE(r->RemoveChild(std::make_shared<ZelSprite>()));
  EXPECT_TRUE(r->RemoveChild(s));  // and its current shadow
  EXPECT_EQ(shadows->ChildCount(), 1u);
  r->Clear();
  EXPECT_EQ(shadows->ChildCount(), 0u);
}

}  // namespace
}  // namespace zel_test
