-- Looks every frame whether the camp's bundle is still loaded. The demo's scene has no boot object,
-- whose frame pump runs the automatic release, so the watch pumps the resource manager itself.
local Watch = {}
Watch.__index = Watch

function Watch.New() return setmetatable({done = false}, Watch) end

function Watch:Update()
    Korvane.ResMgr.Instance:Update()
    if not self.done then self.done = Gone() end
end

return Watch
