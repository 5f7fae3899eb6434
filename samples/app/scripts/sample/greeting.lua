-- The sample's greeting module; the sample update replaces it.
local M = {}
function M.text() return "scripts 1 (built in)" end
return M
