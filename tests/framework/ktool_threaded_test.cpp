#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/loop.h"
#include "framework/ktool.h"

namespace Korvane {
namespace {

TEST(KToolLookup, LiteralsAnswerAtOnceAndNamesOnTheMainThread) {
    std::optional<std::string> literal;
    KTool::GetIpAddress("10.1.2.3", [&](std::optional<std::string> a) { literal = a; });
    EXPECT_EQ(literal, "10.1.2.3");
    KTool::GetIpAddress("::1", [&](std::optional<std::string> a) { literal = a; });
    EXPECT_EQ(literal, "::1");

    const auto mainThread = std::this_thread::get_id();
    bool called = false;
    std::thread::id calledOn;
    std::optional<std::string> found;
    KTool::GetIpAddress("localhost", [&](std::optional<std::string> a) {
        called = true;
        calledOn = std::this_thread::get_id();
        found = a;
    });
    for (int i = 0; i < 500 && !called; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Engine::Loop::Main().RunPosted();
    }
    ASSERT_TRUE(called);
    EXPECT_EQ(calledOn, mainThread);
    ASSERT_TRUE(found);
    EXPECT_TRUE(*found == "127.0.0.1" || *found == "::1") << *found;

    bool failedCalled = false;
    KTool::GetIpAddress("no-such-host.invalid", [&](std::optional<std::string>) { failedCalled = true; });
    KTool::JoinLookups();
    Engine::Loop::Main().RunPosted();
    EXPECT_FALSE(failedCalled);  // a failed lookup calls nothing
}

}  // namespace
}  // namespace Korvane
