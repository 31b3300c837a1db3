-- The open city, a script behaviour on the city's root: the fog clears a ring at a time, the
-- workshop can be dragged to another place (the camera follows its footprint, and it blinks, red
-- where it may not stand), a villager walks the streets with a health bar over him, the
-- watchtower shoots at him on a curve, and a tap on a building opens its card over the blurred
-- city. Everything it made for the screen goes with it when the city closes.
local City = require("Game/City")
local CityDialog = require("Game/CityDialog")

local UI = Engine.UI
local Vector3 = Engine.Vector3

local CityView = {}
CityView.__index = CityView

-- The ground is 40 x 40 cells of one unit around the origin; the navigation grid packs a cell
-- as x + y * GRID with x along +z and y along -x from its corner.
local HALF = 20
local GRID = 10000
local CORNER = Vector3(HALF, 0, -HALF)
local FOG_HEIGHT = 3.5  -- the fog plane's, which its cleared ground must share
-- Half sides of the cleared square after each step; the last step clears the whole city.
local FOG_STEPS = { 6, 10.5, 15 }
local FOG_PAUSE = 4  -- seconds between two steps
local SHOT_PAUSE = 3
local TAP_SLOP = 12  -- pixels a finger may travel and still tap
local BAR_W, BAR_H = 96, 14

local BUILDINGS = {
    TownHall = { size = 6, title = "Town hall",
                 text = "The heart of the city. Its keeper counts the harvest and settles disputes." },
    Workshop = { size = 4, title = "Workshop",
                 text = "Carts and tools are made here. Drag it to give it a better place.", draggable = true },
    Watchtower = { size = 2, title = "Watchtower",
                   text = "Its archer keeps the roads clear of raiders, day and night." },
    Granary = { size = 4, title = "Granary", text = "Grain for a hard winter, kept dry under a red roof." },
    House = { size = 4, title = "House",
              text = "Home of the villager who walks the streets, when he is not dodging arrows." },
}

local function footprint(x, z, size)
    local h = size / 2
    return { Vector3(x - h, 0, z - h), Vector3(x - h, 0, z + h), Vector3(x + h, 0, z + h), Vector3(x + h, 0, z - h) }
end

local function cellIndex(x, z, size)
    local half = size // 2
    return math.floor(z - CORNER.z - half + 0.5) + math.floor(CORNER.x - x - half + 0.5) * GRID
end

local function child(root, path, type)
    local node = root.transform:Find(path)
    assert(node, "the city has no " .. path)
    return type and node.gameObject:GetComponent(type) or node.gameObject
end

function CityView.New(target)
    local self = setmetatable({ root = target.gameObject, sinceFog = 0, sinceShot = 0, rest = 0, health = 1 }, CityView)
    self:setUpCamera()
    self:setUpBuildings()
    self:setUpVillager()
    self:showFog()
    return self
end

function CityView:setUpCamera()
    local cameraObject = child(self.root, "CityCamera")
    self.camera = cameraObject:GetComponent(Engine.Camera)
    self.direct = cameraObject:GetComponent(Korvane.City.CameraDirectMove)
    self.track = cameraObject:GetComponent(Korvane.City.CameraTrackMove)
    self.track.enabled = false
    -- A finger that came down on the HUD or a dialog moves nothing.
    local onUI = function() return UI.Stage.IsTouchOnUI(0) end
    self.direct.touchInvalidHandler = onUI
    self.track.touchInvalidHandler = onUI
    -- The fog camera sees what the city camera sees; its mask keeps the screen's shape.
    local fog = child(self.root, "CityCamera/FogCameraStatic")
    fog:GetComponent(Engine.Camera).enabled = false
    local params = fog:GetComponent(Korvane.FogCameraParams)
    params.RTWidth = 512
    params.RTHeight = math.max(1, math.floor(512 * Engine.Screen.height / Engine.Screen.width + 0.5))
    self.fog = child(self.root, "Fog", Korvane.GenFogMask)
end

function CityView:setUpBuildings()
    Korvane.NavMeshMgr.Init()
    self.nav = Korvane.NavMeshMgr.Instance
    self.nav:InitNavMesh(CORNER, 2 * HALF, 2 * HALF, Vector3(0, 0, 0), 1, GRID, 0)
    self.buildings = {}
    local holder = child(self.root, "Buildings").transform
    for i = 0, holder.childCount - 1 do
        local object = holder:GetChild(i).gameObject
        local building = setmetatable({ id = i + 1, object = object, parts = {} }, { __index = BUILDINGS[object.name] })
        for j = 0, object.transform.childCount - 1 do
            local part = object.transform:GetChild(j).gameObject:GetComponent(Korvane.CityBuildingRendererSetting)
            if part then table.insert(building.parts, part) end
        end
        self.buildings[object] = building
        self:placeObstacle(building)
    end
    self.nav:UpdateNavMesh()
end

