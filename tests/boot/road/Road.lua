-- Plays the sample's whole road as a player would, in one run of the real program: it comes with
-- the content of the hot update, so it first runs once that update is in. Online, it drags and
-- pinches the world map with fed touches, waits for the marches' battle and the alliances' land,
-- opens the city until its fog has stepped, goes back to the map, plays the guided cut-scene, hears
-- the music and a click, asks the server to drop the connection and waits for the game to log in
-- again, and asks for a restart; after it, once the game is online again, it quits. Each milestone
-- is one line "road: ...", printed once it has happened; a step that does not come about in time
-- ends the run with "road: failed: ...". The boot's data cache, which outlives the restart, tells
-- the two entries apart.
local LoginModel = require("Model/LoginModel")
local Network = require("Net/Network")
local Release = require("Game/Release")
local WorldMap = require("Game/WorldMap")
local City = require("Game/City")
local Guide = require("Game/Guide")
local Sound = require("Game/Sound")

local Phase = Engine.TouchPhase

local LIMIT = 120  -- seconds of the program's clock a step may wait

-- What the game prints, kept as well, so that the road can wait for the game's own reports.
local heard = {}
local say = print
print = function(...)  -- luacheck: ignore 121
    say(...)
    local parts = table.pack(...)
    for i = 1, parts.n do parts[i] = tostring(parts[i]) end
    heard[#heard + 1] = table.concat(parts, "\t")
end

local function report(line)
    say("road: " .. line)
    io.stdout:flush()
end

--- Yields frames until test() answers; fails the road after LIMIT seconds.
local function waitFor(what, test)
    local limit = Engine.Time.realtimeSinceStartup + LIMIT
    while true do
        local answer = test()
        if answer then return answer end
        if Engine.Time.realtimeSinceStartup > limit then error("no " .. what .. " in time", 0) end
        coroutine.yield()
    end
end

local function frames(n)
    for _ = 1, n do coroutine.yield() end
end

--- The first line heard after line `from` that matches `pattern`.
local function heardSince(from, pattern)
    for i = from + 1, #heard do
        if heard[i]:match(pattern) then return heard[i] end
    end
end

local function hear(what, pattern, from)
    return waitFor(what, function() return heardSince(from or 0, pattern) end)
end

-- Screen pixels from the bottom left, as a device reports them; a tap takes one frame.
local function tap(x, y)
    local at = Engine.Vector2(x, y)
    Engine.Input.FeedTouch(Phase.Began, 0, at)
    Engine.Input.FeedTouch(Phase.Ended, 0, at)
    coroutine.yield()
end

local function tapObject(object)
    local at = object:LocalToGlobal(Engine.Vector2(object.width / 2, object.height / 2))
    tap(at.x, Engine.Screen.height - at.y)
end

--- The HUD's button of that title, on the bar that holds the guide's button.
local function hudButton(title)
    local bar = Guide.button.parent
    for i = 0, bar.numChildren - 1 do
        local button = bar:GetChildAt(i)
        if button.visible and button.title == title then return button end
    end
end

--- Where the world map's camera came to rest after line `from`: x, z and size.
local function rested(from)
    local line = hear("resting camera", "^worldmap: view at ", from)
    local x, z, size = line:match("^worldmap: view at ([-%d.]+), ([-%d.]+) size ([-%d.]+)")
    return tonumber(x), tonumber(z), tonumber(size)
end

local function drag()
    local x0, z0 = rested(0)
    local w, h = Engine.Screen.width, Engine.Screen.height
    local finger = Engine.Vector2(w * 0.3, h * 0.5)
    Engine.Input.FeedTouch(Phase.Began, 0, finger)
    for _ = 1, 10 do
        coroutine.yield()
        finger = Engine.Vector2(finger.x + w * 0.04, finger.y)
        Engine.Input.FeedTouch(Phase.Moved, 0, finger)
    end
    coroutine.yield()
    Engine.Input.FeedTouch(Phase.Ended, 0, finger)
    local x1, z1, size = rested(#heard)
    -- The ground follows the finger: a drag to the right moves the view to the left.
    assert(x1 < x0 - 0.5, string.format("a drag to the right left the view at %.3f (from %.3f)", x1, x0))
    report(string.format("dragged the world map from %.1f, %.1f to %.1f, %.1f", x0, z0, x1, z1))
    return size
end

local function pinch(size0)
    local w, h = Engine.Screen.width, Engine.Screen.height
    local from = #heard
    local left, right = w * 0.45, w * 0.55
    Engine.Input.FeedTouch(Phase.Began, 0, Engine.Vector2(left, h * 0.5))
    Engine.Input.FeedTouch(Phase.Began, 1, Engine.Vector2(right, h * 0.5))
    for _ = 1, 8 do
        coroutine.yield()
        left, right = left - w * 0.02, right + w * 0.02
        Engine.Input.FeedTouch(Phase.Moved, 0, Engine.Vector2(left, h * 0.5))
        Engine.Input.FeedTouch(Phase.Moved, 1, Engine.Vector2(right, h * 0.5))
    end
    coroutine.yield()
    Engine.Input.FeedTouch(Phase.Ended, 0, Engine.Vector2(left, h * 0.5))
    Engine.Input.FeedTouch(Phase.Ended, 1, Engine.Vector2(right, h * 0.5))
    local _, _, size1 = rested(from)
    -- Fingers going apart zoom in: the view gets smaller.
    assert(size1 < size0 - 0.1, string.format("a pinch apart left the view's size at %.3f (from %.3f)", size1, size0))
    report(string.format("pinched the world map from size %.2f to %.2f", size0, size1))
end

--- The world map's view: its centre on the ground and its size.
local function mapView()
    local x, z = Korvane.CameraMoveMgr.GetCameraArea()
    return x, z, Korvane.CameraMoveMgr.MainCamera.orthographicSize
end

local function city()
    local x0, z0, size0 = mapView()
    tapObject(waitFor("City button", function() return hudButton("City") end))
    waitFor("open city", function() return City.isOpen end)
    waitFor("second fog step", function() return City.fogStep >= 2 end)
    report(string.format("the city opened and its fog cleared to step %d", City.fogStep))
    tapObject(waitFor("World map button", function() return hudButton("World map") end))
    waitFor("world map again", function() return WorldMap.isOpen end)
    -- The map opens again where the player left it.
    local x1, z1, size1 = mapView()
    assert(math.abs(x1 - x0) < 0.01 and math.abs(z1 - z0) < 0.01 and math.abs(size1 - size0) < 0.01,
           string.format("the map came back at %.3f, %.3f size %.3f, left at %.3f, %.3f size %.3f",
                         x1, z1, size1, x0, z0, size0))
    report("back on the world map where it was left")
    frames(5)  -- the HUD lays its buttons out again for the map's own
end

local function guide()
    tapObject(Guide.button)
    waitFor("pause point", function() return Guide.state == "waiting" end)
    frames(5)
    tap(Engine.Screen.width / 2, Engine.Screen.height / 2)
    waitFor("end of the cut-scene", function() return Guide.state == "idle" end)
    hear("cut-scene's end", "^guide: the cut%-scene ended$")
    report("the guided cut-scene played to its end")
end

local function sound()
    local service = Korvane.WwiseManager.Instance
    local music = service.PlayingMusic
    assert(music ~= "", "no music plays")
    tapObject(Sound.button)
    waitFor("sound panel", function() return Sound.isOpen end)
    local effects = table.concat(service.PlayingEffects, ",")
    assert(effects:find("ui_click_common", 1, true), "the button's click plays nothing (" .. effects .. ")")
    report("music " .. music .. ", a click plays ui_click_common (playing " .. effects .. ")")
    tapObject(Sound.button)
    waitFor("sound panel closed", function() return not Sound.isOpen end)
end

local function dropped()
    Korvane.NetworkManager.Instance:SendMessage("", "Session.Drop", 0)
    waitFor("lost connection", function() return LoginModel.state ~= "online" end)
    report("the server dropped the connection; the game is " .. LoginModel.state)
    waitFor("login again", function() return LoginModel.state == "online" end)
    report(string.format("online again as %s, connection %d", LoginModel.commander, Network.connects))
end

local function firstEntry(main)
    report(string.format("entered with content %s (%s)", Korvane.ResMgr.GetLocalVersion(), Release.note))
    waitFor("login", function() return LoginModel.state == "online" end)
    report("online as " .. LoginModel.commander)
    waitFor("world map", function() return WorldMap.isOpen end)
    local size = drag()
    pinch(size)
    hear("battle", "^troops: %S+ fights the camp ")
    hear("fallen camp", "^troops: the camp %S+ has fallen$")
    report("a march fought the camp of monsters and the camp fell")
    local land = hear("alliances' land", "^territory: %d+ alliances drawn")
    report("the alliances' land is shown: " .. land:gsub("^territory: ", ""))
    city()
    guide()
    sound()
    dropped()
    main:SetData("road", "restarted")
    report("restarting")
    main:Restart()
end

local function secondEntry()
    report(string.format("entered again after the restart, content %s", Korvane.ResMgr.GetLocalVersion()))
    waitFor("login after the restart", function() return LoginModel.state == "online" and WorldMap.isOpen end)
    frames(10)  -- the last frame shows the HUD laid out for the map
    report("online and on the world map again; quitting")
    Engine.App.Quit()
end

local Road = {}
Road.__index = Road

function Road:Update()
    if self.done then return end
    local ok, failure = coroutine.resume(self.run)
    if not ok then
        self.done = true
        report("failed: " .. tostring(failure))
        Engine.App.Quit()
    elseif coroutine.status(self.run) == "dead" then
        self.done = true
    end
end

local main = Korvane.Main.Instance
local entry = main:GetData("road") == "" and function() firstEntry(main) end or secondEntry
Korvane.LuaBehaviour.AddLuaComponentWithLuaTable(Engine.SceneObject("Road"), "Road",
                                                  setmetatable({ run = coroutine.create(entry) }, Road))
