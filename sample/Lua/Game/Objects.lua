-- The scene objects that the game's modules make for themselves. A restart destroys the script
-- behaviours without their OnDestroy and leaves the objects standing, so the login model's
-- DisposeAll, which the host calls first, takes them down here: destroyed at once, newest first,
-- while this environment still runs, so that each behaviour's OnDestroy cleans up after it (the
-- map and the troops close, the HUD goes).
local Objects = {}

local kept = {}

local function prune()
    local alive = {}
    for _, object in ipairs(kept) do
        if Engine.SceneObject.IsAlive(object) then alive[#alive + 1] = object end
    end
    kept = alive
end

--- Takes down `object` before a restart, unless it has gone by then; returns it.
function Objects.Keep(object)
    prune()
    kept[#kept + 1] = object
    return object
end

--- A new scene object of that name, taken down before a restart.
function Objects.Make(name)
    return Objects.Keep(Engine.SceneObject(name))
end

--- Destroys every kept object that still stands, newest first.
function Objects.DestroyAll()
    local objects = kept
    kept = {}
    for i = #objects, 1, -1 do
        if Engine.SceneObject.IsAlive(objects[i]) then Engine.SceneObject.DestroyImmediate(objects[i]) end
    end
end

return Objects
