-- The game's screen. Until the player is online it is a centred loading panel on a backdrop; then
-- a slim bar along the top (commander, game server, content) over the world, and a bar of buttons
-- along the bottom that the other modules fill with Hud.AddButton. It refreshes itself once a
-- frame and sends a heartbeat every few seconds.
local LoginModel = require("Model/LoginModel")
local Network = require("Net/Network")
local Release = require("Game/Release")
local Objects = require("Game/Objects")
local Widgets = require("Game/Widgets")

local UI = Engine.UI
local Hud = {}
Hud.__index = Hud

local HEARTBEAT = 3  -- seconds
local PANEL_W, PANEL_H = 960, 460
local BAR_H = 56
local BUTTON_W, BUTTON_H, BUTTON_GAP = 240, 72, 16
local MARGIN = 24
local FPS_ROOM = 230  -- the developer tools' frame-rate label stands at the top left

local colours = Widgets.colours
local label = Widgets.Label

-- The buttons live with the module, so a module may add its own before the screen is up.
local buttons = {}
local placed = setmetatable({}, { __mode = "k" })  -- each button's last place and title
local view = nil

local function buildLoading(root)
    local backdrop = Widgets.Backdrop(colours.backdrop)
    local panel = Widgets.Panel(root, PANEL_W, PANEL_H)

    local loading = { root = panel, backdrop = backdrop }
    label(panel, "KORVANE", 96, colours.title, 0, 40, PANEL_W)
    label(panel, "a sample game", 32, colours.muted, 0, 176, PANEL_W)
    loading.commander = label(panel, "", 40, colours.text, 0, 250, PANEL_W)
    loading.server = label(panel, "", 36, colours.text, 0, 310, PANEL_W)
    loading.content = label(panel, "", 30, colours.muted, 0, 380, PANEL_W)
    loading.dot = UI.Graph()
    loading.dot:SetSize(24, 24)
    loading.dot:SetXY(60, 322)
    panel:AddChild(loading.dot)
    return loading
end

local function buildTopBar(root)
    local bar = UI.Component()
    bar:SetSize(root.width, BAR_H)
    bar:SetXY(0, 0)
    bar.visible = false
    root:AddChild(bar)
    Widgets.Rect(bar, 0, 0, root.width, BAR_H, 0, colours.bar, colours.bar)

    local top = { root = bar }
    local textY = (BAR_H - 28 * 1.5) / 2
    top.commander = label(bar, "", 28, colours.title, FPS_ROOM, textY, 380, nil, UI.AlignType.Left)
    top.dot = UI.Graph()
    top.dot:SetSize(16, 16)
    top.dot:SetXY(620, (BAR_H - 16) / 2)
    bar:AddChild(top.dot)
    top.server = label(bar, "", 26, colours.text, 648, textY, 520, nil, UI.AlignType.Left)
    top.content = label(bar, "", 24, colours.muted, root.width - 760 - MARGIN, textY, 760, nil, UI.AlignType.Right)
    return top
end

local function buildButtonBar(root)
    local bar = UI.Component()
    bar:SetSize(root.width, BUTTON_H)
    bar:SetXY(0, root.height - BUTTON_H - MARGIN)
    bar.visible = false
    root:AddChild(bar)
    return bar
end

--- Right-aligned, in the order of adding; hidden buttons leave no gap. A button that moves or is
--- renamed says where its centre now is, in the layout's pixels, for whoever drives the game from
--- outside.
local function layoutButtons(bar)
    local x = bar.width - MARGIN
    for i = #buttons, 1, -1 do
        local button = buttons[i]
        if button.visible then
            x = x - BUTTON_W
            local place = string.format("%d %s", x, button.title)
            if placed[button] ~= place then
                placed[button] = place
                button:SetXY(x, 0)
                print(string.format("hud: button %s at %d, %d", button.title,
                                    math.floor(bar.x + x + BUTTON_W / 2), math.floor(bar.y + BUTTON_H / 2)))
                io.stdout:flush()
            end
            x = x - BUTTON_GAP
        end
    end
end

function Hud.New(target)
    local root = UI.Root.inst
    view = { loading = buildLoading(root), top = buildTopBar(root), buttons = buildButtonBar(root) }
    for _, button in ipairs(buttons) do view.buttons:AddChild(button) end
    -- Both versions stay as they are until the next restart, which makes a new screen; each is
    -- read from a file.
    local versions = string.format("app %s · content %s · %s", Korvane.ResMgr.GetPackageVersion(),
                                   Korvane.ResMgr.GetLocalVersion(), Release.note)
    return setmetatable({ target = target, sinceBeat = HEARTBEAT, online = nil, entered = false,
                          versions = versions }, Hud)
end

--- Adds a button to the bar (shown once the player is online) and returns it; onClick(button)
--- runs on each click.
function Hud.AddButton(text, onClick)
    local button = Widgets.Button(nil, text, 0, 0, BUTTON_W, BUTTON_H, 30, onClick)
    buttons[#buttons + 1] = button
    if view then
        view.buttons:AddChild(button)
        -- In its place from its first frame, not at the bar's left edge until the next refresh.
        if not view.loading then layoutButtons(view.buttons) end
    end
    return button
end

local function setDot(dot, online)
    local colour = online and colours.online or colours.waiting
    dot:Clear()
    dot:DrawEllipse(0, colour, colour)
end

function Hud:Update()
    local online = LoginModel.state == "online"
    self.sinceBeat = self.sinceBeat + Engine.Time.unscaledDeltaTime
    if online and self.sinceBeat >= HEARTBEAT then
        self.sinceBeat = 0
        Network.Ping()
    end
    local server
    if online then
        local latency = Network.latency and string.format(" · %d ms", Network.latency) or ""
        server = "Game server: online" .. latency
    else
        server = "Game server: " .. LoginModel.state
    end
    if online and not self.entered then
        -- The world shows through from the first online frame; the loading panel goes for good.
        self.entered = true
        view.loading.root:Dispose()
        view.loading.backdrop:Dispose()
        view.loading = nil
        view.top.root.visible = true
        view.buttons.visible = true
    end
    if view.loading then
        local loading = view.loading
        loading.commander.text = LoginModel.commander and ("Commander " .. LoginModel.commander) or "Signing in..."
        loading.server.text = server
        loading.dot.x = (PANEL_W - loading.server.textWidth) / 2 - 44
        loading.content.text = self.versions
    else
        local top = view.top
        top.commander.text = LoginModel.commander and ("Commander " .. LoginModel.commander) or ""
        top.server.text = server
        top.content.text = self.versions
        layoutButtons(view.buttons)
    end
    if online ~= self.online then
        self.online = online
        if view.loading then setDot(view.loading.dot, online) end
        setDot(view.top.dot, online)
    end
end

function Hud:OnDestroy()
    if view.loading then
        view.loading.root:Dispose()
        view.loading.backdrop:Dispose()
    end
    view.top.root:Dispose()
    view.buttons:Dispose()
    view = nil
end

--- Puts the screen up on an object of its own, which goes before a restart, in place of the host's
--- loading screen.
function Hud.Show()
    Korvane.HULoading.Close()
    Korvane.LuaBehaviour.AddLuaComponent(Objects.Make("Hud"), "Game/Hud")
end

return Hud
