// The UI classes driven from Lua, the way scripts reach them: names, members, enums and the
// several-result conversions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_draw_record.h"
#include "ui_script_fixture.h"

namespace ui_test {
namespace {

// The screen is 1334 x 750, so its centre is (667, 375). The camera sits at z -10 and looks along
// +z, which puts the world origin at depth 10. A ray starts 0.3 in front of the camera, not at it:
// one unit along it is -10 + 0.3 + 1 = -8.7.
TEST_F(UiScriptTest, ScriptsBuildACanvasWithACameraAndConvertScreenPoints) {
  // Both 1334 / 667 and 750 / 375 give a scale of 2, so the match value doesn't affect it. The
  // button spans 10 to 110 by 10 to 60 units, with its pivot at (60, 35). Pixel (80, 30) is (40,
  // 15) in units, which is (-20, -20) from the pivot. Its left edge is at pixel 20, so x 30 is
  // inside and x 10 is outside. The first world corner is the lower left one.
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
  // label, element and rect are globals on purpose: each Run is a chunk of its own, and the later
  // ones would not see this one's locals. An unset layout value reads -1. The fitter takes the
  // preferred width of 120, not the minimum of 40.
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
  // Sizes are applied in the frame's layout step, so the rectangle can't be checked before this.
  Frame();
  Run(R"lua(
    -- No minimum height was given: the fitter takes 0.
    assert(rect.rect.width == 120 and rect.rect.height == 0, tostring(rect.rect))
    element.preferredWidth = 80
    assert(rect.rect.width == 120, "a change waits for the frame's layout step")
  )lua");
  // The script didn't mark the layout again: changing preferredWidth on the element is enough for
  // this frame to resize the label to 80.
  Frame();
  Run(R"lua(
    assert(rect.rect.width == 80, tostring(rect.rect))
  )lua");
}

TEST_F(UiScriptTest, ScriptsDriveImagesGroupsAndMeshBuilders) {
  engine::Texture2D* atlas = MakeTexture("atlas", 64, 64);
  MakeSprite("star", atlas, engine::Rect(0, 0, 32, 16));
  // Relies on MakeSprite having put the sprite last in assets_; anything added between the two
  // lines would hand the script a different asset.
  lua_.Server().SetGlobal("starSprite", engine::Variant(engine::Ref<engine::Object>(assets_.back().Get())));
  // The fill amount is clamped, so 1.5 reads back as 1. RawImage takes its native width from the
  // part of the texture it shows: 64 * 0.5 = 32. Builder indices count from 0 while Lua lists
  // count from 1, so PopulateUIVertex(1) is the second vertex and stream[1] the first. With three
  // vertices the last valid index is 2, and a triangle naming 3 is an error the script can catch.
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
  // Runs the frame so that the mesh read below is the one built from the script's final settings.
  Frame();
  auto* image = World().FindObject("Canvas/bar")->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  // A horizontal fill still makes a single quad; it is cut short, not split.
  ASSERT_EQ(image->GetMesh().vertices.size(), 4u);
  // The 32 wide rectangle is centred, so its left edge is at -16, and a quarter fill ends 8
  // further right, at -8.
  EXPECT_EQ(image->GetMesh().vertices[2].position.x, -16 + 8);
  // Alpha 0.5 becomes 128 of 255. The canvas group's alpha, also 0.5, isn't multiplied into the
  // mesh colours; that would have given about 64.
  EXPECT_EQ(image->GetMesh().vertices[0].color, engine::Color32(255, 0, 0, 128));
}

TEST_F(UiScriptTest, ScriptsSetUpATextReadItsLayoutAndFitItsRectangle) {
  engine::Font* font = engine::CreateTestFont();
  // Kept in assets_ like the textures and sprites of the other tests, since the global below is
  // only a reference to it.
  assets_.emplace_back(font);
  lua_.Server().SetGlobal("testFont", engine::Variant(engine::Ref<engine::Object>(font)));
  // Text is laid out in screen pixels and reported in canvas units. Size 10 at scale 1.5 is 15
  // pixels, so the height is 15 / 1.5 = 10 and the width is 16 / 1.5, about 10.67. The tags stay
  // in label.text but don't count as characters: the generator reports 2, and (2 + 1) * 4 = 12
  // vertices. Without a font the preferred width is 0.
  Run(R"lua(
    local canvasObject = RectTransform.CreateObject("Canvas", nil)
    canvasObject:AddComponent("Canvas").scaleFactor = 1.5
    label = RectTransform.CreateObject("label", canvasObject.transform):AddComponent("Text")
    assert(label.fontSize == 14 and label.supportRichText and label.lineSpacing == 1)
    assert(label.alignment == TextAnchor.UpperLeft and label.horizontalOverflow == HorizontalWrapMode.Wrap)
    assert(label.text == "" and label.font == nil and label.preferredWidth == 0)
    label.font = testFont
    label.fontSize = 10
    label.fontStyle = FontStyle.Bold
    label.alignment = TextAnchor.MiddleCenter
    label.verticalOverflow = VerticalWrapMode.Overflow
    label.text = "<b>ab</b>"
    assert(label.text == "<b>ab</b>" and label.fontStyle == FontStyle.Bold)
    assert(label.pixelsPerUnit == 1.5)
    -- Two glyphs of 8 pixels at 15 pixels a unit and a half.
    assert(math.abs(label.preferredWidth - 16 / 1.5) < 1e-4, label.preferredWidth)
    assert(label.preferredHeight == 10, label.preferredHeight)
    local settings = label:GetGenerationSettings(Vector2(100, 20))
    assert(settings.font == testFont and settings.scaleFactor == 1.5 and settings.fontSize == 10)
    assert(settings.textAnchor == TextAnchor.MiddleCenter and settings.generationExtents.x == 100)
    label:Rebuild()
    local generator = label.cachedTextGenerator
    assert(generator.characterCount == 2 and generator.vertexCount == 12 and generator.lineCount == 1)
    assert(label.mainTexture.name == "TestFont Atlas")
    local fitter = label.sceneObject:AddComponent("SizeFitter")
    fitter.horizontalFit = SizeFitter.FitMode.PreferredSize
    fitter.verticalFit = SizeFitter.FitMode.PreferredSize
  )lua");
  // The fitter was added last and acts in this frame, taking both sizes from the label's own
  // preferred size.
  Frame();
  Run(R"lua(
    local rect = label.rectTransform.rect
    assert(math.abs(rect.width - 16 / 1.5) < 1e-4 and rect.height == 10, tostring(rect))
  )lua");
}

TEST_F(UiScriptTest, ScriptsReadTheUiAsTextAndSaveIt) {
  // The script gets this path through a global, so the file it writes and the one read back below
  // are the same.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantor-ui-script-dump.txt";
  lua_.Server().SetGlobal("dumpPath", engine::Variant(file.string()));
  Run(R"lua(
    local canvasObject = RectTransform.CreateObject("Screen", nil)
    canvasObject:AddComponent("Canvas")
    local label = RectTransform.CreateObject("Badge", canvasObject.transform)
    label:AddComponent("Image").color = Color(0, 1, 0, 1)
  )lua");
  // The draw list describes a frame that has run, so one has to pass before the script asks for
  // it.
  Frame();
  // Most searches pass true for a plain match because the brackets in the expected text are
  // special in Lua patterns; the anchored one escapes them instead. A tree asked for from a
  // transform starts at that object without indentation, while the full tree shows Badge indented
  // under Screen. The default 100 x 100 rectangle with a centred pivot starts at (-50, -50). A
  // path that can't be written raises an error that begins with the function's name.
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
    ok, err = pcall(UISnapshot.Save, "/no/such/folder/screen.png")
    assert(not ok and err:find("UISnapshot.Save:", 1, true), err)
  )lua");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Badge (active)"), std::string::npos);
  // The saved file holds the tree, an empty line and then the draw list. The frame number matches
  // the single Frame call above, so another call there changes this text.
  EXPECT_NE(text.str().find("\n\nframe 1, screen 1334 x 750, 1 canvases\n"), std::string::npos) << text.str();
  std::filesystem::remove(file);
}

