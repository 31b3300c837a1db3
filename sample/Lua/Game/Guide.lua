-- The guided cut-scene: the HUD's "Guide" button plays it on the view the player looks at. A
-- beacon rises from the ground and glides to the middle, the cut-scene stops at its pause point
-- until the player taps, the beacon bobs in a loop (three turns, or until a tap), the camera shakes
-- with a sound, the guide step is reported finished, and the beacon leaves. The cut-scene is a
-- template of its own (Guide/GuideCut) with the registry of its directors; the registry calls back
-- when the cut-scene is done, and the template is taken down again.
local Hud = require("Game/Hud")

local UI = Engine.UI
local Timeline = Korvane.Timeline
local Guide = {}
--- One playing of the cut-scene: the template's instance, its director and what it changed. It is
--- the script object of a behaviour on that instance, which updates it each frame.
local Run = {}
Run.__index = Run

local TEMPLATE = "Guide/GuideCut"
local CUT = "GuideIntro"  -- the director's object in the template
local PAUSE_ID = 1        -- the pause point that waits for a tap
local LOOPS = 3           -- turns of the loop when nobody taps
local VIEW_SIZE = 2       -- the camera size at which the cut-scene is laid out at its own size
-- The height a shake leaves the shaken camera at. The cut-scene lifts an orthographic camera
-- that looks down along its line of sight to it first, which does not change what it shows, puts
-- it back where it stood when the shake ends (a shake stops wherever its last swing took it), and
-- lowers it again at the end.
local SHAKE_REST = 35

--- "idle", "playing", "waiting" (at the pause point, for a tap) or "looping".
Guide.state = "idle"
--- The playing in progress, with its `director`; none while idle.
Guide.current = nil

local colours = {
    shade = Engine.Color(0.02, 0.03, 0.06, 0.35),
    hint = Engine.Color(0.95, 0.9, 0.72, 1),
}

--- The camera of the view: the world map's when it has one.
local function viewCamera()
    local ok, camera = pcall(function() return Korvane.CameraMoveMgr.MainCamera end)
    if ok and camera then return camera end
    return Engine.Camera.main
end

--- Where the camera looks at the ground (y = 0), or a point 10 units ahead of it.
local function lookedAt(camera)
    local t = camera.transform
    local from, ahead = t.position, t.forward
    local distance = ahead.y < -0.01 and -from.y / ahead.y or 10
    return Engine.Vector3(from.x + ahead.x * distance, from.y + ahead.y * distance, from.z + ahead.z * distance)
end

--- A veil over the whole screen that takes the next tap, with a line of text near the bottom.
local function veil(text, onTap)
    local root = UI.Root.inst
    local shade = UI.Graph()
    shade:SetSize(root.width, root.height)
    shade:DrawRect(0, colours.shade, colours.shade)
    root:AddChild(shade)
    local hint = UI.TextField()
    hint.fontSize = 44
    hint.color = colours.hint
    hint.autoSize = UI.AutoSizeType.None
    hint.align = UI.AlignType.Center
    hint.touchable = false
    hint:SetSize(root.width, 66)
    hint:SetXY(0, root.height * 0.78)
    hint.text = text
    root:AddChild(hint)
    shade.onClick:Add(function() onTap() end)
    return { shade = shade, hint = hint }
end

local function newRun(onEnd)
    return setmetatable({ onEnd = onEnd, loops = 0, lastTime = 0, looped = false, settled = false }, Run)
end

--- The first clip of the director's track of that name.
local function firstClip(director, track)
    return Timeline.TimelineExtensions.GetTrack(director, track).clips[1]
end

function Run:Begin()
    local camera = viewCamera()
    if not camera then
        print("guide: there is no camera to play on")
        return false
    end
    local object = Korvane.ResMgr.Instance:Instantiate(TEMPLATE)
    if not object then
        print("guide: the cut-scene " .. TEMPLATE .. " is missing")
        return false
    end
    self.object = require("Game/Objects").Keep(object)  -- a cut-scene playing goes before a restart
    local size = camera.orthographic and camera.orthographicSize / VIEW_SIZE or 1
    object.transform.position = lookedAt(camera)
    object.transform.eulerAngles = Engine.Vector3(0, camera.transform.eulerAngles.y, 0)
    object.transform.localScale = Engine.Vector3(size, size, size)

    local registry = object:GetComponent(Timeline.TimelineBehaviour)
    registry:AddPlayableDirector()
    self.registry = registry
    self.director = registry:GetPlayableDirector(CUT)
    self.director:SetReferenceValue("GuideCamera", camera.transform)
    self.loopStart = firstClip(self.director, "LoopStart").start
    self.shakeEnd = firstClip(self.director, "Shake")["end"]
    self:LiftCamera(camera)

    local manager = Timeline.TimeLineManager.Instance
    manager:Clear()  -- every pause point pauses again
    manager:SetFinishCallback(function() print("guide: the guide step is finished") end)
    Korvane.LuaBehaviour.AddLuaComponentWithLuaTable(object, "Game/Guide", self)
    Guide.state = "playing"
    Guide.current = self
    registry:PlayAndEndCall(CUT, function() self:End() end)
    print("guide: the cut-scene plays")
    return true
