-- The player's session: a guest login through the platform SDK, then the game connection, on
-- which the server welcomes the commander. A lost connection is tried again after a pause, and
-- the session logs in anew on it. The host calls DisposeAll before a restart, which also takes
-- down the game's own scene objects (Game/Objects).
local json = require("CJson")
local pb = require("pb")

local LoginModel = { state = "offline", account = nil, commander = nil }

local RETRY = 2  -- seconds from a lost connection (or a failed try) to the next try

local function gameServer()
    local address = Korvane.GateConfig.GetValue("GameServer") or ""
    local host, port = address:match("^(.+):(%d+)$")
    assert(host, "the stage's configuration has no GameServer (host:port)")
    return host, tonumber(port)
end

local function onLogin(info)
    local reply = json.decode(info)
    if tostring(reply.statusCode) ~= "1" then
        LoginModel.state = "login failed"
        return
    end
    LoginModel.account = reply.data.account_id
    LoginModel.token = reply.data.token
    LoginModel.state = "connecting"
    Korvane.NetworkManager.Instance:ConnectServer(gameServer())
end

function LoginModel.Start()
    Korvane.XLuaEvent.AddEvent("Login", onLogin)
    LoginModel.state = "logging in"
    Korvane.InitSdk.AutoLogin()
end

--- Called by the network module once the connection stands.
function LoginModel.SendLogin()
    local body = pb.encode("sample.Login", { account = LoginModel.account, token = LoginModel.token })
    Korvane.NetworkManager.Instance:SendMessage(body, "Session.Login", 1)
end

function LoginModel.OnWelcome(welcome)
    LoginModel.commander = welcome.commander
    LoginModel.state = "online"
    print("login: " .. welcome.commander .. " is online")
    io.stdout:flush()
end

--- Called by the network module when the connection went or could not be made. The pause is a
--- tween of the UI toolkit, so a restart, which kills the tweens, takes a pending try along.
function LoginModel.OnLost()
    if LoginModel.state == "disposed" then return end
    LoginModel.state = "reconnecting"
    print("login: the connection is lost, trying again in " .. RETRY .. " s")
    io.stdout:flush()
    Engine.UI.TweenManager.DelayedCall(RETRY):OnComplete(function()
        if LoginModel.state == "reconnecting" then Korvane.NetworkManager.Instance:ReConnect() end
    end)
end

function LoginModel.DisposeAll()
    LoginModel.state = "disposed"
    require("Game/Objects").DestroyAll()
    Korvane.XLuaEvent.DelEvent("Login")
    local network = Korvane.NetworkManager.Instance
    if network then network:Close() end
end

return LoginModel
