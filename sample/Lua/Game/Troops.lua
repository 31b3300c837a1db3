-- The troops of the world map: every march the game server sends becomes a troop of models with
-- its march line; the camp of monsters idles until a march ends on it, and then they fight; a
-- GPU-skinned soldier patrols beside the camp; a tap on a troop shows what it is. The troop
-- manager lives while the map is open.
local pb = require("pb")
local Config = require("Game/TroopConfig")
local Network = require("Net/Network")
local WorldMap = require("Game/WorldMap")

local Troops = {}
-- The behaviour's table is its own: the module's Start is not a behaviour's Start.
local Behaviour = {}
Behaviour.__index = Behaviour

local LINE_Y = 0.03        -- the march lines lie just above the ground
local SHORT_OF_CAMP = 1.5  -- marches on the camp stop this far before its middle
local BATTLE = 6           -- seconds a battle lasts
local REVIVE = 6           -- seconds until a beaten camp is back
local SOUND_EVERY = 0.8    -- seconds between two battle sounds
local STAY = 20            -- seconds an arrived troop stays before it goes home
local CAMP_TEXT = "a camp of six monsters"
local LABEL_W = 1100        -- pixels of the UI's reference screen
local PATROL = { speed = 0.3, walk = 4, rest = 2 }  -- world units a second, seconds

--- The server's clock, in seconds: its time when the last march came, moved on by ours.
local clockOffset = nil
local function serverNow()
    return math.floor(Engine.Time.realtimeSinceStartup + (clockOffset or 0))
end

--- One line of what happens, for whoever watches the output.
local function say(format, ...)
    print(string.format(format, ...))
    io.stdout:flush()
end

local function cellCentre(x, y)
    return x + 0.5, y + 0.5
end

-- The script side of the troop manager: it asks for each kind's record the first time it needs
-- it, and the answer is stored back into it.
local function record(class, kind, fill)
    local info = class()
    info.cfgID = kind
    fill(info)
    return info
end

--- Answers the troop manager for a soldier or hero kind of `kinds`, through its setter named `set`.
local function modelInfo(kinds, set, cfgID)
    local kind = kinds[cfgID]
    if not kind then return end
    local manager = Korvane.TroopMgr.Instance
    manager[set](manager, cfgID, record(Korvane.MapTroopSoldierInfo, cfgID, function(info)
        info.path = kind.path
        info.soldierType = kind.soldierType
    end))
end

function GetMapSoldierInfoByCfgID(cfgID)
    modelInfo(Config.soldiers, "SetSoldierInfoByCfgID", cfgID)
end

function GetMapHeroInfoByCfgID(cfgID)
    modelInfo(Config.heroes, "SetHeroInfoByCfgID", cfgID)
end

function GetMapBattleEffectInfoByCfgID(cfgID)
    local effect = Config.effects[cfgID]
    if not effect then return end
    Korvane.TroopMgr.Instance:SetEffectInfoByCfgID(cfgID, record(Korvane.MapBattleEffectInfo, cfgID, function(info)
        info.path = effect.path
        info.pointName = effect.pointName
        info.follow = effect.follow
        info.duration = effect.duration
    end))
end

