// The UI classes driven from Lua, the way scripts reach them: names, members, enums and the
// several-result conversions.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ui_test