TEST_F(UiScriptTest, ScriptsMakeAndReadAnimationCurves) {
  // Keys are sorted by time, whatever order they're given in. Between them the curve is a cubic
  // using the first key's out tangent and the second's in tangent: at 0.5 that is 0.5 + 1.7 / 8 -
  // 0.3 / 8 = 0.675. Past the last key its value holds, and a curve without keys gives 0. AddKey
  // returns an index counted from 0, and RemoveKey takes the same kind, so the 1 removes the key
  // just added. Edited keys take effect only when the list is assigned back.
  Run(R"lua(
    local curve = AnimationCurve({Keyframe(1, 1, 0.3, 0), Keyframe(0, 0, 0, 1.7)})
    assert(curve.length == 2 and curve.keys[1].time == 0 and curve.keys[2].inTangent > 0.29)
    assert(math.abs(curve:Evaluate(0.5) - 0.675) < 1e-6 and curve:Evaluate(2) == 1)
    assert(curve:AddKey(0.5, 0.9) == 1 and curve.length == 3)
    curve:RemoveKey(1)
    local keys = curve.keys
    keys[1].value = 0.5
    assert(curve:Evaluate(0) == 0, "keys are handed out as copies")
    curve.keys = keys
    assert(curve:Evaluate(0) == 0.5)
    local line = AnimationCurve.Linear(0, 0, 2, 4)
    assert(math.abs(line:Evaluate(1) - 2) < 1e-5 and AnimationCurve():Evaluate(0.3) == 0)
  )lua");
}

