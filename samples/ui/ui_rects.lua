-- Rectangles for the sample screens: places a UI object by its bottom-left corner in pixels of the
-- canvas, and makes a coloured image placed that way. Returns { place = ..., image = ... }: to the UI
-- screens (modules) by require("ui_rects"), to scripts run from their file by dofile(folder .. "ui_rects.lua").

local M = {}

-- Anchors and pivot at the parent's bottom-left corner, then the position and size; returns the
-- RectTransform.
function M.place(object, x, y, w, h)
  local r = object:GetComponent("RectTransform")
  r.anchorMin, r.anchorMax, r.pivot = Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)
  r.anchoredPosition, r.sizeDelta = Vector2(x, y), Vector2(w, h)
  return r
end

-- A new object `name` under parent with an Image of that colour, placed as above; returns the Image.
function M.image(name, parent, color, x, y, w, h)
  local object = RectTransform.CreateObject(name, parent)
  local graphic = object:AddComponent("Image")
  graphic.color = color
  M.place(object, x, y, w, h)
  return graphic
end

return M
