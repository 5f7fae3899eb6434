-- The first-launch unpack screen: the first scene's label and progress bar with the app data
-- unpacker behind them, as a cold start shows it. The app folder holds "pkg.7z" and its count file
-- from `vantor-pack archive`:
--   vantor-pack archive samples/bundles --out APP/pkg.7z --level 1
--   VANTOR_UI_PICTURES=FOLDER vantor script samples/unpack_screen.lua --data DATA --app APP --screen 480x320 --realtime
-- Pictures: FOLDER/unpack-start.png (before the unpack) and FOLDER/unpack-done.png. Exits 0 when the
-- unpacker completed, 1 when it stopped.

local pictures = os.getenv("VANTOR_UI_PICTURES") or "."
local function say(text) print("unpack screen: " .. text) end
local function show(name)
  UISnapshot.Save(pictures .. "/unpack-" .. name .. ".png")
  say("picture " .. pictures .. "/unpack-" .. name .. ".png")
end

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local rects = dofile(here .. "ui/ui_rects.lua")
local rect, image = rects.place, rects.image

-- The texts a language table gives the unpacker.
Vantor.Localization.Load("first_archive_tips=Copying \nfirst_decompressing_tips=Unpacking game data \n" ..
                  "first_decompressing_complete=Game data ready in {0}s\nfirst_disk_full=Not enough room\n")

local root = RectTransform.CreateObject("LoadingFirst", nil)
root:AddComponent("Canvas")
root:AddComponent("CanvasScaler").scaleFactor = 1
local top = root.transform
image("Background", top, Color(0.08, 0.10, 0.16, 1), 0, 0, 480, 320)

local labelObject = RectTransform.CreateObject("Label", top)
local label = labelObject:AddComponent("Text")
label.font = Font.GetDefault()
label.fontSize = 18
label.alignment = TextAnchor.MiddleCenter
label.color = Color(0.92, 0.94, 1, 1)
label.text = "Starting"
rect(labelObject, 0, 150, 480, 40)

local bar = image("Progress", top, Color(0.25, 0.28, 0.36, 1), 60, 120, 360, 14)
local fillImage = image("Fill", bar.transform, Color(0.30, 0.80, 0.45, 1), 0, 0, 0, 0)
local fillRect = fillImage:GetComponent("RectTransform")
fillRect.anchorMin = Vector2(0, 0)
fillRect.anchorMax = Vector2(1, 1)
fillRect.sizeDelta = Vector2(0, 0)
local slider = bar.sceneObject:AddComponent("Slider")
slider.fillRect = fillRect
slider.value = 0

-- The unpacker waits disabled on the start object until start-up enables it.
local decomper = root:AddComponent("AppDataDecomper")
decomper.enabled = false
decomper.lb = label
decomper.slider = slider

-- A picture is of the last frame drawn: the screen's final state is drawn first, then saved.
local function finish(name, code)
  Vantor.PLua.Delay(function()
    show(name)
    os.exit(code)
  end, 0.05, {})
end

-- Polled as start-up would see it: the unpacker disables itself when done, or stops with its error.
local function poll()
  if not decomper.enabled then
    say("done: " .. label.text)
    finish("done", 0)
  elseif decomper.stopError then
    say("stopped: " .. decomper.stopError)
    finish("stopped", 1)
  else
    Vantor.PLua.Delay(poll, 0.05, {})
  end
end

-- The first picture once a frame has drawn the screen; then start-up's enable.
Vantor.PLua.Delay(function()
  show("start")
  decomper.enabled = true
  poll()
end, 0.05, {})
