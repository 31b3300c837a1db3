-- The world map: opens once the player is online and stays until the scripts go. Dragging moves
-- the camera (it coasts when let go), the wheel zooms, a tap shows the cell and what stands on it,
-- and a button flies out to the far level, where the ground is tinted by what grows on it, and
-- back. Other modules hook in with the listeners and tap handlers below.
local LoginModel = require("Model/LoginModel")
local Hud = require("Game/Hud")
local Objects = require("Game/Objects")
local Widgets = require("Game/Widgets")
require("Game/DynamicRes")

local Vector3 = Engine.Vector3
local Coord = Korvane.MapCoordHelper
local CameraMoveMgr = Korvane.CameraMoveMgr

local WorldMap = { isOpen = false }
-- The behaviour that drives the map has a table of its own: the module's Start is not its Start.
local Behaviour = {}
Behaviour.__index = Behaviour

local NEAR_SIZE = 3      -- orthographic sizes of the two views
local FAR_SIZE = 40
local FLY_TIME = 1.2     -- seconds
local FLY_MOVE_TIME = 1  -- seconds of a FlyTo's move, after its zoom
local INFO_W, INFO_H = 760, 64

local openListeners, closeListeners, tapHandlers = {}, {}, {}
local map = nil     -- Korvane.MapMgr while open
local info = nil    -- the label of the last tapped cell
local button = nil  -- "Far view" / "Near view"
local lastView = nil  -- the view rectangle's centre and size of the last frame
local moving = false
local opened = false  -- it opens by itself once; after a Close, whoever closed it opens it again
local leftAt = nil    -- the camera's place and size when the map last closed, where it opens again

local function call(listeners)
    for _, listener in ipairs(listeners) do listener() end
end

--- What the cell under a ground point is, and what covers it, from the map's static data.
local function describeCell(worldX, worldZ)
    local x, y = math.floor(worldX), math.floor(worldZ)
    if x < 0 or y < 0 or x >= Coord.MapSize or y >= Coord.MapSize then
        return string.format("(%d, %d): beyond the map", x, y)
    end
    local index = Coord.PosXY2Index(x, y)
    local isObstacle, originX, originY, sizeX, sizeY = map:GetDecorationInfo(x, y)
    local what = "open ground"
    if originX >= 0 then
        local blocks = Korvane.MMapBlockMgr.Instance
        local origin = Coord.PosXY2Index(originX, originY)
        local block = blocks:GetBlock(Coord.PosIndex2BlockIndex(origin))
        local kind = block and blocks:GetDecorateByCfgID(block:RelativePosIndex2DecorateCfgID(
            Coord.AbsPosIndex2RelPosIndex(origin)))
        what = string.format("%s %dx%d from (%d, %d)%s", kind and kind.name or "decoration", sizeX, sizeY,
                             originX, originY, isObstacle and ", blocks the way" or "")
    end
    return string.format("cell %d (%d, %d): %s", index, x, y, what)
end

-- A tap is reported as it starts and again as it ends; it counts once.
local function onTap(gesture)
    if gesture.State ~= Korvane.GestureState.Starting then return end
    local position = gesture.Position
    local worldX, _, worldZ = map:ScreenPosXY2WorldPosXYZ(position.x, position.y)
    for _, handler in ipairs(tapHandlers) do
        if handler(position.x, position.y, worldX, worldZ) then return end
    end
    local text = describeCell(worldX, worldZ)
    info.text.text = text
    info.root.visible = true
    print("worldmap: tap " .. text)
    io.stdout:flush()
end

-- A tap on the buttons or labels is theirs. The recogniser passes a frame's tap to the map only
-- when nobody listens for taps on the user interface.
local function onInterfaceTap() end

local function onLevel(lod)
    if button then button.title = lod >= 1 and "Near view" or "Far view" end
    print(lod >= 1 and "worldmap: far level" or "worldmap: near level")
    io.stdout:flush()
end

-- A click during a flight turns it round once the level has changed.
local function onFly()
    if not WorldMap.isOpen then return end
    local far = Korvane.MapLodMgr.Instance:GetCurLod() < 1
    CameraMoveMgr.ZoomCameraToTarget(far and FAR_SIZE or NEAR_SIZE, FLY_TIME)
end

