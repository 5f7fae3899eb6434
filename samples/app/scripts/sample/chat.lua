-- Chat on the chat peer named by VANTOR_CHAT_SERVER ("host:port", tools/chat_peer): log in as the
-- sample's account, trusting the certificate in VANTOR_CHAT_CA (a PEM file; unset: the system's
-- authorities only), send the peer one message and print its reply. A refused login, a closed session
-- or no reply within the time limit (game time or wall-clock time, whichever passes it first) ends the
-- step with the reason, so the run never waits for ever.
local PLua = Vantor.PLua

local U = {}

-- The accounts tools/chat_peer makes; its password can be given as it can be to the peer (--password).
local DOMAIN = "vantor.test"
local USER, PASSWORD = "player", os.getenv("VANTOR_CHAT_PASSWORD") or "player-secret"
local PEER = "friend@" .. DOMAIN .. "/desk"
local LIMIT = 15 -- seconds
local TICK = 0.25

local function say(text) print("main: chat: " .. text) end

local function bare(jid) return (jid or ""):match("^[^/]*") end

function U.run(done)
  local address = os.getenv("VANTOR_CHAT_SERVER") or ""
  local host, port = address:match("^([^:]+):(%d+)$")
  port = tonumber(port)
  if not host or port < 1 or port > 65535 then
    say(address == "" and "skipped (no chat peer: VANTOR_CHAT_SERVER is not set)"
        or "skipped (VANTOR_CHAT_SERVER is not host:port: '" .. address .. "')")
    return done(true)
  end
  local chat = ChatNet.main
  local over, loggedIn = false, false
  local function finish(ok, text)
    if over then return end
    over = true
    say(text)
    -- Late events of this session are not the step's any more.
    chat.onLoginSuc = function() end
    chat.onMsg = function() end
    chat.onError = function() end
    done(ok)
  end

  chat.resource = "sample"
  chat.trustedCertificates = os.getenv("VANTOR_CHAT_CA") or ""
  chat.onLoginSuc = function()
    loggedIn = true
    say("logged in as " .. USER .. "@" .. DOMAIN .. " on " .. host .. ":" .. port .. ", sending a message to " .. PEER)
    local message = ChatElement("message"):SetAttribute("to", PEER):SetAttribute("type", "chat")
    message:AddChild(ChatElement("body")):SetText("Hello from the sample game!")
    chat:Send(message)
  end
  chat.onMsg = function(message)
    if bare(message:GetAttribute("from")) ~= bare(PEER) then return end
    if message:GetAttribute("type") == "error" then
      return finish(false, "the message to " .. PEER .. " could not be delivered")
    end
    local body = message:GetChild("body")
    if not body then return end -- a chat state or receipt, not the reply
    finish(true, "reply from " .. message:GetAttribute("from") .. ": '" .. body:GetText() .. "'")
  end
  chat.onError = function()
    finish(false, loggedIn and "the session closed before the reply"
      or "cannot log in as " .. USER .. "@" .. DOMAIN .. " on " .. host .. ":" .. port ..
         " (login refused, certificate not trusted or no chat server; the log says which)")
  end

  local startedAt, waited = os.time(), 0
  local function watch()
    if over then return end
    waited = waited + TICK
    if waited >= LIMIT or os.difftime(os.time(), startedAt) >= LIMIT then
      return finish(false, "no " .. (loggedIn and "reply" or "login") .. " within " .. LIMIT .. " s")
    end
    PLua.Delay(watch, TICK, {})
  end
  PLua.Delay(watch, TICK, {})
  chat:Connect(DOMAIN, host, USER, PASSWORD, port)
end

return U
