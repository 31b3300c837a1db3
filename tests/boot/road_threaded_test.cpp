// One player's whole road in the real program against the real development server, headless and
// on fixed steps: a fresh install that takes 1.0.1 as a hot update and restarts, the login, the
// world map dragged and pinched, marches and a battle, the alliances' land, the city and its fog,
// the guided cut-scene, the music and a click, a connection the server drops and the game logs in
// again on, a restart the scripts ask for, the game once more, and the quit. The road's driver is
// a script behaviour that comes inside the content of the hot update, so every script of the run
// is one the update delivered; it prints a line per milestone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "sample_build.h"
#include "spawn_client.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// korvane-server with the sample's 1.0.0 and the road's 1.0.1, its gate offering the second as a
/// hot update. It ends when its standard input, the pipe kept here, closes.
class DevelopmentServer {
public:
    explicit DevelopmentServer(const fs::path& folder) : folder_(folder) {
        std::ofstream(folder / "offer.json") << R"({"target": "1.0.1", "update": "HotUpdate"})";
        const fs::path road = KORVANE_ROAD_CONTENT;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        input_ = ends[1];
        child_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{KORVANE_SERVER_PROGRAM, "--gate-offer", (folder / "offer.json").string(),
                                     "--content", "1.0.0=" + (kSample / "server").string(), "--content",
                                     "1.0.1=" + (road / "server").string()},
            folder / "server-out.txt", folder / "server-err.txt", ends[0]);
        close(ends[0]);
    }
    ~DevelopmentServer() {
        if (input_ >= 0) close(input_);
        if (child_) child_->Wait(10s);
    }

    /// Its addresses by name ("game", "web", "gate", "content") once it has printed all four.
    std::map<std::string, std::string> Addresses() {
        std::map<std::string, std::string> found;
        for (int i = 0; i < 1000 && found.size() < 4 && child_ && !child_->Ended(); ++i) {
            std::this_thread::sleep_for(20ms);
            std::istringstream lines(ReadText(folder_ / "server-out.txt"));
            for (std::string name, value; lines >> name >> value;)
                found[name] = value;
        }
        return found;
    }
    std::string Err() const { return ReadText(folder_ / "server-err.txt"); }

private:
    fs::path folder_;
    int input_ = -1;
    std::unique_ptr<ChildProcess> child_;
};

/// The error lines of the engine log (a script's error among them) and of a sanitizer, but for one
/// line that holds `provoked`, which must be there.
std::string UnprovokedErrors(const std::string& log, const std::string& provoked) {
    std::istringstream lines(log);
    std::string found;
    bool seen = false;
    for (std::string line; std::getline(lines, line);) {
        const bool error = line.rfind("error: ", 0) == 0 || line.find("runtime error:") != std::string::npos ||
                           line.find("Sanitizer") != std::string::npos;
        if (!error) continue;
        if (!seen && line.find(provoked) != std::string::npos) {
            seen = true;
        } else {
            found += line + "\n";
        }
    }
    return seen ? found : found + "(no error \"" + provoked + "\")\n";
}

TEST(Road, AFreshInstallUpdatesPlaysEveryPartLosesItsConnectionRestartsAndQuits) {
    // The software GL driver's own worker threads race among themselves under the thread
    // sanitizer; with none, the client draws the same frames on its main thread.
    setenv("LP_NUM_THREADS", "0", 1);
    TempFolder folder;
    DevelopmentServer server(folder.Path());
    auto address = server.Addresses();
    ASSERT_EQ(address.size(), 4u) << server.Err();
    fs::copy(kSample / "package", folder.Path() / "package", fs::copy_options::recursive);
    fs::create_directories(folder.Path() / "data");
    folder.Put("package/config.json", R"({"Develop": {"Gate": ")" + address["gate"] + R"(", "Hotupdate": ")" +
                                          address["content"] + R"(", "GameServer": ")" + address["game"] + R"("}})");

    // A small frame: software drawing of a large one would set the pace of the sanitized builds.
    ChildProcess client({KORVANE_PROGRAM, "--package", (folder.Path() / "package").string(), "--data",
                         (folder.Path() / "data").string(), "--headless", "--fixed-step", "--size", "320x180",
                         "--frames", "1000000", "--screenshot", (folder.Path() / "last.png").string()},
                        folder.Path() / "out.txt", folder.Path() / "err.txt");
    ASSERT_TRUE(client.Started());
    const int exitCode = client.Wait(300s);
    const std::string out = ReadText(folder.Path() / "out.txt");
    const std::string err = ReadText(folder.Path() / "err.txt");
    const std::string shown = "\n--- standard output:\n" + out + "--- standard error:\n" + err;
    ASSERT_EQ(exitCode, 0) << "the client was killed (-1) or failed" << shown;

    size_t at = 0;
    for (const char* line :
         {"road: entered with content 1.0.1 (Banners of the new season)\n", "road: online as ",
          "road: dragged the world map from ", "road: pinched the world map from size ",
          "road: a march fought the camp of monsters and the camp fell\n",
          "road: the alliances' land is shown: 3 alliances drawn, ",
          "road: the city opened and its fog cleared to step 2\n", "road: back on the world map where it was left\n",
          "road: the guided cut-scene played to its end\n", "road: music bgm_start, a click plays ui_click_common",
          "road: the server dropped the connection; the game is reconnecting\n", "road: online again as ",
          "road: restarting\n", "road: entered again after the restart, content 1.0.1\n",
          "road: online and on the world map again; quitting\n"}) {
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << shown;
        at = found;
    }
    // What the sample itself says along the way.
    for (const char* line : {"sound: music bgm_start\n", "worldmap: open\n",
                             "dynamicres: fetched dynamicres/map/static/ground/prefab/worldgroundlod0.prefab\n",
                             "troops: m1 marches from ", "city: opened\n", "guide: waiting at pause point 1\n",
                             "guide: the guide step is finished\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << shown;
    EXPECT_EQ(ReadText(folder.Path() / "data/version.txt"), "1.0.1");
    const fs::path shot = folder.Path() / "last.png";
    EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 0) << "no screenshot of the last frame";
    // The only error is that of the dropped connection: the server ended the stream.
    EXPECT_EQ(UnprovokedErrors(err, "ReceiveCallback failed, bytesRead = 0"), "") << shown;
}

}  // namespace
}  // namespace Korvane::Testing
