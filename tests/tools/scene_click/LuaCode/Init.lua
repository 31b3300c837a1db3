-- Shows the packed test scene with its panel in a window, prints a line when the panel's button is
-- clicked and quits. The scene's bundles are packed for the platform folder "Android".
local UI = Engine.UI
local bundles = Engine.App.dataPath .. "/Bundles/Android/"

local function open(name)
    local bundle = Engine.AssetBundle.LoadFromFile(bundles .. name, 0, Korvane.Util.Offset(name))
    assert(bundle, "no bundle " .. name)
    return bundle
end

Engine.RenderSettings.ambientLight = Engine.Color(0.2, 0.2, 0.2, 1)
Engine.RenderSettings.SetLight(Engine.Vector3(0, 0.6, -0.8), Engine.Color(1, 1, 1, 1))
local art = open("art")
open("scenes")
assert(Engine.SceneManager.LoadScene("main"), "the scene did not load")
local edge = Engine.CommandBuffer()
edge:Blit(Engine.RenderTargetIdentifier.CameraTarget(), Engine.RenderTargetIdentifier.CameraTarget(),
          art:LoadAsset("edge", Engine.Material))
Engine.RenderPipeline.AddPass(Engine.CameraEvent.AfterImageEffects, edge)

UI.FontManager.RegisterFont(open("fonts"):LoadAsset("wqy", Engine.Font))
UI.UIPackage.AddPackage(open("ui/panel_fui"), open("ui/panel_atlas"))
-- The panel is laid out for a 160x120 screen; a larger window scales it with the scene.
UI.Root.SetContentScaleFactor(160, 120)
local panel = UI.UIPackage.CreateObject("Panel", "main")
panel:SetXY(70, 1)
UI.Root.inst:AddChild(panel)
panel:GetChild("ok").onClick:Add(function()
    print("clicked: " .. panel:GetChild("ok").title)
    io.stdout:flush()
    Engine.App.Quit()
end)
print("panel: " .. panel:GetChild("greeting").text)
io.stdout:flush()  -- the line says the panel is up to whoever watches the output
