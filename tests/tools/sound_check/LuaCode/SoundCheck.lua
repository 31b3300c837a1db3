-- Plays the sample's sound in the real program and prints what the sound service reports: the
-- music of the game's start, the click of a HUD button, the troops' battle sound, and the panel's
-- mutes, pause and volumes; then, after a restart, the music and the player's mix again. Once
-- logged in it runs every step in one frame; after the second entry it leaves the panel open for
-- a few frames (the last one is the screenshot) and quits. The entry module puts it on an object
-- of its own as a script behaviour.
local LoginModel = require("Model/LoginModel")
local Sound = require("Game/Sound")

local Check = {}
Check.__index = Check

local SHOWN_FRAMES = 10

local function report(line)
    print("sound-check: " .. line)
    io.stdout:flush()
end

local function press(name)
    Sound.panel:GetChild(name):FireClick()
end

local function run()
    local service = Korvane.WwiseManager.Instance
    local audio = Korvane.AudioManager.getInstance()
    local function playing()
        local effects = service.PlayingEffects
        return #effects > 0 and table.concat(effects, ",") or "nothing"
    end
    report("music " .. service.PlayingMusic)
    Sound.button:FireClick()
    report("click " .. playing() .. ", panel " .. tostring(Sound.isOpen))
    audio:StopSE()
    report("battle " .. tostring(audio:PlayClip("battle_attack") ~= 0) .. " " .. playing())

    press("musicMute")
    local muted = audio.MusicMute
    press("musicMute")
    report(string.format("music muted %s, then %s, still %s", tostring(muted), tostring(audio.MusicMute),
                         service.PlayingMusic))
    press("pause")
    local paused = Sound.paused
    press("pause")
    report(string.format("paused %s, then %s", tostring(paused), tostring(Sound.paused)))
    for _ = 1, 3 do press("musicDown") end
    press("sfxUp")
    report(string.format("volumes music %d, effects %d", audio.MusicVolume, audio.SoundVolume))
    press("sfxMute")
    audio:StopSE()
    press("sfxUp")  -- at 100 already: only its click, which the mute holds back
    report(string.format("effects muted %s, a click plays %s", tostring(audio.ClipMute), playing()))
end

--- After the restart the game enters again in a fresh environment: the music starts anew, and the
--- volumes and mutes the player chose still hold.
local function runAgain()
    local service = Korvane.WwiseManager.Instance
    local audio = Korvane.AudioManager.getInstance()
    report(string.format("after the restart music %s, volumes music %d, effects %d, effects muted %s",
                         service.PlayingMusic, audio.MusicVolume, audio.SoundVolume, tostring(audio.ClipMute)))
    Sound.button:FireClick()
end

function Check.New()
    return setmetatable({}, Check)
end

function Check:Update()
    local main = Korvane.Main.Instance
    if self.shown then
        self.shown = self.shown + 1
        if self.shown == SHOWN_FRAMES then Engine.App.Quit() end
    elseif LoginModel.state == "online" and Sound.button then
        self.shown = 0
        -- The boot's data cache outlives the restart.
        if main:GetData("soundCheck") == "" then
            run()
            main:SetData("soundCheck", "restarted")
            main:Restart()
        else
            runAgain()
        end
    end
end

return Check
