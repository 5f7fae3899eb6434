-- The sample's menu: a button for each of its screens. The walk taps them in turn as a player would
-- (Input.Tap at a button's middle); a tapped button hides the menu and starts its screen, which
-- pictures its frames into the folder named by VANTOR_UI_PICTURES and hands back when it is over; then
-- the next tap. The menu's own picture is menu.png. Skipped without a pictures folder.
local Steps = require("sample.steps")

local U = {}

local function say(text) print("main: menu: " .. text) end

-- Each screen: its button's caption and how it starts; back() once it has hidden what it built.
local screens = {
  {caption = "UI", start = function(pictures, back) require("ui_screens")(pictures, back) end},
  {caption = "Text", start = function(pictures, back) require("text_screen")(pictures, back) end},
}

-- A tap that has not started its screen after this long (and its frames) means the button was missed.
local kTapWait = 1
-- A screen that has not handed back after this long has stopped (a script error is logged and the run
-- goes on): the walk fails rather than wait for ever.
local kScreenLimit = 120

local place = require("sample.layout").place

local function label(parent, text, size, x, y, w, h)
  local graphic = RectTransform.CreateObject("Label", parent):AddComponent("Text")
  graphic.font = Font.GetDefault()
  graphic.fontSize = size
  graphic.alignment = TextAnchor.MiddleCenter
  graphic.color = Color(0.92, 0.94, 1, 1)
  graphic.text = text
  graphic.raycastTarget = false
  place(graphic.rectTransform, x, y, w, h)
end

-- The menu's canvas and one button a screen, top to bottom; button.onTap is set by the walk.
local function build()
  local root = RectTransform.CreateObject("SampleMenu", nil)
  root:AddComponent("Canvas")
  root:AddComponent("CanvasScaler").scaleFactor = 1
  root:AddComponent("UIRaycaster")
  if not EventSystem.current then SceneObject("EventSystem"):AddComponent("EventSystem") end
  local top = root.transform
  local background = RectTransform.CreateObject("Background", top):AddComponent("Image")
  background.color = Color(0.08, 0.10, 0.16, 1)
  background.raycastTarget = false
  place(background.rectTransform, 0, 0, 480, 320)
  label(top, "Vantor sample", 26, 0, 262, 480, 40)
  local buttons = {}
  for i, screen in ipairs(screens) do
    local face = RectTransform.CreateObject(screen.caption .. "Button", top):AddComponent("Image")
    face.color = Color(0.90, 0.45, 0.15, 1)
    local x, y, w, h = 140, 200 - (i - 1) * 60, 200, 44
    place(face.rectTransform, x, y, w, h)
    label(face.transform, screen.caption, 20, 0, 0, w, h)
    local button = {centre = Vector2(x + w / 2, y + h / 2)}
    face.sceneObject:AddComponent("Button").onClick:AddListener(function() button.onTap() end)
    buttons[i] = button
  end
  return root, buttons
end

function U.run(done)
  local pictures = os.getenv("VANTOR_UI_PICTURES") or ""
  if pictures == "" then
    say("skipped (no pictures folder: VANTOR_UI_PICTURES is not set)")
    return done(true)
  end
  local root, buttons = build()
  local steps = {{0.1, function()
    UISnapshot.Save(pictures .. "/menu.png")
    say("picture " .. pictures .. "/menu.png")
  end}}
  for i, screen in ipairs(screens) do
    steps[#steps + 1] = function(nextStep)
      local tapped = false
      buttons[i].onTap = function()
        if tapped then return end
        tapped = true
        say("'" .. screen.caption .. "' tapped")
        root:SetActive(false)
        local back = false
        Vantor.PLua.Delay(function()
          if back then return end
          back = true
          say("'" .. screen.caption .. "' did not hand back within " .. kScreenLimit .. " s")
          nextStep(false)
        end, kScreenLimit, {})
        screen.start(pictures, function()
          if back then return end
          back = true
          root:SetActive(true)
          say("back from '" .. screen.caption .. "'")
          nextStep(true)
        end)
      end
      Input.Tap(buttons[i].centre)
      Steps.wait(kTapWait, function()
        if tapped then return end
        say("the tap on '" .. screen.caption .. "' reached no button")
        nextStep(false)
      end)
    end
  end
  Steps.run(steps, function(ok)
    root:SetActive(false)
    if ok then say("every screen shown") end
    done(ok)
  end)
end

return U
