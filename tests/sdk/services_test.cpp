/*
 * Runs the SDK's service glue on the desktop: support screens, push token, crash agent and device
 * queries. A test installs its own service with a static Replace before the code under test runs,
 * then calls InitSdk or a neighbouring class and checks what the service, the log or the scripts
 * received. Clock, ports and services are reached through static calls, so a test sets up the ones
 * it depends on.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/fixed_clock.h"
#include "sdk/bugly_tool.h"
#include "sdk/crash_agent.h"
#include "sdk/init_sdk.h"
#include "sdk/ports.h"
#include "sdk/sdk_fixture.h"
#include "sdk/support_service.h"

namespace Korvane::Testing {
namespace {

/// A support service that never reports ready, counting its initialisations.
class SilentSupport : public DesktopSupportService {
public:
    void Initialize(const std::string&, const std::string&, const std::string&) override { ++initialisations; }
    int initialisations = 0;
};

class Services : public SdkTest {};

/// A Java side whose soft keyboard leaves 1500 pixels of the window visible.
class KeyboardShown : public RecordingBridge {
public:
    // Answers `height` for whatever object it is asked of, without recording the call; the rest
    // goes to the recording bridge.
    Engine::Java::Value Call(const Engine::Java::ObjectRef& target, std::string_view method,
                             const std::vector<Engine::Java::Value>& args, Engine::Java::Type result) override {
        if (method == "height") return int32_t{1500};
        return RecordingBridge::Call(target, method, args, result);
    }
};

TEST_F(Services, ASupportScreenBeforeReadinessReinitialisesAtMostEveryFiveSeconds) {
    auto silent = std::make_shared<SilentSupport>();
    SupportService::Replace(silent);
    FixedClock clock(Engine::DateTime::Local(2026, 3, 1, 12, 0, 0));
    InitSdk::AIHelpInitDelay = 0;
    InitSdk::AiHelpShowAnonymous("logining", "");
    EXPECT_EQ(silent->initialisations, 1);  // the first check always re-initialises
    FixedClock::Set(Engine::DateTime::Local(2026, 3, 1, 12, 0, 3));
    InitSdk::AiHelpShowAnonymous("logining", "");
    EXPECT_EQ(silent->initialisations, 1);
    // Six seconds have passed since the accepted attempt but three since the refused one. The
    // count of 2 therefore shows that a refused check does not restart the five seconds.
    FixedClock::Set(Engine::DateTime::Local(2026, 3, 1, 12, 0, 6));
    InitSdk::AiHelpShowAnonymous("logining", "");
    EXPECT_EQ(silent->initialisations, 2);
    EXPECT_TRUE(silent->LastScreen().empty());
    EXPECT_FALSE(InitSdk::IsAIHelpSDKInited());
}

TEST_F(Services, TheAnonymousConversationNamesTheDeviceOnceTheServiceIsReady) {
    auto support = std::make_shared<DesktopSupportService>();
    SupportService::Replace(support);
    Engine::Device::Info().systemLanguage = Engine::SystemLanguage::German;
    Boot();
    Frames(1);
    ASSERT_TRUE(InitSdk::IsAIHelpSDKInited());
    InitSdk::AiHelpShowAnonymous("logining", "");
    EXPECT_EQ(support->User().userId, InitSdk::GetDeviceId());
    EXPECT_EQ(support->User().userName, "anonymous");
    EXPECT_EQ(support->User().serverId, "logining");
    EXPECT_EQ(support->User().tags, "Not Login, Using DeviceId");
    EXPECT_EQ(support->Language(), "German");
    ASSERT_TRUE(support->LastConversation());
    EXPECT_EQ(support->LastConversation()->intent, SupportIntent::HumanSupport);
    EXPECT_EQ(support->LastConversation()->storyNode, "LoginIssues");
    InitSdk::AiHelpShowElva();
    EXPECT_EQ(support->LastConversation()->intent, SupportIntent::BotSupport);

    // The anonymous conversation made the device id the support user. Updating that same user
    // keeps the 4 unread messages, while a change to player-2 drops the count to 0, so one user's
    // messages are not counted for the next.
    InitSdk::MsgCount = 4;
    InitSdk::AiHelpUpdateUserInfo(InitSdk::GetDeviceId(), "again", "s", "t");
    EXPECT_EQ(InitSdk::OnPullAIHelpUnreadMessageCount(), 4);
    InitSdk::AiHelpUpdateUserInfo("player-2", "p", "s", "t");
    EXPECT_EQ(InitSdk::OnPullAIHelpUnreadMessageCount(), 0);
    EXPECT_EQ(InitSdk::getPlayerUUID(), "player-2");
}

TEST_F(Services, ThePushTokenReachesTheSupportServiceAndTheScriptsButNoLog) {
    auto support = std::make_shared<DesktopSupportService>();
    SupportService::Replace(support);
    InitSdk::OnFirebaseToken("push-secret-77");
    EXPECT_TRUE(support->HasPushToken());
    EXPECT_EQ(Events(), std::vector<std::string>{"SetToken push-secret-77"});
    // The fixture's record hears the log of every thread, so a line written by a worker would be
    // caught too.
    EXPECT_FALSE(Logged("push-secret-77"));
}

TEST_F(Services, TheCrashAgentGetsThePackageVersionFirstAndTheStagesAppId) {
    auto agent = std::make_shared<DesktopCrashAgent>();
    CrashAgent::Replace(agent);
    // The two versions differ so that the order shows: package 1.0.0, then data 1.0.5. The two app
    // ids differ to show which stage was chosen.
    std::ofstream(folder / "package" / "version.txt") << "1.0.0";
    std::ofstream(folder / "data" / "version.txt") << "1.0.5";
    SdkPort().services.crashAppIdProduction = "aaaaaaaaaa";
    SdkPort().services.crashAppIdDevelopment = "bbbbbbbbbb";
    SdkController::InitSdk();
    EXPECT_EQ(agent->Version(), "1.0.0-1.0.5");
    EXPECT_EQ(agent->AppId(), "bbbbbbbbbb");
    EXPECT_TRUE(agent->DebugMode());
    EXPECT_EQ(agent->UserId(), InitSdk::GetDeviceId());

    // An engine error reaches the report file with the crash context in front. The context values
    // are empty here, which leaves two spaces after each label.
    Engine::Debug::LogError("boom");
    std::ifstream reports(folder / "data" / "crash-reports.txt");
    // Without the extra parentheses around the first iterator this line would declare a function.
    std::string all((std::istreambuf_iterator<char>(reports)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("ServerId:  , PlayerId:  , GameVersion:  , PublicIP:  boom"), std::string::npos) << all;
    CrashAgent::Replace(nullptr);
}

TEST_F(Services, TheCrashContextComesFromTheDataCache) {
    // One key has a value, to tell the two outputs apart: the log text keeps the label of an empty
    // value, while the extras map leaves the entry out.
    SdkPort().getData = [](const std::string& key) { return key == "ServerId" ? std::string("7") : std::string(); };
    auto& tool = BuglyTool::Instance();
    EXPECT_EQ(tool.BuglyLogCallback("lost", "", Engine::LogType::Error),
              "ServerId: 7 , PlayerId:  , GameVersion:  , PublicIP:  lost");
    EXPECT_EQ(tool.LogCallbackExtrasHandler(), (std::map<std::string, std::string>{{"ServerId:", "7"}}));
}

TEST_F(Services, DeviceQueriesGoThroughTheActivity) {
    Boot();
    Engine::Device::Info().systemLanguage = Engine::SystemLanguage::Japanese;
    EXPECT_EQ(InitSdk::GetCountry(), "JP");
    EXPECT_EQ(InitSdk::GetAndroidVersion(), 33);
    EXPECT_EQ(InitSdk::GetKeyboardHeight(), 0);  // a desktop has no soft keyboard
    InitSdk::Vibrate(100);
    InitSdk::Vibrate(100);
    int notFound = 0;
    for (const auto& entry : log.Entries())
        notFound += entry.message == "vibratorService not found.";
    EXPECT_EQ(notFound, 2);
    EXPECT_EQ(InitSdk::getServerID(), "");
    EXPECT_TRUE(InitSdk::CanUseUnityWebRequestTexture());

    // The screen's 2400 pixels less the 1500 visible leave 900 for the keyboard. Dividing first in
    // whole numbers would give 900 / 2400 = 0.
    Engine::Java::Replace(std::make_shared<KeyboardShown>());
    Engine::Device::Info().screenHeight = 2400;
    SdkPort().uiRootHeight = [] { return 1080.4f; };
    EXPECT_EQ(InitSdk::GetKeyboardHeight(), 405);  // 900 x 1080 / 2400, the product first

    // One day after the epoch is 24 x 3600 seconds. A conversion to UTC would shift that, to 82800
    // in a zone one hour ahead.
    FixedClock clock(Engine::DateTime::Local(1970, 1, 2, 0, 0, 0));
    EXPECT_EQ(InitSdk::GetTimestamp(), 86400);  // local wall-clock time, whatever the time zone
}

}  // namespace
}  // namespace Korvane::Testing
