-- The sample game's entry module, run by the script host once start-up is done. It says which scripts
-- and which content are in force (built in, or the sample update), reads a text of the language table,
-- loads one bundle through the loader and ends the run: exit 0 when everything it needs answered.
local R = Vantor.Loader.ResourcesLoader
local C = Vantor.Loader.CacheManager
local CUtils = Vantor.Utils.CUtils
local PLua = Vantor.PLua

local function say(text) print("main: " .. text) end

say("started")
say("greeting from " .. require("sample.greeting").text())
say("language table: '" .. Vantor.Localization.Get("greeting") .. "'")

local function finish(code)
  PLua.Delay(function() os.exit(code) end, 0.1, {})
end

R.LoadAsset(CUtils.GetRightFileName("sample_ui.u3d"), "title", C.Typeof_String, function(req)
  say("title: " .. req.data)
  finish(0)
end, function(req)
  say("cannot load " .. req.key .. ": " .. tostring(req.error))
  finish(1)
end, 0)
