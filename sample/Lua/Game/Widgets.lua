-- The sample's look: one palette and the few pieces every screen is made of (text, rectangles,
-- framed panels, buttons and the little info labels over the map), on the toolkit's components.
-- Sizes are pixels of the 1920 x 1080 layout.
local UI = Engine.UI
local Widgets = {}

Widgets.colours = {
    backdrop = Engine.Color(0.06, 0.08, 0.13, 1),
    panel = Engine.Color(0.09, 0.12, 0.2, 0.96),
    bar = Engine.Color(0.06, 0.08, 0.13, 0.78),
    info = Engine.Color(0.06, 0.08, 0.13, 0.8),
    veil = Engine.Color(0.02, 0.03, 0.06, 0.35),
    edge = Engine.Color(0.3, 0.38, 0.56, 1),
    title = Engine.Color(0.91, 0.85, 0.66, 1),
    muted = Engine.Color(0.54, 0.59, 0.7, 1),
    text = Engine.Color(0.82, 0.85, 0.9, 1),
    online = Engine.Color(0.36, 0.8, 0.48, 1),
    waiting = Engine.Color(0.93, 0.7, 0.3, 1),
    button = Engine.Color(0.14, 0.21, 0.35, 0.96),
    pressed = Engine.Color(0.22, 0.3, 0.47, 0.98),
    track = Engine.Color(0.05, 0.07, 0.12, 1),
    level = Engine.Color(0.36, 0.62, 0.9, 1),
    silent = Engine.Color(0.32, 0.35, 0.42, 1),
}
local colours = Widgets.colours

-- Gives a component its box and hands it to its parent (none: the caller places it later).
local function placed(object, parent, x, y, width, height)
    object:SetSize(width, height)
    object:SetXY(x, y)
    if parent then parent:AddChild(object) end
    return object
end

--- A line of text in a box of `width` by `height` (one and a half times the size when nil),
--- centred unless `align` says otherwise, upright in the middle of its box.
function Widgets.Label(parent, text, size, colour, x, y, width, height, align)
    local field = UI.TextField()
    field.fontSize = size
    field.color = colour
    field.autoSize = UI.AutoSizeType.None
    field.align = align or UI.AlignType.Center
    field.verticalAlign = UI.VertAlignType.Middle
    field.text = text
    return placed(field, parent, x, y, width, height or size * 1.5)
end

--- A rectangle with an edge of `line` pixels (0 for none).
function Widgets.Rect(parent, x, y, width, height, line, lineColour, fill)
    local graph = placed(UI.Graph(), parent, x, y, width, height)
    graph:DrawRect(line, lineColour, fill)
    return graph
end

--- A plain rectangle over the whole screen.
function Widgets.Backdrop(colour)
    local root = UI.Root.inst
    return Widgets.Rect(root, 0, 0, root.width, root.height, 0, colour, colour)
end

--- A framed panel; placed in the middle of the screen unless `x` and `y` are given.
function Widgets.Panel(parent, width, height, x, y, fill)
    local root = UI.Root.inst
    local panel = placed(UI.Component(), parent, x or (root.width - width) / 2, y or (root.height - height) / 2,
                         width, height)
    Widgets.Rect(panel, 0, 0, width, height, 3, colours.edge, fill or colours.panel)
    return panel
end

--- A button with its title on a framed face that darkens while it is held; onClick(button) runs
--- on each click. Its title is the `title` property (the toolkit's title child); the toolkit plays
--- the default click sound.
function Widgets.Button(parent, title, x, y, width, height, size, onClick)
    local button = placed(UI.Button(), parent, x, y, width, height)
    local face = Widgets.Rect(button, 0, 0, width, height, 2, colours.edge, colours.button)
    local caption = Widgets.Label(button, "", size, colours.text, 0, 0, width, height)
    caption.name = "title"
    caption.touchable = false
    button.title = title
    button.onTouchBegin:Add(function() face:DrawRect(2, colours.edge, colours.pressed) end)
    button.onTouchEnd:Add(function() face:DrawRect(2, colours.edge, colours.button) end)
    button.onClick:Add(function() onClick(button) end)
    return button
end

--- A hidden strip of text on a dark band at the lower left of the screen, `bottom` pixels above
--- its edge, that lets touches through: what the map says of a tapped cell. Returns
--- { root, text }.
function Widgets.InfoLabel(width, height, bottom, size)
    local root = UI.Root.inst
    local panel = placed(UI.Component(), root, 24, root.height - bottom - height, width, height)
    panel.touchable = false
    panel.visible = false
    Widgets.Rect(panel, 0, 0, width, height, 0, colours.info, colours.info)
    local text = Widgets.Label(panel, "", size, colours.text, 16, 0, width - 32, height, UI.AlignType.Left)
    return { root = panel, text = text }
end

return Widgets
