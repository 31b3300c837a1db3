// The real program on the packed sample against the development servers (the code of
// korvane-server, run in this process): every kind of gate decision, a gate that is down, broken
// downloads and an app upgrade over downloaded content. Each start is a child process that the
// test ends once the game has logged in.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "content_server.h"
#include "framework/util.h"
#include "game_server.h"
#include "gate.h"
#include "sample_build.h"
#include "spawn_client.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// name -> md5 of a packed version's list.
std::map<std::string, std::string> VersionList(const fs::path& serverTree) {
    const std::string zipped = ReadText(serverTree / "Bundles/Android/version_list");
    std::map<std::string, std::string> files;
    std::istringstream lines(Util::Unzip(Engine::AsBytes(zipped)));
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find('=');
        const auto second = line.find('=', first + 1);
        if (first != std::string::npos && second != std::string::npos)
            files[line.substr(0, first)] = line.substr(first + 1, second - first - 1);
    }
    return files;
}

/// The file's md5, or "" when it is missing.
std::string Md5(const std::string& path) { return fs::exists(path) ? Util::md5file(path) : std::string(); }

/// One run of the client: a child process with its output in files.
class Client {
public:
    Client(const fs::path& package, const fs::path& data, const fs::path& logs, int frames) : logs_(logs) {
        const std::string program = KORVANE_PROGRAM;
        // A small frame: these runs test the boot, not the drawing, and software drawing of a full
        // frame on one thread would set their pace.
        std::vector<std::string> args = {
            program,  "--package", package.string(), "--data",   data.string(),         "--headless",
            "--size", "320x180",   "--fixed-step",   "--frames", std::to_string(frames)};
        process_ = std::make_unique<ChildProcess>(args, logs / "out.txt", logs / "err.txt");
        EXPECT_TRUE(process_->Started());
    }

    std::string Out() const { return ReadText(logs_ / "out.txt"); }
    std::string Err() const { return ReadText(logs_ / "err.txt"); }
    bool Online() const { return Out().find(" is online") != std::string::npos; }

    /// Waits for the login, or for the end of the process.
    bool WaitOnline(std::chrono::seconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Online()) return true;
            if (Ended()) return Online();
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    bool Ended() { return process_->Ended(); }
    int WaitEnd() { return process_->Wait(std::chrono::minutes(10)); }
    void Kill() { process_->Kill(); }

private:
    fs::path logs_;
    std::unique_ptr<ChildProcess> process_;
};

class EndToEnd : public ::testing::Test {
protected:
    EndToEnd() {
        // The software GL driver's own worker threads race among themselves under the thread
        // sanitizer; with none, the client draws the same frames on its main thread.
        setenv("LP_NUM_THREADS", "0", 1);
        cdn.Publish("1.0.0", kSample / "server");
        cdn.Publish("1.0.1", kSample / "1.0.1/server");
        fs::copy(kSample / "package", folder.Path() / "package", fs::copy_options::recursive);
        fs::create_directories(folder.Path() / "data");
        Configure("Develop", gate.Url(), {});
    }
    ~EndToEnd() override {
        game.Stop();
        gate.Stop();
        cdn.Stop();
    }

    void Configure(const std::string& stage, const std::string& gateUrl, const std::vector<std::string>& backups) {
        std::string backupList;
        for (const auto& b : backups)
            backupList += (backupList.empty() ? "\"" : ", \"") + b + "\"";
        folder.Put("package/stage", stage);
        folder.Put("package/config.json", "{\"" + stage + "\": {\"Gate\": \"" + gateUrl + "\", \"Hotupdate\": \"" +
                                              cdn.Url() +
                                              "\", \"GameServer\": \"127.0.0.1:" + std::to_string(game.Port()) +
                                              "\", \"BackupGates\": [" + backupList + "]}}");
    }
    void Offer(const std::string& target, Server::UpdateType update) {
        gate.Offer({.target = target, .update = update});
    }

    std::unique_ptr<Client> Start(int frames = 20000000) {
        return std::make_unique<Client>(folder.Path() / "package", folder.Path() / "data", folder.Path(), frames);
    }
    std::string Persistent(const std::string& rel) const { return (folder.Path() / "data" / rel).string(); }

