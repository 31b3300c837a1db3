-- The panel of the Lua test scene: what ran, how many bundles are open, and three buttons that
-- call the test component. It refreshes itself once a frame.
local UI = Engine.UI
local Panel = {}
Panel.__index = Panel

local W, H = 760, 440
local colours = {
    backdrop = Engine.Color(0.05, 0.07, 0.12, 1),
    panel = Engine.Color(0.09, 0.12, 0.2, 0.96),
    edge = Engine.Color(0.3, 0.38, 0.56, 1),
    title = Engine.Color(0.91, 0.85, 0.66, 1),
    text = Engine.Color(0.82, 0.85, 0.9, 1),
    button = Engine.Color(0.18, 0.3, 0.5, 1),
}

local function label(parent, text, size, colour, x, y, w)
    local field = UI.TextField()
    field.fontSize = size
    field.color = colour
    field.autoSize = UI.AutoSizeType.None
    field:SetSize(w or (W - 2 * x), size * 1.5)
    field:SetXY(x, y)
    field.text = text
    parent:AddChild(field)
    return field
end

local function button(parent, text, x, y, onClick)
    local face = UI.Graph()
    face:SetSize(220, 56)
    face:SetXY(x, y)
    face:DrawRect(2, colours.edge, colours.button)
    face.onClick:Add(onClick)
    parent:AddChild(face)
    local caption = label(parent, text, 24, colours.text, x, y + 12, 220)
    caption.align = UI.AlignType.Center
    caption.touchable = false
    return face
end

function Panel.New(target)
    local root = UI.Root.inst
    local self = setmetatable({ target = target }, Panel)
    self.backdrop = UI.Graph()
    self.backdrop:SetSize(root.width, root.height)
    self.backdrop:DrawRect(0, colours.backdrop, colours.backdrop)
    root:AddChild(self.backdrop)

    local panel = UI.Component()
    panel:SetSize(W, H)
    panel:SetXY((root.width - W) / 2, (root.height - H) / 2)
    root:AddChild(panel)
    local frame = UI.Graph()
    frame:SetSize(W, H)
    frame:DrawRect(3, colours.edge, colours.panel)
    panel:AddChild(frame)
    self.root = panel

    local test = Korvane.LuaTest.Instance
    local second = test.secondInitLua ~= "" and test.secondInitLua or "none"
    label(panel, "Lua test scene", 48, colours.title, 40, 30)
    label(panel, "entry module: app/init/init", 26, colours.text, 40, 120)
    label(panel, "second module: " .. second, 26, colours.text, 40, 160)
    self.bundles = label(panel, "", 26, colours.text, 40, 200)
    self.status = label(panel, "results go to the log", 26, colours.text, 40, 240)
    button(panel, "Task async", 30, 330, function()
        self.status.text = "task test started"
        test:TaskAsync()
    end)
    button(panel, "Async start", 270, 330, function()
        self.status.text = "bundle load started"
        test:StartRoutine(test:AsyncStart())
    end)
    button(panel, "Destroy Lua env", 510, 330, function()
        self.status.text = "the Lua environment is disposed: the panel stands still"
        Korvane.LuaTest.DestroyLuaEnv()
    end)
    return self
end

function Panel:Update()
    self.bundles.text = "bundles open: " .. #Engine.AssetBundle.GetAllLoadedAssetBundles()
end

function Panel:OnDestroy()
    self.root:Dispose()
    self.backdrop:Dispose()
end

return Panel
