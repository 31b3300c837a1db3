-- Stands on the camp: after a few frames it says so, and the camp is released.
local Guard = {}
Guard.__index = Guard

function Guard.New(component) return setmetatable({component = component, frames = 0}, Guard) end

function Guard:Update()
    self.frames = self.frames + 1
    if self.frames == 5 then
        print("behaviour: " .. self.component.LuaPath .. " updated on " .. self.component.gameObject.name)
        ReleaseCamp()
    end
end

return Guard
