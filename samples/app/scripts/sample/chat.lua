-- Chat: the sample has no chat server of its own; the step says so and the run goes on.
local U = {}

function U.run(done)
  print("main: chat: skipped (no chat peer)")
  done(true)
end

return U
