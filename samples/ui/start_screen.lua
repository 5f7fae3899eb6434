-- The start screen of the UI demo: a UI root with its layers, a page frame with a title and a fading
-- background, tabs and a pager, a button that greys a panel, a picture by sprite name (an icon of
-- the "icons" bundle) and the message box from its own bundle; then clicks injected as a player's
-- would come. ui_screens.lua calls the function this file returns with its helpers, after its own screen.
-- Left out: atlas pictures by name (the sprite-to-atlas index reaches the client only through
-- start-up's Configs, and this demo runs without start-up). The sample's message box bundle carries no
-- font: the demo gives its texts the default one.

return function(demo)
  local show, run, check, say = demo.show, demo.run, demo.check, demo.say
  local place, image, label = demo.place, demo.image, demo.label
  local MB = Vantor.UI.MessageBox

  local screen = {}

  -- A clickable TButton face with a label.
  local function button(name, parent, text, color, x, y, w, h)
    local face = image(name, parent, color, x, y, w, h)
    label("Label", face.transform, text, 14, TextAnchor.MiddleCenter, 0, 0, w, h)
    return face.sceneObject:AddComponent("TButton"), face
  end

  local function build(sprites)
    local root = RectTransform.CreateObject("StartScreen", nil)
    screen.root = root
    root:AddComponent("Canvas").sortingOrder = 10  -- over the first screen
    root:AddComponent("CanvasScaler").scaleFactor = 1
    root:AddComponent("UIRaycaster")
    local top = root.transform
    image("Backdrop", top, Color(0.07, 0.08, 0.12, 1), 0, 0, 480, 320)

    -- The UI root: a page layer and a pop-up layer.
    local uiRoot = RectTransform.CreateObject("UIRoot", top)
    uiRoot:SetActive(false)
    local autoRoot = uiRoot:AddComponent("UIAutoRoot")
    local pageLayer = RectTransform.CreateObject("PageLayer", uiRoot.transform)
    local popupLayer = RectTransform.CreateObject("PopupLayer", uiRoot.transform)
    for _, layer in ipairs({uiRoot, pageLayer, popupLayer}) do
      demo.fill(layer:GetComponent("RectTransform"))
    end
    autoRoot.children = {pageLayer, popupLayer}
    uiRoot:SetActive(true)
    local page = UIAutoRoot.instance:GetLayerById(0).transform

    -- The page frame: a background that fades in when it changes, and a title.
    local frameObject = RectTransform.CreateObject("PageFrame", page)
    demo.fill(frameObject:GetComponent("RectTransform"))
    local bg = RectTransform.CreateObject("SpecialBG", frameObject.transform)
    local bgImage = bg:AddComponent("TRawImage")
    bgImage.color = Color(0.35, 0.45, 0.7, 0.6)
    bgImage.raycastTarget = false
    place(bgImage.rectTransform, 0, 0, 480, 320)
    local fade = bg:AddComponent("AlphaAnimation")
    fade.from = 0    -- in, to a dim picture behind the page (the default fades out)
    fade.to = 0.6
    fade.duration = 0.5
    local frame = frameObject:AddComponent("UILayoutManager")
    frame.rimgSpecialBG = bgImage
    frame.title = label("Title", frameObject.transform, "", 22, TextAnchor.MiddleCenter, 0, 284, 480, 32)
    frame:SetTitleName("Start")
    frame:SetBg(sprites.star.texture)

    -- Tabs made from the children of their group.
    local tabsObject = RectTransform.CreateObject("Tabs", page)
    tabsObject:SetActive(false)
    place(tabsObject:GetComponent("RectTransform"), 20, 240, 330, 32)
    screen.tabFaces = {}
    for i, name in ipairs({"Home", "Army", "Mail"}) do
      local tab, face = button("Tab" .. i, tabsObject.transform, name, Color(0.3, 0.32, 0.4, 1), (i - 1) * 110, 0, 100, 32)
      tab.sceneObject:AddComponent("TabBtn")
      screen.tabFaces[i] = face
    end
    screen.tabs = tabsObject:AddComponent("TabGroup")
    tabsObject:SetActive(true)
    screen.tabs.onTabBtn = function(index)
      for i, face in ipairs(screen.tabFaces) do
        face.color = i == index and Color(0.95, 0.6, 0.2, 1) or Color(0.3, 0.32, 0.4, 1)
      end
    end
    screen.tabs.curIdx = 1

    -- The pager: 12 pages, 5 dots at a time, arrows at both ends.
    local pagerObject = RectTransform.CreateObject("Pager", page)
    pagerObject:SetActive(false)
    place(pagerObject:GetComponent("RectTransform"), 20, 190, 460, 30)
    local left = button("Left", pagerObject.transform, "<", Color(0.3, 0.5, 0.8, 1), 0, 0, 30, 30)
    local right = button("Right", pagerObject.transform, ">", Color(0.3, 0.5, 0.8, 1), 200, 0, 30, 30)
    local row = RectTransform.CreateObject("Dots", pagerObject.transform)
    place(row:GetComponent("RectTransform"), 40, 0, 160, 30)
    button("Dot", row.transform, "", Color(0.5, 0.5, 0.55, 1), 0, 3, 24, 24)
    local pageLabel = label("PageLabel", pagerObject.transform, "", 16, TextAnchor.MiddleLeft, 245, 0, 200, 30)
    screen.pager = pagerObject:AddComponent("PageToggle")
    screen.pager.layout = row.transform
    screen.pager.leftBtn = left
    screen.pager.rightBtn = right
    screen.pager.shownMaxCount = 5
    pagerObject:SetActive(true)
    -- The engine has no layout groups: the dots are lined up here after each change.
    screen.pager.onTabBtn = function(index)
      for i = 0, row.transform.childCount - 1 do
        local dot = row.transform:GetChild(i)
        dot:GetComponent("RectTransform").anchoredPosition = Vector2(i * 32, 3)
        local face = dot:GetComponent("Image")
        face.color = dot:GetComponent("TButton").interactable and Color(0.5, 0.5, 0.55, 1) or Color(0.95, 0.85, 0.3, 1)
      end
      pageLabel.text = string.format("page %d of %d", index, screen.pager.pageCount)
    end
    screen.pager.pageCount = 12
    screen.pager.curIdx = 1

    -- A panel that a button greys: its pictures take the grey colour (transparent in the picture).
    local panel = image("Panel", page, Color(0.18, 0.2, 0.28, 1), 20, 110, 280, 64)
    panel.raycastTarget = false
    local icons = {}
    for i, name in ipairs({"star", "gem", "coin"}) do
      icons[i] = demo.icon(name, panel.transform, sprites[name], 12 + (i - 1) * 44, 16)
    end
    screen.inner = button("Inner", panel.transform, "Buy", Color(0.3, 0.7, 0.4, 1), 160, 14, 100, 36)
    screen.gray = panel.sceneObject:AddComponent("UPanelGray")
    for _, picture in ipairs(icons) do screen.gray:AddGraphic(picture) end
    screen.greyButton = button("Grey", page, "Grey panel", Color(0.8, 0.3, 0.3, 1), 320, 122, 140, 40)
    screen.greyButton.onClick:AddListener(function()
      screen.gray:SetGray(not screen.gray.isGray)
    end)

    -- A picture by sprite name: the icon "gem_icon" of the icons bundle.
    local named = RectTransform.CreateObject("NamedIcon", page)
    place(named:GetComponent("RectTransform"), 20, 30, 48, 48)
    local namedImage = named:AddComponent("TImage")
    namedImage.raycastTarget = false
    screen.named = named:AddComponent("ImageExtension")
    screen.named.relativeImage = namedImage
    screen.named.spriteName = "gem_icon"
    label("NamedLabel", page, "icon by sprite name", 14, TextAnchor.MiddleLeft, 80, 30, 200, 48)

    -- A picture by its web address, from the local web server that run-ui-demo starts.
    local web = os.getenv("VANTOR_UI_WEB")
    if web and web ~= "" then
      local banner = RectTransform.CreateObject("WebBanner", page)
      place(banner:GetComponent("RectTransform"), 250, 34, 96, 40)
      local bannerImage = banner:AddComponent("TImage")
      bannerImage.raycastTarget = false
      screen.web = banner:AddComponent("ImageExtension")
      screen.web.relativeImage = bannerImage
      screen.web.spriteName = web .. "/banner.png"
      label("WebLabel", page, "web image", 14, TextAnchor.MiddleLeft, 356, 34, 110, 40)
    else
      say("no web server: the picture by address is left out")
    end

    -- The message box from its bundle, shown once it has loaded.
    screen.answers = {}
    -- A button only runs its action: the box stays open until it is closed.
    MB.Show("Welcome to Vantor", "Start", "OK", function()
      screen.answers[#screen.answers + 1] = "ok"
      MB.Close()
    end)
  end

  -- A tap at the middle of an object's rectangle (placed from its lower left corner).
  local function tap(object)
    local rect = object:GetComponent("RectTransform")
    local corner = rect:TransformPoint(Vector3(0, 0, 0))
    local size = rect.sizeDelta
    Input.Tap(Vector2(corner.x + size.x / 2, corner.y + size.y / 2))
  end

  -- Loads come on the content worker, so they take frames of the clock that depend on the machine:
  -- waits for `ready` frame by frame (at most about 600 frames), then goes on.
  local function waitFor(ready, what, andThen, frames)
    frames = frames or 0
    if ready() then return andThen() end
    check(frames < 600, what)
    Vantor.PLua.Delay(function() waitFor(ready, what, andThen, frames + 1) end, 0.01, {})
  end

  local function loaded()
    return SceneObject.Find("MessageBox(Clone)") ~= nil and not screen.named:isLoading() and
           (not screen.web or not screen.web:isLoading())
  end

  return function(sprites)
    build(sprites)
    waitFor(loaded, "the message box, the icon and the web image loaded", function()
      local box = SceneObject.Find("MessageBox(Clone)")
      for _, text in ipairs(box:GetComponentsInChildren("Text", true)) do text.font = Font.GetDefault() end
      run({
        {0.05, function()
          show("message-box")
          -- The box's buttons are centred on their pivot.
          local ok = SceneObject.Find("MessageBox(Clone)/Panel/Row/Ok"):GetComponent("RectTransform")
          local centre = ok:TransformPoint(Vector3(0, 0, 0))
          Input.Tap(Vector2(centre.x, centre.y))
        end},
        {0.2, function()
          check(#screen.answers == 1 and screen.answers[1] == "ok", "the message box's OK answered")
          show("start-screen")
          -- The second tab, the right arrow twice, the fourth dot, then the grey button.
          tap(screen.tabFaces[2].sceneObject)
          tap(screen.pager.rightBtn.sceneObject)
          tap(screen.pager.rightBtn.sceneObject)
        end},
        {0.3, function()
          check(screen.tabs.curIdx == 2, "the second tab chosen, got " .. screen.tabs.curIdx)
          check(screen.pager.curIdx == 3, "two steps right, got page " .. screen.pager.curIdx)
          show("tabs-and-pager")
          tap(screen.pager.layout:GetChild(3).sceneObject)
          tap(screen.greyButton.sceneObject)
        end},
        {0.3, function()
          check(screen.pager.curIdx == 4, "the fourth dot, got page " .. screen.pager.curIdx)
          check(screen.gray.isGray, "the panel greyed")
          check(screen.named.spriteName == "gem_icon" and not screen.named:isLoading(), "the icon by name loaded")
          check(not screen.web or not screen.web:isLoading(), "the web image loaded")
          show("greyed")
          tap(screen.greyButton.sceneObject)
          MB.Close()
        end},
        {0.2, function()
          check(not screen.gray.isGray, "the panel back")
          show("restored")
          screen.root:SetActive(false)
          demo.finish()
        end},
      })
    end)
  end
end
