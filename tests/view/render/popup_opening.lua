-- A pop-up half way through its opening over a dark page: growing from half size (ScaleAnimation) and
-- fading in (AlphaAnimation on its canvas group), one line of values per step; the run ends at t = 0.5.
local canvasObject = RectTransform.CreateObject("Canvas", nil)
canvasObject:AddComponent("Canvas")
local page = RectTransform.CreateObject("page", canvasObject.transform)
page:GetComponent("RectTransform").sizeDelta = Vector2(1200, 700)
page:AddComponent("Image").color = Color(0.15, 0.2, 0.35, 1)
local popup = RectTransform.CreateObject("popup", canvasObject.transform)
popup:GetComponent("RectTransform").sizeDelta = Vector2(600, 400)
popup:AddComponent("Image").color = Color(0.95, 0.65, 0.2, 1)
local group = popup:AddComponent("CanvasGroup")
local grow = popup:AddComponent("ScaleAnimation")
grow.duration = 1
local fade = popup:AddComponent("AlphaAnimation")
fade.from, fade.to, fade.duration = 0, 1, 1
-- The interval callback comes before the step shows its value: the last line is one step behind.
fade.intervalCallBack = function(a)
  print(string.format("t=%.3f alpha=%.3f scale=%.3f", a.fframe, group.alpha, popup.transform.localScale.x))
  if a.fframe >= 0.5 then os.exit(0) end
end
grow:Play()
fade:Play()
