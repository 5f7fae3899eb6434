-- The HUD screen of the UI demo: a row of 2.5 stars (UISliderStars over a star template with its
-- named references, the half star flashing), a number entry (UISliderInput: a slider, a field typed
-- through the native entry's stand-in keyboard, minus and plus buttons), a wheel whose pointer spins and eases to 300 degrees
-- (RotateAround: it ends at -60), and the back key: Escape asks the Java side for the quit
-- confirmation (KeyboardInputHandler.QuitGame, "quitGame" of the partner SDK stand-in) and shows the
-- game's dialog, whose cancel button answers the script's callback.
-- Run from ui_screens.lua: require("hud_entry")(demo), demo holding its show, run, say, check and layout helpers,
-- and `finish`, which goes on with the next screen.

return function(demo)
  local show, run, say, check = demo.show, demo.run, demo.say, demo.check
  local image, label, place, stretch = demo.image, demo.label, demo.place, demo.fill
  local LuaHelper = Vantor.Utils.LuaHelper

  local old = LuaHelper.Find("Demo")
  if old then old:SetActive(false) end
  local root = RectTransform.CreateObject("Hud", nil)
  root:AddComponent("Canvas")
  root:AddComponent("CanvasScaler").scaleFactor = 1
  root:AddComponent("UIRaycaster")
  local top = root.transform
  image("HudBack", top, Color(0.10, 0.12, 0.20, 1), 0, 0, 480, 320).raycastTarget = false
  label("Title", top, "HUD", 20, TextAnchor.MiddleCenter, 0, 280, 480, 32)

  -- Stars: the template holds its fill image as reference 1, then its front and its flash tween.
  local row = RectTransform.CreateObject("Stars", top)
  place(row.transform, 40, 200, 400, 48)
  row:SetActive(false)
  local star = image("star", row.transform, Color(0.25, 0.25, 0.32, 1), 0, 0, 44, 44)
  local fill = image("fill", star.rectTransform, Color(1, 0.75, 0.1, 1), 0, 0, 44, 44)
  fill.type = Image.Type.Filled
  local front = image("front", star.rectTransform, Color(1, 1, 1, 0.25), 8, 8, 28, 28)
  local refer = star.sceneObject:AddComponent("Vantor.ReferGameObjects")
  refer.names = { "fill", "img_start_front", "anim" }
  refer.monos = { fill, front.sceneObject, front.sceneObject:AddComponent("ScaleAnimation") }
  local stars = row:AddComponent("UISliderStars")
  stars.starTemplate = star.sceneObject
  row:SetActive(true)
  stars.autoFlash = false
  stars:SetStarCount(2.5, 5)
  -- The copies stand where the template stood; a row has no layout group, so place them here.
  for i, s in ipairs(stars.starList) do place(s.transform, (i - 1) * 56, 2, 44, 44) end
  local fills = {}
  for i, s in ipairs(stars.starList) do fills[i] = string.format("%.1f", s:Get(1).fillAmount) end
  say("stars " .. stars.curStar .. " of " .. stars.starCount .. ", fills " .. table.concat(fills, " "))
  check(fills[3] == "0.5", "the third star half filled")

  -- The number entry: 0 to 20 in steps of one, shown by its slider and its field.
  local bar = image("AmountSlider", top, Color(0.25, 0.28, 0.36, 1), 20, 140, 160, 10)
  local barFill = image("AmountFill", bar.transform, Color(0.30, 0.80, 0.45, 1), 0, 0, 0, 0)
  stretch(barFill.rectTransform)
  barFill.raycastTarget = false
  local amountSlider = bar.sceneObject:AddComponent("Slider")
  amountSlider.fillRect = barFill.rectTransform
  local field = image("Amount", top, Color(0.18, 0.21, 0.30, 1), 64, 92, 72, 32)
  local typed = label("AmountText", field.transform, "", 18, TextAnchor.MiddleCenter, 0, 0, 72, 32)
  local inputField = field.sceneObject:AddComponent("InputField")
  inputField.textComponent = typed
  local amountInput = field.sceneObject:AddComponent("NTextInput")
  amountInput.localInputField = inputField
  local minus = image("Minus", top, Color(0.8, 0.35, 0.3, 1), 20, 92, 36, 32)
  label("MinusText", minus.transform, "-", 20, TextAnchor.MiddleCenter, 0, 0, 36, 32)
  local plus = image("Plus", top, Color(0.3, 0.7, 0.4, 1), 144, 92, 36, 32)
  label("PlusText", plus.transform, "+", 20, TextAnchor.MiddleCenter, 0, 0, 36, 32)
  label("AmountLabel", top, "number entry", 14, TextAnchor.MiddleCenter, 20, 60, 160, 24)
  local holder = RectTransform.CreateObject("AmountEntry", top)
  holder:SetActive(false)
  local entry = holder:AddComponent("UISliderInput")
  entry.slider = amountSlider
  entry.nInput = amountInput
  entry.moreButton = plus.sceneObject:AddComponent("Button")
  entry.lessButton = minus.sceneObject:AddComponent("Button")
  holder:SetActive(true)
  entry.addValue, entry.subValue = 1, 1
  entry:SetRange(0, 20)
  entry:SetValue(5)
  entry.funcValueChanged = function(v) say("number entry: " .. v) end

  -- The wheel: its pointer spins clockwise, then eases to its end angle.
  local wheel = image("Wheel", top, Color(0.3, 0.5, 0.8, 1), 200, 40, 120, 120)
  wheel.raycastTarget = false
  local hub = RectTransform.CreateObject("Hub", wheel.rectTransform)
  place(hub.transform, 60, 60, 0, 0)
  local pointer = image("Pointer", hub.transform, Color(1, 0.3, 0.3, 1), -4, 0, 8, 56)
  pointer.raycastTarget = false
  pointer.rectTransform.pivot = Vector2(0.5, 0)
  pointer.rectTransform.anchoredPosition = Vector2(0, 0)
  local spinner = pointer.sceneObject:AddComponent("RotateAround")
  local spinEnded = false
  spinner:StartAnim(function()
    spinEnded = true
    say(string.format("the wheel stopped at %.0f degrees", pointer.transform.localEulerAngles.z))
  end, 300, nil)
  label("WheelText", top, "spinner", 14, TextAnchor.MiddleCenter, 200, 10, 120, 24)

  -- The quit dialog of the back key: a mask over the screen with "quit" and "stay".
  local keys = SceneObject("Keys")
  keys:SetActive(false)
  local handler = keys:AddComponent("KeyboardInputHandler")
  local mask = image("QuitMask", top, Color(0, 0, 0, 0.6), 0, 0, 480, 320)
  local sure = image("Quit", mask.rectTransform, Color(0.8, 0.25, 0.25, 1), 130, 130, 100, 44)
  local stay = image("Stay", mask.rectTransform, Color(0.25, 0.7, 0.35, 1), 250, 130, 100, 44)
  label("QuitText", mask.rectTransform, "Quit the game?", 16, TextAnchor.MiddleCenter, 90, 190, 300, 30)
  handler.mask = mask.sceneObject:AddComponent("Button")
  handler.sureBtn = sure.sceneObject:AddComponent("Button")
  handler.cancelBtn = stay.sceneObject:AddComponent("Button")
  keys:SetActive(true)
  mask.sceneObject:SetActive(false)
  local answered = 0
  handler.EscapeKeyDown = function()
    say("back key: asking the Java side for the quit confirmation")
    mask.sceneObject:SetActive(true)
    KeyboardInputHandler.QuitGame(function()
      answered = answered + 1
      say("back key answered: the player stays")
    end)
  end

  run({
    {0.2, function()
      -- Plus twice and minus once, then a tap on the field opens the native entry.
      Input.Tap(Vector2(162, 108))
      Input.Tap(Vector2(162, 108))
      Input.Tap(Vector2(38, 108))
    end},
    {0.3, function()
      check(entry.value == 6, "plus, plus, minus from 5 gives 6, got " .. entry.value)
      Input.Tap(Vector2(100, 108))
    end},
    {0.2, function()
      check(NPlayerActivityKeyboard.IsOpen(), "the tap on the field opened the native entry")
      NPlayerActivityKeyboard.Type("012", true)
      NPlayerActivityKeyboard.Settle()
    end},
    {0.1, function()
      check(entry.value == 12 and amountInput.text == "12", "the typed 012 shows as 12, got " .. amountInput.text)
      check(amountSlider.value == 12, "the slider follows the typed value")
      show("hud")
      Input.PressKey(KeyCode.Escape)
    end},
    {0.2, function()
      check(mask.sceneObject.activeSelf, "the quit dialog is shown")
      show("hud-quit-dialog")
      Input.Tap(Vector2(300, 152))  -- "stay"
    end},
    {0.2, function()
      check(answered == 1, "the cancel callback ran once, got " .. answered)
      check(not mask.sceneObject.activeSelf, "the quit dialog is hidden")
    end},
    {3.6, function()
      check(spinEnded, "the wheel stopped")
      check(spinner.isPause, "the spinner is paused")
      show("hud-after")
      Object.Destroy(root)
      Object.Destroy(keys)
      if old then old:SetActive(true) end
      demo.finish()
    end},
  })
end
