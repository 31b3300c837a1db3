-- The panel of the Lua test scene: what ran, how many bundles are open, and three buttons that
-- call the test component. It refreshes itself once a frame.
local Widgets = require("Game/Widgets")

local UI = Engine.UI
local Panel = {}
Panel.__index = Panel

local W, H = 760, 440
local colours = Widgets.colours

local function label(parent, text, size, colour, x, y)
    return Widgets.Label(parent, text, size, colour, x, y, W - 2 * x, nil, UI.AlignType.Left)
end

local function button(parent, text, x, y, onClick)
    return Widgets.Button(parent, text, x, y, 220, 56, 24, onClick)
end

function Panel.New(target)
    local root = UI.Root.inst
    local self = setmetatable({ target = target }, Panel)
    self.backdrop = Widgets.Backdrop(colours.backdrop)
    local panel = Widgets.Panel(root, W, H)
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
