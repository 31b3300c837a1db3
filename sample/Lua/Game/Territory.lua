-- Alliance land on the world map. While the map is open, the buildings of a few alliances
-- (Game/TerritoryData) are reported to a territory calculator, and the renderer of the same name
-- draws what it traces: each alliance's land in its colour, planned buildings dashed, buildings
-- that do not count grey, the selected building blinking, and, once the map is zoomed out, the
-- land filled. A tap on land names its alliance.
local Data = require("Game/TerritoryData")
local Widgets = require("Game/Widgets")
local WorldMap = require("Game/WorldMap")

local Land = Korvane.UnionLand3
local Line = Land.UnionLineTypeEnum
local Place = Land.EPlaceType

local Territory = {}
-- The behaviour that reports the first drawing has a table of its own: the module's Start is not
-- its Start.
local Watcher = {}
Watcher.__index = Watcher

local NAME = "world"
local MATERIALS = "Map/Territory/"
-- The owner's label stands above the map's own cell info, at the lower left.
local LABEL_W, LABEL_H, LABEL_BOTTOM = 520, 44, 24 + 64 + 12

local shown = nil  -- { calc, renderer, onLod, watcher (its object) } while the map is open
local label = nil  -- { root, text }: the owner of the last tapped cell

local function cell(x, y)
    return Land.Tools.PosXYToIndex(x, y)
end

local function setMaterials(renderer)
    renderer:SetLineMatPath(Line.Solid, MATERIALS .. "line_solid")
    renderer:SetLineMatPath(Line.Dotted, MATERIALS .. "line_dotted")
    renderer:SetLineMatPath(Line.BlinkDotted, MATERIALS .. "line_blink")
    renderer:SetPlaceMatPath(Place.Inside, MATERIALS .. "place_inside")
    renderer:SetPlaceMatPath(Place.Outside, MATERIALS .. "place_outside")
    renderer:SetPlaceHoleMatPath(Place.Inside, MATERIALS .. "place_hole")
    renderer:SetPlaceHoleMatPath(Place.Outside, MATERIALS .. "place_hole")
end

local function report(calc)
    for _, alliance in ipairs(Data.alliances) do
        calc:SetUnionColor(alliance.id, Engine.Color(table.unpack(alliance.colour)))
        for _, b in ipairs(alliance.buildings) do
            local land, build = b.land, b.build
            calc:AddTerritoryData(alliance.id, cell(b.x, b.y), b.source, b.at, land[1], land[2], land[3], land[4],
                                  build[1], build[2], build[3], build[4])
        end
        local selected = alliance.selected
        if selected then
            calc:SetSelectTerritory(alliance.id, cell(Data.centre.x + selected.dx, Data.centre.y + selected.dy), true)
        end
    end
end

--- The shown children of a root: the outlines or fills on the map.
local function countShown(root)
    local transform, count = root.transform, 0
    for i = 0, transform.childCount - 1 do
        if transform:GetChild(i).gameObject.activeSelf then count = count + 1 end
    end
    return count
end

local function show()
    if shown then return end
    -- Managers live on persistent objects: ones left by an earlier game go first.
    Land.VUnionLandLineMgr.DeleteMgr(NAME)
    Land.UnionLandLineCalculate.DeleteMgr(NAME)
    local calc = Land.UnionLandLineCalculate.CreateMgr(NAME)
    local renderer = Land.VUnionLandLineMgr.CreateMgr(NAME)
    setMaterials(renderer)
    report(calc)
    renderer:SetVisible(true)

    local lods = Korvane.MapLodMgr.Instance
    local function onLod(lod) renderer:OnLodChange(lod) end
    if lods:GetCurLod() >= 0 then onLod(lods:GetCurLod()) end
    lods:RegisterLodChangeListener(onLod)
    shown = { calc = calc, renderer = renderer, onLod = onLod }
    shown.watcher = Engine.SceneObject("Territory")
    Korvane.LuaBehaviour.AddLuaComponent(shown.watcher, "Game/Territory")
end

local function hide()
    if not shown then return end
    Korvane.MapLodMgr.Instance:UnregisterLodChangeListener(shown.onLod)
    Engine.SceneObject.Destroy(shown.watcher)
    Land.VUnionLandLineMgr.DeleteMgr(NAME)
    Land.UnionLandLineCalculate.DeleteMgr(NAME)
    shown = nil
    if label then
        label.root:Dispose()
        label = nil
    end
end

local function allianceOf(id)
    for _, alliance in ipairs(Data.alliances) do
        if alliance.id == id then return alliance end
    end
    return nil
end

--- Names the alliance whose land was tapped; the map shows the cell's own info as well.
local function onTap(_, _, worldX, worldZ)
    if not shown then return false end
    local alliance = allianceOf(shown.calc:GetBelongUnionID(cell(math.floor(worldX), math.floor(worldZ))))
    label = label or Widgets.InfoLabel(LABEL_W, LABEL_H, LABEL_BOTTOM, 24)
    label.root.visible = alliance ~= nil
    if alliance then
        label.text.text = "Land of the " .. alliance.name
        label.text.color = Engine.Color(table.unpack(alliance.colour))
        print("territory: tap on the land of the " .. alliance.name)
        io.stdout:flush()
    end
    return false
end

-- The watcher: once the first drawing is done, says what is on the map.

function Territory.New()
    return setmetatable({}, Watcher)
end

function Watcher:Update()
    if not shown or self.reported then return end
    local calc, renderer = shown.calc, shown.renderer
    if calc.needCalculate or calc.isCalculating or calc.hasNewLineData or renderer.IsDrawing then return end
    self.reported = true
    print(string.format("territory: %d alliances drawn, %d outlines and %d fills shown", #Data.alliances,
                        countShown(renderer.LineRoot), countShown(renderer.PlaceRoot)))
    io.stdout:flush()
end

--- Hooks the land into the world map: drawn while it is open, named when it is tapped.
function Territory.Start()
    -- A listener added while the map is open is called at once, so the close one goes first.
    WorldMap.AddCloseListener(hide)
    WorldMap.AddOpenListener(show)
    WorldMap.AddTapHandler(onTap)
end

return Territory
