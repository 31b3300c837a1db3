-- A card about a building, in a window over a blurred snapshot of the city: the window's loader
-- "blurBg" shows the snapshot behind a darker veil, and its button closes it.
local UI = Engine.UI

local CityDialog = {}
CityDialog.__index = CityDialog

local CARD_W, CARD_H = 760, 360

local colours = {
    veil = Engine.Color(0.02, 0.03, 0.06, 0.35),
    card = Engine.Color(0.09, 0.12, 0.2, 0.94),
    edge = Engine.Color(0.3, 0.38, 0.56, 1),
    title = Engine.Color(0.91, 0.85, 0.66, 1),
    text = Engine.Color(0.82, 0.85, 0.9, 1),
    button = Engine.Color(0.2, 0.3, 0.5, 1),
}

local function label(parent, text, size, colour, x, y, w, h)
    local field = UI.TextField()
    field.fontSize = size
    field.color = colour
    field.autoSize = UI.AutoSizeType.None
    field.align = UI.AlignType.Center
    field:SetSize(w, h)
    field:SetXY(x, y)
    field.text = text
    parent:AddChild(field)
    return field
end

local function rect(parent, x, y, w, h, line, lineColour, fill)
    local graph = UI.Graph()
    graph:SetSize(w, h)
    graph:SetXY(x, y)
    graph:DrawRect(line, lineColour, fill)
    parent:AddChild(graph)
    return graph
end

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

    local card = UI.Component()
    card:SetSize(CARD_W, CARD_H)
    card:SetXY((screen.width - CARD_W) / 2, (screen.height - CARD_H) / 2)
    pane:AddChild(card)
    rect(card, 0, 0, CARD_W, CARD_H, 3, colours.edge, colours.card)
    label(card, title, 56, colours.title, 0, 34, CARD_W, 80)
    local body = label(card, text, 30, colours.text, 50, 130, CARD_W - 100, 110)
    body.autoSize = UI.AutoSizeType.None
    body.singleLine = false

    local close = UI.Component()
    close:SetSize(220, 64)
    close:SetXY((CARD_W - 220) / 2, CARD_H - 96)
    close.opaque = true
    rect(close, 0, 0, 220, 64, 2, colours.edge, colours.button)
    label(close, "Close", 32, colours.text, 0, 12, 220, 44)
    card:AddChild(close)

    local window = UI.Window()
    window.contentPane = pane
    window:Show()
    Korvane.UIBlur.FGUIBlur(window, "blurBg")

    local self = setmetatable({ window = window, onClosed = onClosed }, CityDialog)
    close.onClick:Add(function() self:Close() end)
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
