// The recorded-rendering classes driven from Lua as scripts use them: meshes, filters and renderers,
// materials and property blocks by name and by id, shader lookup, layers, the changed flag, the
// renderers below an object, the current camera and the frame record's text.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/engine_types.h"
#include "engine/render/render_dump.h"
#include "engine/render/shader.h"
#include "test_support/script_runner.h"
#include "test_support/temp_folder.h"
#include "render_test_support.h"

namespace render_test {
namespace {

// Runs Lua scripts against the engine's render classes; the scripts check their own results with
// assert, and the C++ side checks what ends up in the frame record. SetUp registers the engine
// types, starts Lua and hands over a shader, a texture and a material, the last two as the globals
// atlasTexture and stone. Objects made by a script live in the same World as those made here, so
// Frame() records them like any others. Run is for scripts that should succeed, ErrorOf for those
// that should raise.
class RenderScriptTest : public RenderTest {
 protected:
  void SetUp() override {
    engine::RegisterEngineTypes();
    // A fatal failure inside Start would only leave Start itself; the macro makes SetUp return as
    // well, so that nothing below uses a Lua state that never started.
    ASSERT_NO_FATAL_FAILURE(lua_.Start());
    // The queue 3000 belongs to the shader. The stone material names this shader and keeps its own
    // queue at -1, so its draw items are recorded with 3000.
    engine::AssetStore::Instance().Adopt(
        std::make_unique<engine::Shader>("zel.shader", engine::ShaderData{"Zel/ZelAtlas1", 3000, {}}));
    lua_.Server().SetGlobalValue("atlasTexture", MakeTexture("atlas", 4, 4, engine::Color32(255, 255, 255, 255)));
    lua_.Server().SetGlobalValue("stone", MakeMaterial("Stone", "Zel/ZelAtlas1"));
  }
  // TearDown runs before the members and base classes are destroyed, so Lua stops while they still
  // exist.
  void TearDown() override { lua_.Stop(); }

  void Run(const std::string& code) { lua_.Run(code); }
  // The message of the error `code` raises; empty when it raises none.
  std::string ErrorOf(const std::string& code) { return lua_.Fails(code); }

