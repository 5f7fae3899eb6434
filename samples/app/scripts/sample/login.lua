-- Login on the game server named by VANTOR_GAME_SERVER ("host:port"): connect with stream coding, send
-- the login packet, print the server's answer and close the link.
local U = {}

local LOGIN = 200

local function say(text) print("main: login: " .. text) end

function U.run(done)
  local address = os.getenv("VANTOR_GAME_SERVER") or ""
  local host, port = address:match("^([^:]+):(%d+)$")
  if not host then
    say(address == "" and "skipped (no game server: VANTOR_GAME_SERVER is not set)"
        or "skipped (VANTOR_GAME_SERVER is not host:port: '" .. address .. "')")
    return done(true)
  end
  local over = false
  local function finish(ok)
    if over then return end
    over = true
    KorNet.main:Dispose()
    done(ok)
  end
  Net = Net or {}
  Net.netHandler = function(packet)
    local t = packet:Type()
    if t == 1 then
      say("connected to " .. host .. ":" .. port .. ", sending the login packet")
      local out = LuaPacket(LOGIN)
      out:WriteString("sample-player")
      out:WriteInt(1)
      KorNet.main:Send(out)
    elseif t == 100 then
      say("server says '" .. packet:ReadString() .. "'")
    elseif t == LOGIN then
      say("answer '" .. packet:ReadString() .. "' " .. packet:ReadInt())
      finish(true)
    elseif (t == 2 or t == 4) and not over then  -- after the answer, the close is our own
      say("link event " .. t .. ", no answer")
      finish(false)
    end
  end
  KorNet.main:Connect(host, tonumber(port), true)
end

return U
