-- The HUD screen of the UI demo: a weighted stack (TLayout: a fixed header, then two rows sharing the
-- rest 1 : 2, re-weighted to 3 : 1 by a script), and a name label that follows a marker moving through
-- the 3D scene (UIFollowObject on an overlay canvas, the scene camera given to BillboardCamera).
-- Prints the stack's lengths and the label's place at each step and shows the screen twice.
-- Run from ui_screens.lua: require("hud_follow")(env) with env.show, env.say, env.check, env.finish and its helpers;
-- the demo's own screen is hidden meanwhile and shown again at the end.

local PLua = Vantor.PLua

-- A flat square marker of `size` units in one colour, drawn by the scene camera.
local function marker(size, color)
  local mesh = Mesh("Marker")
  local h = size / 2
  mesh.vertices = { Vector3(-h, -h, 0), Vector3(h, -h, 0), Vector3(-h, h, 0), Vector3(h, h, 0) }
  mesh.uv = { Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1) }
  mesh.colors = { color, color, color, color }
  mesh:SetTriangles({ 0, 2, 1, 1, 2, 3 }, 0)
  local object = SceneObject("Marker")
  object:AddComponent("MeshFilter").sharedMesh = mesh
  object:AddComponent("MeshRenderer")
  return object
end

local function build(env)
  local demo = SceneObject.Find("Demo")
  if demo then demo:SetActive(false) end

  -- The scene: a camera 10 units back, 100 pixels a unit on the 320 pixel high screen.
  local rig = SceneObject("HudCamera")
  rig.transform.position = Vector3(0, 0, -10)
  local camera = rig:AddComponent("Camera")
  camera.orthographic = true
  camera.orthographicSize = 1.6
  BillboardCamera.CurrentCamera = camera
  local mover = marker(0.3, Color(0.95, 0.75, 0.25, 1))
  mover.transform.position = Vector3(-0.4, -0.6, 0)

  local root = RectTransform.CreateObject("HudFollow", nil)
  root:AddComponent("Canvas").sortingOrder = 20
  local top = root.transform

  -- The weighted stack, on the left.
  local stackObject = RectTransform.CreateObject("Stack", top)
  env.place(stackObject:GetComponent("RectTransform"), 16, 20, 150, 280)
  local stack = stackObject:AddComponent("TLayout")
  local rows = {}
  local specs = {
    { "Header", Color(0.25, 0.3, 0.45, 1), 40, 0 },
    { "Troops", Color(0.2, 0.45, 0.3, 1), 0, 1 },
    { "Supplies", Color(0.45, 0.3, 0.2, 1), 0, 2 },
  }
  for i, spec in ipairs(specs) do
    local row = env.image(spec[1], stackObject.transform, spec[2], 0, 0, 10, 10)
    local item = row.sceneObject:AddComponent("TLayoutItem")
    item.sortIndex = i
    item.forceSize = spec[3]
    item.percent = spec[4]
    env.label("Label", row.transform, spec[1], 14, TextAnchor.MiddleCenter, 0, 0, 150, 30)
    rows[i] = item
  end

  -- The name label over the marker, kept on the screen.
  local tag = env.image("Tag", top, Color(0.1, 0.12, 0.2, 0.85), 0, 0, 90, 24)
  tag.rectTransform.pivot = Vector2(0.5, 0.5)
  env.label("Name", tag.transform, "Scout", 14, TextAnchor.MiddleCenter, 0, 0, 90, 24)
  local follow = tag.sceneObject:AddComponent("UIFollowObject")
  follow.offset = Vector3(0, 0.35, 0)
  follow.isInScreen = true
  follow.target = mover.transform

  local function report(what)
    local sizes = {}
    for i, item in ipairs(rows) do sizes[i] = string.format("%.0f", item.shouldSize) end
    local p = tag.transform.position
    env.say(string.format("hud %s: stack %s, label at (%.0f, %.0f)", what, table.concat(sizes, " / "), p.x, p.y))
    return p
  end

  local first
  env.run({
    { 0.2, function()
      first = report("start")
      env.check(rows[2].shouldSize == 80 and rows[3].shouldSize == 160, "the stack splits 240 as 1 : 2")
      env.show("hud-follow")
      -- The marker walks to the upper right; the stack is re-weighted.
      mover.transform.position = Vector3(1.2, 0.7, 0)
      rows[2].percent = 3
      rows[3].percent = 1
    end },
    { 0.2, function()
      local p = report("moved")
      env.check(p.x > first.x + 100 and p.y > first.y + 100, "the label followed the marker")
      env.check(rows[2].shouldSize == 180 and rows[3].shouldSize == 60, "the stack re-weighted 3 : 1")
      env.show("hud-follow-moved")
      BillboardCamera.CurrentCamera = nil
      for _, object in ipairs({ root, rig, mover }) do Object.Destroy(object) end
      if demo then demo:SetActive(true) end
      env.finish()
    end },
  })
end

return function(env) build(env) end