  vantor_test::ScriptRunner lua_;
  vantor_test::TempFolder dir_{"vantor-render-script-"};
};

// One script covers the whole path from mesh to picture data, and the frame taken afterwards shows
// whether its settings arrived. Layer masks hold one bit for each layer: Default is layer 0 and
// Water layer 4, so the mask is 1 + 16 = 17, and UI alone is 32, which is layer 5. An unknown
// layer name gives -1, and a layer without a name gives an empty string.
TEST_F(RenderScriptTest, ScriptsBuildAMeshAndDrawItWithARenderer) {
  // Lua lists count from 1 but hold vertex numbers that count from 0, so GetTriangles(0)[1] is the
  // first index of submesh 0. Block values set by name can be read by id and the other way round.
  // The spare mesh spans (-1, 0) to (3, 2), hence centre (1, 1) and extents (2, 1), half its size.
  // RecalculateBounds also fixes the box, which is why it outlives Clear.
  Run(R"lua(
    local mesh = Mesh("Quad")
    mesh:MarkDynamic()
    mesh.vertices = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0) }
    mesh.uv = { Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1) }
    mesh.colors = { Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1) }
    mesh:SetTriangles({ 1, 0, 2, 3, 1, 2 }, 0)
    assert(mesh.isDynamic and mesh.vertexCount == 4 and mesh.subMeshCount == 1)
    assert(#mesh.triangles == 6 and mesh:GetTriangles(0)[1] == 1)
    mesh.bounds = Bounds(Vector3(0, 0, 0), Vector3(1280, 100, 1280))
    assert(mesh.bounds.size == Vector3(1280, 100, 1280))
    mesh.uv2 = mesh.uv
    assert(#mesh.uv2 == 4)

    local camObject = SceneObject("Camera")
    camObject.transform.position = Vector3(0, 0, -10)
    local camera = camObject:AddComponent("Camera")
    camera.cullingMask = LayerMask.GetMask("Default", "Water")
    assert(camera.cullingMask == 17 and LayerMask.GetMask({ "UI" }) == 32)
    assert(LayerMask.NameToLayer("Ignore Raycast") == 2 and LayerMask.LayerToName(4) == "Water")
    assert(LayerMask.NameToLayer("Nowhere") == -1 and LayerMask.LayerToName(31) == "")
    assert(Camera.current == nil)

    local root = SceneObject("Batch")
    local child = SceneObject("Piece")
    child.transform:SetParent(root.transform)
    child:AddComponent("MeshFilter").mesh = mesh
    local renderer = child:AddComponent("MeshRenderer")
    renderer.sharedMaterial = stone
    renderer.sortingOrder = 7
    renderer.lightmapIndex = 1
    assert(child:GetComponent("MeshFilter").sharedMesh == mesh)
    local found = root:GetComponentsInChildren("Renderer")
    assert(#found == 1 and found[1] == renderer and found[1].sortingOrder == 7)

    local id = Shader.PropertyToID("_MainTex")
    assert(id == Shader.PropertyToID("_MainTex") and id ~= Shader.PropertyToID("_AlphaTex"))
    local block = MaterialPropertyBlock()
    assert(block.isEmpty)
    block:SetTexture(id, atlasTexture)
    block:SetFloat("_Alpha", 0.25)
    block:SetColor(Shader.PropertyToID("_Color"), Color(0, 1, 0, 1))
    renderer:SetPropertyBlock(block)
    local back = MaterialPropertyBlock()
    renderer:GetPropertyBlock(back)
    assert(back:GetTexture("_MainTex") == atlasTexture and back:GetFloat(Shader.PropertyToID("_Alpha")) == 0.25)
    assert(back:GetColor("_Color") == Color(0, 1, 0, 1))
    back:Clear()
    assert(back.isEmpty)

    local spare = Mesh()
    spare.vertices = { Vector3(-1, 0, 0), Vector3(3, 2, 0) }
    spare:RecalculateBounds()
    local box = spare.bounds
    assert(box.center == Vector3(1, 1, 0) and box.extents == Vector3(2, 1, 0) and box.min == Vector3(-1, 0, 0))
    assert(box.max == Vector3(3, 2, 0) and box:Contains(Vector3(0, 1, 0)) and not box:Contains(Vector3(4, 0, 0)))
    spare:Clear()
    assert(spare.vertexCount == 0 and #spare.triangles == 0 and spare.bounds == box)  -- fixed bounds stay

    local shader = Shader.Find("Zel/ZelAtlas1")
    assert(shader ~= nil and shader.renderQueue == 3000 and stone.shader == shader)
    assert(Shader.Find("Zel/Nothing") == nil)
  )lua");
  // The script only builds the scene; the record is filled when a frame runs.
  Frame();
  const std::string dumpPath = (dir_.Path() / "frame.txt").string();
  lua_.Server().SetGlobalValue("dumpPath", dumpPath);
  ASSERT_EQ(Record().cameras.size(), 1u);
  ASSERT_EQ(Record().cameras[0].items.size(), 1u);
  const engine::RenderDrawItem& item = Record().cameras[0].items[0];
  EXPECT_EQ(item.path, "Batch/Piece");
  EXPECT_EQ(item.sortingOrder, 7);
  EXPECT_EQ(item.renderQueue, 3000);
  // The stone material has no texture here, so this one can only have come from the renderer's
  // property block.
  EXPECT_EQ(item.mainTexture.Get()->GetName(), "atlas");
  EXPECT_EQ(item.colors[0], Color(1, 0, 0, 1));
  EXPECT_EQ(item.indices, (std::vector<std::uint32_t>{1, 0, 2, 3, 1, 2}));

  // The arguments 1 and true make find search for plain text; as a Lua pattern, the parentheses
  // and dots would have special meanings. The dump is also the assert's message, so a failure
  // prints it. The script passes no record and gets the text of the last frame.
  Run(R"lua(
    local text = RenderDump.FrameRecord()
    assert(text:find("Batch/Piece: MeshRenderer, layer 0, order 7, queue 3000, lightmap 1", 1, true), text)
    assert(text:find("block _MainTex=atlas _Alpha=0.25 _Color=(0, 1, 0, 1)", 1, true), text)
    RenderDump.Save(dumpPath)
  )lua");
  std::ifstream saved(dumpPath);
  // No frame has run since the save, so the file and the text made here describe the same record.
  // The extra parentheses keep this line from being read as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, engine::RenderDump::FrameRecord(Record()));
}

// Reading a.material makes a copy, puts it in a's shared slot and returns the same copy from then
// on, while b stays with stone. The 0.5 is written before the copy is made, so the copy's later 1
// shows that the two are separate. Material(stone) copies too, but keeps the plain name and
// belongs to no renderer.
TEST_F(RenderScriptTest, ScriptsTakeAnInstanceMaterialAndCopyMaterials) {
  Run(R"lua(
    local a = SceneObject("a"):AddComponent("MeshRenderer")
    local b = SceneObject("b"):AddComponent("MeshRenderer")
    a.sharedMaterial = stone
    b.sharedMaterial = stone
    stone:SetFloat(Shader.PropertyToID("_Alpha"), 0.5)
    assert(b.sharedMaterial:GetFloat("_Alpha") == 0.5)  -- one shared material, seen by both
    local own = a.material
    assert(own ~= stone and own.name == "Stone (Instance)" and a.sharedMaterial == own and a.material == own)
    own:SetFloat("_Alpha", 1)
    own:EnableKeyword("_USELUT")
    assert(stone:GetFloat("_Alpha") == 0.5 and not stone:IsKeywordEnabled("_USELUT"))
    assert(own:HasProperty(Shader.PropertyToID("_Alpha")) and not own:HasProperty("_Nothing"))
    own.renderQueue = 3100
    assert(stone.renderQueue == -1)
    local copy = Material(stone)
    assert(copy ~= stone and copy.name == "Stone" and copy.shaderName == "Zel/ZelAtlas1" and copy:GetFloat("_Alpha") == 0.5)
    copy:SetTexture("_MainTex", atlasTexture)
    assert(copy:GetTexture(Shader.PropertyToID("_MainTex")) == atlasTexture and stone:GetTexture("_MainTex") == nil)
  )lua");
}

// The flag stays up until a script lowers it. Lowering it first means the later true can come only
// from the new position.
TEST_F(RenderScriptTest, ScriptsReadAndClearTheChangedFlag) {
  Run(R"lua(
    local t = SceneObject("mover").transform
    t.hasChanged = false
    assert(not t.hasChanged)
    t.position = Vector3(1, 0, 0)
    assert(t.hasChanged)
    t.hasChanged = false
    assert(not t.hasChanged)
  )lua");
}

// The same bad index lists that C++ callers see refused with false raise an error in a script.
// Assigning to triangles goes through the same check and reports itself as Mesh.SetTriangles.
TEST_F(RenderScriptTest, BadArgumentsFromScriptsRaiseClearErrors) {
  struct Case {
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {"local m = Mesh() m.vertices = { Vector3(0, 0, 0) } m:SetTriangles({ 0, 0, 1 }, 0)",
       "Mesh.SetTriangles: index 1 is outside the 1 vertices"},
      {"local m = Mesh() m.triangles = { 0, 0 }", "Mesh.SetTriangles: 2 indices are no whole number of triangles"},
      {"MaterialPropertyBlock():SetFloat(999999, 1)", "SetFloat: 999999 is no shader property id"},
      {"stone:GetTexture(-3)", "GetTexture: -3 is no shader property id"},
  };
  for (const Case& c : cases) {
    // ErrorOf gives an empty string when nothing is raised, so a script that wrongly succeeds
    // fails the search below. Only a part is searched for, as the error may carry more text around
    // it.
    const std::string error = ErrorOf(c.code);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.code << "\n" << error;
  }
}

TEST_F(RenderScriptTest, ScriptsBatchARootAndReadTheMark) {
  MeshRenderer* wall = MakeRenderer("Wall", MakeQuad("q"), MakeMaterial("m"));
  SceneObject* root = World().CreateObject("Part");
  // The wall must hang below the root before Combine runs, because Combine marks the renderers it
  // finds there at that moment and returns how many it marked.
  wall->GetTransform()->SetParent(root->GetTransform());
  lua_.Server().SetGlobalValue("part", root);
  lua_.Server().SetGlobalValue("wall", wall);
  Run(R"lua(
    assert(not wall.isPartOfStaticBatch)
    assert(StaticBatchingUtility.Combine(part) == 1)
    assert(wall.isPartOfStaticBatch)
  )lua");
}

}  // namespace
}  // namespace render_test
