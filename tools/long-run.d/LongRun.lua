-- Plays the sample for a long, bounded run with seeded random input, for tools/long-run. Once
-- the player is online it drags, pinches and taps the screen and presses the HUD's buttons (the
-- city and the world map, the far view, the guide, the sound panel) through synthetic touches,
-- drops the game connection now and then (the server's "Session.Drop"; the sample connects
-- again by itself, and the run counts each login that follows a drop), and restarts the game
-- every `restartEvery` frames. After each restart, once the game is online again and the map has
-- settled with no finger down, it prints a sample line:
--
--   long-run: sample RESTART FRAME OBJECTS LUA_KIB
--
-- (the frame counted from the run's start, the engine's live scene objects and components, the
-- Lua heap after a full collection), which the tool pairs with the process's own figures. It ends
-- with "long-run: done FRAMES" and quits. Its settings come from LongRunSettings, which the tool
-- writes beside it; what must outlive a restart is kept in the boot's data cache.
local LoginModel = require("Model/LoginModel")
local WorldMap = require("Game/WorldMap")
local settings = require("LongRunSettings")

local Input = Engine.Input
local Phase = Engine.TouchPhase
local Vector2 = Engine.Vector2

local Run = {}
Run.__index = Run

local SETTLE_FRAMES = 120    -- online, map open and no finger down, before a sample
local DROP_CHANCE = 1 / 1500 -- a frame's chance of dropping the connection while online

local main = Korvane.Main.Instance

local function report(line)
    print("long-run: " .. line)
    io.stdout:flush()
end

local function stored(key)
    return tonumber(main:GetData("longRun." .. key)) or 0
end

local function store(key, value)
    main:SetData("longRun." .. key, tostring(value))
end

--- Every button of the user interface that is on show, with its centre in screen pixels from the
--- bottom left (the UI's global places are pixels from the top left).
local function visibleButtons()
    local root = Engine.UI.Root.inst
    local found = {}
    local function walk(node, depth)
        for i = 0, node.numChildren - 1 do
            local child = node:GetChildAt(i)
            if child.visible then
                local ok, title = pcall(function() return child.title end)
                if ok and title then
                    local centre = child:LocalToGlobal(Vector2(child.width / 2, child.height / 2))
                    found[#found + 1] = { title = title, x = centre.x, y = Engine.Screen.height - centre.y }
                elseif depth < 3 and pcall(function() return child.numChildren end) then
                    walk(child, depth + 1)
                end
            end
        end
    end
    walk(root, 1)
    return found
end

function Run.New(behaviour)
    math.randomseed(settings.seed, stored("restarts"))
    return setmetatable({ target = behaviour, settled = 0, sampled = stored("restarts") == 0, fingers = {},
                          gesture = nil, dropped = false, lost = false }, Run)
end

--- The frame counted from the run's start, which the first playing sets.
function Run.frame()
    return Engine.Time.frameCount - stored("start")
end

function Run:touch(finger, phase, x, y)
    Input.FeedTouch(phase, finger, Vector2(x, y))
    self.fingers[finger] = phase ~= Phase.Ended and phase ~= Phase.Canceled or nil
end

function Run:liftFingers()
    for finger in pairs(self.fingers) do self:touch(finger, Phase.Canceled, 0, 0) end
    self.gesture = nil
end

local function randomPoint()
    local w, h = Engine.Screen.width, Engine.Screen.height
    return w * (0.1 + 0.8 * math.random()), h * (0.2 + 0.6 * math.random())
end

--- A new gesture: a table whose step(self, k) plays its k-th frame and returns false at its end.
function Run:pickGesture()
    local roll = math.random()
    if roll < 0.35 then
        local x0, y0 = randomPoint()
        local x1, y1 = randomPoint()
        local frames = math.random(8, 30)
        return function(run, k)
            local t = k / frames
            run:touch(0, k == 0 and Phase.Began or (k == frames and Phase.Ended or Phase.Moved),
                      x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            return k < frames
        end
    elseif roll < 0.5 then
        local cx, cy = randomPoint()
        local from, to = 40 + 200 * math.random(), 40 + 200 * math.random()
        local frames = math.random(10, 25)
        return function(run, k)
            local r = from + (to - from) * k / frames
            local phase = k == 0 and Phase.Began or (k == frames and Phase.Ended or Phase.Moved)
            run:touch(0, phase, cx - r, cy)
            run:touch(1, phase, cx + r, cy)
            return k < frames
        end
    elseif roll < 0.7 then
        local x, y = randomPoint()
        return function(run, k)
            run:touch(0, k == 0 and Phase.Began or Phase.Ended, x, y)
            return k < 1
        end
    elseif roll < 0.85 then
        local buttons = visibleButtons()
        if #buttons == 0 then return nil end
        local button = buttons[math.random(#buttons)]
        return function(run, k)
            run:touch(0, k == 0 and Phase.Began or Phase.Ended, button.x, button.y)
            return k < 1
        end
    end
    local frames = math.random(5, 60)
    return function(_, k) return k < frames end
end

function Run:play()
    if not self.gesture then
        local step = self:pickGesture()
        if step then self.gesture = { step = step, k = 0 } end
        return
    end
    if not self.gesture.step(self, self.gesture.k) then
        self.gesture = nil
    else
        self.gesture.k = self.gesture.k + 1
    end
end

--- Drops the game connection from the server's side now and then; the sample logs in again by
--- itself, which counts as a reconnect once the connection that was dropped had been lost.
function Run:network()
    if self.dropped then
        if LoginModel.state == "reconnecting" then self.lost = true end
        if self.lost and LoginModel.state == "online" then
            self.dropped, self.lost = false, false
            store("reconnects", stored("reconnects") + 1)
        end
    elseif LoginModel.state == "online" and math.random() < DROP_CHANCE then
        Korvane.NetworkManager.Instance:SendMessage("", "Session.Drop", 3)
        self.dropped = true
        store("drops", stored("drops") + 1)
    end
end

function Run:Update()
    if stored("start") == 0 then store("start", Engine.Time.frameCount - 1) end
    local frame = Run.frame()
    if frame >= settings.frames then
        self:liftFingers()
        report(string.format("done %d restarts %d drops %d reconnects %d", frame, stored("restarts"),
                             stored("drops"), stored("reconnects")))
        Engine.App.Quit()
        return
    end
    if frame >= (stored("restarts") + 1) * settings.restartEvery then
        self:liftFingers()
        store("restarts", stored("restarts") + 1)
        -- The restart leaves scene objects standing; the entry module makes this one anew.
        Engine.SceneObject.Destroy(self.target.gameObject)
        main:Restart()
        self.Update = function() end  -- this environment ends with the restart
        return
    end
    if not self.sampled then
        -- Fresh from a restart: the same state every time, before any input.
        if LoginModel.state == "online" and WorldMap.isOpen and Korvane.TouchManager.touchCount == 0 then
            self.settled = self.settled + 1
        end
        if self.settled >= SETTLE_FRAMES then
            self.sampled = true
            collectgarbage("collect")
            report(string.format("sample %d %d %d %d", stored("restarts"), frame, Engine.App.liveObjectCount,
                                 math.floor(collectgarbage("count"))))
        end
        return
    end
    if LoginModel.state == "online" then self:play() elseif self.gesture then self:liftFingers() end
    self:network()
end

return Run
