/*
 * Calls the KorvaneSDK facade and compares what arrives at the Java bridge, using the fixture's
 * bridge, which notes each method and its arguments as text. The list of calls is shared by a
 * whole test and starts with whatever was sent earlier, so it is cleared right before the
 * operation under test. The later tests set the global graphics and device records by hand and
 * check the answers computed from them.
 */
#include <gtest/gtest.h>

#include "engine/device/graphics.h"
#include "sdk/device_level.h"
#include "sdk/korvane_sdk.h"
#include "sdk/korvane_sdk_imp.h"
#include "sdk/sdk_fixture.h"

namespace Korvane::Testing {
namespace {

using korvanesdk::KorvaneSDK;

class Bridge : public SdkTest {};

// The parameter types are deduced from the member pointer. decay_t strips const and references, so
// a const std::string& parameter gets a temporary empty string, an int gets 0 and a bool gets
// false.
template <class R, class... P>
void CallWithDefaults(KorvaneSDK& sdk, R (KorvaneSDK::*operation)(P...)) {
    (void)(sdk.*operation)(std::decay_t<P>{}...);
}

TEST_F(Bridge, EveryOperationReachesAJavaMethodThatTheDesktopKnows) {
    auto& sdk = KorvaneSDK::getInstance();
    struct Row {
        const char* facade;
        const char* java;
        std::function<void()> call;
    };
    // Each row is called with empty texts, zeros and false: none may be refused by the Java side.
#define KORVANE_CALL_ROW(facade, imp, android, java, R, params, args) \
    {#facade, java, [&sdk] { CallWithDefaults(sdk, &KorvaneSDK::facade); }},
    // Both call lists are expanded, so an operation added to either is tested without a change
    // here. The row macro uses just the facade and java columns and ignores the others.
    const std::vector<Row> rows = {KORVANE_SDK_CALLS(KORVANE_CALL_ROW) KORVANE_SDK_SHAPED_CALLS(KORVANE_CALL_ROW)};
#undef KORVANE_CALL_ROW
    for (const Row& row : rows) {
        bridge->calls.clear();
        EXPECT_NO_THROW(row.call()) << row.facade;
        // The bridge notes a call before passing it on, so a call that throws is still counted.
        // This has to be an ASSERT, because the next line reads calls[0].
        ASSERT_EQ(bridge->calls.size(), 1u) << row.facade;
        EXPECT_EQ(bridge->calls[0].method, row.java) << row.facade;
    }
}

// These are the calls whose arguments change on the way: false travels as "2" and not "0",
// iptCoinsPay moves its first argument to the end, and trackEvent and share each serve two facade
// methods that differ in argument count.
TEST_F(Bridge, ShapesFlagsOrderAndOverloadsAsTheJavaSideTakesThem) {
    auto& sdk = KorvaneSDK::getInstance();
    struct Case {
        std::function<void()> call;
        JavaCall expected;
    };
    const std::vector<Case> cases = {
        {[&] { sdk.setDebug(false); }, {"requestDebug", {"2"}}},
        {[&] { sdk.setDebug(true); }, {"requestDebug", {"1"}}},
        {[&] { sdk.selectPic(false); }, {"selectImage", {"2"}}},
        {[&] { sdk.selectCustomPic(false, 64, 32); }, {"selectCustomImage", {"2", "64", "32"}}},
        {[&] { sdk.iptCoinsPay("g", "o", "s", "r"); }, {"iptCoinsPay", {"o", "s", "r", "g"}}},
        {[&] { sdk.pay("g", "o", "s", "r"); }, {"requestPay", {"g", "o", "s", "r"}}},
        {[&] { sdk.Hwpay("g", "o", "s", "r"); }, {"requestHwPay", {"g", "o", "s", "r"}}},
        {[&] { sdk.BazaarPay("g", "o", "s", "r"); }, {"requestBaZaarPay", {"g", "o", "s", "r"}}},
        {[&] { sdk.trackEvent("e", "k", "v"); }, {"trackEvent", {"e", "k", "v"}}},
        {[&] { sdk.trackEventMoreAttribute("e", "{}"); }, {"trackEvent", {"e", "{}"}}},
        {[&] { sdk.firebaseEventMoreAttribute("e", "{}"); }, {"requestFireBaseEvent", {"e", "{}"}}},
        {[&] { sdk.share(7, "s", "r"); }, {"share", {"7", "s", "r"}}},
        {[&] { sdk.Share("c", 2, "p", "t"); }, {"share", {"c", "2", "p", "t"}}},
    };
    for (const auto& c : cases) {
        bridge->calls.clear();
        c.call();
        ASSERT_EQ(bridge->calls.size(), 1u) << c.expected.method;
        EXPECT_EQ(bridge->calls[0], c.expected);
    }

    // init makes three calls, and their order is part of the expectation: country code, then
    // environment, then requestInit. Its flag arrives as "true", unlike the "1" and "2" of
    // setDebug.
    bridge->calls.clear();
    sdk.init("game", "1", "advance", "", true);
    EXPECT_EQ(bridge->calls, (std::vector<JavaCall>{{"requestCountryCode", {""}},
                                                    {"requestABServer", {"advance"}},
                                                    {"requestInit", {"game", "1", "true"}}}));
}

// These operations answer by themselves: a plain false, an empty country, no config value.
TEST_F(Bridge, OperationsWithoutAJavaSideTouchNoJava) {
    auto& sdk = KorvaneSDK::getInstance();
    bridge->calls.clear();
    EXPECT_FALSE(sdk.openURL("https://example.com"));
    EXPECT_EQ(sdk.SDKGetCountry(), "");
    EXPECT_EQ(korvanesdk::KorvaneUnitySupportAndroid::getInstance().getConfigValue(""), std::nullopt);
    EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(Bridge, AstcSupportNeedsAllSixBlockSizes) {
    auto& graphics = Engine::Graphics::Info();
    // Five of the six formats are not enough. Adding 53 flips the answer within the same test, so
    // the result must be worked out on each call and not remembered.
    graphics.textureFormats = {48, 49, 50, 51, 52};
    EXPECT_FALSE(KorvaneSDK::getInstance().ISSupportASTC());
    bridge->calls.clear();
    KorvaneSDK::getInstance().checkDeviceSupportASTC();
    EXPECT_EQ(CallsOf("supportASTC"), std::vector<std::string>{"false"});
    graphics.textureFormats.insert(53);
    EXPECT_TRUE(KorvaneSDK::getInstance().ISSupportASTC());
}

TEST_F(Bridge, DeviceLevelFollowsVendorProcessorsAndMemory) {
    using korvanesdk::DeviceLevel;
    struct Case {
        int32_t vendor, processors, graphicsMB, systemMB;
        DeviceLevel level;
    };
    // Neighbouring rows pin the limits. With 6000 MB of graphics memory, 8000 MB of system memory
    // is High, 7999 is Mid and 3999 is Low; 2000 MB of graphics memory with 4000 is still Mid, but
    // 1999 is Low even with 16000. Vendor 0x8086 or four processors give Low whatever the memory.
    const Case cases[] = {
        {0x8086, 8, 8000, 16000, DeviceLevel::Low}, {0, 4, 8000, 16000, DeviceLevel::Low},
        {0, 8, 6000, 8000, DeviceLevel::High},      {0, 8, 6000, 7999, DeviceLevel::Mid},
        {0, 8, 6000, 3999, DeviceLevel::Low},       {0, 8, 2000, 4000, DeviceLevel::Mid},
        {0, 8, 1999, 16000, DeviceLevel::Low},
    };
    for (const auto& c : cases) {
        Engine::Graphics::Info().deviceVendorId = c.vendor;
        Engine::Graphics::Info().memorySizeMB = c.graphicsMB;
        Engine::Device::Info().processorCount = c.processors;
        Engine::Device::Info().systemMemoryMB = c.systemMB;
        EXPECT_EQ(korvanesdk::CheckDeviceLevelUtil::GetDevicePerformanceLevel(), c.level)
            << c.vendor << " " << c.processors << " " << c.graphicsMB << " " << c.systemMB;
    }
    // The log lines give the processor count and the graphics memory; 1999 occurs only in the last
    // row.
    EXPECT_TRUE(Logged("CPU核心数:8"));
    EXPECT_TRUE(Logged("显存:1999"));
}

TEST_F(Bridge, SetListenerWithoutAListenerSendsNothing) {
    bridge->calls.clear();
    KorvaneSDK::getInstance().setListener(nullptr);
    EXPECT_TRUE(Logged("set KorvaneSDKListener error, listener is null"));
    EXPECT_TRUE(bridge->calls.empty());
}

}  // namespace
}  // namespace Korvane::Testing