function CityView:placeObstacle(building)
    local p = building.object.transform.position
    self.nav:AddOrUpdateObstacle(building.id, cellIndex(p.x, p.z, building.size), building.size, building.size)
end

function CityView:setUpVillager()
    local villager = Korvane.ResMgr.Instance:Instantiate("City/View/Villager")
    villager.transform:SetParent(self.root.transform, false)
    villager.transform.position = Vector3(-3, 0, -9)
    self.villager = villager
    self.walker = villager:AddComponent(Korvane.NavAgentWrapper)
    self.walker:SetMoveTransform(villager.transform)
    self.walker:SetMoveSpeed(1.8)
    self.walker:SetRotSpeed(360)

    -- The health bar: a track and its fill on a layer of bars under the HUD, which the bars'
    -- manager orders by depth and the anchor over the villager's head keeps in place.
    local screen = UI.Root.inst
    self.bars = UI.Component()
    self.bars:SetSize(screen.width, screen.height)
    self.bars.touchable = false
    screen:AddChildAt(self.bars, 0)
    local bar = UI.Component()
    local track = UI.Graph()
    track:SetSize(BAR_W, BAR_H)
    track:SetXY(-BAR_W / 2, -BAR_H)
    track:DrawRect(2, Engine.Color(0.1, 0.08, 0.06, 1), Engine.Color(0.22, 0.16, 0.12, 0.9))
    bar:AddChild(track)
    self.fill = UI.Graph()
    self.fill:SetXY(-BAR_W / 2 + 3, -BAR_H + 3)
    bar:AddChild(self.fill)
    self.bars:AddChild(bar)
    local manager = self.root:AddComponent(Korvane.BloodPosMgr)
    manager:SetBloodMainUI(self.bars)
    manager:AddBloodUI(villager, bar, "villager")
    child(villager, "BarAnchor", Korvane.BloodPosRefresh):AttachUI(bar, self.camera)
    self:showHealth()
end

function CityView:showHealth()
    local w = math.max(1, (BAR_W - 6) * self.health)
    local colour = self.health > 0.5 and Engine.Color(0.36, 0.8, 0.36, 1) or Engine.Color(0.9, 0.32, 0.22, 1)
    self.fill:SetSize(w, BAR_H - 6)
    self.fill:Clear()
    self.fill:DrawRect(0, colour, colour)
end

