// Graphics: the mesh builder, dirty marks and the once-a-frame rebuild, mesh effects, materials,
// pixel adjustment, images (simple and filled), raw images and canvas group alpha.

#include "engine/ui/graphic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_draw_record.h"
#include "engine/ui/ui_mesh_builder.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::Color32;
using engine::Graphic;
using engine::Image;
using engine::RawImage;
using engine::Rect;
using engine::UIMeshBuilder;
using engine::UIVertex;

// A plain graphic that counts its mesh populations, and can fail in one (before or after writing its
// mesh). `copies` more quads, each a step to the right, make its mesh larger. `byPoint` places a 10 x 10
// quad at the pixel-adjusted lower-left corner instead, as text places its lines from an adjusted anchor.
class CountingGraphic final : public Graphic {
 public:
  // Counted on entry, before either failure can throw, so a failed population counts as well.
  int populations = 0;
  bool byPoint = false;
  // Throws before this graphic has written to the builder, while failAfterWriting throws with a
  // complete new mesh already in it.
  bool fail = false;
  bool failAfterWriting = false;
  int copies = 0;
  engine::SceneObject* destroyInPopulation = nullptr;  // destroyed at once by the next population
  // Stands in for the default material when set, to show that the graphic asks the virtual method
  // and not the shared default.
  engine::Material* special = nullptr;
  engine::Material* GetDefaultMaterial() const override { return special ? special : Graphic::GetDefaultMaterial(); }

 protected:
  void OnPopulateMesh(UIMeshBuilder& vh) override {
    ++populations;
    // The field is cleared before the victim is destroyed, so the destruction happens once and
    // later populations are ordinary ones.
    if (engine::SceneObject* victim = std::exchange(destroyInPopulation, nullptr))
      GetSceneObject()->GetWorld().DestroyImmediate(victim);
    if (fail) throw std::runtime_error("no mesh today");
    if (byPoint) {
      // Just this corner goes through the pixel grid; the other three are plain offsets of 10 from
      // it. The mesh then depends on the answer for a point and not on the adjusted rectangle.
      const Vector2 p = PixelAdjustPoint(RectTransform::Of(this)->GetRect().min());
      vh.Clear();
      vh.AddVert({p.x, p.y, 0}, GetColor32(), {0, 0});
      vh.AddVert({p.x, p.y + 10, 0}, GetColor32(), {0, 1});
      vh.AddVert({p.x + 10, p.y + 10, 0}, GetColor32(), {1, 1});
      vh.AddVert({p.x + 10, p.y, 0}, GetColor32(), {1, 0});
      vh.AddTriangle(0, 1, 2);
      vh.AddTriangle(2, 3, 0);
      return;
    }
    Graphic::OnPopulateMesh(vh);
    for (int c = 1; c <= copies; ++c) {
      // The first four vertices are copied out before they are added, since adding to the builder
      // may move its vertex buffer. The shift counts from the first quad: with 5 copies the mesh
      // has 24 vertices and 36 indices, and its last quad lies 5 to the right.
      std::vector<UIVertex> quad(vh.Vertices().begin(), vh.Vertices().begin() + 4);
      for (UIVertex& v : quad) v.position.x += static_cast<float>(c);
      vh.AddUIVertexQuad(quad);
    }
    if (failAfterWriting) throw std::runtime_error("half a mesh");
  }
};

// Moves every vertex by `shift`; marks its graphic again on its first run when asked to.
class ShiftEffect final : public engine::BaseMeshEffect {
 public:
  Vector3 shift{10, 0, 0};
  bool markOnce = false;
  int runs = 0;
  // Works on the flat triangle stream, so a quad's 4 vertices come back as 6, three for each
  // triangle. Tests that look at an affected mesh must not expect the shared corners.
  void ModifyMesh(UIMeshBuilder& vh) override {
    ++runs;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    for (UIVertex& v : stream) v.position += shift;
    // Without the clear the moved triangles would be added behind the unmoved ones.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
    if (markOnce) {
      // The flag goes down first, so the rebuild that this mark causes does not mark the graphic
      // yet again.
      markOnce = false;
      MarkGraphicDirty();
    }
  }
};

class GraphicTest : public UiTest {
 protected:
  // The canvas is made on first use and shared by the graphics of a case. A case that wants
  // another canvas assigns canvas_ before calling this, and after destroying the canvas it has to
  // assign a new one.
  template <class G = CountingGraphic>
  G* MakeGraphic(const std::string& name = "g", const Vector2& size = {100, 50}) {
    if (!canvas_) canvas_ = MakeCanvas();
    return MakeRect(canvas_, name, size)->GetSceneObject()->AddComponent<G>();
  }
  // Positions are in the graphic's own space and include what its mesh effects did; they are those
  // of the last successful rebuild, not of marks still pending.
  static std::vector<Vector3> Positions(const Graphic& g) {
    std::vector<Vector3> out;
    for (const UIVertex& v : g.GetMesh().vertices) out.push_back(v.position);
    return out;
  }
  static std::vector<Vector2> Uvs(const Graphic& g) {
    std::vector<Vector2> out;
    for (const UIVertex& v : g.GetMesh().vertices) out.push_back(v.uv0);
    return out;
  }
  Canvas* canvas_ = nullptr;
};

UIVertex At(float x, float y) {
  UIVertex v = engine::kSimpleVertex;
  v.position = {x, y, 0};
  return v;
}

