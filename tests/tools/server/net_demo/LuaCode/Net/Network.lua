-- The game connection's script side: the host calls OnConnect, OnSocket and OnDisconnect with
-- this table.

local pb = require("pb")

local Network = { connects = 0 }

function Network:OnConnect()
    self.connects = self.connects + 1
    print("socket: connected " .. self.connects)
    local troop = pb.encode("sample.Troop", { id = 7, name = "vanguard", soldiers = { 8, 8, 6 } })
    Korvane.NetworkManager.Instance:SendMessage(troop, "Troop.Muster", 100 + self.connects)
end

function Network:OnSocket(_, name, reqId, data)
    if name == "Troop.Mustered" then
        self.onMustered(pb.decode("sample.Troop", data), reqId)
    else
        print("socket: unexpected " .. name)
    end
end

function Network:OnDisconnect()
    print("socket: disconnected")
    if self.onLost then self.onLost() end
end

return Network
