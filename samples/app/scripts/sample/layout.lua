-- Helpers that the sample's screens share.
local M = {}

-- Places a rectangle from its parent's lower left corner, in canvas units.
function M.place(rect, x, y, w, h)
  rect.anchorMin = Vector2(0, 0)
  rect.anchorMax = Vector2(0, 0)
  rect.pivot = Vector2(0, 0)
  rect.anchoredPosition = Vector2(x, y)
  rect.sizeDelta = Vector2(w, h)
end

-- A check for a screen: a condition that does not hold ends the run (exit 1), `say`ing what failed.
function M.checker(say)
  return function(condition, what)
    if not condition then
      say("failed: " .. what)
      os.exit(1)
    end
  end
end

return M
