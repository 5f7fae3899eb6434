// Zel sprites: frames, placement, facing, stepping and shadows.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/math/quaternion.h"
#include "view/render/zel_shadow_sprite.h"
#include "zel_test_support.h"

namespace zel_test {
namespace {

using Vantor::View::ZelDirectionOfAngle;
using Vantor::View::ZelShadowSprite;

TEST(ZelSpriteQuadTest, FixedQuadIsCentredOnItsAnchor) {
  ZelSprite s({2, 1}, {0, 0.5f}, ZelSprite::NORMAL_UV, ZelSprite::NORMAL_COLOR);
  // Corners run top left, top right, bottom right, bottom left. Width 2 gives x = 0 -/+ 1, and
  // height 1 around 0.5 gives y from 0 to 1.
  const ZelSprite::Corners expected = {engine::Vector3{-1, 1, 0}, engine::Vector3{1, 1, 0}, engine::Vector3{1, 0, 0},
                                       engine::Vector3{-1, 0, 0}};
  EXPECT_EQ(s.orgMeshVertices, expected);
  s.SetPosition(1, 2, 3);
  s.scale = {2, 2, 2};
  s.UpdateMatrix();
  // Scale is applied before the position: (-1 * 2 + 1, 1 * 2 + 2, 0 * 2 + 3).
  EXPECT_EQ(s.vertices[0], (engine::Vector3{-1, 4, 3}));
  EXPECT_FALSE(s.isPositionDirty);
  s.enable = false;
  s.UpdateMatrix();
  for (const auto& v : s.vertices) EXPECT_EQ(v, engine::Vector3::zero);  // collapsed, still four corners
}

TEST(ZelDirectionTest, AnglesRoundHalvesToEven) {
  // A direction is the angle over 45, rounded, then wrapped into 0..7. 67.5 is 1.5 and goes up to
  // 2, 112.5 is 2.5 and goes down to 2, 359.9 rounds to 8 and wraps to 0, and -90 is -2 and wraps
  // to 6.
  const std::pair<float, int> cases[] = {{0, 0}, {22.5f, 0}, {45, 1}, {67.5f, 2}, {112.5f, 2}, {157.5f, 4},
                                         {180, 4}, {359.9f, 0}, {360, 0}, {-90, 6}, {405, 1}};
  for (auto [degrees, direction] : cases) EXPECT_EQ(ZelDirectionOfAngle(degrees), direction) << degrees;
}

class ZelSpriteTest : public ZelWorldTest {
 protected:
  // An animated sprite in a renderer over an atlas of 40 frames: "walk" in 4 blocks of 6 from 10,
  // "idle" 8 frames from 0 in one block, "empty" a block of no frames.
  std::shared_ptr<ZelAnimationSprite> Walker(std::vector<std::string> path = {"walk"}) {
    auto s = std::make_shared<ZelAnimationSprite>(engine::Color::white);
    // The child is added first, since Play finds the animation through the renderer's atlas. The
    // renderer keeps its own reference beside the returned one.
    renderer_->AddChild(s, 0);
    s->Play(Path(std::move(path)));
    return s;
  }

