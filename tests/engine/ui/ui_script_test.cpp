// The UI classes driven from Lua, the way scripts reach them: names, members, enums and the
// several-result conversions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/image.h"
#include "ui_script_fixture.h"

namespace ui_test {
namespace {

TEST_F(UiScriptTest, ScriptsBuildACanvasWithACameraAndConvertScreenPoints) {
  Run(R"lua(
    local camObject = SceneObject("ui camera")
    camObject.tag = "MainCamera"
    camObject.transform.position = Vector3(0, 0, -10)
    local camera = camObject:AddComponent("Camera")
    assert(Camera.main == camera and Camera.allCamerasCount == 1)
    assert(camera.pixelWidth == 1334 and camera.pixelHeight == 750)
    local centre = camera:WorldToScreenPoint(Vector3(0, 0, 0))
    assert(math.abs(centre.x - 667) < 1e-3 and math.abs(centre.z - 10) < 1e-4, tostring(centre))
    local ray = camera:ScreenPointToRay(Vector3(667, 375, 0))
    assert(math.abs(ray.direction.z - 1) < 1e-5 and math.abs(ray:GetPoint(1).z + 8.7) < 1e-4)

    local canvasObject = RectTransform.CreateObject("Canvas", nil)
    local canvas = canvasObject:AddComponent("Canvas")
    canvas.renderMode = Canvas.RenderMode.ScreenSpaceCamera
    canvas.worldCamera = camera
    canvas.planeDistance = 20
    local scaler = canvasObject:AddComponent("CanvasScaler")
    scaler.uiScaleMode = CanvasScaler.ScaleMode.ScaleWithScreenSize
    scaler.referenceResolution = Vector2(667, 375)
    scaler.matchWidthOrHeight = 0.5
    assert(math.abs(canvas.scaleFactor - 2) < 1e-5 and canvas.isRootCanvas and canvas.rootCanvas == canvas)

    local button = RectTransform.CreateObject("button", canvasObject.transform)
    local rt = button:GetComponent("RectTransform")
    rt:SetInsetAndSizeFromParentEdge(RectTransform.Edge.Left, 10, 100)
    rt:SetInsetAndSizeFromParentEdge(RectTransform.Edge.Bottom, 10, 50)
    -- The button's lower left corner sits 10 canvas units (20 pixels) in from the screen's.
    local ok, point = RectTransformUtility.ScreenPointToLocalPointInRectangle(rt, Vector2(20 + 2 * 30, 20 + 2 * 5), camera)
    assert(ok and math.abs(point.x + 20) < 1e-2 and math.abs(point.y + 20) < 1e-2, tostring(point))
    assert(RectTransformUtility.RectangleContainsScreenPoint(rt, Vector2(30, 30), camera))
    assert(not RectTransformUtility.RectangleContainsScreenPoint(rt, Vector2(10, 30), camera))
    local corners = rt:GetWorldCorners()
    local screen = RectTransformUtility.WorldToScreenPoint(camera, corners[1])
    assert(#corners == 4 and math.abs(screen.x - 20) < 1e-2 and math.abs(screen.y - 20) < 1e-2, tostring(screen))
  )lua");
}

TEST_F(UiScriptTest, ScriptsSizeALabelToItsLayoutElementThroughAFitter) {
  Run(R"lua(
    local canvasObject = RectTransform.CreateObject("Canvas", nil)
    canvasObject:AddComponent("Canvas")
    label = RectTransform.CreateObject("label", canvasObject.transform)
    element = label:AddComponent("LayoutElement")
    assert(element.layoutPriority == 1 and element.preferredWidth == -1 and element.flexibleHeight == -1)
    assert(not element.ignoreLayout)
    element.minWidth = 40
    element.preferredWidth = 120
    element.preferredHeight = 30
    rect = label:GetComponent("RectTransform")
    assert(LayoutUtility.GetMinSize(rect, RectTransform.Axis.Horizontal) == 40)
    assert(LayoutUtility.GetPreferredSize(rect, RectTransform.Axis.Horizontal) == 120)
    assert(LayoutUtility.GetPreferredSize(rect, RectTransform.Axis.Vertical) == 30)
    local fitter = label:AddComponent("SizeFitter")
    fitter.horizontalFit = SizeFitter.FitMode.PreferredSize
    fitter.verticalFit = SizeFitter.FitMode.MinSize
    assert(fitter.horizontalFit == 2 and fitter.verticalFit == 1)
    LayoutRebuilder.MarkLayoutForRebuild(rect)
  )lua");
  Frame();
  Run(R"lua(
    -- No minimum height was given: the fitter takes 0.
    assert(rect.rect.width == 120 and rect.rect.height == 0, tostring(rect.rect))
    element.preferredWidth = 80
    assert(rect.rect.width == 120, "a change waits for the frame's layout step")
  )lua");
  Frame();
  Run(R"lua(
    assert(rect.rect.width == 80, tostring(rect.rect))
  )lua");
}

TEST_F(UiScriptTest, ScriptsDriveImagesGroupsAndMeshBuilders) {
  engine::Texture2D* atlas = MakeTexture("atlas", 64, 64);
  MakeSprite("star", atlas, engine::Rect(0, 0, 32, 16));
  server_->SetGlobal("starSprite", engine::Variant(engine::Ref<engine::Object>(assets_.back().Get())));
  Run(R"lua(
    local canvasObject = RectTransform.CreateObject("Canvas", nil)
    canvasObject:AddComponent("Canvas")
    local object = RectTransform.CreateObject("bar", canvasObject.transform)
    local image = object:AddComponent("Image")
    assert(image.raycastTarget and image.maskable and image.canvas == canvasObject:GetComponent("Canvas"))
    assert(image.material == image.defaultMaterial and image.material.shaderName == "UI/Default")
    image.sprite = starSprite
    image:SetNativeSize()
    assert(image.rectTransform.rect.width == 32 and image.rectTransform.rect.height == 16)
    assert(image.mainTexture == starSprite.texture and image.mainTexture.width == 64)
    image.type = Image.Type.Filled
    image.fillMethod = Image.FillMethod.Horizontal
    image.fillAmount = 1.5
    assert(image.fillAmount == 1)
    image.fillAmount = 0.25
    image.color = Color(1, 0, 0, 0.5)
    image:Rebuild()
    local p = image:PixelAdjustPoint(Vector2(0.4, 0.4))
    assert(math.abs(p.x - 0.0) < 1e-4 and math.abs(p.y - 0.0) < 1e-4, tostring(p))

    local group = canvasObject:AddComponent("CanvasGroup")
    group.alpha = 0.5
    group.interactable = false
    assert(group.alpha == 0.5 and not group.interactable and group.blocksRaycasts and not group.ignoreParentGroups)

    local raw = RectTransform.CreateObject("raw", canvasObject.transform):AddComponent("RawImage")
    raw.texture = starSprite.texture
    raw.uvRect = Rect(0, 0, 0.5, 0.5)
    raw:SetNativeSize()
    assert(raw.rectTransform.rect.width == 32)

    local vh = UIMeshBuilder()
    local v = UIVertex.simpleVert
    v.position = Vector3(1, 2, 0)
    vh:AddVert(v)
    vh:AddVert(Vector3(3, 2, 0), Color32(255, 0, 0, 255), Vector2(1, 0))
    vh:AddVert(Vector3(3, 4, 0), Color32(0, 255, 0, 255), Vector2(1, 1))
    vh:AddTriangle(0, 1, 2)
    local stream = vh:GetUIVertexStream()
    assert(#stream == 3 and stream[1].position.x == 1 and stream[3].color.g == 255)
    assert(vh:PopulateUIVertex(1).uv0.x == 1)
    local ok, err = pcall(function() vh:AddTriangle(0, 1, 3) end)
    assert(not ok and err:find("vertex index 3 is outside", 1, true), err)
    vh:Clear()
    vh:AddUIVertexTriangleStream(stream)
    assert(vh.currentVertCount == 3 and vh.currentIndexCount == 3)
  )lua");
  Frame();
  auto* image = World().FindObject("Canvas/bar")->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetMesh().vertices.size(), 4u);
  EXPECT_EQ(image->GetMesh().vertices[2].position.x, -16 + 8);
  EXPECT_EQ(image->GetMesh().vertices[0].color, engine::Color32(255, 0, 0, 128));
}

TEST_F(UiScriptTest, ScriptsReadTheUiAsTextAndSaveIt) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantor-ui-script-dump.txt";
  server_->SetGlobal("dumpPath", engine::Variant(file.string()));
  Run(R"lua(
    local canvasObject = RectTransform.CreateObject("Screen", nil)
    canvasObject:AddComponent("Canvas")
    local label = RectTransform.CreateObject("Badge", canvasObject.transform)
    label:AddComponent("Image").color = Color(0, 1, 0, 1)
  )lua");
  Frame();
  Run(R"lua(
    local tree = UIDump.Tree()
    assert(tree:find("  Badge (active) rect (-50, -50, 100, 100)", 1, true), tree)
    assert(tree:find(": Image color=(0, 1, 0, 1)", 1, true), tree)
    local badge = SceneObject.Find("Screen/Badge")
    assert(UIDump.Tree(badge.transform):find("^Badge %(active%)"))
    local list = UIDump.DrawList()
    assert(list:find("canvas Screen: overlay, order 0, scale 1, camera -, 1 items", 1, true), list)
    assert(list:find("Screen/Badge: Image, 4 vertices", 1, true), list)
    UIDump.Save(dumpPath)
    local ok, err = pcall(UIDump.Save, "/no/such/folder/dump.txt")
    assert(not ok and err:find("UIDump.Save:", 1, true), err)
  )lua");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Badge (active)"), std::string::npos);
  EXPECT_NE(text.str().find("\n\nframe 1, screen 1334 x 750, 1 canvases\n"), std::string::npos) << text.str();
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace ui_test
