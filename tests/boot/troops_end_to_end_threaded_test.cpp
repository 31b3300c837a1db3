// The real program on the packed sample against the development servers: after the login the
// world map opens, the server's marches become troops with march lines, the first one reaches the
// camp of monsters and fights it, and no script fails on the way.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content_server.h"
#include "game_server.h"
#include "gate.h"
#include "sample_build.h"
#include "spawn_client.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {
namespace {

namespace fs = std::filesystem;

/// Runs the client for a number of frames of the fixed step; its output lands in `logs`.
int RunClient(const fs::path& root, int frames) {
    const std::string program = KORVANE_PROGRAM;
    std::vector<std::string> args = {
        program,        "--package", (root / "package").string(), "--data", (root / "data").string(), "--headless",
        "--fixed-step", "--frames",  std::to_string(frames)};
    ChildProcess client(args, root / "out.txt", root / "err.txt");
    return client.Wait(std::chrono::minutes(10));
}

TEST(TroopsEndToEnd, MarchesBecomeTroopsAndTheFirstFightsTheCampWithoutAScriptError) {
    // The software GL driver's own worker threads race among themselves under the thread
    // sanitizer; with none, the client draws the same frames on its main thread.
    setenv("LP_NUM_THREADS", "0", 1);
    TempFolder folder;
    Server::Gate gate;
    Server::ContentServer cdn;
    Server::GameServer game("127.0.0.1", 0, {.seed = 1300, .every = std::chrono::seconds(5)});
    cdn.Publish("1.0.0", kSample / "server");
    fs::copy(kSample / "package", folder.Path() / "package", fs::copy_options::recursive);
    fs::create_directories(folder.Path() / "data");
    folder.Put("package/config.json", "{\"Develop\": {\"Gate\": \"" + gate.Url() + "\", \"Hotupdate\": \"" + cdn.Url() +
                                          "\", \"GameServer\": \"127.0.0.1:" + std::to_string(game.Port()) + "\"}}");

    // 20 s of the client's clock: the first march reaches the camp 4 s after the login, and the
    // battle lasts 6 s.
    ASSERT_EQ(RunClient(folder.Path(), 600), 0);
    const std::string out = ReadText(folder.Path() / "out.txt");
    const std::string err = ReadText(folder.Path() / "err.txt");
    ASSERT_NE(out.find(" is online"), std::string::npos) << out << err;
    for (const char* line :
         {"troops: m1 marches from", "troops: m2 marches from", "troops: m3 marches from", "troops: m1 arrived",
          "troops: m1 fights the camp camp1", "troops: the camp camp1 has fallen"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    // A script error is logged with the Lua traceback of where it happened.
    EXPECT_EQ(err.find("stack traceback:\n\t"), std::string::npos) << err;
}

}  // namespace
}  // namespace Korvane::Testing