--- Says where the camera came to rest after it moved (and where it starts), for whoever watches
--- the output: once it stands still with no finger down.
local function watchCamera()
    local centerX, centerZ = CameraMoveMgr.GetCameraArea()
    local size = CameraMoveMgr.MainCamera.orthographicSize
    local now = { x = centerX, z = centerZ, size = size }
    if lastView and (lastView.x ~= now.x or lastView.z ~= now.z or lastView.size ~= now.size) then
        moving = true
    elseif moving and Korvane.TouchManager.touchCount == 0 then
        moving = false
        print(string.format("worldmap: view at %.3f, %.3f size %.3f", now.x, now.z, now.size))
        io.stdout:flush()
    end
    lastView = now
end

function WorldMap.Open()
    if WorldMap.isOpen then return end
    map = Korvane.MapMgr.Instance
    map:Init()
    local camera = map:GetMapCamera()
    assert(camera, "the world map's root has no camera")
    local edge = Coord.MapSize * Coord.CellSize
    -- Clockwise seen from above: the view's centre stays on the map.
    CameraMoveMgr.SetCameraMoveAreaLimit({ Vector3(0, 0, 0), Vector3(0, 0, edge), Vector3(edge, 0, edge),
                                           Vector3(edge, 0, 0) })
    Korvane.GestureMgr.RegisterListener(Korvane.GestureType.UIOneFingerTap, onInterfaceTap)
    Korvane.GestureMgr.RegisterListener(Korvane.GestureType.OneFingerTap, onTap)
    Korvane.MapLodMgr.Instance:RegisterLodChangeListener(onLevel)
    -- The decorations stream on view changes; the first one shows what the camera starts on, or
    -- where the player left it.
    if leftAt then
        CameraMoveMgr.MoveCamera(leftAt.position, leftAt.size, true)
    else
        CameraMoveMgr.MoveCamera(camera.transform.position, camera.orthographicSize, true)
    end
    info = info or Widgets.InfoLabel(INFO_W, INFO_H, 24, 26)
    button = button or Hud.AddButton("Far view", onFly)
    button.visible = true
    WorldMap.isOpen = true
    opened = true
    lastView, moving = nil, true
    print("worldmap: open")
    io.stdout:flush()
    call(openListeners)
end

function WorldMap.Close()
    if not WorldMap.isOpen then return end
    call(closeListeners)
    WorldMap.isOpen = false
    Korvane.GestureMgr.UnregisterListener(Korvane.GestureType.OneFingerTap, onTap)
    Korvane.GestureMgr.UnregisterListener(Korvane.GestureType.UIOneFingerTap, onInterfaceTap)
    local camera = map:GetMapCamera()
    if camera then leftAt = { position = camera.transform.position, size = camera.orthographicSize } end
    map:DeInit()
    map = nil
    if button then button.visible = false end
    if info then info.root.visible = false end
end

--- fn() when the map has opened; at once when it is open already.
function WorldMap.AddOpenListener(fn)
    openListeners[#openListeners + 1] = fn
    if WorldMap.isOpen then fn() end
end

--- fn() when the map is about to close; at once when it is open already.
function WorldMap.AddCloseListener(fn)
    closeListeners[#closeListeners + 1] = fn
    if WorldMap.isOpen then fn() end
end

--- fn(screenX, screenY, worldX, worldZ) on a tap of the map, in order of adding; the first that
--- returns true takes the tap, else the map shows the cell.
function WorldMap.AddTapHandler(fn)
    tapHandlers[#tapHandlers + 1] = fn
end

--- Zooms to `size` (the current one when nil), then glides to the ground point (x, z).
function WorldMap.FlyTo(x, z, size)
    CameraMoveMgr.MoveCameraToTarget(x, 0, z, size or 0, FLY_MOVE_TIME, FLY_TIME)
end

function WorldMap.New(target)
    return setmetatable({ target = target }, Behaviour)
end

function Behaviour.Update()
    if not WorldMap.isOpen then
        if not opened and LoginModel.state == "online" then WorldMap.Open() end
        return
    end
    map:Update()
    watchCamera()
end

function Behaviour.OnDestroy()
    WorldMap.Close()
    if info then info.root:Dispose() end
end

--- Opens the map once the player is online, on an object of its own that goes before a restart
--- (closing the map first).
function WorldMap.Start()
    Korvane.LuaBehaviour.AddLuaComponent(Objects.Make("WorldMap"), "Game/WorldMap")
end

return WorldMap
