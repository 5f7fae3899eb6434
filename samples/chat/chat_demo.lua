-- The chat demo's script side: log in on the client's chat session, send one message, and report the
-- reply. The host sets `demo` (server domain, connect host, port, account, peer and the server's
-- certificate to trust) before this runs.

local chat = ChatNet.main
chat.resource = "demo"
chat.trustedCertificates = demo.caFile

chat.onLoginSuc = function()
  print("[script] logged in as " .. demo.user .. "@" .. demo.domain)
  local message = ChatElement("message"):SetAttribute("to", demo.peer):SetAttribute("type", "chat")
  message:AddChild(ChatElement("body")):SetText("Hello from the Vantor chat demo!")
  print("[script] sending " .. tostring(message))
  chat:Send(message)
end

chat.onMsg = function(message)
  if message:GetAttribute("type") == "error" then
    print("[script] the message could not be delivered: " .. tostring(message))
    demo.failed = true
    return
  end
  local body = message:GetChild("body")
  print("[script] reply from " .. (message:GetAttribute("from") or "?") .. ": " .. (body and body:GetText() or ""))
  demo.done = true
end

chat.onError = function(reason)
  print("[script] chat session error: " .. reason)
  demo.failed = true
end

chat:Connect(demo.domain, demo.host, demo.user, demo.password, demo.port)
