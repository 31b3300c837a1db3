// The sample's guided cut-scene in the real program, headless and on fixed steps, against the
// development servers: a script of the test's own presses the HUD's "Guide" button with a fed
// touch once the game is online, taps through the pause point and lets the loop run out, and quits
// when the cut-scene has called back its end. The script rides on the development Lua folder, over
// the sample's own entry module.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "content_server.h"
#include "game_server.h"
#include "gate.h"
#include "sample_build.h"
#include "spawn_client.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Plays the part of the player: every step waits for what the one before caused.
constexpr const char* kCheck = R"(
local Guide = require("Game/Guide")
local LoginModel = require("Model/LoginModel")

-- Screen pixels from the bottom left, as a device reports them.
local function tap(x, y)
    local at = Engine.Vector2(x, y)
    Engine.Input.FeedTouch(Engine.TouchPhase.Began, 0, at)
    Engine.Input.FeedTouch(Engine.TouchPhase.Ended, 0, at)
end

local function tapObject(object)
    local at = object:LocalToGlobal(Engine.Vector2(object.width / 2, object.height / 2))
    tap(at.x, Engine.Screen.height - at.y)
end

local Check = {}
Check.__index = Check
function Check:Update()
    self.frames = self.frames + 1
    local button = Guide.button
    if self.step == "login" and LoginModel.state == "online" and button.parent and button.parent.visible then
        self.step, self.shownFrom = "shown", self.frames
    elseif self.step == "shown" and self.frames - self.shownFrom >= 5 then
        print("check: pressing Guide")
        tapObject(button)
        self.step = "press"
    elseif self.step == "press" and Guide.state == "waiting" then
        self.step, self.waitedFrom, self.pausedAt = "wait", self.frames, Guide.current.director.time
    elseif self.step == "wait" and self.frames - self.waitedFrom >= 30 then
        -- A second of frames later it still waits where it stopped.
        assert(Guide.state == "waiting" and Guide.current.director.time == self.pausedAt, "the pause did not hold")
        print("check: tapping")
        tap(Engine.Screen.width / 2, Engine.Screen.height / 2)
        self.step = "tapped"
    elseif self.step == "tapped" and Guide.state == "idle" then
        print("check: done")
        Engine.App.Quit()
    end
end

Korvane.LuaBehaviour.AddLuaComponentWithLuaTable(Engine.SceneObject("GuideCheck"), "GuideCheck",
                                                  setmetatable({ step = "login", frames = 0 }, Check))
)";

class GuideCutscene : public ::testing::Test {
protected:
    GuideCutscene() {
        // The software GL driver's own worker threads race among themselves under the thread
        // sanitizer; with none, the client draws the same frames on its main thread.
        setenv("LP_NUM_THREADS", "0", 1);
        cdn.Publish("1.0.0", kSample / "server");
        fs::copy(kSample / "package", folder.Path() / "package", fs::copy_options::recursive);
        folder.Put("package/config.json", R"({"Develop": {"Gate": ")" + gate.Url() + R"(", "Hotupdate": ")" +
                                              cdn.Url() + R"(", "GameServer": "127.0.0.1:)" +
                                              std::to_string(game.Port()) + R"("}})");
        folder.Put("data/load_lua.txt", "");
        const std::string entry = ReadText(fs::path(KORVANE_SAMPLE_SOURCE) / "Lua/Init.lua");
        folder.Put("data/LuaCode/Init.lua", entry + "\nrequire(\"GuideCheck\")\n");
        folder.Put("data/LuaCode/GuideCheck.lua", kCheck);
    }
    ~GuideCutscene() override {
        game.Stop();
        gate.Stop();
        cdn.Stop();
    }

    /// Runs the client to its end (or kills it after `limit`); its exit code, -1 when killed.
    int Run(std::chrono::seconds limit) {
        const std::string program = KORVANE_PROGRAM;
        std::vector<std::string> args = {program,
                                         "--package",
                                         (folder.Path() / "package").string(),
                                         "--data",
                                         (folder.Path() / "data").string(),
                                         "--headless",
                                         "--fixed-step",
                                         "--frames",
                                         "100000"};
        ChildProcess client(args, folder.Path() / "out.txt", folder.Path() / "err.txt");
        EXPECT_TRUE(client.Started());
        return client.Wait(limit);
    }
    std::string Out() const { return ReadText(folder.Path() / "out.txt"); }
    std::string Err() const { return ReadText(folder.Path() / "err.txt"); }

    TempFolder folder;
    Server::Gate gate;
    Server::ContentServer cdn;
    Server::GameServer game;
};

TEST_F(GuideCutscene, PausesForATapLoopsShakesAndCallsBackAtItsEnd) {
    ASSERT_EQ(Run(120s), 0) << Out() << Err();
    const std::string out = Out();
    size_t at = 0;
    for (const char* line : {"check: pressing Guide", "guide: the cut-scene plays", "guide: waiting at pause point 1",
                             "check: tapping", "guide: tapped, going on", "guide: loop 1", "guide: loop 2",
                             "guide: the guide step is finished", "guide: the cut-scene ended", "check: done"}) {
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << out;
        at = found;
    }
    EXPECT_EQ(out.find("guide: loop 3"), std::string::npos) << "the loop ran past its turns";
    const std::string err = Err();
    EXPECT_EQ(err.find("error: "), std::string::npos) << err;
}

}  // namespace
}  // namespace Korvane::Testing
