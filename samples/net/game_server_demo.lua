-- A demo client for game_server_peer, run through the vantor executable on the wall clock:
--   game_server_peer --port 47001 --code --hello "welcome to the demo" --exit-after 1 &
--   VANTOR_DEMO_PORT=47001 vantor script samples/net/game_server_demo.lua --realtime
-- It connects with stream coding, prints the server's greeting, sends a packet, waits for its echo,
-- closes the connection and exits 0 (1 when the link fails).

local PORT = tonumber(os.getenv("VANTOR_DEMO_PORT") or "47001")

Net = {}
local finished = false

function Net.netHandler(packet)
  local t = packet:Type()
  if t == 1 then
    print("demo: connected to " .. KorNet.main.Host .. ":" .. KorNet.main.Port)
    local out = LuaPacket(200)
    out:WriteString("hello from the demo client")
    out:WriteInt(42)
    KorNet.main:Send(out)
  elseif t == 100 then
    print("demo: server says '" .. packet:ReadString() .. "'")
  elseif t == 200 then
    print("demo: echo '" .. packet:ReadString() .. "' " .. packet:ReadInt())
    finished = true
    KorNet.main:Dispose()
    os.exit(0)
  elseif (t == 2 or t == 4) and not finished then
    print("demo: link event " .. t)
    os.exit(1)
  end
end

KorNet.main:Connect("127.0.0.1", PORT, true)