TEST_F(GraphicTest, TheMeshBuilderStoresQuadsAsTwoTrianglesAndRoundTripsItsStream) {
  UIMeshBuilder vh;
  const std::vector<UIVertex> quad = {At(0, 0), At(0, 1), At(1, 1), At(1, 0)};
  vh.AddUIVertexQuad(quad);
  EXPECT_THAT(vh.Indices(), ::testing::ElementsAre(0u, 1u, 2u, 2u, 3u, 0u));
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 6u);
  // The stream follows the indices 0, 1, 2, 2, 3, 0, so entry 3 is corner 2 at (1, 1) and entry 5
  // is corner 0 again.
  EXPECT_EQ(stream[3].position, Vector3(1, 1, 0));
  EXPECT_EQ(stream[5].position, Vector3(0, 0, 0));
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
  std::vector<UIVertex> again;
  vh.GetUIVertexStream(again);
  EXPECT_EQ(again, stream);
  // Bad input is refused whole.
  EXPECT_THROW(vh.AddTriangle(0, 1, 6), std::out_of_range);
  // The builder holds 6 vertices here, so index 6 above is one past the end. Four stream vertices
  // are one triangle and a third of another, and a quad needs exactly 4.
  EXPECT_THROW(vh.AddUIVertexTriangleStream(std::vector<UIVertex>(4)), std::out_of_range);
  EXPECT_THROW(vh.AddUIVertexQuad(std::vector<UIVertex>(3)), std::out_of_range);
  // The counts are still those from before the three refused calls, so none of them left a part of
  // its input behind.
  EXPECT_EQ(vh.VertexCount(), 6);
  EXPECT_EQ(vh.IndexCount(), 6);
}

