-- The sample game's entry module, run by the script host once start-up is done. It says which scripts
-- and which content are in force (built in, or the sample update), reads a text of the language table,
-- loads one bundle through the loader, then takes the network steps in turn (login on the game server,
-- chat, the background update from the content host), walks the sample's menu through each of its
-- screens, and ends the run: exit 0 when everything it needs answered. A step whose peer is not named
-- in the environment is skipped, saying so.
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

local function loadTitle(done)
  R.LoadAsset(CUtils.GetRightFileName("sample_ui.u3d"), "title", C.Typeof_String, function(req)
    say("title: " .. req.data)
    done(true)
  end, function(req)
    say("cannot load " .. req.key .. ": " .. tostring(req.error))
    done(false)
  end, 0)
end

-- Each step calls done(ok) once; the run ends at the first failure or after the last step.
require("sample.steps").run({
  loadTitle,
  require("sample.login").run,
  require("sample.chat").run,
  require("sample.background_update").run,
  require("sample.menu").run,
}, function(ok) finish(ok and 0 or 1) end)
