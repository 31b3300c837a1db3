-- The entry module of the Lua test scene, which the test boot runs in place of the game's "Init":
-- it lays the UI out for a 1280 x 720 design and puts up the panel of the scene's tests.
Engine.UI.Root.SetContentScaleFactor(1280, 720)
Korvane.LuaBehaviour.AddLuaComponent(Engine.SceneObject("LuaTestPanel"), "app/init/panel")
print("lua test: app/init/init ran in " .. _VERSION)