  std::shared_ptr<ZelAtlas> atlas_ =
      MakeAtlas(40, {Anim("walk", 10, 24, {0, 2, 4, 6}), Anim("idle", 0, 8), Anim("empty", 0, 3, {0, 2, 4, 6})});
  ZelRenderer* renderer_ = MakeRenderer({atlas_});
};

TEST_F(ZelSpriteTest, FacingChoosesTheDirectionBlock) {
  // The angle of dir, counted from +x towards +z, plus offset gives direction. The closest entry
  // of dirs {0, 2, 4, 6} then gives the block, and start is 10 + 6 * its index. For (0, -1) that
  // is 270 degrees, direction 6, index 3, start 28.
  struct Case {
    engine::Vector2 dir;
    float offset;
    int direction;
    int start;
  } cases[] = {
      {{1, 1}, 0, 1, 10},             // 45 degrees; block of 0 (first of the tie with 2)
      {{-1, 0}, 0, 4, 22},            // 180 degrees
      {{1, -0.0001f}, 0, 0, 10},      // almost 360
      {{0, 1}, 0, 2, 16},             // +z
      {{1, 0}, 22.5f, 0, 10},         // exactly 22.5: half to even
      {{1, 0}, 112.5f, 2, 16},        // exactly 112.5
      {{0, -1}, 0, 6, 28},
  };
  for (const auto& c : cases) {
    auto s = Walker();
    // SetDir computes the direction at once, so the offset has to be in place before it.
    s->degreeOffset = c.offset;
    s->SetDir(c.dir);
    EXPECT_EQ(s->direction, c.direction) << c.dir.x << "," << c.dir.y << " +" << c.offset;
    EXPECT_EQ(s->animationStartIndex, c.start);
    EXPECT_EQ(s->_length, 6);
  }
}

TEST_F(ZelSpriteTest, TinyFacingChangesAndForcedDirectionsAreKept) {
  auto s = Walker();
  s->SetDir({0, 1});
  ASSERT_EQ(s->direction, 2);
  // Writing the field recomputes nothing; it takes effect at the next facing change that is large
  // enough to count.
  s->forceDirection = 6;
  s->SetDir({0, 1.000001f});  // closer than the vector equality: ignored, nothing recomputed
  EXPECT_EQ(s->direction, 2);
  // By facing alone (-1, 0) would be direction 4 with block 22, so 6 and 28 below can only come
  // from the forced value.
  s->SetDir3({-1, 5, 0});     // y is dropped; the forced direction wins over the facing
  EXPECT_EQ(s->direction, 6);
  EXPECT_EQ(s->animationStartIndex, 28);
  EXPECT_EQ(s->GetDir3(), (engine::Vector3{-1, 0, 0}));

  ZelAnimationSprite loose(engine::Color::white);  // outside a renderer: forced direction only
  loose.forceDirection = 3;
  loose.SetDir({1, 0});
  EXPECT_EQ(loose.direction, 3);
  // With the force released and no renderer, the facing of 180 degrees is not turned into a
  // direction, and the last one stays.
  loose.forceDirection = -1;
  loose.SetDir({-1, 0});
  EXPECT_EQ(loose.direction, 3);
}

TEST_F(ZelSpriteTest, StepsStopsAndLoops) {
  // One world frame advances _frame by fps * 0.05, so 30 gives 1.5, 400 gives 20 and 20 gives 1.
  // Idle has 8 frames, the last being 7.
  struct Case {
    bool loop;
    float frame;
    int fps;
    float expectFrame;
    bool playing;
  } cases[] = {
      {false, 6.5f, 30, 7, false},  // 6.5 + 1.5 = 8 >= 7: stops on the last frame
      {true, 6.5f, 30, 0, true},    // wraps 8 to 0
      {true, 3, 400, 7, true},      // a step of 20 frames: 23 mod 8
      {false, 0, 20, 1, true},
  };
  for (const auto& c : cases) {
    auto s = Walker({"idle"});
    // State is written after Play and before the single frame, so each case starts from exactly
    // these values.
    s->_isLoop = c.loop;
    s->_frame = c.frame;
    s->_fps = c.fps;
    world_.Frame();  // 0.05 s
    EXPECT_FLOAT_EQ(s->_frame, c.expectFrame) << c.frame << " loop " << c.loop;
    EXPECT_EQ(s->isPlaying, c.playing);
    // Idle starts at atlas frame 0, so the atlas index equals the whole part of _frame.
    EXPECT_EQ(ShownFrame(*s), static_cast<int>(c.expectFrame));
  }
}

TEST_F(ZelSpriteTest, StopKeepsTheFrameAndRestTimeCountsWhatIsLeft) {
  auto s = Walker({"idle"});
  s->_isLoop = true;
  world_.Frame(2);  // 2 x 1.5 frames
  // This is 3. Three more frames at 1.5 would reach 7.5 without wrapping, so a Stop that did not
  // hold could not end on the same value by chance.
  const float at = s->_frame;
  s->Stop();
  world_.Frame(3);
  EXPECT_FLOAT_EQ(s->_frame, at);
  // Rest time is (_length - _frame) / _fps, here (10 - 4) / 20, and it is answered for a stopped
  // sprite too.
  s->_length = 10;
  s->_frame = 4;
  s->_fps = 20;
  EXPECT_FLOAT_EQ(s->GetRestTime(), 0.3f);
}

TEST_F(ZelSpriteTest, SpritesOfOneAtlasShareTheAnimationRecord) {
  auto a = Walker();
  auto b = Walker();
  a->SetDir({0, 1});   // block 16
  b->SetDir({-1, 0});  // block 22: the shared record now says 22
  // Both hold the atlas's one record for "walk". Its direction block is overwritten by whichever
  // sprite turned last, so a sprite must not read it again later.
  EXPECT_EQ(a->info, b->info);
  EXPECT_EQ(a->animationStartIndex, 16);  // each copied its block right after SetDir
  EXPECT_EQ(b->animationStartIndex, 22);
  // One step of 1.5 shows the block's second frame, 16 + 1 and 22 + 1. Taking the start from the
  // shared record while stepping would show 23 for both.
  world_.Frame();
  EXPECT_EQ(ShownFrame(*a), 17);
  EXPECT_EQ(ShownFrame(*b), 23);
}

TEST_F(ZelSpriteTest, SharedActionArraysAreSeenAtTheNextRefresh) {
  auto path = Path({"idle"});
  auto a = std::make_shared<ZelAnimationSprite>(engine::Color::white);
  auto b = std::make_shared<ZelAnimationSprite>(engine::Color::white);
  renderer_->AddChild(a, 0);
  renderer_->AddChild(b, 0);
  // Play keeps the array itself and not a copy, so both sprites see a later change of its entries.
  a->Play(path);
  b->Play(path);
  (*path)[0] = "walk";
  // Changing the entry triggers no lookup. Only the refreshed sprite moves to walk's 6 frames,
  // while the other stays on idle's 8 until its own Refresh.
  b->Refresh();
  EXPECT_EQ(b->_length, 6);
  EXPECT_EQ(a->_length, 8);
}

TEST_F(ZelSpriteTest, UnknownPathsKeepTheAnimationAndEmptyBlocksNeverPlay) {
  auto s = Walker({"nothing"});
  // -1 marks a sprite that has not found an animation yet, as distinct from the length 0 of an
  // empty block.
  EXPECT_EQ(s->animationStartIndex, -1);
  EXPECT_EQ(s->_length, -1);
  EXPECT_FALSE(s->isPlaying);
  s->Play(Path({"idle"}));
  s->Play(Path({"nothing"}));  // the previous animation goes on
  EXPECT_EQ(s->_length, 8);
  EXPECT_TRUE(s->isPlaying);
  s->Play(Path({}));  // an empty path finds nothing
  EXPECT_EQ(s->_length, 8);

  auto empty = Walker({"empty"});  // 3 frames over 4 blocks: blocks of 0
  EXPECT_EQ(empty->_length, 0);
  EXPECT_FALSE(empty->isPlaying);
  world_.Frame();
  // Wrapping by a length of 0 would turn the frame into NaN, which would then stay in every later
  // step.
  EXPECT_TRUE(std::isfinite(empty->_frame));
  // A path that is not found is an ordinary outcome and logs no error, unlike a frame index beyond
  // the atlas.
  EXPECT_EQ(log_.CountErrors(), 0u);
}

TEST_F(ZelSpriteTest, FramesOutsideTheAtlasAreLoggedAndTheLastFrameStays) {
  auto s = std::make_shared<ZelSprite>();
  // The sprite has neither an atlas nor a renderer to take one from yet, so the call logs and
  // shows nothing.
  s->SetSpriteName(3);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "ZelSprite atlas is null,  zelrenderer=null"), 1);
  renderer_->AddChild(s, 0);
  s->SetSpriteName(5);
  // With 40 frames the valid indices are 0 to 39, so this is the first one past the end. The log
  // names it as atlas name and index.
  s->SetSpriteName(40);
  s->SetSpriteName(-1);  // ignored silently
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "soldier:40"), 1);
  EXPECT_EQ(s->spriteName, 5);
  EXPECT_EQ(ShownFrame(*s), 5);

  // A frame needs four corners to fill the quad, so one with three is refused like a missing one.
  // The atlas belongs to this test's fixture, so the damage does not reach other tests.
  atlas_->datas[6]->vertices.resize(3);  // a damaged frame
  s->SetSpriteName(6);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "soldier:6"), 1);
  EXPECT_EQ(ShownFrame(*s), 5);
}