    /// The downloaded files are those of 1.0.1 that the package lacks, each with its md5, and no
    /// pending download is left.
    void ExpectExactlyTheNewFiles() {
        const auto next = VersionList(kSample / "1.0.1/server");
        const auto packaged = VersionList(kSample / "server");
        EXPECT_EQ(ReadText(Persistent("version.txt")), "1.0.1");
        for (const auto& [name, md5] : next) {
            if (packaged.at(name) == md5 || name == "Bundles/Android/version_list") continue;
            EXPECT_EQ(Md5(Persistent(name)), md5) << name;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path() / "data"))
            EXPECT_EQ(entry.path().string().find(".download"), std::string::npos) << entry.path();
    }

    /// Whether every file that 1.0.1 changes waits, checked, in "PreHotUpdate/".
    bool Staged() const {
        const auto next = VersionList(kSample / "1.0.1/server");
        for (const char* name : {"Bundles/Android/lgame/game", "Bundles/Android/Android"}) {
            if (Md5(Persistent(std::string("PreHotUpdate/") + name)) != next.at(name)) return false;
        }
        return true;
    }
    bool WaitStaged() const {
        for (int i = 0; i < 1000 && !Staged(); ++i)
            std::this_thread::sleep_for(10ms);
        return Staged();
    }

    TempFolder folder;
    Server::Gate gate;
    Server::ContentServer cdn;
    Server::GameServer game;
};

TEST_F(EndToEnd, WithNothingToUpdateTheGameStartsFromThePackage) {
    auto client = Start();
    ASSERT_TRUE(client->WaitOnline()) << client->Err();
    // Only the world map's grounds, which come on demand once it opens, may lie there.
    if (fs::exists(Persistent("Bundles"))) {
        for (const auto& entry : fs::recursive_directory_iterator(Persistent("Bundles"))) {
            const std::string name = fs::relative(entry.path(), Persistent("Bundles")).string();
            if (entry.is_regular_file()) {
                EXPECT_EQ(name.rfind("Android/dynamicres/", 0), 0u) << name;
            }
        }
    }
    EXPECT_EQ(gate.Checks().size(), 1u);
}

