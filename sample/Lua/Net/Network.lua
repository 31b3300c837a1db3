-- The game connection's script side: the host calls OnConnect, OnSocket and OnDisconnect with
-- this table, on the main thread.
local pb = require("pb")
local LoginModel = require("Model/LoginModel")

local Network = { connects = 0, latency = nil }
local handlers = {}  -- message name -> fn(data)

--- Hands every later message of that name to fn, with its data bytes.
function Network.AddHandler(name, fn)
    handlers[name] = fn
end

function Network:OnConnect()
    self.connects = self.connects + 1
    LoginModel.SendLogin()
end

function Network:OnSocket(_packetId, name, _reqId, data)
    if name == "Session.Welcome" then
        LoginModel.OnWelcome(pb.decode("sample.Welcome", data))
    elseif name == "Session.Pong" then
        local ping = pb.decode("sample.Ping", data)
        self.latency = Korvane.Util.GetTime() - ping.sent
    elseif handlers[name] then
        handlers[name](data)
    else
        print("socket: unexpected " .. name)
    end
end

function Network:OnDisconnect()
    self.latency = nil
    LoginModel.OnLost()
end

--- Asks the server for a heartbeat; its answer gives the latency.
function Network.Ping()
    local body = pb.encode("sample.Ping", { sent = Korvane.Util.GetTime() })
    Korvane.NetworkManager.Instance:SendMessage(body, "Session.Ping", 2)
end

return Network
