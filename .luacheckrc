-- Lua 5.4, with the host's two namespaces; scripts write no other globals but those the host calls.
std = "lua54"
max_line_length = 120
-- Their members are the host's classes, whose properties scripts set.
read_globals = {
    Engine = { other_fields = true, read_only = false },
    Korvane = { other_fields = true, read_only = false },
}
self = false  -- engine callbacks are methods whether or not they read their table

-- The troop manager asks the scripts for model and effect records through these.
files["sample/Lua/Game/Troops.lua"] = {
    globals = { "GetMapSoldierInfoByCfgID", "GetMapHeroInfoByCfgID", "GetMapBattleEffectInfoByCfgID" },
}
-- A test script whose behaviours call back into the main chunk by name.
files["tests/tools/resources_demo/Lua"] = { globals = { "camp", "ReleaseCamp", "released", "Gone" } }
exclude_files = { "build/**" }
