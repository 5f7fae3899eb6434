-- The loader from a script: the sample bundles by request (heroes.u3d needs ui.u3d and shared.u3d,
-- which open first), a cached answer, a group of requests and a language table.
-- Expects the packed samples in the unpacked app content and the bundle index loaded (as the
-- start-up sequence leaves them); `demo_done` and `demo_lines` tell the caller how it went.
local R = Vantor.Loader.ResourcesLoader
local C = Vantor.Loader.CacheManager
local CRequest = Vantor.Loader.CRequest
local CUtils = Vantor.Utils.CUtils

demo_lines = {}
local function say(text) demo_lines[#demo_lines + 1] = text; print("demo: " .. text) end
local pending = 3

local function finished() pending = pending - 1; demo_done = pending == 0 end

R.SetOnAssetBundleComplete(function(req, bundle) say("opened " .. req.key) end)

R.LoadAsset(CUtils.GetRightFileName("heroes.u3d"), "hero", C.Typeof_String, function(req)
  say("hero = " .. req.data)
  -- ui.u3d is open now, and its title was loaded by the group below or is loaded now.
  R.LoadAsset(CUtils.GetRightFileName("ui.u3d"), "title", C.Typeof_String, function(title)
    say("title = " .. title.data)
    finished()
  end, function(r) say("failed " .. r.key) end, 0)
end, function(req) say("failed " .. req.key) end, 10)

local group = {
  CRequest.Create(CUtils.GetRightFileName("shared.u3d"), "common", C.Typeof_String,
                  function(req) say("common = " .. req.data) end, nil, nil, true),
  CRequest.Create(CUtils.GetRightFileName("ui.u3d"), "title", C.Typeof_String, nil, nil, nil, true),
}
R.LoadLuaTable(group, function(hasError)
  say("group done, errors: " .. tostring(hasError))
  finished()
end, nil, 5)

-- The caller polls this once per frame until the table has arrived.
Vantor.Localization.language = "English"
local greeted = false
function demo_poll()
  if not greeted and Vantor.Localization.localizationHasBeenSet then
    greeted = true
    say("greeting = " .. Vantor.Localization.Get("greeting"))
    finished()
  end
end
