-- The Lua test scene's second module: it starts the task test of the bundle load at once, so that
-- a run without a pointer shows it in the log as well.
Korvane.LuaTest.Instance:TaskAsync()
print("lua test: app/init/bundle_test started the task test")
