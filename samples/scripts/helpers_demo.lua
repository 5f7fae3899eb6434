-- The script helper surface: objects found and copied, components by class name, a ray cast hit, the
-- detail level hiding and showing an object, local data written and read back.
--   vantor script samples/scripts/helpers_demo.lua --data DIR --frames 10
local H = Vantor.Utils.LuaHelper
local LOD = Vantor.Utils.LODCtrl
local Level = Vantor.Utils.LODLevel

-- Objects: a small tree, found again by name and walked.
local camp = H.CreateNewGameObject("camp")
for i = 1, 3 do H.SetParent(H.CreateNewGameObject("tent" .. i), camp) end
local found = H.Find("camp")
local names = {}
H.ForeachChild(found, function(i, child) names[#names + 1] = i .. ":" .. child.name end)
print("helpers: found '" .. found.name .. "' with children " .. table.concat(names, " "))

-- Components by class name: added once, found by name and by type.
local refer = H.AddComponent(camp, "Vantor.ReferGameObjects")
refer.names = {"first", "last"}
refer.monos = {H.GetAllChild(camp)[1].sceneObject, H.GetAllChild(camp)[3].sceneObject}
local type = H.GetClassType("Vantor.ReferGameObjects")
assert(H.AddComponent(camp, type) == refer)
print("helpers: ReferGameObjects by name gives '" .. refer:Get("last").name .. "', by index 1 '" ..
  refer:Get(1).name .. "'")

-- Copies: the whole tree, its reference holder pointing at the copy's own children.
local copy = H.InstantiateLocal(camp, nil, 5, 0, 0)
local copiedRefer = H.GetComponent(copy, type)
print("helpers: copied '" .. copy.name .. "' at x=" .. copy.transform.localPosition.x .. " with " ..
  #H.GetAllChild(copy) .. " children; its 'last' is its own: " ..
  tostring(copiedRefer:Get("last") == copy.transform:Find("tent3").sceneObject))

-- A ray cast: a wall with a box collider, hit straight ahead.
local wall = H.CreateNewGameObject("wall")
wall.transform.position = Vector3(0, 0, 6)
H.AddComponent(wall, "BoxCollider")
local hit = H.Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)))
print("helpers: ray cast hit '" .. hit.transform.sceneObject.name .. "' at distance " .. hit.distance)

-- The detail level: a tree shown from Medium up hides at Low and shows again at High.
local tree = H.CreateNewGameObject("tree")
local lod = H.AddComponent(tree, "Vantor.Utils.LODCtrl")
lod.showLevel = Level.Medium
LOD.SetLODLevel(Level.Low)
local atLow = tree.activeSelf
LOD.SetLODLevel(Level.High)
print("helpers: LOD at Low shows the tree: " .. tostring(atLow) .. "; at High: " .. tostring(tree.activeSelf))

-- Local data: encrypted on disk, read back as written.
assert(H.SaveLocalData("helpers_demo.dat", "gold=250;name=Ann"))
print("helpers: local data read back '" .. H.LoadLocalData("helpers_demo.dat") .. "'")
os.exit(0)