--- "commander x1, spearmen x4"
local function composition(march)
    local parts = {}
    for _, list in ipairs({ { march.heroes, Config.heroes }, { march.soldiers, Config.soldiers } }) do
        for _, unit in ipairs(list[1] or {}) do
            local kind = list[2][unit.cfg_id]
            parts[#parts + 1] = string.format("%s x%d", kind and kind.name or ("kind " .. unit.cfg_id), unit.number)
        end
    end
    return table.concat(parts, ", ")
end

local function followInfos(units)
    local list = {}
    for i, unit in ipairs(units or {}) do
        local info = Korvane.MapTroopFollowInfo()
        info.cfgID = unit.cfg_id
        info.number = unit.number
        info.effectParamCfgID = unit.effect_id or 0
        list[i] = info
    end
    return list
end

local function destroy(object)
    if object and Engine.SceneObject.IsAlive(object) then Engine.SceneObject.Destroy(object) end
end

function Behaviour:OnCamp(camp)
    self.campCell = camp
    if self.open then self:MakeCamp() end
end

function Behaviour:OnMarch(march)
    clockOffset = march.now - Engine.Time.realtimeSinceStartup
    local old = self.marches[march.id]
    if old then self:Remove(old) end
    local entry = { march = march, text = composition(march) }
    self.marches[march.id] = entry
    if self.open then self:Show(entry) end
end

function Behaviour:MakeCamp()
    if self.camp or not self.campCell then return end
    local x, z = cellCentre(self.campCell.x, self.campCell.y)
    local object = Korvane.ResMgr.Instance:Instantiate(Config.camp)
    object.transform.position = Engine.Vector3(x, 0, z)
    object:GetComponent(Korvane.MapTroopInfo).ID = self.campCell.id
    local group = object:GetComponent(Korvane.NoMoveTroop)
    group:Init()
    self.camp = { object = object, group = group, x = x, z = z, id = self.campCell.id, fighting = {} }
    self:MakePatrol(x + 0.5, z - 2.6)
end

--- The baked soldier walks to and fro beside the camp, seen from the side.
function Behaviour:MakePatrol(x, z)
    Korvane.OssivarPlayerMono.SetCamera(Korvane.CameraMoveMgr.MainCamera)
    local object = Korvane.ResMgr.Instance:Instantiate(Config.skinned.path)
    local s = Config.skinned.scale
    object.transform.localScale = Engine.Vector3(s, s, s)
    object.transform.position = Engine.Vector3(x, 0, z)
    object.transform.eulerAngles = Engine.Vector3(0, 90, 0)
    self.patrol = { object = object, unit = object:GetComponent(Korvane.OssivarPlayerMono), phase = "rest",
                    left = PATROL.rest, heading = 1 }
end

function Behaviour:UpdatePatrol(dt)
    local patrol = self.patrol
    if not patrol or not Engine.SceneObject.IsAlive(patrol.object) then return end
    local player = patrol.unit.Player
    if not player then return end
    patrol.left = patrol.left - dt
    local transform = patrol.object.transform
    if patrol.phase == "walk" then
        local p = transform.position
        transform.position = Engine.Vector3(p.x + patrol.heading * PATROL.speed * dt, p.y, p.z)
    end
    if patrol.left > 0 then return end
    if patrol.phase == "walk" then
        patrol.phase, patrol.left = "rest", PATROL.rest
        patrol.heading = -patrol.heading
        player:CrossFade("idle", 0.2)
    else
        patrol.phase, patrol.left = "walk", PATROL.walk
        transform.eulerAngles = Engine.Vector3(0, patrol.heading > 0 and 90 or 270, 0)
        player:CrossFade("walk", 0.2)
    end
end

function Behaviour:Show(entry)
    local march = entry.march
    local bx, bz = cellCentre(march.from_x, march.from_y)
    local ex, ez = cellCentre(march.to_x, march.to_y)
    local camp = self.campCell
    entry.onCamp = camp ~= nil and march.to_x == camp.x and march.to_y == camp.y
    if entry.onCamp then
        local dx, dz = ex - bx, ez - bz
        local length = math.sqrt(dx * dx + dz * dz)
        ex, ez = ex - dx / length * SHORT_OF_CAMP, ez - dz / length * SHORT_OF_CAMP
    end
    local now = serverNow()
    local troop = Korvane.TroopMgr.Instance:GetTroop()
    troop:Enable(Config.formation.index, march.id, followInfos(march.heroes), followInfos(march.soldiers))
    troop:BeginMove(bx, bz, ex, ez, 0, march.begin_time, march.end_time, now)
    entry.troop = troop
    if now < march.end_time then
        local object = Korvane.ResMgr.Instance:Instantiate(Config.marchLine)
        local line = object:GetComponent(Korvane.MarchLine)
        line:BeginMove(march.id, Engine.Vector3(bx, LINE_Y, bz), Engine.Vector3(ex, LINE_Y, ez), march.begin_time,
                       march.end_time, now)
        entry.line = object
    end
    self.made = self.made + 1
    say("troops: %s marches from (%d, %d) to (%d, %d): %s", march.id, march.from_x, march.from_y, march.to_x,
        march.to_y, entry.text)
end

function Behaviour:Remove(entry)
    if entry.troop then Korvane.TroopMgr.Instance:ReleaseTroop(entry.troop) end
    destroy(entry.line)
    entry.troop, entry.line = nil, nil
    self.marches[entry.march.id] = nil
    if self.camp then self.camp.fighting[entry] = nil end
end

function Behaviour:Arrive(entry, now)
    entry.arrived = now
    destroy(entry.line)
    entry.line = nil
    self.arrived = self.arrived + 1
    say("troops: %s arrived", entry.march.id)
    local camp = self.camp
    if entry.onCamp and camp and not camp.dead then
        if not camp.battleEnds then
            camp.battleEnds = now + BATTLE
            camp.group:BeginAttack(entry.troop:GetRootTransform().position)
            self.battles = self.battles + 1
            say("troops: %s fights the camp %s", entry.march.id, camp.id)
        end
        camp.fighting[entry] = true
        entry.troop:BeginAttack()
    end
end

function Behaviour:UpdateBattle(now, dt)
    local camp = self.camp
    if not camp then return end
    if camp.battleEnds then
        for entry in pairs(camp.fighting) do
            entry.troop.Detail:UpdateSoldierAttack()
        end
        camp.sinceSound = (camp.sinceSound or SOUND_EVERY) + dt
        if camp.sinceSound >= SOUND_EVERY then
            camp.sinceSound = 0
            local audio = Korvane.AudioManager.getInstance()
            if audio then audio:PlayClip("battle_attack") end
        end
        if now >= camp.battleEnds then
            -- The marches win: the monsters fall and the troops go home.
            for entry in pairs(camp.fighting) do
                self:Remove(entry)
            end
            camp.group:EndAttack()
            camp.group:Dead()
            camp.dead, camp.battleEnds, camp.revives = true, nil, now + REVIVE
            say("troops: the camp %s has fallen", camp.id)
        end
    elseif camp.dead and now >= camp.revives then
        camp.group:Init()
        camp.dead = false
    end
end

function Behaviour:Update()
    if not self.open then return end
    local dt = Engine.Time.deltaTime
    Korvane.TroopMgr.Instance:Update()
    local now = Engine.Time.realtimeSinceStartup
    local serverTime = serverNow()
    for _, entry in pairs(self.marches) do
        if entry.troop and not entry.arrived and serverTime >= entry.march.end_time then
            self:Arrive(entry, now)
        elseif entry.arrived and not (self.camp and self.camp.fighting[entry]) and now - entry.arrived >= STAY then
            self:Remove(entry)
        end
    end
    self:UpdateBattle(now, dt)
    self:UpdatePatrol(dt)
end

--- A tap on a troop, a march line or the camp shows its id and what it is made of. Troops and
--- their lines carry the march id, the camp its own.
function Behaviour:OnTap(screenX, screenY)
    local camera = Korvane.CameraMoveMgr.MainCamera
    if not camera then return false end
    local ray = camera:ScreenPointToRay(Engine.Vector3(screenX, screenY, 0))
    local hit, object = Korvane.PyhsicsUtil.Raycast(ray, 1000, -1)
    local info = hit and object and object:GetComponent(Korvane.MapTroopInfo)
    if not info then
        -- The map shows the cell in its own label.
        if self.label then self.label.root.visible = false end
        return false
    end
    local entry = self.marches[info.ID]
    local what = entry and entry.text or (self.camp and info.ID == self.camp.id and CAMP_TEXT) or "?"
    self:ShowLabel(string.format("%s: %s", info.ID, what))
    say("troops: tapped %s", info.ID)
    return true
end

function Behaviour:ShowLabel(text)
    local UI = Engine.UI
    if not self.label then
        local root = UI.Root.inst
        local panel = UI.Component()
        panel:SetSize(LABEL_W, 56)
        panel:SetXY(32, root.height - 160)
        local back = UI.Graph()
        back:SetSize(LABEL_W, 56)
        back:DrawRect(2, Engine.Color(0.9, 0.75, 0.3, 1), Engine.Color(0.06, 0.08, 0.13, 0.85))
        panel:AddChild(back)
        local field = UI.TextField()
        field.fontSize = 28
        field.color = Engine.Color(1, 0.95, 0.82, 1)
        field.autoSize = UI.AutoSizeType.None
        field:SetSize(LABEL_W - 32, 40)
        field:SetXY(16, 10)
        panel:AddChild(field)
        root:AddChild(panel)
        self.label = { root = panel, text = field }
    end
    self.label.text.text = text
    self.label.root.visible = true
end

function Behaviour:Open()
    self.open = true
    local mgr = Korvane.TroopMgr.Instance
    mgr:Init()
    mgr:InitFormation(Config.formation.index, Config.formation.path)
    self:MakeCamp()
    for _, entry in pairs(self.marches) do
        if not entry.troop then self:Show(entry) end
    end
end

function Behaviour:Close()
    if not self.open then return end
    self.open = false
    for _, entry in pairs(self.marches) do
        destroy(entry.line)
        entry.troop, entry.line, entry.arrived = nil, nil, nil
    end
    if self.camp then destroy(self.camp.object) end
    if self.patrol then destroy(self.patrol.object) end
    self.camp, self.patrol = nil, nil
    Korvane.TroopMgr.Instance:DeInit()
end

function Troops.New(target)
    local self = setmetatable({ target = target, marches = {}, made = 0, arrived = 0, battles = 0 }, Behaviour)
    Network.AddHandler("Troop.Camp", function(data) self:OnCamp(pb.decode("sample.Camp", data)) end)
    Network.AddHandler("Troop.March", function(data) self:OnMarch(pb.decode("sample.March", data)) end)
    WorldMap.AddCloseListener(function() self:Close() end)
    WorldMap.AddOpenListener(function() self:Open() end)
    WorldMap.AddTapHandler(function(screenX, screenY) return self:OnTap(screenX, screenY) end)
    return self
end

function Behaviour:OnDestroy()
    self:Close()
    if self.label then self.label.root:Dispose() end
end

--- Starts the troops on an object of their own, which goes before a restart.
function Troops.Start()
    Korvane.LuaBehaviour.AddLuaComponent(require("Game/Objects").Make("Troops"), "Game/Troops")
end

return Troops
