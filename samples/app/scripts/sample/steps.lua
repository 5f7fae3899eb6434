-- Steps run one after another, for the sample's main and its screens. A step is either
--   function(done)       that calls done(ok) once it is over (false stops the run), or
--   {seconds, action}    whose action runs after that wait; the next step follows it, so what an action
--                        changes is drawn by the frames of the next step's wait and input it pushes lands
--                        in the frames after it.
-- finished(ok), when given, is called after the last step or at the first step that answered false.
local PLua = Vantor.PLua

local M = {}

-- A wait lasts its seconds of game time and at least the frames that the clock's rate gives them. On the
-- fixed clock of `vantor script` both come at once; on the wall clock of `vantor run` one slow frame can
-- cover a whole wait, and the frames keep pushed input (a tap takes frames of its own) landing before the
-- step that looks at it.
local kFramesPerSecond = 30
-- Less than any frame, more than no time: a delay that ends at the next frame.
local kOneFrame = 0.001

-- Calls andThen after such a wait.
function M.wait(seconds, andThen)
  local least = math.ceil(seconds * kFramesPerSecond - 1e-6)
  local frames, timeUp = 0, false
  -- Started first, so that in the frame it ends the counter (started anew each frame) comes after it.
  PLua.Delay(function() timeUp = true end, seconds, {})
  local function tick()
    frames = frames + 1
    if timeUp and frames >= least then return andThen() end
    PLua.Delay(tick, kOneFrame, {})
  end
  PLua.Delay(tick, kOneFrame, {})
end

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
    M.wait(step[1], function()
      step[2]()
      nextStep(true)
    end)
  end
  nextStep(true)
end

return M
