/*
 * Tests the path from a script or scene object through InitSdk and SdkModel to Java, and back
 * through SDKListener to named script events. Boot has to come first wherever sdkObject is used,
 * and it runs a single frame. Answers from the desktop's Java side arrive in a later frame, so a
 * test calls Frames(1) before it looks for them. Events returns what the fixture's handlers
 * collected, each as the event name, a space and the payload.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "engine/device/browser.h"
#include "engine/device/device.h"
#include "framework/ports.h"
#include "sdk/init_sdk.h"
#include "sdk/ports.h"
#include "sdk/sdk_fixture.h"
#include "sdk/sdk_listener.h"
#include "sdk/sdk_model.h"

namespace Korvane::Testing {
namespace {

class Glue : public SdkTest {
protected:
    // Hands the JSON straight to the listener, so its events can be read without running a frame.
    // Needs Boot, which creates sdkObject.
    void Back(const std::string& json) { sdkObject->GetComponent<SDKListener>()->KorvNativeBack(json); }
};

TEST_F(Glue, StartsTheSdkOnceTheListenerIsRegisteredAndHearsItsInit) {
    Boot();
    EXPECT_EQ(CallsOf("setUnityGameObjectName"), std::vector<std::string>{"SDK"});
    // 4242 is the GameId from the channel file that the fixture writes into the package folder.
    EXPECT_EQ(CallsOf("requestInit"), std::vector<std::string>{"4242,1,true"});
    EXPECT_EQ(sdkObject->GetComponent<SDKListener>()->FunctionMapper().size(), 31u);
    EXPECT_FALSE(InitSdk::IsSDKInited());  // the answer comes in a later frame
    Frames(1);
    EXPECT_TRUE(InitSdk::IsSDKInited());
    EXPECT_TRUE(Logged("=======InitSdk  OnGameSDKInited=================True"));
    // The script sees the same component through Instance as through the scene, and its write to
    // LocalVersion lands in the C++ static, as the check below shows.
    EXPECT_EQ(
        Run("Korvane.InitSdk.LocalVersion = '1.2.3' "
            "return tostring(Korvane.InitSdk.Instance == Engine.SceneObject.Find('SDK'):GetComponent(Korvane.InitSdk))")
            .AsString(),
        "true");
    EXPECT_EQ(InitSdk::LocalVersion, "1.2.3");
    EXPECT_TRUE(Run("return Korvane.InitSdk.IsSDKInited()").AsBool());
}

TEST_F(Glue, TheStageChoosesDebugAndTheOperationEnvironment) {
    struct Case {
        bool production, release, preRelease;
        std::string debug, environment;
    };
    // Debug is "2" for production and "1" otherwise. The environment is "formal" for a release,
    // "advance" once the release is also a pre-release, and "Release" when no flag is set.
    const Case cases[] = {
        {true, true, false, "2", "formal"}, {false, true, true, "1", "advance"}, {false, false, false, "1", "Release"}};
    for (const auto& c : cases) {
        SdkPort().isProduction = [&] { return c.production; };
        SdkPort().isRelease = [&] { return c.release; };
        SdkPort().checkIsPreRelease = [&] { return c.preRelease; };
        // InitKorvaneSDK runs once per case, so without the clear CallsOf would return the earlier
        // cases' calls as well.
        bridge->calls.clear();
        InitSdk::InitKorvaneSDK();
        EXPECT_EQ(CallsOf("requestDebug"), std::vector<std::string>{c.debug});
        EXPECT_EQ(CallsOf("requestABServer"), std::vector<std::string>{c.environment});
    }
}

// The login reply comes one frame after AutoLogin, never during the call itself, and it carries a
// token that must stay out of the log.
TEST_F(Glue, AGuestLogsInThroughTheSdkEventsAndNoTokenIsLogged) {
    Boot();
    Run("Korvane.InitSdk.AutoLogin()");
    EXPECT_TRUE(Events().empty());
    Frames(1);
    ASSERT_EQ(Events().size(), 1u);
    const std::string login = Events()[0];
    EXPECT_EQ(login.rfind("Login {", 0), 0u) << login;
    EXPECT_NE(login.find(R"("statusCode":"1")"), std::string::npos);
    EXPECT_EQ(Run("return Korvane.InitSdk.GetDeviceId()").AsString().size(), 32u);

    // substr(6) cuts off "Login " and leaves the JSON. The script below makes the same cut with
    // sub(7), as Lua counts from 1.
    const auto reply = Engine::Json::Parse(login.substr(6));
    const std::string token = reply["data"]["token"].AsString();
    // An empty token would be found in every log message, so the search after this means something
    // only for a real one.
    ASSERT_FALSE(token.empty());
    EXPECT_FALSE(Logged(token));
    Run("Korvane.SdkModel.LoginInfo = events[1]:sub(7)");
    EXPECT_EQ(Run("return Korvane.InitSdk.getAccountId()").AsString(), reply["data"]["account_id"].AsString());
}

TEST_F(Glue, PaymentsAndBindingsNeverSucceedOnTheDesktop) {
    Boot();
    Frames(1);
    // The payment goes out as product, order, server, role, which is not the order in which the
    // script passes them.
    Run("Korvane.InitSdk.RequestSDKRcharge('role', 'name', '9', 'srv', 'gem_1', 'order', 'x', 0) "
        "Korvane.InitSdk.BindPlatform('google') Korvane.InitSdk.VxSDKLogin('facebook')");
    EXPECT_EQ(CallsOf("requestPay"), std::vector<std::string>{"gem_1,order,srv,role"});
    Frames(1);
    int failures = 0;
    for (const auto& event : Events()) {
        // onErrorResult may accompany a failure, so it is left out of the count. What remains is
        // one event with status "0" for each of the three requests.
        if (event.rfind("onErrorResult", 0) == 0) continue;
        EXPECT_NE(event.find(R"("statusCode":"0")"), std::string::npos) << event;
        ++failures;
    }
    EXPECT_EQ(failures, 3);
}

TEST_F(Glue, CallbacksBecomeNamedEventsByTheirEventName) {
    Boot();
    struct Case {
        std::string callback;
        std::vector<std::string> events;
    };
    // The event name decides the status, not the code: 40001 with onKorvLoginSuccess still gives
    // "1", but an onErrorResult comes before it. statusCode is appended when missing and
    // overwritten in place when present, as "x" becomes "0". The two cancel cases for pay and bind
    // drop the payload and send the status alone, fireBaseToken passes its data as bare text, and
    // an unknown name becomes onCustomEvent with the text unchanged.
    const std::vector<Case> cases = {
        {R"({"code":"20000","event_name":"onKorvLoginSuccess","data":{"account_id":"7"}})",
         {R"(Login {"code":"20000","event_name":"onKorvLoginSuccess","data":{"account_id":"7"},"statusCode":"1"})"}},
        {R"({"code":"40001","event_name":"onKorvLoginSuccess"})",
         {R"(onErrorResult {"code":"40001","event_name":"onKorvLoginSuccess"})",
          R"(Login {"code":"40001","event_name":"onKorvLoginSuccess","statusCode":"1"})"}},
        {R"({"code":"20000","event_name":"somethingNew"})",
         {R"(onCustomEvent {"code":"20000","event_name":"somethingNew"})"}},
        {R"({"statusCode":"x","code":"20000","event_name":"onKorvBindFailed"})",
         {R"(Bind {"statusCode":"0","code":"20000","event_name":"onKorvBindFailed"})"}},
        {R"({"code":"20000","event_name":"onKorvPayCancel","data":{"a":1}})", {R"(GoogleRcharge {"statusCode":"0"})"}},
        {R"({"code":"20000","event_name":"onKorvBindCancel"})", {R"(Bind {"statusCode":"-1"})"}},
        {R"({"code":"20000","event_name":"onKorvCancelLogin"})",
         {R"(LoginCancel {"code":"20000","event_name":"onKorvCancelLogin"})"}},
        {R"({"code":"20000","event_name":"fireBaseToken","data":"abc"})", {"SetToken abc"}},
        {R"({"code":20000,"event_name":"loadQuestionDataForResult"})",
         {R"(QuestionnaireCallback {"code":20000,"event_name":"loadQuestionDataForResult"})"}},
    };
    for (const auto& c : cases) {
        // The handlers look up the global events on each call, so a new table is enough to start
        // over.
        Run("events = {}");
        Back(c.callback);
        EXPECT_EQ(Events(), c.events) << c.callback;
    }
}

TEST_F(Glue, ACallbackThatIsNoJsonObjectLogsAnErrorWithoutItsText) {
    Boot();
    // One text is not JSON at all, the other is valid JSON but an array; neither may raise an
    // event or show up in the log.
    for (const std::string bad : {"secret-token-123", "[\"secret-token-123\"]"}) {
        Back(bad);
        EXPECT_TRUE(Events().empty());
    }
    EXPECT_FALSE(Logged("secret-token-123"));
    bool error = false;
    for (const auto& entry : log.Entries())
        error |= entry.type == Engine::LogType::Error;
    EXPECT_TRUE(error);
    // A proper callback afterwards shows that the listener still works.
    Back(R"({"code":"20000","event_name":"onKorvCancelLogin"})");
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(Glue, TheModelRoutesTheScriptsHandOffAndJavaMessages) {
    Boot();
    // An empty argument and an unknown method name each leave a log line; the expected texts say
    // that the parameter is empty and that the method Foo was not found.
    Run("Korvane.SdkModel.CallSDK('BuglyId', '{}') Korvane.SdkModel.CallSDK('DoLogin', '') "
        "Korvane.SdkModel.CallSDK('Foo', '{}')");
    EXPECT_EQ(CallsOf("doLogin"), std::vector<std::string>{"{}"});
    EXPECT_TRUE(Logged("输入的参数是空"));
    EXPECT_TRUE(Logged("找不到方法 Foo"));

    // luaFun names the event to raise, and the whole JSON is its payload. The message is delivered
    // with the next frame. Without luaFun no event follows, only the log line.
    Engine::Java::SendMessage("SDK", "JavaCallLua", R"({"luaFun":"OnX","n":1})");
    Frames(1);
    EXPECT_EQ(Events(), std::vector<std::string>{R"(OnX {"luaFun":"OnX","n":1})"});
    SdkModel::JavaCallLua(R"({"n":2})");
    EXPECT_TRUE(Logged("========luaFun id not found ==============="));

    // Login info without an account id replaces the stored text but leaves the known AccountId
    // alone.
    SdkModel::AccountId = "kept";
    Run("Korvane.SdkModel.LoginInfo = '{}'");
    EXPECT_EQ(SdkModel::AccountId, "kept");
    EXPECT_EQ(Run("return Korvane.SdkModel.LoginInfo").AsString(), "{}");
}

TEST_F(Glue, TheFrameworksDeviceIdAndBrowserAreTheSdks) {
    Boot();
    Frames(1);
    std::vector<std::string> opened;
    Engine::Browser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // From here on the framework's device id and browser go through the SDK. The id is a
    // 32-character value and must differ from the raw device identifier.
    FillDeviceIdAndBrowser();
    const std::string id = Run("return Korvane.Util.GetDeviceId()").AsString();
    EXPECT_EQ(id, InitSdk::GetDeviceId());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(id, Engine::Device::Info().deviceUniqueIdentifier);
    Run("Korvane.Util.OpenAppStore()");
    // The ports and the opener are global, and the opener refers to the local list opened. Both
    // are put back before the ASSERT, which would otherwise leave the test early with them still
    // in place.
    Ports() = FrameworkPorts();
    Engine::Browser::SetOpener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
    EXPECT_TRUE(Logged("OpenBrowser"));
}

}  // namespace
}  // namespace Korvane::Testing
