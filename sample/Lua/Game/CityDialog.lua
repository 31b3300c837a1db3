-- A card about a building, in a window over a blurred snapshot of the city: the window's loader
-- "blurBg" shows the snapshot behind a darker veil, and its button closes it.
local Widgets = require("Game/Widgets")

local UI = Engine.UI

local CityDialog = {}
CityDialog.__index = CityDialog

local CARD_W, CARD_H = 760, 360

local colours = Widgets.colours
local label, rect = Widgets.Label, Widgets.Rect

--- Opens the card; onClosed is called once it has closed.
function CityDialog.Open(title, text, onClosed)
    local screen = UI.Root.inst
    local pane = UI.Component()
    pane:SetSize(screen.width, screen.height)
    pane.opaque = true  -- nothing under the window takes a touch
    local backdrop = UI.Loader()
    backdrop.name = "blurBg"
    backdrop:SetSize(screen.width, screen.height)
    pane:AddChild(backdrop)
    rect(pane, 0, 0, screen.width, screen.height, 0, colours.veil, colours.veil)

    local card = Widgets.Panel(pane, CARD_W, CARD_H)
    label(card, title, 56, colours.title, 0, 34, CARD_W, 80)
    local body = label(card, text, 30, colours.text, 50, 130, CARD_W - 100, 110)
    body.autoSize = UI.AutoSizeType.None
    body.singleLine = false

    local self = setmetatable({ onClosed = onClosed }, CityDialog)
    Widgets.Button(card, "Close", (CARD_W - 220) / 2, CARD_H - 96, 220, 64, 32, function() self:Close() end)

    local window = UI.Window()
    window.contentPane = pane
    window:Show()
    Korvane.UIBlur.FGUIBlur(window, "blurBg")

    self.window = window
    print("city: " .. title .. " card open")
    io.stdout:flush()
    return self
end

function CityDialog:Close()
    if not self.window then return end
    self.window:Hide()
    self.window:Dispose()
    self.window = nil
    print("city: the card closed")
    io.stdout:flush()
    if self.onClosed then self.onClosed() end
end

return CityDialog
