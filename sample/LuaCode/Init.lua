-- The entry module of the sample game. The host runs it once its Lua environment is ready.
-- It shows what a game stands on: the three built-in modules, the two logs and named events.

local pb = require("pb")
local sqlite = require("sqlite")
local json = require("CJson")
local KVLog = Korvane.KVDebug.KVLog
local Log = Korvane.Log

local dataFolder = Engine.App.persistentDataPath

-- Protocol buffers, from the descriptor set that the build made of sample.proto.
local file = assert(io.open(dataFolder .. "/LuaCode/sample.pb", "rb"))
assert(pb.load(file:read("a")))
file:close()
local bytes = pb.encode("sample.Troop", { id = 9007199254740993, name = "vanguard", soldiers = { 8, 8, 6 },
                                           equipment = { spear = 3 } })
local troop = pb.decode("sample.Troop", bytes)
print(string.format("pb: %s has %d rows, id %d, %d bytes", troop.name, #troop.soldiers, troop.id, #bytes))

-- SQLite, in memory.
local db = sqlite.open_memory()
db:exec("CREATE TABLE marches (id INTEGER PRIMARY KEY, target TEXT)")
local insert = db:prepare("INSERT INTO marches (target) VALUES (?)")
for _, target in ipairs({ "camp", "mine", "keep" }) do
    insert:bind_values(target)
    insert:step()
    insert:reset()
end
insert:finalize()
for row in db:nrows("SELECT id, target FROM marches ORDER BY id") do
    print(string.format("sqlite: march %d to %s", row.id, row.target))
end
db:close()

-- JSON.
local settings = json.decode('{"volume": 0.4, "language": "en"}')
print("CJson: " .. json.encode({ language = settings.language }))

-- Both logs: the host's own front, with its dated file in the data folder's "log/", and the
-- scripts' front. The boot starts the first; until there is one, Init starts it itself.
KVLog.Init()
KVLog.Log("KV log from Init: frame {0}", Engine.Time.frameCount)
Log.Info("Log facade from Init: {0} and {1}", "pb", "sqlite")

-- Named events: the host raises them by name, the scripts decide who answers.
Korvane.XLuaEvent.AddEvent("SampleReady", function(who)
    print("event: SampleReady from " .. who)
    Engine.App.Quit()
end)
Korvane.XLuaEvent.CallEvent("SampleReady", "Init")
