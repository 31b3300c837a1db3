-- The entry module of the sample game. The host runs it each time it enters the game: at the
-- first start, and again after every restart, in a fresh Lua environment.
local pb = require("pb")
local LoginModel = require("Model/LoginModel")
local Hud = require("Game/Hud")
local WorldMap = require("Game/WorldMap")
local Troops = require("Game/Troops")

-- The messages of the game connection, from the descriptor set packed with the content.
local schema = Korvane.ResMgr.Instance:GetTextAsset("proto/sample")
assert(schema, "the message schema proto/sample is missing")
assert(pb.load(schema.bytes))

Hud.Show()
WorldMap.Start()
require("Game/Territory").Start()
Troops.Start()
require("Game/City").Start()
require("Game/Sound").Start()
require("Game/Guide").Start()
LoginModel.Start()