end

function Run:LiftCamera(camera)
    local t = camera.transform
    local from, ahead = t.position, t.forward
    self.camera, self.home = t, from
    if not camera.orthographic or math.abs(ahead.y) < 0.01 then return end
    local along = (SHAKE_REST - from.y) / ahead.y
    self.lift = Engine.Vector3(ahead.x * along, ahead.y * along, ahead.z * along)
    t.position = Engine.Vector3(from.x + self.lift.x, from.y + self.lift.y, from.z + self.lift.z)
end

function Run:SteadyCamera()
    local t, lift = self.camera, self.lift or Engine.Vector3(0, 0, 0)
    if not (t and Engine.SceneObject.IsAlive(t)) then return end
    t.position = Engine.Vector3(self.home.x + lift.x, self.home.y + lift.y, self.home.z + lift.z)
end

function Run:LowerCamera()
    local t = self.camera
    if t and Engine.SceneObject.IsAlive(t) then t.position = self.home end
end

function Run:ShowVeil(text, onTap)
    self:HideVeil()
    self.veil = veil(text, function()
        self:HideVeil()
        onTap()
    end)
end

function Run:HideVeil()
    if not self.veil then return end
    self.veil.shade:Dispose()
    self.veil.hint:Dispose()
    self.veil = nil
end

--- Lets the loop pass the next time it comes round to its end.
function Run:ReleaseLoop()
    if Guide.state ~= "looping" then return end
    self:HideVeil()
    Timeline.TimeLineManager.Instance.SkipMarkBack = true
    Guide.state = "playing"
end

function Run:Update()
    local director = self.director
    if Guide.state == "idle" or not Engine.SceneObject.IsAlive(director) then return end
    local time = director.time
    if Guide.state == "playing" and director.state == Engine.PlayState.Paused then
        Guide.state = "waiting"
        print("guide: waiting at pause point " .. PAUSE_ID)
        self:ShowVeil("Tap to continue", function()
            Guide.state = "playing"
            print("guide: tapped, going on")
            Timeline.TimeLineManager.Instance:PlayTimeLine(director, PAUSE_ID)
        end)
    elseif Guide.state == "playing" and not self.looped and time >= self.loopStart then
        self.looped = true
        Guide.state = "looping"
        self:ShowVeil("Tap to end the loop", function()
            print("guide: tapped, leaving the loop")
            self:ReleaseLoop()
        end)
    elseif Guide.state == "looping" and time < self.lastTime then
        self.loops = self.loops + 1
        print("guide: loop " .. self.loops)
        if self.loops >= LOOPS - 1 then self:ReleaseLoop() end
    end
    self.lastTime = time
end

--- After the tracks of the frame: a shake that ended in it leaves the camera steady at once.
function Run:LateUpdate()
    if self.settled or Guide.state == "idle" or not Engine.SceneObject.IsAlive(self.director) then return end
    if self.director.time >= self.shakeEnd then
        self.settled = true
        self:SteadyCamera()
    end
end

function Run:End()
    self:HideVeil()
    self:LowerCamera()
    Guide.state = "idle"
    Guide.current = nil
    Engine.SceneObject.Destroy(self.object)
    Korvane.ResMgr.Instance:ReleasePrefab(TEMPLATE)
    print("guide: the cut-scene ended")
    if self.onEnd then self.onEnd() end
end

function Run:OnDestroy()
    self:HideVeil()
end

--- Plays the cut-scene unless one plays already; `onEnd` is called when it has ended.
function Guide.Play(onEnd)
    if Guide.state ~= "idle" then return false end
    return newRun(onEnd):Begin()
end

--- Puts the "Guide" button on the HUD.
function Guide.Start()
    Guide.button = Hud.AddButton("Guide", function() Guide.Play() end)
end

return Guide