TEST_F(EndToEnd, TheWorldMapShowsTheAlliancesLandWithoutAScriptError) {
    auto client = Start();
    ASSERT_TRUE(client->WaitOnline()) << client->Err();
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (client->Out().find("territory: ") == std::string::npos && !client->Ended() &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(20ms);
    // Five outline styles round the corner the map opens on, the selected building's area among
    // them; the alliance with a hole has two loops.
    EXPECT_NE(client->Out().find("territory: 3 alliances drawn, 8 outlines and 1 fills shown\n"), std::string::npos)
        << client->Out();
    const std::string err = "\n" + client->Err();
    EXPECT_EQ(err.find("\nerror: "), std::string::npos) << client->Err();
}

TEST_F(EndToEnd, AHotUpdateDownloadsRestartsAndEntersWithTheNewContent) {
    Offer("1.0.1", Server::UpdateType::HotUpdate);
    auto client = Start();
    ASSERT_TRUE(client->WaitOnline()) << client->Err();
    ExpectExactlyTheNewFiles();
    EXPECT_EQ(gate.Checks().size(), 2u) << "the restart checks again, now at 1.0.1";
    EXPECT_EQ(gate.Checks().back().version, "1.0.1");
}

TEST_F(EndToEnd, BrokenDownloadsAreFetchedAgain) {
    Offer("1.0.1", Server::UpdateType::HotUpdate);
    const std::pair<const char*, Server::Fault> faults[] = {
        {"404", {.status = 404, .times = 2}},
        {"500", {.status = 500, .times = 1}},
        {"cut", {.cutAfter = 100, .times = 2}},
        {"wrong bytes", {.wrongBytes = true, .times = 1}},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        fs::remove_all(folder.Path() / "data");
        cdn.SetFault("Bundles/Android/lgame/game", fault);
        auto client = Start();
        ASSERT_TRUE(client->WaitOnline()) << client->Err();
        ExpectExactlyTheNewFiles();
    }
}

TEST_F(EndToEnd, APreUpdateDownloadsWhilePlayingAndMovesInAtTheNextStart) {
    Offer("1.0.1", Server::UpdateType::PreHotUpdate);
    auto first = Start();
    ASSERT_TRUE(first->WaitOnline()) << first->Err();
    ASSERT_TRUE(WaitStaged());
    first->Kill();
    EXPECT_EQ(ReadText(Persistent("version.txt")), "1.0.0") << "the first start plays the old content";

    auto second = Start();
    ASSERT_TRUE(second->WaitOnline()) << second->Err();
    ExpectExactlyTheNewFiles();
    EXPECT_FALSE(fs::exists(Persistent("PreHotUpdate")));
}

TEST_F(EndToEnd, AnAppOfAnOlderLineIsAskedToUpdateAndNeverEnters) {
    Offer("1.1.0", Server::UpdateType::HotUpdate);
    auto client = Start(600);
    EXPECT_EQ(client->WaitEnd(), 0);
    EXPECT_FALSE(client->Online());
    EXPECT_NE(client->Err().find("强制更包"), std::string::npos) << client->Err();
}

TEST_F(EndToEnd, AGateThatIsDownGivesWayToTheBackup) {
    // The last backup takes its turn only for players in "CN", so the working one comes first.
    Configure("Production", "http://127.0.0.1:9", {"127.0.0.1:" + std::to_string(gate.Port()) + ":x", "127.0.0.1:9:x"});
    auto client = Start();
    ASSERT_TRUE(client->WaitOnline()) << client->Err();
    EXPECT_EQ(gate.Checks().size(), 1u);
}

TEST_F(EndToEnd, AnAppUpgradeDropsContentDownloadedForTheOldApp) {
    Offer("1.0.1", Server::UpdateType::HotUpdate);
    {
        auto client = Start();
        ASSERT_TRUE(client->WaitOnline()) << client->Err();
    }
    ASSERT_TRUE(fs::exists(Persistent("Bundles/Android/lgame/game")));
    // The player installs app 1.1.0, whose package holds the same content; no update is offered.
    folder.Put("package/version.txt", "1.1.0");
    gate.Offer({});
    auto client = Start();
    ASSERT_TRUE(client->WaitOnline()) << client->Err();
    EXPECT_FALSE(fs::exists(Persistent("Bundles/Android/lgame/game")));
    EXPECT_EQ(ReadText(Persistent("version.txt")), "1.1.0");
    EXPECT_EQ(ReadText(Persistent("transfered_version.txt")), "1.1.0");
}

TEST_F(EndToEnd, ACorruptDownloadedLoadingScreenFallsBackToThePackage) {
    Offer("1.0.1", Server::UpdateType::HotUpdate);
    {
        auto client = Start();
        ASSERT_TRUE(client->WaitOnline()) << client->Err();
    }
    folder.Put("data/Bundles/Android/ui/hotupdate_fui", "not a bundle");
    auto client = Start();
    ASSERT_TRUE(client->WaitOnline()) << client->Err();
    EXPECT_NE(client->Err().find("Open HULoading Error : "), std::string::npos);
    ExpectExactlyTheNewFiles();
    const std::string screen = Md5(Persistent("Bundles/Android/ui/hotupdate_fui"));
    EXPECT_TRUE(screen.empty() ||
                screen == VersionList(kSample / "1.0.1/server").at("Bundles/Android/ui/hotupdate_fui"))
        << "the broken copy would fail every later start";
}

/// Ends the client with SIGKILL at seeded moments of an update; every next start must reach the
/// game with exactly the new files. The content comes slowly, so the moments spread over the
/// download, the saving of the version files and the restart.
class Killed : public EndToEnd {
protected:
    void SetUp() override {
#if defined(__SANITIZE_THREAD__)
        // What a kill leaves on disk does not hang on the threads' order, and the thread sanitizer
        // makes each killed start ten times slower; the hot update's threads are checked by the
        // other end-to-end tests.
        GTEST_SKIP() << "kill tests run in the other builds";
#endif
        EndToEnd::SetUp();
    }

#ifdef KORVANE_SANITIZED
    static constexpr int kMoments = 10;
#else
    static constexpr int kMoments = 50;
#endif

    /// Kills one start after `delay` and starts again until the game is reached.
    void KillThenRecover(std::chrono::milliseconds delay) {
        auto victim = Start();
        std::this_thread::sleep_for(delay);
        victim->Kill();
        auto client = Start();
        ASSERT_TRUE(client->WaitOnline()) << client->Err();
        client->Kill();
    }
};

TEST_F(Killed, AtAnyMomentOfAHotUpdate) {
    Offer("1.0.1", Server::UpdateType::HotUpdate);
    cdn.SetFault("*", {.bytesPerSecond = 8000});
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> moment(0, 1500);
    for (int i = 0; i < kMoments; ++i) {
        const int ms = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
        fs::remove_all(folder.Path() / "data");
        KillThenRecover(std::chrono::milliseconds(ms));
        ExpectExactlyTheNewFiles();
        if (HasFatalFailure()) return;
    }
}

TEST_F(Killed, AtAnyMomentOfMovingInAPreUpdate) {
    Offer("1.0.1", Server::UpdateType::PreHotUpdate);
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> moment(0, 600);
    for (int i = 0; i < kMoments; ++i) {
        const int ms = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
        // A first start stages the next version while the player plays.
        fs::remove_all(folder.Path() / "data");
        auto first = Start();
        ASSERT_TRUE(first->WaitOnline()) << first->Err();
        ASSERT_TRUE(WaitStaged());
        first->Kill();
        KillThenRecover(std::chrono::milliseconds(ms));
        ExpectExactlyTheNewFiles();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace Korvane::Testing
