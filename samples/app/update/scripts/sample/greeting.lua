-- The sample's greeting module as the sample update ships it.
local M = {}
function M.text() return "scripts 2 (updated)" end
return M
