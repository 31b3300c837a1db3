#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

#include "engine/scene/player.h"
#include "framework/kv_log_fixture.h"

namespace Korvane {
namespace {

using KVDebug::KVLog;
using KVDebug::KVLogLevel;

class KVLogThreadedTest : public Testing::KVLogFixture {
protected:
    KVLogThreadedTest() { Engine::Debug::SetMainThread(); }
};

TEST_F(KVLogThreadedTest, RecordsFromSeveralThreadsReachTheFileWholeAndInOrderPerThread) {
    constexpr int kThreads = 4;
    constexpr int kRecords = 250;
    KVLog::Init();
    KVLog::SetLogLevel(KVLogLevel::Log);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kRecords; ++i)
                KVLog::Log("thread {0} record {1}", {t, i});
        });
    }
    for (auto& thread : threads)
        thread.join();

    // Blocks() reads the file only after Shutdown, which must have written every queued record.
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), static_cast<size_t>(kThreads * kRecords));
    std::map<int, int> next;
    for (const auto& block : blocks) {
        int thread = -1;
        int record = -1;
        ASSERT_EQ(std::sscanf(block.message.c_str(), "thread %d record %d", &thread, &record), 2) << block.message;
        EXPECT_EQ(record, next[thread]++) << "out of order in thread " << thread;
        EXPECT_EQ(block.hostTrace, "");
    }
}

TEST_F(KVLogThreadedTest, AnErrorOnAnotherThreadHasAHostTraceButNoLuaTraceAndFrameZero) {
    Engine::Player player(Engine::PlayerOptions{true});
    player.Frame();
    KVLog::SetLuaTraceProvider([] { return std::string("lua: in main chunk"); });
    KVLog::Init();
    std::thread([] { KVLog::Error("from the socket"); }).join();
    KVLog::Error("from the main thread");
    const auto blocks = Blocks();
    const Testing::KVBlock* socket = Find(blocks, "from the socket");
    const Testing::KVBlock* main = Find(blocks, "from the main thread");
    ASSERT_TRUE(socket && main);
    EXPECT_EQ(socket->header, "2024-03-07 12:30:45[frameCount:0]: [Error]: [custom]: ");
    EXPECT_EQ(socket->luaTrace, "");
    EXPECT_NE(socket->hostTrace, "");
    EXPECT_EQ(main->header, "2024-03-07 12:30:45[frameCount:1]: [Error]: [custom]: ");
    EXPECT_EQ(main->luaTrace, "lua: in main chunk");
}

TEST_F(KVLogThreadedTest, TearingDownWhileThreadsLogDropsRecordsButNeverBreaksTheFile) {
    KVLog::Init();
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&stop, t] {
            for (int i = 0; !stop; ++i)
                KVLog::Warning("thread {0} record {1}", {t, i});
        });
    }
    for (int cycle = 0; cycle < 20; ++cycle) {
        KVLog::DeInit();
        KVLog::Init();
    }
    stop = true;
    for (auto& thread : threads)
        thread.join();
    const auto blocks = Blocks();  // checks that every block is whole
    EXPECT_FALSE(blocks.empty());
    for (const auto& block : blocks)
        EXPECT_THAT(block.message, ::testing::MatchesRegex("thread [0-9] record [0-9]+"));
}

}  // namespace
}  // namespace Korvane