TEST_F(ZelSpriteTest, InfinitePositionsAreLoggedAndStored) {
  ZelSprite s;
  s.SetLocalPosition({INFINITY, 0, 0});
  // The one call logs two errors, yet the value is stored and the sprite marked dirty as for a
  // finite position.
  EXPECT_EQ(log_.CountErrors(), 2u);
  EXPECT_TRUE(std::isinf(s.GetLocalPosition().x));
  EXPECT_TRUE(s.isPositionDirty);
}

TEST_F(ZelSpriteTest, WorldPositionGoesThroughTheRenderersTransform) {
  renderer_->GetTransform()->SetPosition({10, 0, 0});
  auto s = Walker();
  // World x 11 under a renderer at x 10 is local x 1. This setter also leaves the sprite placed,
  // so the flag is clear without a call to UpdateMatrix.
  s->SetPosition(engine::Vector3{11, 2, 0});
  EXPECT_EQ(s->GetLocalPosition(), (engine::Vector3{1, 2, 0}));
  EXPECT_FALSE(s->isPositionDirty);
  EXPECT_EQ(s->GetPosition(), (engine::Vector3{11, 2, 0}));
}

TEST_F(ZelSpriteTest, ShadowsFollowTheirParentAndOnlyAlphaReachesThem) {
  // The shadow atlas has no animations: a shadow copies its parent's frame index and looks only
  // that up.
  auto shadowAtlas = MakeAtlas(40, {}, "soldier_shadow");
  auto parent = Walker({"idle"});
  auto shadow = ZelShadowSprite::Create(parent, 0.5f);
  shadow->atlas = shadowAtlas;
  EXPECT_EQ(parent->shadow, shadow);
  parent->SetPosition(1, 2, 3);
  parent->scale = {2, 2, 2};
  parent->cameraQuaternion = engine::Quaternion::Euler(0, 90, 0);
  // The parent steps first and the shadow copies afterwards. In the other order the shadow would
  // show the parent's previous state.
  world_.Frame();
  shadow->Update();
  EXPECT_EQ(shadow->spriteName, parent->spriteName);
  EXPECT_EQ(shadow->GetLocalPosition(), (engine::Vector3{1, 2, 3}));
  // The factor given to Create multiplies the parent's scale: 2 * 0.5 = 1.
  EXPECT_EQ(shadow->scale, (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(shadow->cameraQuaternion, parent->cameraQuaternion);

  parent->SetColor(engine::Color::red);
  EXPECT_EQ(shadow->colors[0], engine::Color::white);
  // Alpha is handed on by the setter itself, with no Update of the shadow in between.
  parent->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(shadow->colors[3].a, 0.25f);
  EXPECT_FLOAT_EQ(parent->colors[0].a, 0.25f);
  parent->SetColorBlue(1);
  parent->SetColorGreen(0.5f);
  // The channel setters leave the rest alone: red comes from Color::red, green and blue from the
  // two calls, alpha from SetAlpha.
  EXPECT_EQ(parent->colors[2], (engine::Color{1, 0.5f, 1, 0.25f}));

  parent->enable = false;
  shadow->Update();
  for (const auto& v : shadow->vertices) EXPECT_EQ(v, engine::Vector3::zero);
}

// A shadow over its parent's own atlas shows the frame a lookup of the parent's index gives, also where
// the parent's corners did not come from that lookup.
TEST_F(ZelSpriteTest, AShadowOfItsParentsAtlasShowsTheFrameOfTheParentsIndex) {
  // Frame i of this atlas is twice as wide as frame i of atlas_ (same index, other corners).
  auto wide = MakeAtlas(40, {}, "wide");
  // Only x is doubled. Texture coordinates are equal in both atlases, so the corners alone tell
  // which atlas a frame came from.
  for (auto& d : wide->datas) {
    for (auto& v : d->vertices) v.x *= 2;
  }
  // The parent is a function so that each one is built in its own turn of the loop. What the cases
  // vary is whether the parent's current corners really belong to its index in shadowAtlas; where
  // they do not, copying them would give the shadow the wrong frame.
  struct Case {
    const char* what;
    std::function<std::shared_ptr<ZelSprite>()> parent;
    std::shared_ptr<ZelAtlas> shadowAtlas;
    int frame;  // of shadowAtlas
  } cases[] = {
      {"a frame it resolved",
       [&] {
         auto p = std::make_shared<ZelSprite>();
         renderer_->AddChild(p, 0);
         p->SetSpriteName(5);
         return p;
       },
       atlas_, 5},
      {"an index written without a lookup",
       [&] {
         auto p = std::make_shared<ZelSprite>();
         renderer_->AddChild(p, 0);
         p->SetSpriteName(5);
         p->spriteName = 7;  // as a script writes the field
         return p;
       },
       atlas_, 7},
      {"a fixed quad's corners",
       [&] {
         // This parent never looked up a frame, so its index is still 0 and the shadow shows frame
         // 0, not the 3 by 3 quad.
         auto p = std::make_shared<ZelSprite>(engine::Vector2{3, 3}, engine::Vector2{0, 0}, ZelSprite::NORMAL_UV,
                                              ZelSprite::NORMAL_COLOR);
         renderer_->AddChild(p, 0);
         return p;
       },
       atlas_, 0},
      {"a frame of the atlas it showed before",
       [&] {
         auto p = std::make_shared<ZelSprite>();
         renderer_->AddChild(p, 0);
         p->SetSpriteName(6);
         // Assigning the atlas does no lookup: the parent still has the narrow corners of frame 6
         // while its index now refers to the wide atlas.
         p->atlas = wide;  // not shown yet
         return p;
       },
       wide, 6},
      {"corners set by hand",
       [&] {
         auto p = std::make_shared<ZelSprite>();
         renderer_->AddChild(p, 0);
         p->SetSpriteName(4);
         p->orgMeshVertices.fill(engine::Vector3{9, 9, 9});
         // After corners are written by hand the sprite has to drop its note of which frame they
         // came from. Atlas and index still match frame 4 here, so nothing else tells that the
         // corners differ.
         p->ForgetFrameSource();
         return p;
       },
       atlas_, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parent = c.parent();
    auto shadow = ZelShadowSprite::Create(parent, 1.0f);
    shadow->atlas = c.shadowAtlas;
    shadow->Update();
    // Taken straight from the atlas and not from the parent, whose corners are wrong on purpose in
    // most cases.
    const ZelAtlasSpriteData& expected = *c.shadowAtlas->datas[static_cast<std::size_t>(c.frame)];
    EXPECT_EQ(shadow->spriteName, c.frame);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(shadow->orgMeshVertices[k], expected.vertices[k]) << k;
      EXPECT_EQ(shadow->uv[k], expected.uvs[k]) << k;
    }
    EXPECT_TRUE(shadow->ShowsFrameOf(c.shadowAtlas));
    // A parent that moves on to the next frame of that atlas takes its shadow along.
    parent->atlas = c.shadowAtlas;
    // Now the parent does a real lookup in the shadow's atlas, so both must agree again, whatever
    // state the parent began in.
    parent->SetSpriteName(c.frame + 1);
    shadow->Update();
    EXPECT_EQ(shadow->orgMeshVertices[0], c.shadowAtlas->datas[static_cast<std::size_t>(c.frame + 1)]->vertices[0]);
    EXPECT_EQ(shadow->uv[0], parent->uv[0]);
  }
}

TEST_F(ZelSpriteTest, AShadowWhoseParentIsGoneStaysWhereItWas) {
  auto parent = Walker({"idle"});
  auto shadow = ZelShadowSprite::Create(parent, 0.5f);
  shadow->atlas = atlas_;
  parent->SetPosition(1, 2, 3);
  world_.Frame();
  shadow->Update();
  ASSERT_EQ(shadow->Parent(), parent);
  // A copy taken while the parent is alive, to compare with after it is gone.
  const ZelSprite::Corners placed = shadow->vertices;
  const int frame = shadow->spriteName;

  renderer_->RemoveChild(parent);
  parent.reset();  // the renderer and this test held it; its shadow holds it weakly
  EXPECT_EQ(shadow->Parent(), nullptr);
  // Without a parent there is nothing to copy, and Update has to leave corners and index as they
  // are, neither collapsing the quad nor reading through the null parent.
  shadow->Update();
  EXPECT_EQ(shadow->vertices, placed);
  EXPECT_EQ(shadow->spriteName, frame);
}

}  // namespace
}  // namespace zel_test
