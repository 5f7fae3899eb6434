-- The HUD screen of the UI demo: a ticker of notices (AutoHideTable) sliding in and scrolling away, a
-- carousel (TUIListCircle) turned by an injected drag, and a hold button (HoldableButton) held for
-- 2.6 s. Its events are printed as they come. ui_screens.lua calls this file's function with its helpers
-- in its list of screens; the screen hides itself and calls demo.finish when done.

return function(demo)
  local show, run, check, say = demo.show, demo.run, demo.check, demo.say
  local image, label = demo.image, demo.label
  local hud = {holds = 0, clicks = 0, picked = -1, shownRows = 0}

  local function build()
    local root = RectTransform.CreateObject("HudScreen", nil)
    hud.root = root
    root:AddComponent("Canvas").sortingOrder = 20  -- over the earlier screens
    root:AddComponent("CanvasScaler").scaleFactor = 1
    root:AddComponent("UIRaycaster")
    local top = root.transform
    image("Backdrop", top, Color(0.06, 0.09, 0.10, 1), 0, 0, 480, 320).raycastTarget = false
    label("Title", top, "HUD", 22, TextAnchor.MiddleCenter, 0, 284, 480, 32)

    -- The ticker: rows 26 high stop at 104, 78 and 52 in its area; its template waits inactive.
    label("TickerTitle", top, "notices", 14, TextAnchor.MiddleLeft, 16, 282, 120, 24)
    local holder = RectTransform.CreateObject("Ticker", top)
    demo.place(holder:GetComponent("RectTransform"), 16, 140, 220, 130)
    local row = image("Row", holder.transform, Color(0.16, 0.30, 0.42, 1), 5, 130, 210, 24)
    row.raycastTarget = false
    label("Text", row.transform, "", 14, TextAnchor.MiddleLeft, 8, 0, 200, 24)
    row.sceneObject:SetActive(false)
    local ticker = holder:AddComponent("AutoHideTable")
    ticker.item = row.sceneObject
    ticker.showTime = 1.5
    ticker.onCompareData = function(a, b) return a.text == b.text end
    ticker.onItemRender = function(rowObject, notice)
      rowObject.transform:GetChild(0).sceneObject:GetComponent("Text").text = notice.text
      say("notice '" .. notice.text .. "' slides in")
    end
    ticker.onItemShow = function() hud.shownRows = hud.shownRows + 1 end
    ticker.onItemBeginHide = function(_, notice) say("notice '" .. notice.text .. "' leaves") end
    hud.ticker = ticker

    -- The carousel: five tiles on a circle below the area, the selection at the top.
    local area = image("Wheel", top, Color(0.12, 0.14, 0.22, 1), 250, 140, 214, 130)
    local tiles = {}
    local colors = {Color(0.85, 0.35, 0.25, 1), Color(0.95, 0.70, 0.20, 1), Color(0.35, 0.75, 0.40, 1),
                    Color(0.30, 0.55, 0.95, 1), Color(0.70, 0.40, 0.85, 1)}
    for i = 1, 5 do
      local tile = image("Item" .. i, area.transform, colors[i], 0, 0, 44, 44)
      tile.rectTransform.pivot = Vector2(0.5, 0.5)
      tile.raycastTarget = false
      label("Number", tile.transform, tostring(i), 18, TextAnchor.MiddleCenter, 0, 0, 44, 44)
      tiles[i] = tile.sceneObject
    end
    local choice = label("Choice", top, "choice: 1", 14, TextAnchor.MiddleCenter, 250, 116, 214, 22)
    local wheel = area.sceneObject:AddComponent("TUIListCircle")
    wheel.center = Vector2(107, -50)
    wheel.length = 150
    wheel.first = 90
    wheel.gap = 0.45
    wheel.scaleSubArg = 0.6
    wheel.isAutoRotate = false
    wheel.onValueChange = function(position)
      hud.picked = position
      choice.text = "choice: " .. position
      say("carousel at item " .. position)
    end
    wheel:Init(tiles)

    -- The hold button: a hold every second while pressed, a click on a still release.
    local face = image("Hold", top, Color(0.90, 0.45, 0.15, 1), 16, 56, 150, 44)
    label("Label", face.transform, "Hold me", 16, TextAnchor.MiddleCenter, 0, 0, 150, 44)
    local status = label("HoldCount", top, "held 0x, clicked 0x", 14, TextAnchor.MiddleLeft, 180, 56, 280, 44)
    local button = face.sceneObject:AddComponent("HoldableButton")
    button.time = 1
    local function note()
      status.text = string.format("held %dx, clicked %dx", hud.holds, hud.clicks)
    end
    button.onHoldFinish:AddListener(function()
      hud.holds = hud.holds + 1
      note()
      say("hold " .. hud.holds)
    end)
    button.onClick:AddListener(function()
      hud.clicks = hud.clicks + 1
      note()
      say("hold button released")
    end)
  end

  build()
  run({
    {0.1, function()
      for _, text in ipairs({"Gold +500", "Gold +500", "Castle level 5", "Scouts returned", "Alliance help x3"}) do
        hud.ticker:AddItem({text = text})
      end
    end},
    {1.8, function()
      check(hud.shownRows == 3, "three notices shown, got " .. hud.shownRows)
      show("hud-ticker")
      Input.Drag(Vector2(300, 200), Vector2(460, 200), 8)
      Input.Hold(Vector2(91, 78), 2.6, 1)  -- a second finger
    end},
    {3.0, function()
      check(hud.picked == 2, "the carousel turned to the second item, got " .. hud.picked)
      check(hud.holds == 2 and hud.clicks == 1, "two holds and a click, got " .. hud.holds .. " and " .. hud.clicks)
      check(hud.shownRows == 4, "the fourth notice in as the first left, got " .. hud.shownRows)
      show("hud-after")
      hud.root:SetActive(false)
      demo.finish()
    end},
  })
end
