-- The UI demo's chat panel: an EmojiRichText line with an emoji and an icon (pictures from the
-- packed icons bundle, icons/), a UrlText link tapped by an injected click, and an NTextInput typed
-- with an emoji through the Java stand-in's keyboard. Prints the decoded strings, the picture
-- placements, the link text and the submitted text; pictured through the demo's show(name).
-- Run from ui_screens.lua: require("chat_panel")(demo) with demo.say, demo.show, demo.check, demo.run and
-- demo.finish; hides the demo's root while it runs and gives it back before finishing.

return function(demo)
  local say, show, check = demo.say, demo.show, demo.check
  local CODE = "\226\137\153"  -- U+2259, the picture code delimiter

  local demoRoot = SceneObject.Find("Demo")
  if demoRoot then demoRoot:SetActive(false) end
  local root = RectTransform.CreateObject("ChatPanel", nil)
  root:AddComponent("Canvas")
  root:AddComponent("CanvasScaler").scaleFactor = 1
  root:AddComponent("UIRaycaster")
  local top = root.transform

  local rects = require("ui_rects")
  local rect, box = rects.place, rects.image
  local function text(class, name, parent, size, x, y, w, h)
    local object = RectTransform.CreateObject(name, parent)
    local t = object:AddComponent(class)
    t.font = Font.GetDefault()
    t.fontSize = size
    t.alignment = TextAnchor.MiddleLeft
    t.color = Color(0.92, 0.94, 1, 1)
    t.raycastTarget = false
    rect(object, x, y, w, h)
    return t
  end

  box("Background", top, Color(0.08, 0.10, 0.16, 1), 0, 0, 480, 320).raycastTarget = false
  text("Text", "Title", top, 22, 16, 280, 448, 32).text = "Chat"

  -- A chat line: the emoji encoded by EmojiDecoder, the icon by its picture code.
  local line = text("EmojiRichText", "Line", top, 18, 16, 232, 448, 36)
  line.richText = EmojiDecoder.instance:EncodeEmoji("Ada: look \240\159\152\128 my gold ") .. CODE .. "icon_gold" .. CODE

  -- A link: the tags are not drawn; the string keeps them.
  local link = text("UrlText", "Link", top, 18, 16, 184, 448, 36)
  link.color = Color(0.45, 0.75, 1, 1)
  link.raycastTarget = true
  link.text = "<url=shop>Open the shop</url> for more"

  -- The input: a field whose text component shows emoji as pictures, taken over by NTextInput.
  local field = box("Input", top, Color(0.18, 0.21, 0.30, 1), 16, 120, 448, 44)
  local typed = text("EmojiInputRichText", "Typed", field.transform, 18, 10, 0, 428, 44)
  local hint = text("TText", "Hint", field.transform, 18, 10, 0, 428, 44)
  hint.color = Color(0.6, 0.62, 0.7, 1)
  hint.text = "Say something..."
  local inputField = field.sceneObject:AddComponent("InputField")
  inputField.textComponent = typed
  inputField.placeholder = hint
  local input = field.sceneObject:AddComponent("NTextInput")
  input.localInputField = inputField
  local changes, submitted = 0, nil
  input.OnValueChanged = function() changes = changes + 1 end
  input.OnSubmit = function(s) submitted = s end
  local status = text("Text", "Status", top, 14, 16, 60, 448, 48)

  local function pictures(t)
    for i, image in ipairs(t.images) do
      local p = image.sceneObject:GetComponent("RectTransform").anchoredPosition
      say(string.format("  picture %d: %s at (%g, %g)", i, image.spriteName, p.x, p.y))
    end
  end

  demo.run({
    {0.1, function()
      say("chat line shown as: " .. line.text)
      pictures(line)
      say("link text kept as: " .. link.text)
      -- A click on the link's first word, then a tap on the input, which opens the native entry.
      Input.Tap(Vector2(40, 202))
      Input.Tap(Vector2(240, 142))
    end},
    {0.1, function()
      check(NPlayerActivityKeyboard.IsOpen(), "the tap opened the native entry")
      NPlayerActivityKeyboard.Type("hi \240\159\152\128", false)
      NPlayerActivityKeyboard.Settle()
    end},
    {0.1, function()
      NPlayerActivityKeyboard.Type("hi \240\159\152\128 see you", true)
      NPlayerActivityKeyboard.Settle()
    end},
    {0.2, function()
      check(submitted == "hi \240\159\152\128 see you", "the entry's text was submitted")
      say("typed " .. changes .. " changes; submitted: " .. submitted)
      say("input shows: " .. typed.text)
      pictures(typed)
      status.text = "submitted: " .. input.text
    end},
    {0.1, function()
      show("chat-panel")
      root:SetActive(false)
      if demoRoot then demoRoot:SetActive(true) end
      demo.finish()
    end},
  })
end
