-- The UI screens: the first one built here with sprites of a packed bundle (uidemo/), texts, a button,
-- a slider and a scroll view, taps and a drag pushed as input as a player's would come; then the later
-- screens, one module each, in order. Run by ui_demo.lua under `vantor script` and from the sample
-- menu under `vantor run`: require("ui_screens")(pictures, done), once the loader is initialised.
-- Every screen worth seeing goes through show(name): its UI tree and draw list are printed and its
-- picture (PICTURES/NN-name.png, with the whole dump beside it as NN-name.txt) is written. done() is
-- called after the last screen, with the first screen hidden; a failed check exits 1.

local R = Vantor.Loader.ResourcesLoader
local C = Vantor.Loader.CacheManager
local CUtils = Vantor.Utils.CUtils
local Steps = require("sample.steps")
local Layout = require("sample.layout")
local pictures

local function say(text) print("ui demo: " .. text) end

-- The pictures, numbered in the order the screens were shown.
local shown = 0
local function show(name)
  shown = shown + 1
  local base = string.format("%s/%02d-%s", pictures, shown, name)
  say("screen '" .. name .. "'")
  print(UIDump.Tree())
  -- The draw list without its vertices (they are in the saved dump).
  for line in UIDump.DrawList():gmatch("[^\n]+") do
    if not line:find("^    ") then print(line) end
  end
  UIDump.Save(base .. ".txt")
  UISnapshot.Save(base .. ".png")
  say("picture " .. base .. ".png")
end

-- Runs the steps in order, each {wait in seconds, action} (sample.steps).
local function run(steps) Steps.run(steps) end

-- Layout helpers: rectangles placed from their parent's lower left corner, in canvas units.
local place = Layout.place

local function fill(rect)
  rect.anchorMin = Vector2(0, 0)
  rect.anchorMax = Vector2(1, 1)
  rect.sizeDelta = Vector2(0, 0)
  rect.anchoredPosition = Vector2(0, 0)
end

local function image(name, parent, color, x, y, w, h)
  local object = RectTransform.CreateObject(name, parent)
  local graphic = object:AddComponent("Image")
  graphic.color = color
  place(graphic.rectTransform, x, y, w, h)
  return graphic
end

local function icon(name, parent, sprite, x, y)
  local graphic = image(name, parent, Color(1, 1, 1, 1), x, y, 0, 0)
  graphic.sprite = sprite
  graphic:SetNativeSize()
  graphic.raycastTarget = false
  return graphic
end

local function label(name, parent, text, size, anchor, x, y, w, h)
  local object = RectTransform.CreateObject(name, parent)
  local graphic = object:AddComponent("Text")
  graphic.font = Font.GetDefault()
  graphic.fontSize = size
  graphic.alignment = anchor
  graphic.color = Color(0.92, 0.94, 1, 1)
  graphic.text = text
  graphic.raycastTarget = false
  place(graphic.rectTransform, x, y, w, h)
  return graphic
end

local ui = {}

