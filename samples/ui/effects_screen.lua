-- The effects screen of the UI demo: a camera over a textured panel whose texture scrolls
-- (UVAnimation), a small moon orbiting the panel's hub (RotateAxisAnimation), and a bloom flash over
-- the camera's image that fades out over 2 s (BloomImageEffect, its full-screen pass in the frame
-- record). Prints "flarePower" and the scroll's offset every 0.2 s, the record's passes, and shows the
-- screen twice (the rasteriser draws a pass as the identity, so the pictures show the camera's image).
-- Run from ui_screens.lua: require("effects_screen")(env) with env.show, env.say, env.finish; the demo's UI root is
-- hidden meanwhile (its background would cover the camera's picture) and shown again at the end.

local R = Vantor.Loader.ResourcesLoader
local C = Vantor.Loader.CacheManager
local CUtils = Vantor.Utils.CUtils
local PLua = Vantor.PLua

-- A quad of w x h units centred on its object, in one colour.
local function quad(name, w, h, color)
  local mesh = Mesh(name)
  local x, y = w / 2, h / 2
  mesh.vertices = { Vector3(-x, -y, 0), Vector3(x, -y, 0), Vector3(-x, y, 0), Vector3(x, y, 0) }
  mesh.uv = { Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1) }
  mesh.colors = { color, color, color, color }
  mesh:SetTriangles({ 0, 2, 1, 1, 2, 3 }, 0)
  local object = SceneObject(name)
  object:AddComponent("MeshFilter").sharedMesh = mesh
  local renderer = object:AddComponent("MeshRenderer")
  return object, renderer
end

-- Six frames at the demo's 30 a second; a delay of exactly 0.2 s would wait a seventh for rounding.
local kStep = 0.19

-- The camera lines and image passes of the frame record.
local function printPasses()
  for line in RenderDump.FrameRecord():gmatch("[^\n]+") do
    if line:find("^camera ") or line:find("^  pass ") then print("effects: " .. line) end
  end
end

local function build(env, materials)
  local demo = SceneObject.Find("Demo")
  if demo then demo:SetActive(false) end

  local rig = SceneObject("EffectsCamera")
  rig.transform.position = Vector3(0, 0, -10)
  local camera = rig:AddComponent("Camera")
  camera.orthographic = true
  camera.orthographicSize = 1.6  -- 100 pixels a unit on the 320 pixel high screen
  local bloom = rig:AddComponent("BloomImageEffect")
  bloom.mat = materials.bloom

  local panel, panelRenderer = quad("Panel", 2.4, 2.4, Color(1, 1, 1, 1))
  panelRenderer.sharedMaterial = materials.panel
  local scroll = panel:AddComponent("UVAnimation")
  scroll.uSpeed = 0.25

  local hub = SceneObject("Hub")
  local moon = quad("Moon", 0.3, 0.3, Color(0.95, 0.8, 0.3, 1))
  moon.transform.position = Vector3(1.45, 0, 0)  -- the orbit stays in view
  local orbit = moon:AddComponent("RotateAxisAnimation")
  orbit.Target = hub.transform
  orbit.y, orbit.z = false, true
  orbit.RotationFactor = 45

  bloom:Play(true)
  local t = 0
  local function report()
    local offset = panelRenderer.material:GetVector("_MainTex_ST")
    local p = moon.transform.position
    print(string.format("effects: t=%.1f flarePower=%.3f lightPower=%.3f uv offset=%.3f moon=(%.2f, %.2f)", t,
      materials.bloom:GetFloat("flarePower"), materials.bloom:GetFloat("lightPower"), offset.z, p.x, p.y))
  end
  local function tick()
    t = t + 0.2
    report()
    if t > 0.5 and t < 0.7 then
      printPasses()
      env.show("effects-bloom")
    end
    if t < 2.1 then
      PLua.Delay(tick, kStep, {})
      return
    end
    env.say(bloom.enabled and "the flash is still on" or "the flash has ended")
    printPasses()
    env.show("effects-after")
    for _, object in ipairs({ rig, panel, hub, moon }) do Object.Destroy(object) end
    if demo then demo:SetActive(true) end
    env.finish()
  end
  report()
  PLua.Delay(tick, kStep, {})
end

return function(env)
  local materials, missing = {}, 2
  for _, name in ipairs({ "bloom", "panel" }) do
    R.LoadAsset(CUtils.GetRightFileName("uidemo.u3d"), name, C.Typeof_Object, function(req)
      materials[name] = req.data
      missing = missing - 1
      if missing == 0 then build(env, materials) end
    end, function(req)
      env.say("could not load " .. req.assetName)
      os.exit(1)
    end, 0)
  end
end
