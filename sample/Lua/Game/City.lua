-- The city beside the world map: a button of the HUD switches between the two. The city is a
-- template of its own (its camera with the city movers and area limit, the fog, the ground and a
-- few buildings), which Game/CityView drives while it is open. How far its fog has cleared is
-- kept here, so the city opens again as the player left it.
local Hud = require("Game/Hud")
local WorldMap = require("Game/WorldMap")

local City = { isOpen = false, fogStep = 0 }

local ROOT = "City/View/CityRoot"
-- The layers the city's template uses: the fog's mask objects, seen by the fog camera alone, and
-- the buildings, which taps and drags pick.
City.FOG_LAYER = 12
City.BUILDING_LAYER = 13

local button, root
local blurShader  -- the window blur finds its shader by name, once it is loaded

function City.Open()
    if City.isOpen then return end
    if WorldMap.isOpen then WorldMap.Close() end
    root = Korvane.ResMgr.Instance:Instantiate(ROOT)
    if not root then
        Korvane.Log.Error("the city's template " .. ROOT .. " is missing")
        WorldMap.Open()
        return
    end
    -- An open city goes before a restart, its view cleaning up after itself.
    require("Game/Objects").Keep(root)
    Korvane.LuaBehaviour.AddLuaComponent(root, "Game/CityView")
    City.isOpen = true
    button.title = "World map"
    print("city: opened")
    io.stdout:flush()
end

function City.Close()
    if not City.isOpen then return end
    Engine.SceneObject.Destroy(root)
    root = nil
    Korvane.ResMgr.Instance:ReleasePrefab(ROOT)
    City.isOpen = false
    button.title = "City"
    WorldMap.Open()
end

function City.Start()
    Engine.LayerMask.SetLayerName(City.FOG_LAYER, "CityFogMask")
    Engine.LayerMask.SetLayerName(City.BUILDING_LAYER, "CityBuilding")
    blurShader = blurShader or Engine.Resources.Load("417/post_process", "shader")
    button = Hud.AddButton("City", function()
        if City.isOpen then City.Close() else City.Open() end
    end)
end

return City
