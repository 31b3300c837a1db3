-- Looks every frame whether the camp's bundle is still loaded.
local Watch = {}
Watch.__index = Watch

function Watch.New() return setmetatable({done = false}, Watch) end

function Watch:Update()
    if not self.done then self.done = Gone() end
end

return Watch
