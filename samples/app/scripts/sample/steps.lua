-- Steps run one after another, for the sample's main and its screens. A step is either
--   function(done)       that calls done(ok) once it is over (false stops the run), or
--   {seconds, action}    whose action runs after that wait of game time; the next step follows it, so
--                        what an action changes is drawn by the frames of the next step's wait and input
--                        it pushes lands in the frame after it.
-- finished(ok), when given, is called after the last step or at the first step that answered false.
local PLua = Vantor.PLua

local M = {}

function M.run(steps, finished)
  local i = 0
  local function nextStep(ok)
    if ok == false then
      if finished then finished(false) end
      return
    end
    i = i + 1
    local step = steps[i]
    if not step then
      if finished then finished(true) end
      return
    end
    if type(step) == "function" then return step(nextStep) end
    PLua.Delay(function()
      step[2]()
      nextStep(true)
    end, step[1], {})
  end
  nextStep(true)
end

return M
