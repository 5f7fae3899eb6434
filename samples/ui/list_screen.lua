-- The list screen of the UI demo: a 10,000-row virtualised table scrolled by injected drags, a
-- chat-like sorted list fed at both ends, a two-template list whose dead line asks for more rows, an
-- accordion opened and closed, then one teardown of the whole screen with the count of script
-- references before the screen, before the teardown and after it.
-- Run from ui_screens.lua: require("list_screen")(demo), demo holding its show, run, say, check and layout helpers,
-- and `finish`, which goes on with the next screen.

return function(demo)
  local show, run, say, check = demo.show, demo.run, demo.say, demo.check
  local image, label, place = demo.image, demo.label, demo.place
  local LuaHelper = Vantor.Utils.LuaHelper

  -- Script references alive in the state: the registry's slots that hold something other than a
  -- number (freed slots hold the next free slot's number).
  local function references()
    local n = 0
    for k, v in pairs(debug.getregistry()) do
      if type(k) == "number" and type(v) ~= "number" then n = n + 1 end
    end
    return n
  end
  local atStart = references()

  local old = LuaHelper.Find("Demo")
  if old then old:SetActive(false) end
  local root = RectTransform.CreateObject("Lists", nil)
  root:AddComponent("Canvas")
  root:AddComponent("CanvasScaler").scaleFactor = 1
  root:AddComponent("UIRaycaster")
  local top = root.transform
  image("Background", top, Color(0.08, 0.09, 0.13, 1), 0, 0, 480, 320).raycastTarget = false

  -- A row template: an image with a label, its label the first reference.
  local function row(name, parent, kind, color, w, h)
    local face = image(name, parent, color, 0, 0, w, h)
    face.raycastTarget = false
    local text = label("Text", face.transform, "", 11, TextAnchor.MiddleLeft, 4, 0, w - 8, h)
    local item = face.sceneObject:AddComponent(kind)
    item.monos = {text}
    return face, item
  end
  local function topLeft(rect)
    rect.anchorMin = Vector2(0, 1)
    rect.anchorMax = Vector2(0, 1)
    rect.pivot = Vector2(0, 1)
    rect.anchoredPosition = Vector2(0, 0)
  end

  -- The virtualised table: one column of 10,000 rows in a scroll view, 9 item objects.
  local view = image("TableView", top, Color(0.14, 0.16, 0.24, 1), 6, 150, 152, 164)
  local content = RectTransform.CreateObject("Content", view.transform):GetComponent("RectTransform")
  topLeft(content)
  content.sizeDelta = Vector2(152, 164)
  local cell = row("Cell", content.transform, "Vantor.VuiExtend.ScrollRectItem", Color(0.26, 0.34, 0.55, 1), 142, 16)
  cell.rectTransform.pivot = Vector2(0.5, 0.5)  -- the table places cells by their centres
  local tbl = content.sceneObject:AddComponent("Vantor.VuiExtend.ScrollRectTable")
  tbl.pageSize = 9
  tbl.columns = 1
  tbl.padding = Vector2(5, 2)
  local rendered = 0
  tbl.onItemRender = function(item, index, entry)
    rendered = rendered + 1
    item:Get(1).text = "row " .. index .. " of " .. entry.of
  end
  local rows = {}
  for k = 1, 10000 do rows[k] = {of = 10000} end
  tbl.data = rows
  local scroll = view.sceneObject:AddComponent("ScrollView")
  scroll.viewport = view.rectTransform
  scroll.content = content
  scroll.horizontal = false
  scroll.movementType = ScrollView.MovementType.Clamped
  scroll.inertia = false
  local function items() return #LuaHelper.GetAllChild(content) - 1 end

  -- The chat-like sorted list: messages by time, new ones at both ends.
  local chat = image("Chat", top, Color(0.14, 0.2, 0.18, 1), 164, 150, 152, 164)
  local bubble = row("Bubble", chat.transform, "TListItem", Color(0.22, 0.5, 0.36, 1), 140, 18)
  bubble.rectTransform.anchorMin = Vector2(0.5, 1)
  bubble.rectTransform.anchorMax = Vector2(0.5, 1)
  bubble.rectTransform.pivot = Vector2(0.5, 1)
  bubble.sceneObject:SetActive(false)
  local messages = {}
  local list = chat.sceneObject:AddComponent("TList")
  list.itemPrefab = bubble.sceneObject:GetComponent("TListItem")
  list.gap = 4
  list.onRenderFunc = function(item, id) item:Get(1).text = messages[id] end
  list:Init()
  for id = 1, 7 do
    messages[id] = "message " .. id
    list:AddData(id, id * 10, 18)
  end
  list:InitDone()

  -- The two-template list: headers and lines; pulled past its end it asks for more.
  local feed = image("Feed", top, Color(0.22, 0.16, 0.16, 1), 322, 150, 152, 164)
  feed.rectTransform.pivot = Vector2(0, 1)
  feed.rectTransform.anchoredPosition = Vector2(322, 314)
  local feedContent = RectTransform.CreateObject("Content", feed.transform):GetComponent("RectTransform")
  topLeft(feedContent)
  local header = row("Header", feedContent.transform, "TUIListItem", Color(0.6, 0.32, 0.2, 1), 150, 24)
  local line = row("Line", feedContent.transform, "TUIListItem", Color(0.36, 0.26, 0.24, 1), 150, 16)
  topLeft(header.rectTransform)
  topLeft(line.rectTransform)
  local feedScroll = feed.sceneObject:AddComponent("ScrollView")
  feedScroll.viewport = feed.rectTransform
  feedScroll.content = feedContent
  feedScroll.horizontal = false
  feedScroll.inertia = false
  -- Added while inactive, so the list first starts once it has its scroll view.
  local holder = RectTransform.CreateObject("FeedList", top)
  holder:SetActive(false)
  local uilist = holder:AddComponent("TUIList")
  uilist.itemPrefabs = {header:GetComponent("TUIListItem"), line:GetComponent("TUIListItem")}
  uilist.parentScroller = feedScroll
  uilist.onItemRender = function(data, item) item:Get(1).text = data end
  local pages, deadLines = 0, 0
  local function page()
    pages = pages + 1
    uilist:PushData("page " .. pages, 0, 0)
    for k = 1, 4 do uilist:PushData("line " .. pages .. "." .. k, 0, 1) end
  end
  uilist.onDragDeadLineBottom = function()
    deadLines = deadLines + 1
    say("dead line at the end: page " .. pages + 1 .. " loads")
    page()
    uilist:HandleDragEndLine()
  end
  holder:SetActive(true)
  page()
  page()

  -- The accordion: three bags, each opening into its items.
  local acc = RectTransform.CreateObject("Accordion", top)
  place(acc:GetComponent("RectTransform"), 6, 6, 468, 138)
  local tileTemplate = RectTransform.CreateObject("Bag", top)
  local title = image("Title", tileTemplate.transform, Color(0.45, 0.4, 0.2, 1), 0, 0, 60, 18)
  local titleText = label("Text", title.transform, "", 11, TextAnchor.MiddleCenter, 0, 0, 60, 18)
  local area = RectTransform.CreateObject("Items", tileTemplate.transform):GetComponent("RectTransform")
  place(area, 0, 0, 66, 100)
  local tile = tileTemplate:AddComponent("TileScrollItem")
  tile.titleInfo = title.rectTransform
  tile.content = area
  tile.monos = {titleText}
  tileTemplate:SetActive(false)
  local detail = row("Thing", top, "Vantor.VuiExtend.ScrollRectItem", Color(0.3, 0.3, 0.34, 1), 64, 14)
  topLeft(detail.rectTransform)
  detail.sceneObject:SetActive(false)
  local tiles = acc:AddComponent("TileScrollTable")
  tiles.tilePrefab = tile
  tiles.detailPrefab = detail.sceneObject:GetComponent("Vantor.VuiExtend.ScrollRectItem")
  local firstTile = nil
  tiles.titleInit = function(i, t)
    t.monos[1].text = "bag " .. i
    if i == 1 then firstTile = t end
  end
  tiles.updateItem = function(item, thing)
    item:Get(1).text = thing.name
    item.rectTransform.anchoredPosition = Vector2(0, -16 * thing.k)
  end
  tiles.titleState = function(t) say(t.monos[1].text .. (t.isActive and " opened" or " closed")) end
  local function bag(...)
    local things = {}
    for k, name in ipairs({...}) do things[k] = {name = name, k = k} end
    return things
  end
  tiles.data = {bag("sword", "shield"), bag("potion"), bag("map", "key", "coin")}
  local firstTitle = nil

  demo.run({
    {0.2, function()
      show("lists")
      -- The table dragged up by 120 pixels: its window follows.
      Input.Drag(Vector2(80, 180), Vector2(80, 300), 6)
    end},
    {0.5, function()
      say(string.format("table: first row %d, %d rows rendered, %d item objects for %d rows",
        tbl.currFirstIndex + 1, rendered, items(), tbl.recordCount))
      check(tbl.currFirstIndex > 0, "the table's window moved")
      check(items() == tbl.pageSize, "the table holds pageSize items")
      -- New messages at both ends: the list follows the last one.
      messages[100] = "newest message"
      list:AddData(100, 1000, 18)
      messages[101] = "oldest message"
      list:AddData(101, 0, 18)
      -- The feed pulled past its end twice (drags on an elastic view).
      Input.Drag(Vector2(400, 60 + 100), Vector2(400, 300), 6)
    end},
    {0.6, function()
      Input.Drag(Vector2(400, 160), Vector2(400, 310), 6)
    end},
    {0.8, function()
      say(string.format("chat: %s first, %s last", messages[list:GetIdx(0)], messages[list:GetIdx(8)]))
      check(list:GetIdx(0) == 101 and list:GetIdx(8) == 100, "the chat list sorted both new messages")
      say("feed: " .. deadLines .. " dead line(s), " .. pages .. " pages")
      check(deadLines >= 1, "the feed's dead line asked for more")
      -- The first bag's title tapped open.
      firstTitle = firstTile.titleInfo.position
      Input.Tap(Vector2(firstTitle.x, firstTitle.y))
    end},
    {0.4, function()
      show("lists-open")
      Input.Tap(Vector2(firstTitle.x, firstTitle.y))
    end},
    {0.4, function()
      show("lists-closed")
      -- One teardown for the whole screen through a reference holder.
      local refer = root:AddComponent("Vantor.ReferGameObjects")
      refer.monos = {tbl, list, uilist, tiles}
      local before = references()
      refer:Destroy()
      local after = references()
      say(string.format("teardown: %d script references before the screen, %d before the teardown, %d after",
        atStart, before, after))
      check(after < before, "the teardown released the lists' references")
      -- The first screen back for the next one.
      root:SetActive(false)
      if old then old:SetActive(true) end
      demo.finish()
    end},
  })
end