--- Hands the fog the whole cleared ground of the step reached; the last step clears the city.
--- The fog reads its mask where the plane is, above the ground: the cleared square is laid there
--- along the view, over the ground it clears.
function CityView:showFog()
    local step = City.fogStep
    if step == 0 then return end
    local half = FOG_STEPS[step] or 2 * HALF
    local forward = self.camera.transform.forward
    local lift = FOG_HEIGHT / -forward.y
    local x, y, z = -forward.x * lift, FOG_HEIGHT, -forward.z * lift
    self.fog:GenFogMaskFunc({ Vector3(x - half, y, z - half), Vector3(x - half, y, z + half),
                              Vector3(x + half, y, z + half), Vector3(x + half, y, z - half) },
                            step > #FOG_STEPS)
end

function CityView:stepFog(dt)
    if City.fogStep > #FOG_STEPS then return end
    self.sinceFog = self.sinceFog + dt
    if City.fogStep > 0 and self.sinceFog < FOG_PAUSE then return end
    self.sinceFog = 0
    City.fogStep = City.fogStep + 1
    self:showFog()
    print(string.format("city: the fog cleared to step %d", City.fogStep))
    io.stdout:flush()
end

function CityView:walk(dt)
    if self.walking then return end
    self.rest = self.rest - dt
    if self.rest > 0 then return end
    local wanted = Vector3(math.random() * 34 - 17, 0, math.random() * 34 - 17)
    local point = Vector3(0, 0, 0)  -- the nearest point of the streets, written in place
    if not self.nav:GetValidTargetPos(wanted, point) then return end
    self.walking = true
    self.walker:SetTargetPos(point, function()
        self.walking = false
        self.rest = 1 + math.random() * 2
    end)
end

--- The watchtower's archer looses an arrow that arcs over to the villager and swerves a little.
function CityView:shoot(dt)
    self.sinceShot = self.sinceShot + dt
    if self.sinceShot < SHOT_PAUSE then return end
    self.sinceShot = 0
    local tower = child(self.root, "Buildings/Watchtower").transform.position
    local shot = Korvane.ResMgr.Instance:Instantiate("City/View/Shot")
    shot.transform:SetParent(self.root.transform, false)
    shot.transform.position = tower + Vector3(0, 5.6, 0)
    local at = self.villager.transform.position + Vector3(0, 0.9, 0)
    local key = Engine.Keyframe
    local speed = Engine.AnimationCurve({ key(0, 9), key(1, 14) })
    local side = Engine.AnimationCurve({ key(0, 0), key(0.5, 0.06), key(1, 0) })
    local rise = Engine.AnimationCurve({ key(0, 0), key(0.5, 0.3), key(1, 0) })
    shot:GetComponent(Korvane.EntityMove):EntityMoveTo(speed, side, rise, at.x, at.y, at.z, function()
        Engine.SceneObject.Destroy(shot)
        self.health = self.health - 0.25
        if self.health <= 0 then self.health = 1 end  -- he gets up again
        self:showHealth()
    end)
end

-- ---- touches ---------------------------------------------------------------------------------

function CityView:pick(position)
    local ray = self.camera:ScreenPointToRay(Vector3(position.x, position.y, 0))
    local hit, object = Korvane.PyhsicsUtil.Raycast(ray, 200, 1 << City.BUILDING_LAYER)
    return hit and self.buildings[object] or nil
end

local function tint(building, blink, invalid)
    for _, part in ipairs(building.parts) do
        part:SetBlink(blink)
        part:SetInvalidPosition(invalid)
    end
end

--- Whether a footprint centred at (x, z) would cover another building or leave the ground.
function CityView:blocked(moving, x, z)
    local h = moving.size / 2
    if math.abs(x) + h > HALF or math.abs(z) + h > HALF then return true end
    for object, other in pairs(self.buildings) do
        if other ~= moving then
            local p = object.transform.position
            local reach = (other.size + moving.size) / 2
            if math.abs(p.x - x) < reach and math.abs(p.z - z) < reach then return true end
        end
    end
    return false
end

function CityView:beginDrag(building)
    local at = building.object.transform.position
    self.drag = { building = building, from = at, invalid = false }
    self.direct.enabled = false
    self.track.enabled = true
    local edge = HALF - 0.5
    local corners = {
        Vector3(-edge, 0, -edge), Vector3(-edge, 0, edge), Vector3(edge, 0, edge), Vector3(edge, 0, -edge),
    }
    self.track:SetTrackingTarget(footprint(at.x, at.z, building.size), corners)
    tint(building, true, false)
end

--- Follows the dragged footprint: the building stands on its centre, red where it may not stay.
function CityView:followDrag()
    local drag = self.drag
    local x, z = 0, 0
    local polygon = self.track.trackingWorldPolygon
    for _, p in ipairs(polygon) do
        x, z = x + p.x / #polygon, z + p.z / #polygon
    end
    drag.building.object.transform.position = Vector3(x, 0, z)
    local invalid = self:blocked(drag.building, x, z)
    if invalid ~= drag.invalid then
        drag.invalid = invalid
        tint(drag.building, true, invalid)
    end
end

--- Puts the dragged building down on whole cells, or back where it stood when it may not stay.
function CityView:endDrag()
    local drag = self.drag
    self.drag = nil
    local building = drag.building
    local p = building.object.transform.position
    local x, z = math.floor(p.x + 0.5), math.floor(p.z + 0.5)
    if self:blocked(building, x, z) then x, z = drag.from.x, drag.from.z end
    building.object.transform.position = Vector3(x, 0, z)
    self:placeObstacle(building)
    self.nav:UpdateNavMesh()
    tint(building, false, false)
    self.track.enabled = false
    self.direct.enabled = true
    print(string.format("city: the %s stands at %d, %d", building.object.name, x, z))
    io.stdout:flush()
end

function CityView:openCard(building)
    self.direct.enabled = false
    self.dialog = CityDialog.Open(building.title, building.text, function()
        self.dialog = nil
        self.direct.enabled = true
    end)
end

function CityView:touch()
    if Engine.Input.touchCount ~= 1 then
        if self.drag then self:endDrag() end
        self.press = nil
        return
    end
    local touch = Engine.Input.GetTouch(0)
    local phase = touch.phase
    if phase == Engine.TouchPhase.Began then
        self.press = { at = touch.position, moved = false }
        if UI.Stage.IsTouchOnUI(touch.fingerId) then
            self.press = nil
            return
        end
        local building = self:pick(touch.position)
        self.press.building = building
        if building and building.draggable then self:beginDrag(building) end
    elseif not self.press then
        return
    elseif phase == Engine.TouchPhase.Ended or phase == Engine.TouchPhase.Canceled then
        local press = self.press
        self.press = nil
        if self.drag then self:endDrag() end  -- a tap has not moved it
        if not press.moved and press.building then self:openCard(press.building) end
    else
        local d = touch.position - self.press.at
        if d.x * d.x + d.y * d.y > TAP_SLOP * TAP_SLOP then self.press.moved = true end
        if self.drag and self.press.moved then self:followDrag() end
    end
end

function CityView:Update()
    local dt = Engine.Time.deltaTime
    self:stepFog(dt)
    self:walk(dt)
    self:shoot(dt)
    if not self.dialog then self:touch() end
end

function CityView:OnDestroy()
    if self.dialog then self.dialog:Close() end
    self.bars:Dispose()
    Korvane.NavMeshMgr.DeInit()
end

return CityView
