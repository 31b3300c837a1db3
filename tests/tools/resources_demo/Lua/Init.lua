-- A camp's life, read from the Lua code bundle: its template is loaded both ways, pooled, given a
-- behaviour and released; the automatic release then unloads its bundle once it has been idle
-- for 10 s.

local path = "ui/prefabs/camp"
local res = Korvane.ResMgr.Instance

local function Loaded() return res:GetAssetBundle(path, true) ~= nil end

local prefab = res:GetPrefab(path)
print("sync: " .. tostring(prefab ~= nil))
res:GetPrefabAsync(path):Then(function(p, err)
    print("async: " .. tostring(p == prefab) .. (err and (" " .. tostring(err)) or ""))
end)

local pools = Engine.SceneObject("Pools"):AddComponent(Korvane.ObjectPoolManager)
pools:StartRoutine(pools:CreatePool("camps", 2, path))

camp = Korvane.LuaBehaviour.Create(path, "game/guard")

function ReleaseCamp()
    print("pooled: " .. tostring(pools:Get("camps") ~= nil))
    Korvane.LuaBehaviour.RemoveBehaviours(camp, true)
    res:ReleasePrefab(path)       -- the synchronous get
    res:ReleasePrefab(path, 3)    -- the asynchronous get and the pool's two
    local record = res:GetAssetBundle(path, true)
    print("released: " .. tostring(record ~= nil))
    released = Engine.Time.unscaledTime
    Korvane.LuaBehaviour.AddLuaComponent(Engine.SceneObject("Watch"), "game/watch")
end

function Gone()
    if Loaded() then return false end
    print(string.format("unloaded after %d s", math.floor(Engine.Time.unscaledTime - released + 0.5)))
    Engine.App.Quit()
    return true
end