local function buildScreen(sprites)
  local root = RectTransform.CreateObject("Demo", nil)
  ui.root = root
  root:AddComponent("Canvas")
  root:AddComponent("CanvasScaler").scaleFactor = 1
  root:AddComponent("UIRaycaster")
  if not EventSystem.current then SceneObject("EventSystem"):AddComponent("EventSystem") end
  local top = root.transform

  image("Background", top, Color(0.10, 0.12, 0.18, 1), 0, 0, 480, 320).raycastTarget = false
  label("Title", top, "Vantor UI", 24, TextAnchor.MiddleCenter, 0, 280, 480, 36)

  icon("Star", top, sprites.star, 24, 238)
  icon("Gem", top, sprites.gem, 64, 238)
  icon("Coin", top, sprites.coin, 104, 238)
  label("Sprites", top, "sprites from a packed bundle", 14, TextAnchor.MiddleLeft, 148, 238, 300, 32)

  -- The button counts its taps; its colour says whether the count is odd.
  local face = image("Button", top, Color(0.90, 0.45, 0.15, 1), 24, 186, 140, 40)
  label("Caption", face.transform, "Tap me", 18, TextAnchor.MiddleCenter, 0, 0, 140, 40)
  local taps = label("Taps", top, "taps: 0", 18, TextAnchor.MiddleLeft, 180, 186, 280, 40)
  ui.button = face.sceneObject:AddComponent("Button")
  ui.taps = 0
  ui.button.onClick:AddListener(function()
    ui.taps = ui.taps + 1
    taps.text = "taps: " .. ui.taps
    face.color = ui.taps % 2 == 1 and Color(0.25, 0.55, 0.95, 1) or Color(0.90, 0.45, 0.15, 1)
  end)

  -- The slider: its bar holds the fill and the knob, which the slider moves to its value.
  local bar = image("Slider", top, Color(0.25, 0.28, 0.36, 1), 24, 150, 300, 12)
  local fillImage = image("Fill", bar.transform, Color(0.30, 0.80, 0.45, 1), 0, 0, 0, 0)
  fill(fillImage.rectTransform)
  fillImage.raycastTarget = false
  -- The knob spans the bar's height (the slider anchors it so): 12 units above that make it square.
  local knob = icon("Knob", bar.transform, sprites.knob, 0, 0)
  knob.rectTransform.pivot = Vector2(0.5, 0.5)
  knob.rectTransform.anchorMax = Vector2(0, 1)
  knob.rectTransform.sizeDelta = Vector2(24, 12)
  knob.rectTransform.anchoredPosition = Vector2(0, 0)
  local volume = label("Volume", top, "volume 50%", 18, TextAnchor.MiddleLeft, 340, 140, 130, 32)
  ui.slider = bar.sceneObject:AddComponent("Slider")
  ui.slider.fillRect = fillImage.rectTransform
  ui.slider.handleRect = knob.rectTransform
  ui.slider.onValueChanged:AddListener(function(value)
    volume.text = string.format("volume %d%%", math.floor(value * 100 + 0.5))
  end)
  ui.slider.value = 0.5

  -- The scroll view: a row of tiles wider than the screen, moved sideways by drags. The viewport
  -- spans the screen, so tiles leave it where the screen ends (there are no masks).
  local place_label = label("Position", top, "row at 0%", 14, TextAnchor.MiddleLeft, 24, 104, 432, 24)
  local view = image("Scroll", top, Color(0.16, 0.18, 0.26, 1), 0, 12, 480, 88)
  local content = RectTransform.CreateObject("Content", view.transform):GetComponent("RectTransform")
  content.anchorMin = Vector2(0, 0.5)
  content.anchorMax = Vector2(0, 0.5)
  content.pivot = Vector2(0, 0.5)
  content.anchoredPosition = Vector2(0, 0)
  content.sizeDelta = Vector2(24 + 10 * 96, 72)
  local kinds = {sprites.star, sprites.gem, sprites.coin}
  for i = 1, 10 do
    local tile = image("Tile" .. i, content, Color(0.28, 0.32, 0.44, 1), 24 + (i - 1) * 96, 0, 84, 72)
    tile.raycastTarget = false
    icon("Icon", tile.transform, kinds[(i - 1) % 3 + 1], 8, 20)
    label("Number", tile.transform, tostring(i), 18, TextAnchor.MiddleRight, 40, 0, 36, 72)
  end
  ui.scroll = view.sceneObject:AddComponent("ScrollView")
  ui.scroll.viewport = view.rectTransform
  ui.scroll.content = content
  ui.scroll.horizontal = true
  ui.scroll.vertical = false
  ui.scroll.movementType = ScrollView.MovementType.Clamped
  ui.scroll.inertia = false
  ui.scroll.onValueChanged:AddListener(function(position)
    place_label.text = string.format("row at %d%%", math.floor(position.x * 100 + 0.5))
  end)
end

local check = Layout.checker(say)

local function start(sprites, done)
  buildScreen(sprites)
  run({
    {0.1, function()
      show("start")
      -- Two taps on the button, then one on the slider's bar at three quarters.
      Input.Tap(Vector2(94, 206))
      Input.Tap(Vector2(94, 206))
      Input.Tap(Vector2(24 + 225, 156))
    end},
    {0.3, function()
      check(ui.taps == 2, "two taps on the button, got " .. ui.taps)
      check(math.abs(ui.slider.value - 0.75) < 0.01, "the slider at 0.75, got " .. ui.slider.value)
      show("after-taps")
      -- The row dragged to the left by 240 pixels.
      Input.Drag(Vector2(400, 56), Vector2(160, 56), 8)
    end},
    {0.6, function()
      check(ui.scroll.horizontalNormalizedPosition > 0.2, "the row moved by the drag")
      show("after-drag")
      -- The later screens, one file each, in order: each hides what it built and calls demo.finish,
      -- which starts the next; after the last the demo ends.
      local screens = {
        function(demo) require("list_screen")(demo) end,
        function(demo) require("chat_panel")(demo) end,
        function(demo) require("start_screen")(demo)(sprites) end,
        function(demo) require("effects_screen")(demo) end,
        function(demo) require("hud_entry")(demo) end,
        function(demo) require("hud_follow")(demo) end,
        function(demo) require("hud_ticker")(demo) end,
      }
      local demo = {show = show, run = run, check = check, say = say, place = place, fill = fill, image = image,
                    icon = icon, label = label}
      local screenIndex = 0
      function demo.finish()
        screenIndex = screenIndex + 1
        if screens[screenIndex] then return screens[screenIndex](demo) end
        ui.root:SetActive(false)
        say("done")
        done()
      end
      demo.finish()
    end},
  })
end

-- The sprites come through the loader, as every game screen's do.
return function(picturesFolder, done)
  pictures = picturesFolder
  local sprites, missing = {}, 4
  for _, name in ipairs({"star", "gem", "coin", "knob"}) do
    R.LoadAsset(CUtils.GetRightFileName("uidemo.u3d"), name, C.Typeof_Object, function(req)
      sprites[name] = req.data
      missing = missing - 1
      if missing == 0 then
        say("sprites loaded")
        start(sprites, done)
      end
    end, function(req)
      say("could not load " .. req.assetName)
      os.exit(1)
    end, 0)
  end
end
