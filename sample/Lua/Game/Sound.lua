-- The game's sound: the music from the moment the game shows, the click of every button, and a
-- small panel on the HUD that mutes and pauses the music and the effects and sets their volumes.
-- The toolkit's buttons play the default click through the sound manager by themselves, so the
-- HUD's buttons need nothing of their own. The panel speaks only through the sound manager, whose
-- mutes, pauses and volumes are the banks' own events ("musicMute", "sfxUnMute", "pause_all", ...)
-- and parameters ("musicVolume", "sfxVolume").
local Hud = require("Game/Hud")
local Widgets = require("Game/Widgets")

local UI = Engine.UI
local Sound = { isOpen = false, paused = false }

local STEP = 10  -- volume per press, of 100
local PANEL_W, PANEL_H = 720, 330
local ROW_H = 72  -- pixels of the 1920 x 1080 screen
local MARGIN = 24

local colours = Widgets.colours

local function manager()
    return Korvane.AudioManager.getInstance()
end

local function text(parent, value, size, colour, x, y, width, align)
    return Widgets.Label(parent, value, size, colour, x, y, width, ROW_H, align or UI.AlignType.Left)
end

-- A button of the panel, in the middle of its row.
local function button(parent, name, x, y, width, onClick)
    local b = Widgets.Button(parent, "", x, y + (ROW_H - 52) / 2, width, 52, 26, onClick)
    b.name = name
    return b
end

local BAR_W, BAR_H = 146, 20

-- One channel's row: its name, a mute switch, and its volume as a bar between - and +.
local function channel(panel, y, name, key)
    local row = {}
    text(panel, name, 30, colours.text, 30, y, 150)
    row.mute = button(panel, key .. "Mute", 180, y, 150, function() Sound.SetMute(key, not Sound.IsMuted(key)) end)
    button(panel, key .. "Down", 350, y, 56, function() Sound.StepVolume(key, -STEP) end).title = "-"
    local track = Widgets.Rect(panel, 420, y + (ROW_H - BAR_H) / 2, BAR_W, BAR_H, 1, colours.edge, colours.track)
    row.fill = UI.Graph()
    row.fill:SetXY(track.x, track.y)
    panel:AddChild(row.fill)
    button(panel, key .. "Up", 580, y, 56, function() Sound.StepVolume(key, STEP) end).title = "+"
    row.value = text(panel, "", 26, colours.muted, 644, y, 60, UI.AlignType.Right)
    return row
end

local function showRow(row, volume, muted)
    row.mute.title = muted and "Unmute" or "Mute"
    local colour = muted and colours.silent or colours.level
    row.fill:SetSize(math.max(1, BAR_W * volume / 100), BAR_H)
    row.fill:Clear()
    row.fill:DrawRect(0, colour, colour)
    row.value.text = string.format("%d", math.floor(volume + 0.5))
end

local function refresh()
    local view = Sound.view
    if not view then return end
    local audio = manager()
    showRow(view.music, audio.MusicVolume, audio.MusicMute)
    showRow(view.sfx, audio.SoundVolume, audio.ClipMute)
    view.pause.title = Sound.paused and "Resume all" or "Pause all"
end

local function build()
    local root = UI.Root.inst
    -- Right-aligned over the button bar, which holds its button.
    local bar = Sound.button.parent
    local panel = Widgets.Panel(root, PANEL_W, PANEL_H, root.width - PANEL_W - MARGIN,
                                (bar and bar.y or root.height) - PANEL_H - MARGIN)
    panel.name = "SoundPanel"
    Sound.panel = panel
    text(panel, "SOUND", 34, colours.title, 0, 10, PANEL_W, UI.AlignType.Center)
    Sound.view = {
        music = channel(panel, 90, "Music", "music"),
        sfx = channel(panel, 90 + ROW_H, "Effects", "sfx"),
        pause = button(panel, "pause", 180, 90 + 2 * ROW_H + 8, 456, function() Sound.SetPaused(not Sound.paused) end),
    }
end

function Sound.IsMuted(key)
    local audio = manager()
    if key == "music" then return audio.MusicMute end
    return audio.ClipMute
end

--- Mutes or unmutes a channel; the sound manager posts the bank's mute events.
function Sound.SetMute(key, mute)
    local audio = manager()
    if key == "music" then audio.MusicMute = mute else audio.ClipMute = mute end
    refresh()
end

--- Moves a channel's volume by `step` (of 100); the sound manager keeps it within 0 and 100.
function Sound.StepVolume(key, step)
    local audio = manager()
    if key == "music" then
        audio.MusicVolume = audio.MusicVolume + step
    else
        audio.SoundVolume = audio.SoundVolume + step
    end
    refresh()
end

--- Pauses or resumes every sound, music and effects alike.
function Sound.SetPaused(paused)
    local audio = manager()
    if paused then audio:PauseAll() else audio:ResumeAll() end
    Sound.paused = paused
    refresh()
end

function Sound.Open()
    if not Sound.panel then build() end
    Sound.panel.visible = true
    Sound.isOpen = true
    refresh()
end

function Sound.Close()
    if Sound.panel then Sound.panel.visible = false end
    Sound.isOpen = false
end

--- Starts the music and puts the panel's button on the HUD. The game runs this at each entry,
--- so after a restart the music starts again.
function Sound.Start()
    manager():PlayDefaultBgm()
    local music = Korvane.WwiseManager.Instance.PlayingMusic
    print("sound: music " .. (music ~= "" and music or "silent"))
    Sound.button = Hud.AddButton("Sound", function()
        if Sound.isOpen then Sound.Close() else Sound.Open() end
    end)
end

return Sound
