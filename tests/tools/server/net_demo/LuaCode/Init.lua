-- A game session against the development servers, from start to end: the player logs in as a
-- guest through the SDK events, musters a troop over the game connection, loses the connection,
-- reconnects and musters again, then posts a form and JSON to the web server and quits.
-- The servers' addresses come from KORVANE_GAME_SERVER ("host:port") and KORVANE_WEB_SERVER
-- ("http://host:port").

local pb = require("pb")
local json = require("CJson")
local Network = require("Net/Network")

local file = assert(io.open(Engine.App.persistentDataPath .. "/LuaCode/sample.pb", "rb"))
assert(pb.load(file:read("a")))
file:close()

local host, port = assert(os.getenv("KORVANE_GAME_SERVER"), "no game server"):match("^(.+):(%d+)$")
local web = assert(os.getenv("KORVANE_WEB_SERVER"), "no web server")

local sdk = Engine.SceneObject("SDK")
sdk:AddComponent(Korvane.InitSdk)
sdk:AddComponent(Korvane.SDKListener)
sdk:AddComponent(Korvane.SdkModel)
local net = Engine.SceneObject("NetworkManager"):AddComponent(Korvane.NetworkManager)

local function postJson()
    local body = json.encode({ troop = "vanguard", rows = 3 })
    net:StartRoutine(net:PostJsonWithStatusCode(web .. "/json", body, function(err, text, code)
        local reply = json.decode(text)
        print(string.format("json: %d %s, troop %s, %d rows", code, err == "" and "ok" or err,
                            reply.echo.troop, reply.echo.rows))
        Engine.App.Quit()
    end, 5))
end

local function postForm()
    net:StartRoutine(net:Post(web .. "/form", "troop=vanguard&rows=3", function(err, text)
        print("form: " .. (err == "" and "ok" or err) .. ", " .. text)
        postJson()
    end))
end

Network.onMustered = function(troop, reqId)
    print(string.format("socket: request %d mustered %s with %s soldiers and %d banner", reqId, troop.name,
                        table.concat(troop.soldiers, "+"), troop.equipment.banner))
    if Network.connects == 1 then
        net:SendMessage("", "Session.Drop", 0)
    else
        net:Close()
        postForm()
    end
end
Network.onLost = function()
    if Network.connects == 1 then
        print("socket: lost, reconnecting")
        net:ReConnect()
    end
end

Korvane.XLuaEvent.AddEvent("Login", function(info)
    local reply = json.decode(info)
    print(string.format("login: %s as %s, status %s", reply.data.channel, reply.data.account_id, reply.statusCode))
    net:ConnectServer(host, tonumber(port))
end)
Korvane.InitSdk.AutoLogin()
