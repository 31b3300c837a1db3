/*
 * Four threads log 50 errors each while the main thread keeps changing the user id, and the
 * agent's report file must hold all 200 reports, one to a line.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "sdk/crash_agent.h"

namespace Korvane {
namespace {

namespace fs = std::filesystem;

TEST(DesktopCrashAgentThreads, ReportsErrorsOfEveryThreadWhileTheMainThreadChangesTheUser) {
    const fs::path folder = fs::temp_directory_path() / ("korvane-crash-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Engine::Device::Info().persistentDataPath = folder.string();
    Engine::Debug::SetConsole(false);
    constexpr int kThreads = 4, kErrors = 50;
    {
        // The threads are joined inside the agent's scope, so none of them logs while it is being
        // destroyed, and the file is read only after that.
        DesktopCrashAgent agent;
        agent.RegisterLogCallback(
            [](const std::string& condition, const std::string&, Engine::LogType) { return "report " + condition; });
        agent.EnableExceptionHandler();
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([] {
                for (int i = 0; i < kErrors; ++i)
                    Engine::Debug::LogError("failure");
            });
        }
        for (int i = 0; i < 200; ++i)
            agent.SetUserId("user-" + std::to_string(i));
        for (auto& thread : threads)
            thread.join();
    }
    Engine::Debug::SetConsole(true);
    std::ifstream reports(folder / "crash-reports.txt");
    int count = 0;
    // Only whole lines count: two reports written into each other would match neither and lower
    // the total.
    for (std::string line; std::getline(reports, line);)
        count += line == "report failure";
    EXPECT_EQ(count, kThreads * kErrors);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Korvane
