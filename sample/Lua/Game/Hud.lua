-- The game's one screen: a panel that shows who is playing, whether the game connection stands
-- and which content runs. It refreshes itself once a frame and sends a heartbeat every few seconds.
local LoginModel = require("Model/LoginModel")
local Network = require("Net/Network")
local Release = require("Game/Release")

local UI = Engine.UI
local Hud = {}
Hud.__index = Hud

local HEARTBEAT = 3  -- seconds
local PANEL_W, PANEL_H = 960, 460

local colours = {
    backdrop = Engine.Color(0.06, 0.08, 0.13, 1),
    panel = Engine.Color(0.09, 0.12, 0.2, 0.96),
    edge = Engine.Color(0.3, 0.38, 0.56, 1),
    title = Engine.Color(0.91, 0.85, 0.66, 1),
    muted = Engine.Color(0.54, 0.59, 0.7, 1),
    text = Engine.Color(0.82, 0.85, 0.9, 1),
    online = Engine.Color(0.36, 0.8, 0.48, 1),
    waiting = Engine.Color(0.93, 0.7, 0.3, 1),
}

local function label(parent, text, size, colour, y)
    local field = UI.TextField()
    field.fontSize = size
    field.color = colour
    field.autoSize = UI.AutoSizeType.None
    field.align = UI.AlignType.Center
    field:SetSize(PANEL_W, size * 1.5)
    field:SetXY(0, y)
    field.text = text
    parent:AddChild(field)
    return field
end

local function build()
    local root = UI.Root.inst
    local backdrop = UI.Graph()
    backdrop:SetSize(root.width, root.height)
    backdrop:DrawRect(0, colours.backdrop, colours.backdrop)
    root:AddChild(backdrop)

    local panel = UI.Component()
    panel:SetSize(PANEL_W, PANEL_H)
    panel:SetXY((root.width - PANEL_W) / 2, (root.height - PANEL_H) / 2)
    root:AddChild(panel)
    local frame = UI.Graph()
    frame:SetSize(PANEL_W, PANEL_H)
    frame:DrawRect(3, colours.edge, colours.panel)
    panel:AddChild(frame)

    local view = { root = panel, backdrop = backdrop }
    label(panel, "KORVANE", 96, colours.title, 40)
    label(panel, "a sample game", 32, colours.muted, 176)
    view.commander = label(panel, "", 40, colours.text, 250)
    view.server = label(panel, "", 36, colours.text, 310)
    view.content = label(panel, "", 30, colours.muted, 380)
    view.dot = UI.Graph()
    view.dot:SetSize(24, 24)
    view.dot:SetXY(60, 322)
    panel:AddChild(view.dot)
    return view
end

function Hud.New(target)
    return setmetatable({ target = target, view = build(), sinceBeat = HEARTBEAT, online = nil }, Hud)
end

function Hud:Update()
    local online = LoginModel.state == "online"
    self.sinceBeat = self.sinceBeat + Engine.Time.unscaledDeltaTime
    if online and self.sinceBeat >= HEARTBEAT then
        self.sinceBeat = 0
        Network.Ping()
    end
    local view = self.view
    view.commander.text = LoginModel.commander and ("Commander " .. LoginModel.commander) or "Signing in..."
    if online then
        local latency = Network.latency and string.format(" · %d ms", Network.latency) or ""
        view.server.text = "Game server: online" .. latency
    else
        view.server.text = "Game server: " .. LoginModel.state
    end
    view.dot.x = (PANEL_W - view.server.textWidth) / 2 - 44
    view.content.text = string.format("app %s · content %s · %s", Korvane.ResMgr.GetPackageVersion(),
                                      Korvane.ResMgr.GetLocalVersion(), Release.note)
    if online ~= self.online then
        self.online = online
        local colour = online and colours.online or colours.waiting
        view.dot:Clear()
        view.dot:DrawEllipse(0, colour, colour)
    end
end

function Hud:OnDestroy()
    self.view.root:Dispose()
    self.view.backdrop:Dispose()
end

--- Puts the screen up on an object of its own, which the restart takes down with the scripts, in
--- place of the host's loading screen.
function Hud.Show()
    Korvane.HULoading.Close()
    Korvane.LuaBehaviour.AddLuaComponent(Engine.SceneObject("Hud"), "Game/Hud")
end

return Hud
