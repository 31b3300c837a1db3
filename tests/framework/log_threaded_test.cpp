/*
 * Drives the log from worker threads and checks that entries in the log file stay whole, and that
 * callbacks registered for the main thread wait until its loop runs posted work. The fixture
 * declares the test's own thread the main one and fixes the time, so thread labels and time
 * prefixes are predictable. Both tests join their workers before they judge the results. The
 * second then drains the loop by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "core/loop.h"
#include "engine/device/device.h"
#include "framework/fixed_clock.h"
#include "framework/log.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane {
namespace {

class LogThreadedTest : public ::testing::Test {
protected:
    LogThreadedTest() : clock(Engine::DateTime::Local(2024, 3, 7, 9, 5, 3)) {
        Engine::Debug::SetMainThread();
        Engine::Device::Info().persistentDataPath = folder.Path().string();
        Log::SetIsUnityEditor(false);
        Log::SetLogLevel(LogLevel::Info);
    }
    // This body runs before the members are destroyed, so file logging stops and posted callbacks
    // run while the folder and clock still exist.
    ~LogThreadedTest() override {
        Log::SetIsLogFile(false);
        Engine::Loop::Main().RunPosted();
    }

    Testing::TempFolder folder;
    Testing::FixedClock clock;
    Engine::Testing::LogRecord engineLog{Engine::Testing::LogThreads::All};
};

TEST_F(LogThreadedTest, LinesFromSeveralThreadsNeverInterleaveInTheLogFile) {
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    Log::SetIsLogFile(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                if (i % 2 == 0) {
                    Log::Info("thread {0} line {1}", {t, i});
                } else {
                    Log::LogToFile("[direct]thread " + std::to_string(t) + " line " + std::to_string(i) + "\n\n\n\n");
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    std::ifstream in(Log::GetLogPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    // Every entry is one whole line of a thread followed by its four line breaks.
    std::set<std::pair<int, int>> seen;
    size_t at = 0;
    while (at < file.size()) {
        const size_t end = file.find("\n\n\n\n", at);
        ASSERT_NE(end, std::string::npos) << "a broken entry at " << at;
        std::string line = file.substr(at, end - at);
        at = end + 4;
        for (const std::string prefix : {"[09:05:03.0000]", "[direct]"}) {
            if (line.starts_with(prefix)) line = line.substr(prefix.size());
        }
        int thread = -1;
        int index = -1;
        char rest = 0;
        // The extra %c would match anything after the second number. A result of 2 therefore means
        // the entry ends there, while text glued on from another thread would give 3.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d%c", &thread, &index, &rest), 2) << line;
        EXPECT_TRUE(seen.insert({thread, index}).second) << line << " twice";
    }
    // Together with the duplicate check above, a count of 4 * 200 = 800 shows that no line was
    // lost.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines));
}

TEST_F(LogThreadedTest, MainThreadOnlyCallbacksArePostedWhenAnotherThreadLogs) {
    std::mutex mutex;
    std::vector<std::string> heard;
    const auto note = [&](const std::string& what) {
        std::lock_guard lock(mutex);
        heard.push_back(what + (Engine::Debug::IsMainThread() ? " on main" : " elsewhere"));
    };
    // The six characters after the first ']' identify the message: "worker" and "main12" fit
    // whole, while an error shows its own "[ERROR" tag there.
    const auto anyThread = Log::LogCallback::From(
        [&](const std::string& c, const std::string&, LogLevel) { note("any " + c.substr(c.find(']') + 1, 6)); });
    const auto mainOnly = Log::LogCallback::From(
        [&](const std::string& c, const std::string&, LogLevel) { note("main " + c.substr(c.find(']') + 1, 6)); });
    const auto onError = Log::ErrorHandler::From([&](const std::string& err) { note("error " + err); });
    Log::AddLogCallback(anyThread);
    Log::AddLogCallback(mainOnly, true);
    Log::AddLogErrorEvent(onError, true);

    std::thread([] {
        Log::Info("worker");
        Log::Error("failed");
    }).join();
    {
        std::lock_guard lock(mutex);
        // The join does not run the loop, so the two main-thread handlers have noted nothing yet.
        EXPECT_EQ(heard, (std::vector<std::string>{"any worker elsewhere", "any [ERROR elsewhere"}));
        heard.clear();
    }
    Engine::Loop::Main().RunPosted();
    Log::Info("main12");
    Log::RemoveLogCallback(anyThread);
    Log::RemoveLogCallback(mainOnly);
    Log::RemoveLogErrorEvent(onError);
    Log::Info("after");
    Log::Error("after");
    Engine::Loop::Main().RunPosted();
    // The first three notes come from the posted work, in the order it was posted. Neither "after"
    // message appears, because the handlers were removed first.
    EXPECT_EQ(heard, (std::vector<std::string>{"main worker on main", "main [ERROR on main", "error failed on main",
                                               "any main12 on main", "main main12 on main"}));
}

}  // namespace
}  // namespace Korvane