TEST_F(UiScriptTest, ScriptsReachTheRestOfTheMembersTheyCall) {
  // Keep takes over the material and hands back a plain pointer, which stays usable for the rest
  // of the test.
  engine::Material* glow = Keep(std::make_unique<engine::Material>("glow", "UI/Glow"));
  lua_.Server().SetGlobal("glow", engine::Variant(engine::Ref<engine::Object>(glow)));
  engine::Texture2D* atlas = MakeTexture("atlas", 128, 64);
  MakeSprite("gem", atlas, engine::Rect(64, 0, 64, 32));
  lua_.Server().SetGlobal("gem", engine::Variant(engine::Ref<engine::Object>(assets_.back().Get())));
  // An orthographic size of 3.75 is half the view's height, so y 3.75 lands on viewport y 1. The
  // viewport is 667 pixels wide, which makes x 333.5 its middle and world x 0. No object is tagged
  // MainCamera here, so Camera.main is nil. The scaler's values win over the canvas's own: 64
  // pixels per unit becomes 50, and scale 2 makes the root 1334 / 2 = 667 wide. A quad's stream
  // repeats corners as 0, 1, 2, 2, 3, 0, so entry 3 is the moved vertex and entry 6 is the first.
  Run(R"lua(
    -- A camera with a viewport on the left half of the screen.
    local camera = SceneObject("eye"):AddComponent("Camera")
    camera.orthographic = true
    camera.orthographicSize = 3.75
    camera.rect = Rect(0, 0, 0.5, 1)
    camera.depth = 2
    assert(camera.pixelRect.width == 667 and math.abs(camera.aspect - 667 / 750) < 1e-6)
    local v = camera:WorldToViewportPoint(Vector3(0, 3.75, 5))
    assert(math.abs(v.x - 0.5) < 1e-5 and math.abs(v.y - 1) < 1e-5 and math.abs(v.z - 5) < 1e-5, tostring(v))
    local s = camera:ViewportToScreenPoint(Vector3(1, 0.5, 0))
    assert(math.abs(s.x - 667) < 1e-3 and math.abs(s.y - 375) < 1e-3)
    local back = camera:ScreenToViewportPoint(s)
    assert(math.abs(back.x - 1) < 1e-5)
    local w = camera:ScreenToWorldPoint(Vector3(333.5, 375, 2))
    assert(math.abs(w.x) < 1e-4 and math.abs(w.z - 2) < 1e-4, tostring(w))
    local top = camera:ViewportToWorldPoint(Vector3(0.5, 1, 1))
    assert(math.abs(top.y - 3.75) < 1e-4)
    assert(math.abs(camera:ViewportPointToRay(Vector3(0.5, 0.5, 0)).direction.z - 1) < 1e-6)
    assert(Camera.allCameras[1] == camera and Camera.main == nil)

    local root = RectTransform.CreateObject("Canvas", nil)
    local canvas = root:AddComponent("Canvas")
    canvas.referencePixelsPerUnit = 64
    canvas.sortingOrder = 7
    assert(canvas.planeDistance == 100 and canvas.sortingOrder == 7 and canvas.referencePixelsPerUnit == 64)
    canvas.overrideSorting = true
    assert(canvas.overrideSorting)
    local scaler = root:AddComponent("CanvasScaler")
    scaler.scaleFactor = 2
    assert(canvas.scaleFactor == 2 and scaler.screenMatchMode == CanvasScaler.ScreenMatchMode.MatchWidthOrHeight)
    scaler.referencePixelsPerUnit = 50
    Canvas.ForceUpdateCanvases()
    assert(canvas.referencePixelsPerUnit == 50 and root:GetComponent("RectTransform").rect.width == 667)

    local object = RectTransform.CreateObject("gem", root.transform)
    local image = object:AddComponent("Image")
    image.sprite = gem
    assert(gem.rect.x == 64 and gem.pivot.x == 0.5 and gem.pixelsPerUnit == 100 and gem.texture.height == 64)
    image.material = glow
    assert(image.material == glow and image.material.shaderName == "UI/Glow")
    glow:SetFloat("_Strength", 2.5)
    glow:SetColor("_Tint", Color(1, 0, 0, 1))
    glow:SetTexture("_Mask", gem.texture)
    glow:EnableKeyword("_GLOW")
    glow.renderQueue = 3100
    assert(glow:GetFloat("_Strength") == 2.5 and glow:GetColor("_Tint").r == 1 and glow:GetTexture("_Mask") == gem.texture)
    assert(glow:IsKeywordEnabled("_GLOW") and glow.renderQueue == 3100)
    glow:DisableKeyword("_GLOW")
    assert(not glow:IsKeywordEnabled("_GLOW"))
    image.raycastTarget = false
    assert(not image.raycastTarget)
    image:SetAllDirty()
    image:SetVerticesDirty()
    image:SetMaterialDirty()
    local adjusted = image:GetPixelAdjustedRect()
    assert(adjusted.width == 100, tostring(adjusted))

    local effect = object:AddComponent("Vantor.Test.LiftEffect")
    effect.lift = 3
    local asBase = object:GetComponent("BaseMeshEffect")
    assert(asBase == effect and asBase.graphic == image)
    local rt = object:GetComponent("RectTransform")
    local ok, world = RectTransformUtility.ScreenPointToWorldPointInRectangle(rt, Vector2(700, 400), nil)
    assert(ok and world.x == 700 and world.y == 400)
    local ray = RectTransformUtility.ScreenPointToRay(nil, Vector2(5, 6))
    assert(ray.origin.x == 5 and ray.direction.z == 1)
    -- At scale 2 a screen pixel is half a unit: 0.3 units (0.6 pixels) round to one pixel.
    local p = RectTransformUtility.PixelAdjustPoint(Vector2(0.3, 0.3), rt, canvas)
    assert(math.abs(p.x - 0.5) < 1e-5 and math.abs(p.y - 0.5) < 1e-5, tostring(p))
    assert(RectTransformUtility.PixelAdjustRect(rt, canvas).width == 100)

    local vh = UIMeshBuilder()
    local corners = {}
    for i, xy in ipairs({{0, 0}, {0, 1}, {1, 1}, {1, 0}}) do
      local vertex = UIVertex()
      vertex.position = Vector3(xy[1], xy[2], 0)
      vertex.normal = Vector3(0, 0, -1)
      vertex.uv1 = Vector2(xy[1], xy[2])
      vertex.tangent = Vector4(1, 0, 0, -1)
      corners[i] = vertex
    end
    vh:AddUIVertexQuad(corners)
    local moved = vh:PopulateUIVertex(2)
    moved.position = Vector3(2, 2, 0)
    vh:SetUIVertex(moved, 2)
    assert(vh.currentIndexCount == 6 and vh:GetUIVertexStream()[3].position.x == 2)
    assert(vh:GetUIVertexStream()[6].uv1 == Vector2(0, 0) and UIVertex() ~= UIVertex.simpleVert)
  )lua");
  // Builds the image's mesh with the effect applied and records the canvases; both are read below.
  Frame();
  auto* image = World().FindObject("Canvas/gem")->GetComponent<engine::Image>();
  ASSERT_EQ(image->GetMesh().vertices.size(), 4u);
  // The image kept its default 100 x 100 rectangle because nothing set its native size, so the
  // corner starts at (-50, -50) and a lift of 3 brings y to -47.
  EXPECT_EQ(image->GetMesh().vertices[0].position, Vector3(-50, -47, 0));  // lifted by the effect
  EXPECT_EQ(engine::UIDrawRecordOf(World()).canvases.at(0).sortingOrder, 7);
}

