-- The chapter arrow: a ribbon bent from one stage marker to the next, swept in by its material's
-- "delta" after a short wait. Prints the mesh summary and "delta" every frame until the sweep ends,
-- then writes the frame as a picture (VANTOR_UI_PICTURES/chapter-arrow.png).
--   vantor-pack all samples/effects --out DATA/local/c31b32364ce19ca8fcd150a417ecce58 --hash-names
--   VANTOR_UI_PICTURES=FOLDER vantor script samples/effects/chapter_arrow_demo.lua --data DATA --app DATA/local --screen 480x320
local R = Vantor.Loader.ResourcesLoader
local C = Vantor.Loader.CacheManager
local CUtils = Vantor.Utils.CUtils
local PLua = Vantor.PLua

local pictures = os.getenv("VANTOR_UI_PICTURES")
if not pictures or pictures == "" then
  print("chapter arrow demo: set VANTOR_UI_PICTURES to the folder for the picture")
  os.exit(1)
end

local function show(name)
  local path = pictures .. "/" .. name .. ".png"
  UISnapshot.Save(path)
  print("chapter arrow demo: picture " .. path)
end

local function build(material)
  local eye = SceneObject("camera")
  eye.transform.position = Vector3(0, 40, -10)
  local camera = eye:AddComponent("Camera")
  camera.orthographic = true
  camera.orthographicSize = 160

  -- Made inactive, so that the points are in place when the arrow is created.
  local object = SceneObject("chapter arrow")
  object:SetActive(false)
  object:AddComponent("MeshFilter")
  local renderer = object:AddComponent("MeshRenderer")
  renderer.sharedMaterial = material
  local arrow = object:AddComponent("ChapterArrow")
  local function point(name, x, y)
    local p = SceneObject(name)
    p.transform.parent = object.transform
    p.transform.localPosition = Vector3(x, y, 0)
    return p.transform
  end
  arrow.start = point("stage 1", -200, -40)
  arrow.middle = point("bend", -20, 260)
  arrow["end"] = point("stage 2", 200, -20)
  arrow.detilTime = 0.2
  object:SetActive(true)

  local mesh = object:GetComponent("MeshFilter").sharedMesh
  local size = mesh.bounds.size
  local uv = mesh.uv
  print(string.format("mesh: %d vertices, %d indices, bounds %.1f x %.1f, u %.2f .. %.2f .. %.2f", mesh.vertexCount,
    #mesh:GetTriangles(0), size.x, size.y, uv[1].x, uv[51].x, uv[#uv].x))
  return renderer.material
end

local function watch(material, frame)
  local delta = material:GetFloat("delta")
  print(string.format("frame %2d  delta %.3f", frame, delta))
  if delta >= 1 then
    show("chapter-arrow")
    os.exit(0)
  end
  PLua.Delay(function() watch(material, frame + 1) end, 1 / 30, {})
end

Vantor.Loader.ManifestManager.LoadFileManifest()
R.Initialize()
R.LoadAsset(CUtils.GetRightFileName("chapterarrow.u3d"), "arrow", C.Typeof_Object, function(req)
  watch(build(req.data), 1)
end, function(req)
  print("chapter arrow demo: could not load " .. req.assetName)
  os.exit(1)
end, 0)
