// The camera-facing and order components driven from Lua as scripts use them.

#include <gtest/gtest.h>

#include <string>

#include "boot/client_exports.h"
#include "engine/render/sprite.h"
#include "test_support/script_runner.h"
#include "view/render/atlas.h"
#include "view_render_test_support.h"

namespace view_render_test {
namespace {

// Runs Lua snippets against the exported view components, so the asserts inside the scripts are
// the checks. Each test starts from a fixture that registers the client exports and then starts
// the interpreter. Scripts create scene objects by calling SceneObject, add components by class
// name and read or write their fields, while the last test builds its component in C++ and lets
// the script find it by object name.
class RenderScriptTest : public ViewRenderTest {
 protected:
  void SetUp() override {
    Vantor::RegisterClientExports();
    // The macro turns a fatal failure inside Start into one of SetUp, and then the test body is
    // not run.
    ASSERT_NO_FATAL_FAILURE(lua_.Start());
  }

  // The leading "=" makes Lua show the chunk name as it stands in error messages, not as quoted
  // source.
  void Run(const std::string& code) { lua_.Run(code, "=render_script_test"); }

  vantor_test::ScriptRunner lua_;
};

// A yaw of 90 degrees turns forward from +z to +x, hence Vector3(1, 0, 0), compared with a
// tolerance for float rounding. The canvas is handed no camera of its own, yet after Tick it faces
// the same way as the current one.
TEST_F(RenderScriptTest, ScriptsSteerTheBillboardCameraAndFaceToCamera) {
  Run(R"lua(
    assert(BillboardCamera.CurrentCamera == nil)
    local rigObject = SceneObject("Rig")
    local camera = rigObject:AddComponent("Camera")
    local rig = rigObject:AddComponent("BillboardCamera")
    assert(rig.billboardCamera == camera and BillboardCamera.CurrentCamera == camera)
    local other = SceneObject("Other"):AddComponent("Camera")
    BillboardCamera.CurrentCamera = other
    assert(BillboardCamera.CurrentCamera == other)
    rig.billboardCamera = other
    assert(rig.billboardCamera == other)

    other.transform.eulerAngles = Vector3(0, 90, 0)
    local face = SceneObject("Face"):AddComponent("FaceToCamera")
    face:OnEnable()
    assert(face.toCamera == nil and not face.forceMainCamera)
    face:SetCamera(other)
    assert(face.toCamera == other and (face.transform.forward - Vector3(1, 0, 0)).magnitude < 1e-5)
    face.forceMainCamera = true
    face.toCamera = nil
    face:OnDisable()
    assert(face.toCamera == nil)

    local canvas = SceneObject("Label"):AddComponent("BillboardCanvas")
    canvas:Tick()
    assert((canvas.transform.forward - Vector3(1, 0, 0)).magnitude < 1e-5)

    local holder = SceneObject("Holder"):AddComponent("NullCameraManager")
    assert(NullCameraManager.Instance == holder and holder.NullCamera == nil)
    holder.NullCamera = camera
    assert(NullCameraManager.Instance.NullCamera == camera)
  )lua");
}

// The child is switched off before SetOrder runs on its parent, so the order has to reach
// renderers on inactive objects too.
TEST_F(RenderScriptTest, ScriptsSetSortingOrdersAndForcedQueues) {
  Run(R"lua(
    local root = SceneObject("Batch")
    local a = SceneObject("a")
    a.transform:SetParent(root.transform)
    local renderer = a:AddComponent("MeshRenderer")
    a:SetActive(false)
    SetRendererQueue.SetOrder(root, 17)
    assert(renderer.sortingOrder == 17)
    local setter = root:AddComponent("SetRendererQueue")
    assert(setter.sortingOrder == -1)
    setter.sortingOrder = 3

    local single = root:AddComponent("SetRendererQueueSingleMesh")
    assert(single.RenderQueue == -1 and not single.IsForece and not single.IsRoot and single.MeshRenderer == nil)
    assert(#single.MeshRenderers == 0)
    single.MeshRenderer = renderer
    single.RenderQueue = 3100
    single.IsForece = true
    single.IsRoot = false
    single.MeshRenderers = { renderer }
    assert(single.MeshRenderer == renderer and single.MeshRenderers[1] == renderer)
  )lua");
}

TEST_F(RenderScriptTest, ScriptsLookPicturesUpInAnAtlas) {
  auto* atlas = World().CreateObject("atlas")->AddComponent<Atlas>();
  atlas->names = {"tree"};
  // The entry sits at the same index as its name in names: "tree" is 0 in both lists. The asset
  // store takes over the sprite and the atlas keeps a reference.
  atlas->sprites = {engine::Ref<engine::Sprite>(engine::AssetStore::Instance().Adopt(
      std::make_unique<engine::Sprite>("tree", engine::Ref<engine::Texture2D>(), engine::SpriteFrame{})))};
  Run(R"lua(
    local atlas = SceneObject.Find("atlas"):GetComponent("Atlas")
    assert(atlas:GetSpriteByName("tree").name == "tree")
    assert(atlas:GetSpriteByName("rock") == nil and atlas.alphaTex == nil)
  )lua");
}

}  // namespace
}  // namespace view_render_test