// Input, the event system and a button, as scripts wire them: pushed taps reach Lua listeners a frame
// later, and listeners come off by the function that made them.
TEST_F(UiScriptTest, ScriptsTapAButtonAndHearItThroughTheirListenersAndTriggers) {
  // The button is 100 x 100 around the screen's centre and so covers 617 to 717 by 325 to 425,
  // which contains the tap at (700, 380). Input.Tap only queues the touch, so touchCount is still
  // 0 right after it. onClick is a global because the next chunk has to pass the same function to
  // RemoveListener.
  Run(R"lua(
    local canvasObject = RectTransform.CreateObject("Canvas", nil)
    canvasObject:AddComponent("Canvas")
    raycaster = canvasObject:AddComponent("UIRaycaster")
    es = SceneObject("EventSystem"):AddComponent("EventSystem")
    assert(EventSystem.current == es and es.pixelDragThreshold == 10 and raycaster.eventCamera == nil)
    buttonObject = RectTransform.CreateObject("button", canvasObject.transform)
    buttonObject:AddComponent("Image")
    button = buttonObject:AddComponent("Button")
    clicks = 0
    onClick = function() clicks = clicks + 1 end
    button.onClick:AddListener(onClick)
    button.onClick:AddListener(function() clicks = clicks + 10 end)
    local trigger = buttonObject:AddComponent("EventTrigger")
    local entry = EventTriggerEntry()
    entry.eventID = EventTriggerType.PointerDown
    entry.callback:AddListener(function(data) downAt, hit, finger = data.position, data.pointerCurrentRaycast.gameObject, data.pointerId end)
    trigger.triggers = { entry }
    Input.Tap(Vector2(700, 380))
    assert(Input.touchCount == 0)
  )lua");
  // A tap is a press and a later release, and the click needs both, so several frames pass before
  // the result is read.
  Frame(3);
  // The listeners add 1 and 10, which makes 11 for one click and shows that neither ran twice.
  // With onClick removed, Invoke adds 10 more: 21. The event data's selectedObject reads and
  // writes the event system's selection, so setting it to nil clears that too. Dividing 0 by 0
  // makes a position that isn't a number, and Tap refuses it with an error.
  Run(R"lua(
    assert(clicks == 11, clicks)
    assert(downAt.x == 700 and downAt.y == 380 and hit == buttonObject and finger == 0)
    assert(es.currentSelectedGameObject == buttonObject)
    assert(button.currentSelectionState == Selectable.SelectionState.Selected)
    button.onClick:RemoveListener(onClick)
    assert(button.onClick.listenerCount == 1)
    button.onClick:Invoke()
    assert(clicks == 21, clicks)  -- only the second listener is left
    button.onClick:RemoveAllListeners()
    assert(button.onClick.listenerCount == 0 and button.onClick:GetPersistentEventCount() == 0)

    local data = PointerEventData(es)
    data.position = Vector2(667, 375)
    local hits = es:RaycastAll(data)
    assert(#hits == 1 and hits[1].gameObject == buttonObject and hits[1].module == raycaster and hits[1].index == 0)
    assert(data.selectedObject == buttonObject)
    data.selectedObject = nil
    assert(es.currentSelectedGameObject == nil)
    button:OnPointerEnter(data)
    assert(button.currentSelectionState == Selectable.SelectionState.Highlighted)
    assert(button.transitionColor.r < 1 and button.transitionState == Selectable.SelectionState.Highlighted)
    button.interactable = false
    assert(not button:IsInteractable() and button.currentSelectionState == Selectable.SelectionState.Disabled)

    Input.PushTouch(1, TouchPhase.Began, Vector2(5, 6), 0.5, 2)
    Input.PressKey(KeyCode.Escape)
    local ok, err = pcall(Input.Tap, Vector2(0 / 0, 1))
    assert(not ok and err:find("not a finite number", 1, true), err)
  )lua");
  // The touch and the key press pushed at the end of the last chunk become visible to scripts in
  // this frame.
  Frame();
  // One touch is seen, so the refused tap left nothing in the queue. GetTouch counts from 0, which
  // makes index 1 an error here, while Input.touches is a Lua list and starts at 1.
  Run(R"lua(
    assert(Input.touchCount == 1 and Input.GetKeyDown(KeyCode.Escape) and Input.anyKeyDown)
    local touch = Input.GetTouch(0)
    assert(touch.fingerId == 1 and touch.phase == TouchPhase.Began and touch.position.y == 6)
    assert(Input.touches[1].pressure == 0.5 and Input.touches[1].maximumPossiblePressure == 2)
    assert(es:IsPointerOverGameObject() == false and not Input.touchPressureSupported)
    local ok = pcall(Input.GetTouch, 1)
    assert(not ok)
  )lua");
}

TEST_F(UiScriptTest, ScriptsDriveTogglesSlidersInputFieldsAndScrollViews) {
  // Helper control returns the component and then its object, and callers that need only the first
  // drop the second. The slider rounds 14.6 to 15, halfway from 10 to 20, and moves the handle's
  // anchor there. The field filters before it cuts: "12ab345" becomes "12345" and then "123",
  // where cutting first would leave "12". The scroll content is 300 high in a 100 high view, so at
  // position 0, the bottom, it sits (300 - 100) / 2 = 100 above centre. The WithoutNotify setters
  // change the value but reach no listener.
  Run(R"lua(
    local canvasObject = RectTransform.CreateObject("Canvas", nil)
    canvasObject:AddComponent("Canvas")
    local function control(name, class)
      local object = RectTransform.CreateObject(name, canvasObject.transform)
      return object:AddComponent(class), object
    end

    local toggle = control("toggle", "Toggle")
    local heard = {}
    toggle.onValueChanged:AddListener(function() error("listener broke") end)
    toggle.onValueChanged:AddListener(function(on) heard[#heard + 1] = on end)
    toggle.isOn = false
    toggle:SetIsOnWithoutNotify(true)
    assert(#heard == 1 and heard[1] == false and toggle.isOn)

    local slider, sliderObject = control("slider", "Slider")
    local handle = RectTransform.CreateObject("handle", sliderObject.transform):GetComponent("RectTransform")
    slider.handleRect = handle
    slider.minValue = 10
    slider.maxValue = 20
    slider.wholeNumbers = true
    local values = {}
    slider.onValueChanged:AddListener(function(v) values[#values + 1] = v end)
    slider.value = 14.6
    assert(slider.value == 15 and values[#values] == 15 and math.abs(slider.normalizedValue - 0.5) < 1e-6)
    assert(math.abs(handle.anchorMin.x - 0.5) < 1e-6 and slider.direction == Slider.Direction.LeftToRight)
    slider:SetValueWithoutNotify(11)
    assert(values[#values] == 15)

    local field = control("field", "InputField")
    local ended
    field.onEndEdit:AddListener(function(text) ended = text end)
    field.contentType = InputField.ContentType.IntegerNumber
    assert(field.keyboardType == InputField.KeyboardType.NumberPad and field.lineType == InputField.LineType.SingleLine)
    field.characterLimit = 3
    field.text = "12ab345"
    assert(field.text == "123" and not field.multiLine)
    field:ActivateInputField()
    assert(field.isFocused)
    field:DeactivateInputField()
    assert(ended == "123" and not field.isFocused)

    local scroll, scrollObject = control("scroll", "ScrollView")
    local content = RectTransform.CreateObject("content", scrollObject.transform):GetComponent("RectTransform")
    content.sizeDelta = Vector2(0, 300)
    scroll.content = content
    scroll.horizontal = false
    scroll.movementType = ScrollView.MovementType.Clamped
    scroll.verticalNormalizedPosition = 0
    assert(math.abs(content.anchoredPosition.y - 100) < 1e-3, tostring(content.anchoredPosition))
    scroll.velocity = Vector2(0, 50)
    scroll:StopMovement()
    assert(scroll.velocity.y == 0 and scroll.inertia and scroll.decelerationRate > 0.13)
  )lua");
  // A script error in one listener is logged; the next listener still ran.
  EXPECT_TRUE(log_.Contains("Exception in a listener of UIEvent:"));
  // The script's own message is kept in the log. The error never reaches the chunk that set isOn,
  // otherwise Run would have failed the test.
  EXPECT_TRUE(log_.Contains("listener broke"));
}

}  // namespace
}  // namespace ui_test
