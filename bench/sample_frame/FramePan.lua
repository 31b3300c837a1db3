-- Pans and zooms the sample's world map for the frame bench. Once the player is online and the
-- map open, it lets the view settle, then moves the camera for PAN_FRAMES frames: a figure of
-- eight round the start view at about a screen a second, zooming in and out across the near
-- level's sizes, with one flight out to the far level and back in the middle. It prints the first
-- and the last frame it moved in ("frame-pan: frames FIRST LAST") and quits. The entry module puts
-- it on an object of its own as a script behaviour.
local LoginModel = require("Model/LoginModel")
local WorldMap = require("Game/WorldMap")

local CameraMoveMgr = Korvane.CameraMoveMgr

local Pan = {}
Pan.__index = Pan

local SETTLE_FRAMES = 90
local PAN_FRAMES = 3000
local REACH_X, REACH_Z = 150, 75         -- world units from the start view
local NEAR_LOW, NEAR_HIGH = 3, 4.9       -- orthographic sizes inside the near level
local ZOOM_PERIOD = 500                  -- frames
local FAR_FROM, FAR_FRAMES, FAR_TOP = 1200, 300, 20

--- The ground point (y = 0) that the camera looks at.
local function lookedAt(camera)
    local t = camera.transform
    local from, ahead = t.position, t.forward
    local distance = -from.y / ahead.y
    return from.x + ahead.x * distance, from.z + ahead.z * distance
end

local function sizeAt(step)
    if step >= FAR_FROM and step < FAR_FROM + FAR_FRAMES then
        return NEAR_HIGH + (FAR_TOP - NEAR_HIGH) * math.sin(math.pi * (step - FAR_FROM) / FAR_FRAMES)
    end
    return NEAR_LOW + (NEAR_HIGH - NEAR_LOW) * (0.5 - 0.5 * math.cos(2 * math.pi * step / ZOOM_PERIOD))
end

function Pan.New()
    return setmetatable({ waited = 0 }, Pan)
end

function Pan:Update()
    if not (WorldMap.isOpen and LoginModel.state == "online") then return end
    if self.waited < SETTLE_FRAMES then
        self.waited = self.waited + 1
        return
    end
    local camera = CameraMoveMgr.MainCamera
    if not self.start then
        local x, z = lookedAt(camera)
        local from = camera.transform.position
        self.start = { x = x, z = z, dx = from.x - x, dy = from.y, dz = from.z - z }
        self.step = 0
        self.first = Engine.Time.frameCount
    end
    local s, t = self.start, self.step / PAN_FRAMES * 2 * math.pi
    local x, z = s.x + REACH_X * math.sin(t), s.z + REACH_Z * math.sin(2 * t)
    CameraMoveMgr.MoveCamera(Engine.Vector3(x + s.dx, s.dy, z + s.dz), sizeAt(self.step), true)
    self.step = self.step + 1
    if self.step == PAN_FRAMES then
        print(string.format("frame-pan: frames %d %d", self.first, Engine.Time.frameCount))
        io.stdout:flush()
        Engine.App.Quit()
    end
end

return Pan
