-- The text screen: texts in DejaVu Sans through FreeType (tail cut, underline and strike, gradient,
-- outline, shadow), presets applied by number, a typewriter and a rolling number. Run by text_demo.lua
-- under `vantor script` and from the sample menu under `vantor run`: require("text_screen")(pictures, done).
-- Each text's recorded mesh is printed (glyphs, vertices, its first quad), the typed text and the
-- rolling number once a second; the picture is PICTURES/text-screen.png. done() is called at the end,
-- with the screen hidden; a failed check exits 1.

local Steps = require("sample.steps")

local function say(text) print("text demo: " .. text) end
local check = require("sample.layout").checker(say)

return function(pictures, done)
  local root = RectTransform.CreateObject("TextDemo", nil)
  root:AddComponent("Canvas")
  root:AddComponent("CanvasScaler").scaleFactor = 1
  local top = root.transform

  local background = RectTransform.CreateObject("Background", top):AddComponent("Image")
  background.color = Color(0.10, 0.12, 0.18, 1)
  background.rectTransform.anchorMin = Vector2(0, 0)
  background.rectTransform.anchorMax = Vector2(1, 1)
  background.rectTransform.sizeDelta = Vector2(0, 0)

  -- A text line from the lower left corner, in canvas units.
  local function line(name, text, y, w)
    local object = RectTransform.CreateObject(name, top)
    local t = object:AddComponent("TText")
    t.font = Font.GetDefault()
    t.fontSize = 20
    t.alignment = TextAnchor.MiddleLeft
    t.color = Color(0.92, 0.94, 1, 1)
    t.text = text
    local rect = t.rectTransform
    rect.anchorMin = Vector2(0, 0)
    rect.anchorMax = Vector2(0, 0)
    rect.pivot = Vector2(0, 0)
    rect.anchoredPosition = Vector2(16, y)
    rect.sizeDelta = Vector2(w or 448, 28)
    return t
  end

  local texts = {}
  texts.cut = line("TailCut", "A long line that cannot fit in its box", 284, 240)
  texts.cut.horizontalOverflow = HorizontalWrapMode.Overflow
  texts.cut.isTailCut = true
  texts.lined = line("Lined", "Underlined and struck", 252)
  texts.lined.isUnderLine = true
  texts.lined.isStrickLine = true
  texts.lined.strickLineColor = Color(1, 0.3, 0.3, 1)
  texts.gradient = line("Gradient", "A gradient from yellow to cyan", 220)
  texts.gradient.colorType = TTextColorType.Gradient
  texts.gradient.gradientTopColor = Color(1, 0.9, 0.2, 1)
  texts.gradient.gradientBottomColor = Color(0.2, 0.9, 1, 1)
  texts.outlined = line("Outlined", "Outlined in black", 188)
  texts.outlined.isOutLine = true
  texts.outlined.outLineColor = Color(0, 0, 0, 1)
  texts.outlined.outLineDistance = Vector2(1.5, 1.5)
  texts.shadowed = line("Shadowed", "A shadow below and to the right", 156)
  texts.shadowed.isShadow = true
  texts.shadowed.shadowColor = Color(0, 0, 0, 0.8)
  texts.shadowed.shadowDistance = Vector2(2, -2)

  -- Three presets on one manager, applied by number.
  local manager = SceneObject("TextStyles"):AddComponent("TTextStyleManager")
  local function preset(name, color, size)
    local style = RectTransform.CreateObject(name, nil):AddComponent("TTextStyle")
    style.font = Font.GetDefault()
    style.color = color
    style.fontSize = size
    return style
  end
  local gold = preset("Gold", Color(1, 0.8, 0.2, 1), 22)
  gold.isOutLine = true
  gold.outLineColor = Color(0.3, 0.15, 0, 1)
  manager.styles = {preset("Plain", Color(1, 1, 1, 1), 16), gold, preset("Faint", Color(0.6, 0.7, 0.9, 0.7), 14)}
  texts.preset1 = line("Preset1", "preset 1", 120, 100)
  texts.preset2 = line("Preset2", "preset 2", 120, 120)
  texts.preset2.rectTransform.anchoredPosition = Vector2(130, 120)
  texts.preset3 = line("Preset3", "preset 3", 120, 100)
  texts.preset3.rectTransform.anchoredPosition = Vector2(270, 120)
  TTextStyleManager.SetStyle(1, texts.preset1)
  TTextStyleManager.SetStyle(2, texts.preset2)
  TTextStyleManager.SetStyle(3, texts.preset3)
  check(texts.preset2.fontStyleID == 2 and texts.preset2.fontSize == 22, "preset 2 applied")

  -- The typewriter types a sentence in three seconds of real time, one letter a frame at most, each
  -- after its gap has passed (so a little longer at the frame rate).
  local sentence = "Typed one letter at a time."
  -- It keeps the newest lines in view inside its parent, a box of one line here.
  local typedBox = RectTransform.CreateObject("TypedBox", top):GetComponent("RectTransform")
  typedBox.anchorMin = Vector2(0, 0)
  typedBox.anchorMax = Vector2(0, 0)
  typedBox.pivot = Vector2(0, 0)
  typedBox.anchoredPosition = Vector2(16, 84)
  typedBox.sizeDelta = Vector2(448, 28)
  texts.typed = line("Typed", "", 0)
  texts.typed.rectTransform:SetParent(typedBox, false)
  texts.typed.rectTransform.anchoredPosition = Vector2(0, 0)
  local writer = texts.typed.sceneObject:AddComponent("TTypeWriterEffect")
  local typedDone = false
  writer.onFinish = function() typedDone = true end

  -- The rolling number counts from 0 to 12,500 in two seconds.
  texts.number = line("Number", "0", 52, 200)
  local rolling = texts.number.sceneObject:AddComponent("TextRollingAnim")
  rolling.Text = texts.number
  rolling.AnimTime = 2
  rolling.IsReady = true

  -- A text's recorded mesh: its draw item (vertices and triangles; two triangles a glyph) and its
  -- first glyph's vertices (four for a plain text, six once an effect has turned it into triangles).
  local function printMesh(name)
    local lines = {}
    for l in UIDump.DrawList():gmatch("[^\n]+") do lines[#lines + 1] = l end
    for i, l in ipairs(lines) do
      if l:find("/" .. name .. ":", 1, true) then
        local vertices = tonumber(l:match("(%d+) vertices"))
        local triangles = tonumber(l:match("(%d+) triangles"))
        print(string.format("  %s: %d glyphs, %d vertices, %d triangles; first glyph:", name, triangles / 2,
                            vertices, triangles))
        local corners = vertices == triangles * 3 and 6 or 4
        for k = 1, corners do
          if lines[i + k] and lines[i + k]:find("^    ") then print("  " .. lines[i + k]) end
        end
        return vertices
      end
    end
    return 0
  end

  local function show(name)
    local base = string.format("%s/text-%s", pictures, name)
    UIDump.Save(base .. ".txt")
    UISnapshot.Save(base .. ".png")
    say("picture " .. base .. ".png")
  end

  local plainVertices = {}
  Steps.run({
    {0.05, function()
      say("recorded meshes")
      for _, name in ipairs({"TailCut", "Lined", "Gradient", "Outlined", "Shadowed", "Preset1", "Preset2", "Preset3"}) do
        plainVertices[name] = printMesh(name)
      end
      -- At the High detail level the outline draws eight copies and the text: nine times the glyphs.
      check(plainVertices.Outlined % 9 == 0, "the outline's nine passes")
      check(plainVertices.Shadowed % 2 == 0, "the shadow's copy")
      writer:Play(sentence, 3)
      rolling:SetNumber(12500)
    end},
    {1, function() say("after 1 s: typed '" .. texts.typed.text .. "', number " .. texts.number.text) end},
    {1, function() say("after 2 s: typed '" .. texts.typed.text .. "', number " .. texts.number.text) end},
    {1, function() say("after 3 s: typed '" .. texts.typed.text .. "', number " .. texts.number.text) end},
    {1, function()
      say("after 4 s: typed '" .. texts.typed.text .. "', number " .. texts.number.text)
      check(typedDone and texts.typed.text == sentence, "the typewriter finished")
      check(texts.number.text == "12500", "the rolling number reached 12500, shows " .. texts.number.text)
      printMesh("Typed")
      show("screen")
      root:SetActive(false)
      say("done")
      done()
    end},
  })
end
