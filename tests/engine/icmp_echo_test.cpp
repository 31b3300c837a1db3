#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/device/icmp_echo.h"

namespace Engine {
namespace {

bool WaitDone(const IcmpEcho& echo) {
    for (int i = 0; i < 3000 && !echo.IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return echo.IsDone();
}

TEST(IcmpEcho, AnswersFromLoopbackOrFailsWithTheFailureValue) {
    // Whether the system grants an ICMP socket depends on the machine: either way the echo ends.
    for (const char* host : {"127.0.0.1", "::1"}) {
        IcmpEcho echo(host, 2000);
        ASSERT_TRUE(WaitDone(echo)) << host;
        EXPECT_TRUE(echo.Time() >= 0 || echo.Time() == IcmpEcho::kFailed) << host;
        EXPECT_LT(echo.Time(), 1000) << host;
    }
}

TEST(IcmpEcho, AnUnknownHostFailsAtOnceAndDestroyingStopsTheWait) {
    IcmpEcho unknown("no-such-host.invalid");
    ASSERT_TRUE(WaitDone(unknown));
    EXPECT_EQ(unknown.Time(), IcmpEcho::kFailed);

    const auto start = std::chrono::steady_clock::now();
    { IcmpEcho silent("192.0.2.1", 10000); }  // a documentation address: nobody answers
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace Engine