// Effects move the stream out and back: the result is GetUIVertexStream's whatever the builder holds,
// and a builder that holds a stream hands over its buffer instead of a copy.
TEST_F(GraphicTest, TakingTheStreamMatchesGettingItAndMovesAWholeStreamWithoutACopy) {
  const std::vector<UIVertex> quad = {At(0, 0), At(0, 1), At(1, 1), At(1, 0)};
  const std::vector<UIVertex> triangle = {At(0, 0), At(2, 0), At(2, 2)};
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each gets both
    // shapes and uses what it needs.
    void (*fill)(UIMeshBuilder&, const std::vector<UIVertex>&, const std::vector<UIVertex>&);
    bool moved;
  };
  const Case cases[] = {
      {"quads", [](UIMeshBuilder& vh, const auto& q, const auto&) { vh.AddUIVertexQuad(q); }, false},
      {"stream", [](UIMeshBuilder& vh, const auto&, const auto& t) { vh.AddUIVertexTriangleStream(t); }, true},
      {"stream then a loose vertex",
       [](UIMeshBuilder& vh, const auto& q, const auto& t) {
         // The loose vertex belongs to no triangle. The builder then holds 4 vertices but its
         // stream has 3, so handing over the buffer as it is would give one too many.
         vh.AddUIVertexTriangleStream(t);
         vh.AddVert(q[0]);
       },
       false},
      {"stream then a triangle over its vertices",
       [](UIMeshBuilder& vh, const auto&, const auto& t) {
         // The vertices still look like a stream, but the indices become 0, 1, 2, 2, 1, 0, so the
         // true stream has 6 entries and must be written out.
         vh.AddUIVertexTriangleStream(t);
         vh.AddTriangle(2, 1, 0);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIMeshBuilder vh;
    c.fill(vh, quad, triangle);
    std::vector<UIVertex> expected;
    vh.GetUIVertexStream(expected);
    // The address is noted before the take: finding the same address in the taken vector proves a
    // move, while equal contents alone would not tell it from a copy.
    const UIVertex* buffer = vh.Vertices().data();
    std::vector<UIVertex> taken;
    vh.TakeUIVertexStream(taken);
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(taken.data() == buffer, c.moved);
    EXPECT_EQ(vh.VertexCount(), 0);
    EXPECT_EQ(vh.IndexCount(), 0);
    vh.SetUIVertexStream(taken);
    // Setting takes the caller's vector too, so an effect must not read it afterwards.
    EXPECT_TRUE(taken.empty());
    std::vector<UIVertex> back;
    vh.GetUIVertexStream(back);
    EXPECT_EQ(back, expected);
    // A stream has one index for each vertex, in order, whatever form the builder held before the
    // round trip.
    EXPECT_EQ(vh.VertexCount(), vh.IndexCount());
    // A part of a triangle is refused and the builder stays as it was.
    std::vector<UIVertex> broken(4);
    // The refusal has to come before the builder gives up its old contents, which the next two
    // lines read back.
    EXPECT_THROW(vh.SetUIVertexStream(broken), std::out_of_range);
    vh.GetUIVertexStream(back);
    EXPECT_EQ(back, expected);
  }
}

// The builder hands a finished mesh to its owner: by swapping buffers when its own is snug (the
// owner's old buffer becomes its scratch), by copying when its buffer is far larger than the mesh.
TEST_F(GraphicTest, TheMeshBuilderHandsOverSnugBuffersAndKeepsRoomyOnes) {
  const std::vector<UIVertex> quad = {At(0, 0), At(0, 1), At(1, 1), At(1, 0)};
  struct Case {
    const char* name;
    // The quad has 4 vertices: room for 3 must grow, room for 6 is snug enough to swap, and room
    // for 63 would leave the owner with a buffer many times its mesh.
    std::size_t room;  // vertices of room in the builder before the quad goes in (whole triangles)
    bool swapped;
  };
  const Case cases[] = {{"grown for the quad", 3, true}, {"half full", 6, true}, {"roomy", 63, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIMeshBuilder vh;
    std::vector<UIVertex> room(c.room);
    vh.SetUIVertexStream(room);  // leaves the builder with buffers of that room
    vh.Clear();
    vh.AddUIVertexQuad(quad);
    const UIVertex* built = vh.Vertices().data();
    // The owner starts with other contents and its own small buffer, so leftovers would show in
    // the comparison and the buffer can be recognised by its address.
    std::vector<UIVertex> vertices(2, At(9, 9));
    vertices.reserve(3);
    const UIVertex* old = vertices.data();
    std::vector<std::uint32_t> indices{7, 7, 7};
    vh.HandOver(vertices, indices);
    EXPECT_EQ(vertices, quad);
    EXPECT_THAT(indices, ::testing::ElementsAre(0u, 1u, 2u, 2u, 3u, 0u));
    EXPECT_EQ(vertices.data() == built, c.swapped);
    // After a swap the builder holds the owner's former buffer, empty but with its memory; after a
    // copy it keeps its own large one for the next mesh.
    EXPECT_EQ(vh.Vertices().data() == old, c.swapped);
    EXPECT_EQ(vh.VertexCount(), 0);
    EXPECT_EQ(vh.IndexCount(), 0);
    // What it builds next does not mix with what it got back.
    vh.AddUIVertexTriangleStream(std::vector<UIVertex>(quad.begin(), quad.begin() + 3));
    std::vector<UIVertex> stream;
    vh.TakeUIVertexStream(stream);
    EXPECT_EQ(stream, std::vector<UIVertex>(quad.begin(), quad.begin() + 3));
  }
}

// Graphics of different sizes pass the shared builder's buffers among them frame after frame: each
// keeps its own mesh and none is left holding far more room than its mesh needs.
TEST_F(GraphicTest, GraphicsOfDifferentSizesKeepTheirOwnMeshesAndLittleSpareRoom) {
  std::vector<CountingGraphic*> graphics;
  // Meshes of 1, 41, 1, 4, 1, 41 and 2 quads, so large and small ones alternate and a large buffer
  // is always offered to a small mesh next if it is passed on.
  for (int copies : {0, 40, 0, 3, 0, 40, 1}) {
    CountingGraphic* g = MakeGraphic("g" + std::to_string(graphics.size()));
    g->copies = copies;
    graphics.push_back(g);
  }
  for (int frame = 0; frame < 6; ++frame) {
    // Every graphic is marked in every frame, so all of them go through the shared builder and the
    // buffers keep changing hands. One frame alone could not show room building up.
    for (CountingGraphic* g : graphics) g->SetVerticesDirty();
    Frame();
    for (CountingGraphic* g : graphics) {
      SCOPED_TRACE(g->GetName() + " in frame " + std::to_string(frame));
      const auto quads = static_cast<std::size_t>(g->copies + 1);
      const engine::UIMesh& mesh = g->GetMesh();
      ASSERT_EQ(mesh.vertices.size(), 4 * quads);
      ASSERT_EQ(mesh.indices.size(), 6 * quads);
      // The plain quad ends at its lower right corner (50, -25), and the last copy is shifted by
      // the number of copies: with 40 of them x is 90.
      EXPECT_EQ(mesh.vertices.back().position, Vector3(50.0f + static_cast<float>(g->copies), -25, 0));
      // Each quad's index list closes on its own first vertex. With 41 quads the last one starts
      // at vertex 160, which is 4 * 41 - 4.
      EXPECT_EQ(mesh.indices.back(), 4 * quads - 4);
      EXPECT_LE(mesh.vertices.capacity(), 2 * mesh.vertices.size());
      EXPECT_LE(mesh.indices.capacity(), 2 * mesh.indices.size());
    }
  }
}

TEST_F(GraphicTest, AGraphicIsRebuiltOnceAFrameHoweverOftenItIsMarked) {
  CountingGraphic* g = MakeGraphic();
  EXPECT_EQ(g->populations, 0);  // nothing before the UI stage
  Frame();
  EXPECT_EQ(g->populations, 1);
  // Two direct marks, a colour change and a resize all ask for the same rebuild; the graphic is
  // queued once and populated once.
  g->SetVerticesDirty();
  g->SetAllDirty();
  g->SetColor(Color::red);
  RectTransform::Of(g)->SetSizeDelta({120, 50});
  Frame();
  EXPECT_EQ(g->populations, 2);
  Frame();
  EXPECT_EQ(g->populations, 2);
  EXPECT_FALSE(g->IsVerticesDirty());
  // Rebuild() does the pending work at once; the stage then has nothing left to do.
  g->SetColor(Color::blue);
  // Rebuilding by hand also takes away the pending mark, otherwise the next frame would populate a
  // fourth time.
  g->Rebuild();
  EXPECT_EQ(g->populations, 3);
  EXPECT_EQ(g->GetMesh().vertices[0].color, Color32(0, 0, 255, 255));
  Frame();
  EXPECT_EQ(g->populations, 3);
}

TEST_F(GraphicTest, AMarkMadeDuringTheUiStageWaitsForTheNextFrame) {
  CountingGraphic* g = MakeGraphic();
  auto* effect = g->GetSceneObject()->AddComponent<ShiftEffect>();
  effect->markOnce = true;
  Frame();
  EXPECT_EQ(g->populations, 1);
  // The effect marked the graphic while its rebuild was under way. The mark must survive the end
  // of that rebuild, yet not be served in the same stage, where a graphic that marks itself each
  // time would loop without end.
  EXPECT_TRUE(g->IsVerticesDirty());
  Frame();
  EXPECT_EQ(g->populations, 2);
  Frame();
  EXPECT_EQ(g->populations, 2);
}

TEST_F(GraphicTest, AGraphicDestroyedWhileQueuedLeavesTheQueue) {
  // Destroyed before the frame (its memory goes at once) and by an earlier rebuild of the same pass.
  CountingGraphic* first = MakeGraphic("first");
  CountingGraphic* early = MakeGraphic("early");
  CountingGraphic* late = MakeGraphic("late");
  CountingGraphic* last = MakeGraphic("last");
  Frame();
  // All four are queued when two of them go away: one before the stage starts, the other while the
  // stage is walking the queue.
  for (CountingGraphic* g : {first, early, late, last}) g->SetAllDirty();
  World().DestroyImmediate(early->GetSceneObject());
  // The order matters: first was made before late, so late is still waiting for its turn when
  // first destroys it.
  first->destroyInPopulation = late->GetSceneObject();
  Frame();
  EXPECT_EQ(first->populations, 2);
  EXPECT_EQ(last->populations, 2);
  // A second round shows that the queue still takes and serves marks after losing entries in the
  // middle of a pass.
  for (CountingGraphic* g : {first, last}) g->SetAllDirty();
  Frame();
  EXPECT_EQ(first->populations, 3);
  EXPECT_EQ(last->populations, 3);
  std::vector<engine::InstanceId> drawn;
  for (const engine::UIDrawItem& item : engine::UIDrawRecordOf(World()).canvases.at(0).items) drawn.push_back(item.graphicId);
  EXPECT_THAT(drawn, ::testing::ElementsAre(first->GetInstanceID(), last->GetInstanceID()));
}

TEST_F(GraphicTest, MarksOnADisabledGraphicWaitForItsEnable) {
  CountingGraphic* g = MakeGraphic();
  Frame();
  g->SetEnabled(false);
  g->SetColor(Color::green);
  Frame();
  // The colour change is remembered but not built while the graphic is disabled; enabling it
  // brings the rebuild in the next frame.
  EXPECT_EQ(g->populations, 1);
  g->SetEnabled(true);
  Frame();
  EXPECT_EQ(g->populations, 2);
  EXPECT_EQ(g->GetMesh().vertices[0].color, Color32(0, 255, 0, 255));
}

TEST_F(GraphicTest, ANewPixelGridRebuildsTheGraphicsBelowTheCanvas) {
  CountingGraphic* g = MakeGraphic();
  CountingGraphic* hidden = MakeGraphic("hidden");
  // Made inactive before the first frame, so this graphic has not been built at all and its mark
  // must stay.
  hidden->GetSceneObject()->SetActive(false);
  Frame();
  canvas_->SetSortingOrder(2);  // not the grid: nothing to rebuild
  Frame();
  EXPECT_EQ(g->populations, 1);
  canvas_->SetScaleFactor(1.5f);
  Frame();
  EXPECT_EQ(g->populations, 2);
  // World space has no pixel grid, so the adjusted rectangle changes to the plain one and the mesh
  // has to be built again.
  canvas_->SetRenderMode(Canvas::RenderMode::WorldSpace);
  Frame();
  EXPECT_EQ(g->populations, 3);
  EXPECT_TRUE(hidden->IsVerticesDirty());  // waits for its object to be active
}

TEST_F(GraphicTest, AMoveThatChangesAPixelGridAnswerRebuildsTheMeshAFrameLater) {
  struct Case {
    const char* name;
    Canvas::RenderMode mode;
    // Chooses which question the mesh asks of the pixel grid: the adjusted rectangle or the
    // adjusted point. The graphic must notice a changed answer to either.
    bool byPoint;
    Vector3 firstScale;
    Vector3 firstPosition;
    Vector3 laterPosition;
    // With the overlay canvas centred at (667, 375), the left edge of the 100 wide graphic is at
    // 617. Moved by 3 it is at 620, still -50 from the graphic's origin, so the mesh holds. Moved
    // by 0.4 it is at 617.4 and rounds to 617, now -50.4 from the origin, so the mesh must change.
    bool rebuilt;
  };
  const Canvas::RenderMode overlay = Canvas::RenderMode::ScreenSpaceOverlay;
  const std::vector<Case> cases = {
      // Built while collapsed off the pixel grid, the mesh must come back with the scale.
      {"rectangle, scale from 0", overlay, false, {0, 0, 0}, {0.3f, 0.2f, 0}, {0.3f, 0.2f, 0}, true},
      {"point, scale from 0", overlay, true, {0, 0, 0}, {0.3f, 0.2f, 0}, {0.3f, 0.2f, 0}, true},
      {"rectangle, whole-pixel move", overlay, false, {1, 1, 1}, {0, 0, 0}, {3, -2, 0}, false},
      {"point, whole-pixel move", overlay, true, {1, 1, 1}, {0, 0, 0}, {3, -2, 0}, false},
      {"rectangle, part-pixel move", overlay, false, {1, 1, 1}, {0, 0, 0}, {0.4f, 0, 0}, true},
      {"point, part-pixel move", overlay, true, {1, 1, 1}, {0, 0, 0}, {0.4f, 0, 0}, true},
      {"world space, scale from 0", Canvas::RenderMode::WorldSpace, false, {0, 0, 0}, {0.3f, 0.2f, 0},
       {0.3f, 0.2f, 0}, false},
  };
  for (const Case& c : cases) {
    canvas_ = MakeCanvas("canvas", c.mode);
    CountingGraphic* g = MakeGraphic();
    g->byPoint = c.byPoint;
    engine::Transform* t = g->GetTransform();
    t->SetLocalScale(c.firstScale);
    t->SetLocalPosition(c.firstPosition);
    // The first build happens with the first scale and position, so the mesh exists before the
    // move it has to react to.
    Frame();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition(c.laterPosition);
    Frame();
    // The first frame after the move finds that the grid answers differently and the second
    // rebuilds, so the count is read after two.
    Frame();
    EXPECT_EQ(g->populations, c.rebuilt ? 2 : 1) << c.name;
    Frame();
    EXPECT_EQ(g->populations, c.rebuilt ? 2 : 1) << c.name << ": rebuilt once, not every frame";
    // The mesh is what a rebuild made now gives.
    const std::vector<Vector3> kept = Positions(*g);
    // Forces a rebuild to compare with. It also covers the cases where no rebuild was expected:
    // the mesh that was kept must equal a fresh one.
    g->SetVerticesDirty();
    Frame();
    EXPECT_EQ(Positions(*g), kept) << c.name;
    // Takes the graphic below it along, so the next case starts with an empty canvas.
    World().DestroyImmediate(canvas_->GetSceneObject());
  }
}

TEST_F(GraphicTest, TheDefaultMeshIsAQuadOverTheRectangleInTheGraphicsColour) {
  CountingGraphic* g = MakeGraphic();
  g->SetColor(Color(1, 0.5f, 0, 1));
  Frame();
  // The corners run clockwise from the lower left, around the rectangle's pivot in the centre.
  EXPECT_THAT(Positions(*g), ::testing::ElementsAre(Vector3(-50, -25, 0), Vector3(-50, 25, 0), Vector3(50, 25, 0),
                                                    Vector3(50, -25, 0)));
  EXPECT_THAT(Uvs(*g), ::testing::ElementsAre(Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)));
  EXPECT_THAT(g->GetMesh().indices, ::testing::ElementsAre(0u, 1u, 2u, 2u, 3u, 0u));
  // Half green is 127.5 of 255 and rounds up to 128.
  EXPECT_EQ(g->GetMesh().vertices[2].color, Color32(255, 128, 0, 255));
}

TEST_F(GraphicTest, MeshEffectsChangeTheMeshAfterEveryRebuildWhileEnabled) {
  CountingGraphic* g = MakeGraphic();
  auto* effect = g->GetSceneObject()->AddComponent<ShiftEffect>();
  Frame();
  EXPECT_EQ(Positions(*g)[0], Vector3(-40, -25, 0));
  // Disabling the effect marks the graphic: the next stage rebuilds without it.
  effect->SetEnabled(false);
  Frame();
  EXPECT_EQ(Positions(*g)[0], Vector3(-50, -25, 0));
  // The second rebuild passed over the disabled effect, so it has still run once.
  EXPECT_EQ(effect->runs, 1);
  EXPECT_EQ(effect->GetGraphic(), g);
}

TEST_F(GraphicTest, AFailingRebuildIsLoggedAndKeepsTheLastMesh) {
  CountingGraphic* g = MakeGraphic("broken");
  Frame();
  g->fail = true;
  // The failure flag is a plain field that marks nothing, so the graphic needs this mark to be
  // populated again.
  g->SetVerticesDirty();
  Frame();
  EXPECT_TRUE(log_.Contains("Exception in the rebuild of 'broken'"));
  // The exception stops at this graphic: Frame returns normally, and the mesh from the first frame
  // is still there to draw.
  EXPECT_EQ(g->GetMesh().vertices.size(), 4u);
}

// A population that throws after writing a larger mesh into the builder: the graphic and the draw
// record keep the last good mesh, and the graphic rebuilt after it in the same stage gets its own.
TEST_F(GraphicTest, ARebuildThatFailsHalfWayKeepsTheLastMeshInTheGraphicAndTheRecord) {
  CountingGraphic* broken = MakeGraphic("broken");
  CountingGraphic* next = MakeGraphic("next", {20, 10});
  Frame();
  const std::vector<UIVertex> good = broken->GetMesh().vertices;
  // Copied by value, because the record is written again in the next frame and a reference would
  // compare it with itself.
  const std::vector<UIVertex> recorded = engine::UIDrawRecordOf(World()).canvases.at(0).items.at(0).vertices;
  // The builder holds 24 vertices when the exception comes, more than the 4 of the kept mesh, so a
  // partial hand-over would be seen.
  broken->copies = 5;
  broken->failAfterWriting = true;
  broken->SetVerticesDirty();
  next->SetVerticesDirty();
  Frame();
  EXPECT_TRUE(log_.Contains("Exception in the rebuild of 'broken'"));
  EXPECT_EQ(broken->GetMesh().vertices, good);
  EXPECT_THAT(broken->GetMesh().indices, ::testing::ElementsAre(0u, 1u, 2u, 2u, 3u, 0u));
  const engine::UICanvasDraw& draw = engine::UIDrawRecordOf(World()).canvases.at(0);
  EXPECT_EQ(draw.items.at(0).vertices, recorded);
  // The builder is shared, so vertices left by the failed population would turn up here, in the
  // next mesh built with it. The corners are those of the 20 x 10 graphic alone.
  EXPECT_THAT(Positions(*next), ::testing::ElementsAre(Vector3(-10, -5, 0), Vector3(-10, 5, 0), Vector3(10, 5, 0),
                                                       Vector3(10, -5, 0)));
  EXPECT_EQ(draw.items.at(1).vertices.size(), 4u);
  // Once it works again, the new mesh replaces the old one.
  broken->failAfterWriting = false;
  broken->SetVerticesDirty();
  Frame();
  EXPECT_EQ(broken->GetMesh().vertices.size(), 24u);
  EXPECT_EQ(engine::UIDrawRecordOf(World()).canvases.at(0).items.at(0).vertices.size(), 24u);
}

TEST_F(GraphicTest, AnExplicitMaterialWinsOverTheVirtualDefault) {
  CountingGraphic* plain = MakeGraphic("plain");
  CountingGraphic* special = MakeGraphic("special");
  engine::Material* own = Keep(std::make_unique<engine::Material>("own", "UI/Own"));
  engine::Material* chosen = Keep(std::make_unique<engine::Material>("chosen", "UI/Chosen"));
  special->special = own;
  // Neither graphic has an explicit material yet, so both answers come from GetDefaultMaterial,
  // overridden in one and shared in the other.
  EXPECT_EQ(plain->GetMaterial(), Graphic::DefaultUIMaterial());
  EXPECT_EQ(plain->GetMaterial()->ShaderName(), "UI/Default");
  EXPECT_EQ(special->GetMaterial(), own);
  special->SetMaterial(chosen);
  EXPECT_EQ(special->GetMaterial(), chosen);
  EXPECT_TRUE(special->IsMaterialDirty());
  // An explicit material that is destroyed gives way to the default again.
  engine::AssetStore::Instance().Destroy(chosen);
  // The fallback is asked for again through the virtual method, so it is this graphic's own
  // default and not the shared one.
  EXPECT_EQ(special->GetMaterial(), own);
}

TEST_F(GraphicTest, PixelAdjustmentPutsCornersOnWholeScreenPixelsOfScreenCanvases) {
  struct Case {
    const char* name;
    Canvas::RenderMode mode;
    float scaleFactor;
    bool rounded;
  };
  const std::vector<Case> cases = {
      {"overlay at 1", Canvas::RenderMode::ScreenSpaceOverlay, 1, true},
      {"overlay at 1.5", Canvas::RenderMode::ScreenSpaceOverlay, 1.5f, true},
      {"world space", Canvas::RenderMode::WorldSpace, 1, false},
  };
  for (const Case& c : cases) {
    canvas_ = MakeCanvas("canvas", c.mode);
    canvas_->SetScaleFactor(c.scaleFactor);
    // Size and position are broken numbers on purpose: without adjustment no corner falls on a
    // whole pixel, which the world space case checks.
    CountingGraphic* g = MakeGraphic("g", {33.3f, 20.2f});
    RectTransform::Of(g)->SetAnchoredPosition({0.26f, -0.4f});
    const Rect adjusted = g->GetPixelAdjustedRect();
    // The adjusted rectangle is in the graphic's own space. Its corners are taken to world space,
    // which for an overlay canvas is screen pixels, because that is where they must be whole.
    const Vector3 min = g->GetTransform()->TransformPoint({adjusted.xMin(), adjusted.yMin(), 0});
    const Vector3 max = g->GetTransform()->TransformPoint({adjusted.xMax(), adjusted.yMax(), 0});
    for (float value : {min.x, min.y, max.x, max.y})
      EXPECT_EQ(std::fabs(value - std::round(value)) < 1e-3f, c.rounded) << c.name << ": " << value;
    if (!c.rounded) {
      // Without a grid the answer is the plain rectangle exactly, not merely one close to it.
      EXPECT_EQ(adjusted, RectTransform::Of(g)->GetRect()) << c.name;
    }
    World().DestroyImmediate(canvas_->GetSceneObject());
  }
}

TEST_F(GraphicTest, AnImageDrawsItsSpriteWholeOrFilledFromItsOrigin) {
  engine::Texture2D* atlas = MakeTexture("atlas", 200, 100);
  // In a 200 x 100 texture this rectangle covers u 0.5 to 1 and v 0.5 to 1, so UVs that ignored
  // the sprite would differ in every case.
  engine::Sprite* sprite = MakeSprite("icon", atlas, Rect(100, 50, 100, 50));  // the top right quarter
  struct Case {
    const char* name;
    Image::Type type;
    Image::FillMethod method;
    int origin;
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
  };
  using M = Image::FillMethod;
  const std::vector<Case> cases = {
      {"simple", Image::Type::Simple, M::Horizontal, 0,
       {{-50, -25, 0}, {-50, 25, 0}, {50, 25, 0}, {50, -25, 0}},
       {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
      {"sliced is drawn simple", Image::Type::Sliced, M::Horizontal, 0,
       {{-50, -25, 0}, {-50, 25, 0}, {50, 25, 0}, {50, -25, 0}},
       {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
      {"filled from the left", Image::Type::Filled, M::Horizontal, 0,
       {{-50, -25, 0}, {-50, 25, 0}, {-20, 25, 0}, {-20, -25, 0}},
       {{0.5f, 0.5f}, {0.5f, 1}, {0.65f, 1}, {0.65f, 0.5f}}},
      {"filled from the right", Image::Type::Filled, M::Horizontal, 1,
       {{20, -25, 0}, {20, 25, 0}, {50, 25, 0}, {50, -25, 0}},
       {{0.85f, 0.5f}, {0.85f, 1}, {1, 1}, {1, 0.5f}}},
      {"filled from the bottom", Image::Type::Filled, M::Vertical, 0,
       {{-50, -25, 0}, {-50, -10, 0}, {50, -10, 0}, {50, -25, 0}},
       {{0.5f, 0.5f}, {0.5f, 0.65f}, {1, 0.65f}, {1, 0.5f}}},
      {"filled from the top", Image::Type::Filled, M::Vertical, 1,
       {{-50, 10, 0}, {-50, 25, 0}, {50, 25, 0}, {50, 10, 0}},
       {{0.5f, 0.85f}, {0.5f, 1}, {1, 1}, {1, 0.85f}}},
  };
  Image* image = MakeGraphic<Image>();
  image->SetSprite(sprite);
  // On the 100 x 50 image 0.3 is 30 across or 15 up. From the left x runs from -50 to -20 and u
  // from 0.5 to 0.5 + 0.3 * 0.5 = 0.65; from the right it starts at x 20 and u 0.85. The unfilled
  // types keep this amount and must ignore it.
  image->SetFillAmount(0.3f);
  for (const Case& c : cases) {
    image->SetType(c.type);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    // One image serves all cases, so the setters themselves have to mark it; nothing here marks it
    // by hand.
    Frame();
    const std::vector<Vector3> positions = Positions(*image);
    const std::vector<Vector2> uvs = Uvs(*image);
    ASSERT_EQ(positions.size(), 4u) << c.name;
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_LT((positions[i] - c.positions[i]).magnitude(), 1e-4f) << c.name << " vertex " << i;
      EXPECT_LT((uvs[i] - c.uvs[i]).magnitude(), 1e-5f) << c.name << " uv " << i << ": " << engine::ToString(uvs[i]);
    }
  }
  EXPECT_EQ(image->GetMainTexture(), atlas);
  // An empty fill leaves no vertices at all, rather than a quad of no width.
  image->SetFillAmount(0);
  Frame();
  EXPECT_TRUE(image->GetMesh().vertices.empty());
  // The last case's settings are still in place, so the description shows a vertical fill from
  // origin 1, now with amount 0.
  EXPECT_EQ(image->Describe(),
            "Image color=(1, 1, 1, 1) sprite=icon type=Filled fill=0 vertical origin=1");
}

TEST_F(GraphicTest, NativeSizeIsTheSpritesRectangleInPixelsOrTheRawImagesTextureSize) {
  engine::Texture2D* atlas = MakeTexture("atlas", 256, 128);
  Image* image = MakeGraphic<Image>("image");
  image->SetNativeSize();  // no sprite: nothing
  EXPECT_EQ(RectTransform::Of(image)->GetRect().size(), Vector2(100, 50));
  image->SetSprite(MakeSprite("icon", atlas, Rect(10, 20, 64, 32)));
  // Stretched anchors make the size depend on the parent. SetNativeSize has to bring the anchors
  // together, or the sprite's 64 x 32 would be added to the parent's size.
  RectTransform::Of(image)->SetAnchorMax({1, 1});
  image->SetNativeSize();
  EXPECT_EQ(RectTransform::Of(image)->GetRect().size(), Vector2(64, 32));
  EXPECT_EQ(RectTransform::Of(image)->GetAnchorMax(), RectTransform::Of(image)->GetAnchorMin());

  RawImage* raw = MakeGraphic<RawImage>("raw");
  raw->SetTexture(atlas);
  raw->SetUvRect(Rect(0.25f, 0, 0.5f, 0.5f));
  raw->SetNativeSize();
  // Half of the 256 x 128 texture is shown each way, which makes 128 x 64.
  EXPECT_EQ(RectTransform::Of(raw)->GetRect().size(), Vector2(128, 64));
  Frame();
  EXPECT_THAT(Uvs(*raw), ::testing::ElementsAre(Vector2(0.25f, 0), Vector2(0.25f, 0.5f), Vector2(0.75f, 0.5f),
                                                Vector2(0.75f, 0)));
  EXPECT_EQ(raw->GetMainTexture(), atlas);
}

TEST_F(GraphicTest, GroupAlphaMultipliesDownToTheFirstGroupThatIgnoresItsParents) {
  Canvas* canvas = MakeCanvas();
  RectTransform* outer = MakeRect(canvas, "outer");
  RectTransform* middle = MakeRect(outer, "middle");
  RectTransform* inner = MakeRect(middle, "inner");
  auto* a = outer->GetSceneObject()->AddComponent<CanvasGroup>();
  auto* b = middle->GetSceneObject()->AddComponent<CanvasGroup>();
  auto* c = inner->GetSceneObject()->AddComponent<CanvasGroup>();
  a->SetAlpha(0.5f);
  b->SetAlpha(0.5f);
  c->SetAlpha(0.8f);
  // All three groups count: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*inner), 0.2f);
  b->SetIgnoreParentGroups(true);
  // The middle group still applies its own alpha but ends the walk upwards, so the outer one drops
  // out: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*inner), 0.4f);
  // A disabled group loses both its alpha and its power to stop the walk. The result is 0.4 again,
  // but now from the outer and the inner group.
  b->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*inner), 0.4f);
  a->SetAlpha(2);  // clamped
  // The outer alpha counts as 1, leaving 1 * 0.8. That it changes the result at all shows the
  // outer group is the one in the product.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*inner), 0.8f);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*canvas->GetTransform()), 1.0f);
}

TEST_F(GraphicTest, FadesDriveAGraphicsAlphaAndAGroupsAlphaAndDieWithThem) {
  Image* image = MakeGraphic<Image>("image");
  CanvasGroup* group = MakeRect(canvas_, "group")->GetSceneObject()->AddComponent<CanvasGroup>();
  engine::Tween::Fade(image, 0.0f, 0.5f);
  const engine::TweenHandle groupFade = engine::Tween::Fade(group, 0.25f, 1.0f);
  Frame();
  // The values are those of linear fades after a quarter of a second: half of the image's 0.5
  // seconds gives 0.5, and a quarter of the group's second gives 1 - 0.25 * 0.75 = 0.8125.
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
  EXPECT_EQ(image->GetMesh().vertices[0].color.a, 128);  // the fade's mark was rebuilt in the same frame
  EXPECT_FLOAT_EQ(group->GetAlpha(), 0.8125f);
  Frame();
  EXPECT_EQ(image->GetColor().a, 0.0f);
  // The group's fade still has time left here, so the handle stops running because its target is
  // gone and not because the fade has ended.
  World().DestroyImmediate(group->GetSceneObject());
  Frame();
  EXPECT_FALSE(groupFade.IsRunning());
}

// The pixel-adjusted rectangle is kept between rebuilds: a move, a resize, a new scale factor or a
// new parent must each give the rectangle the pixel grid gives then.
TEST_F(GraphicTest, AKeptPixelAdjustedRectFollowsMovesResizesScalesAndParents) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rect = MakeRect(canvas, "icon", {20.3f, 20.3f});
  auto* image = rect->GetSceneObject()->AddComponent<engine::Image>();
  // Expected values are in the rectangle's own space: the rounded screen edge minus the screen
  // position of the origin, divided by the scale factor.
  const auto expectRect = [&](float x, float y, float w, float h, const char* step) {
    const engine::Rect r = image->GetPixelAdjustedRect();
    EXPECT_NEAR(r.x, x, 1e-4f) << step;
    EXPECT_NEAR(r.y, y, 1e-4f) << step;
    EXPECT_NEAR(r.width, w, 1e-4f) << step;
    EXPECT_NEAR(r.height, h, 1e-4f) << step;
  };
  // The canvas's centre is the screen's (667, 375): corners at 656.85 and 677.15 round to 657 and 677.
  expectRect(-10, -10, 20, 20, "first");
  // Asked again with nothing changed, the kept answer must be the same as the computed one.
  expectRect(-10, -10, 20, 20, "kept");
  rect->SetAnchoredPosition({0.4f, 0});  // 657.25 and 677.55: 657 and 678
  // The origin is now at 667.4, so the left edge at pixel 657 is -10.4 from it, and the width
  // grows to 678 - 657 = 21.
  expectRect(-10.4f, -10, 21, 20, "moved");
  rect->SetSizeDelta({30.3f, 20.3f});  // 652.25 and 682.55: 652 and 683
  expectRect(-15.4f, -10, 31, 20, "resized");
  canvas->SetScaleFactor(2);  // 667 + 2 * (0.4 - 15.15) = 637.5 and 667 + 2 * 15.55 = 698.1: 638 and 698
  // The origin is at 667 + 2 * 0.4 = 667.8, so pixel 638 is -29.8 away, or -14.9 in local units.
  // The 60 pixels up to 698 make a width of 30.
  expectRect(-14.9f, -10, 30, 20, "scaled");
  RectTransform* offset = MakeRect(canvas, "offset");
  offset->SetAnchoredPosition({0.1f, 0});
  // Passing false keeps the local position at 0.4, so the rectangle moves with its new parent
  // although its own values stay the same. A kept answer checked against those values alone would
  // be stale.
  rect->SetParent(offset, false);  // 667 + 2 * (0.5 - 15.15) = 637.7 and 667 + 2 * 15.65 = 698.3: 638 and 698
  expectRect(-15.0f, -10, 30, 20, "parent");
  // A move through the Transform alone: 667 + 2 * (0.7 - 15.15) = 638.1 and 667 + 2 * 15.85 = 698.7.
  rect->SetLocalPosition({0.6f, 0, 0});
  // The origin is at 667 + 2 * 0.7 = 668.4, so pixel 638 is -30.4 / 2 = -15.2 from it. The right
  // edge rounds to 699, which makes 61 pixels or a width of 30.5.
  expectRect(-15.2f, -10, 30.5f, 20, "transform move");
}

TEST_F(GraphicTest, ThroughACameraThePixelAdjustedRectFollowsTheCamerasProjection) {
  // A camera's projection has no version that a kept answer could be checked against.
  engine::Camera* camera = MakeCamera();
  Canvas* canvas = MakeCanvas("c", Canvas::RenderMode::ScreenSpaceCamera, camera);
  canvas->SetPlaneDistance(50);
  RectTransform* rect = MakeRect(canvas, "icon", {20.3f, 20.3f});
  rect->SetAnchoredPosition({3.3f, 1.7f});
  auto* image = rect->GetSceneObject()->AddComponent<engine::Image>();
  // The frame places the canvas in front of the camera; the adjusted rectangle is read after that,
  // with the placement settled.
  World().RunFrame(1.0 / 30.0);
  const Rect before = image->GetPixelAdjustedRect();
  EXPECT_EQ(before, engine::RectTransformUtility::PixelAdjustRect(*rect, canvas));
  // A plain field with no setter, so the change reaches no graphic as a mark or a notice.
  camera->fieldOfView = 45.0f;  // the canvas is placed again only in the next frame
  const Rect after = engine::RectTransformUtility::PixelAdjustRect(*rect, canvas);
  // Guards the check below: if the new projection gave the same rectangle, a stale answer would
  // pass unnoticed.
  EXPECT_NE(after, before);
  EXPECT_EQ(image->GetPixelAdjustedRect(), after);
}

}  // namespace
}  // namespace ui_test
