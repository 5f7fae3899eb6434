-- The component animations: a pop-up growing from half size and fading in (0.3 s), a page fading in
-- over a second as it opens (PageAnimation through the animation tool), and a looping ping-pong scale.
-- Prints the values every third frame; the run ends after 1.2 s, with the frame written as a picture
-- when `--snapshot` is given.
local canvasObject = RectTransform.CreateObject("Canvas", nil)
canvasObject:AddComponent("Canvas")

local page = RectTransform.CreateObject("page", canvasObject.transform)
page:GetComponent("RectTransform").sizeDelta = Vector2(1200, 700)
local pageImage = page:AddComponent("Image")
pageImage.color = Color(0.15, 0.2, 0.35, 1)
page:AddComponent("PageAnimation")

local popup = RectTransform.CreateObject("popup", canvasObject.transform)
popup:GetComponent("RectTransform").sizeDelta = Vector2(600, 400)
popup:AddComponent("Image").color = Color(0.95, 0.65, 0.2, 1)
local group = popup:AddComponent("CanvasGroup")
local grow = popup:AddComponent("ScaleAnimation")
grow.duration = 0.3
local fade = popup:AddComponent("AlphaAnimation")
fade.from, fade.to, fade.duration = 0, 1, 0.3
fade.finishedCallBack = function() print("pop-up open") end

local badge = RectTransform.CreateObject("badge", canvasObject.transform)
badge:GetComponent("RectTransform").sizeDelta = Vector2(80, 80)
badge:GetComponent("RectTransform").anchoredPosition = Vector2(420, 240)
badge:AddComponent("Image").color = Color(0.9, 0.2, 0.25, 1)
local pulse = badge:AddComponent("ScaleAnimation")
pulse.duration = 0.5
pulse.from, pulse.to = Vector3(1, 1, 1), Vector3(1.4, 1.4, 1)
pulse.tweenType = TweenPlayType.PingPong
pulse.isLoop = true

local frame = 0
pulse.intervalCallBack = function()
  frame = frame + 1
  if frame % 3 == 1 then
    print(string.format("frame %2d  pop-up alpha %.3f scale %.3f  page alpha %.3f  badge scale %.3f", frame, group.alpha,
      popup.transform.localScale.x, pageImage.color.a, badge.transform.localScale.x))
  end
  if frame >= 36 then os.exit(0) end
end

grow:Play()
fade:Play()
pulse:Play()
