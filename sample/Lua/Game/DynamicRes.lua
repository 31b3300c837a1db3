-- Fetches the bundles that the package leaves to be downloaded when first needed (the world map's
-- grounds). The host asks through the global DynamicRes.PushDownLoadRequest and waits on the
-- bundle's record: the file goes to the record's devicePath, then its state says how it went.
local DynamicRes = { fetched = {}, failed = {} }

local Web = Engine.Web
local BundleState = Korvane.BundleState

--- The host's request for one bundle; the record stays Downloading until the transfer has ended.
function DynamicRes.PushDownLoadRequest(bundleName, record)
    local url = Korvane.GameVersion.VersionHostUrl() .. "/" .. record.downloadPath
    -- The client writes beside the file and renames it only on success, so a broken transfer
    -- leaves nothing that a later load would take for the bundle.
    local request = Web.Http.Get(url, record.devicePath)
    request:Completion():Then(function()
        if request:GetResult() == Web.Result.Success then
            DynamicRes.fetched[#DynamicRes.fetched + 1] = bundleName
            record.state = BundleState.Downloaded
            print("dynamicres: fetched " .. bundleName)
        else
            DynamicRes.failed[#DynamicRes.failed + 1] = bundleName
            record.state = BundleState.ErrorPath
            Korvane.Log.Error("dynamicres: " .. bundleName .. " failed: " .. request.error)
        end
        io.stdout:flush()
    end)
end

_G.DynamicRes = DynamicRes
return DynamicRes
