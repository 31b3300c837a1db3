/*
 * Checks what the tracking calls send along two paths: attribution events, which reach the Java
 * side as trackEvent calls, and event reports, which are posted as JSON through SdkPort. The first
 * are read back from the recording bridge, the second from a postJson function the test installs
 * before it tracks. Device details take both paths.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "engine/device/graphics.h"
#include "sdk/af_event_tracker.h"
#include "sdk/custom_data_track.h"
#include "sdk/init_sdk.h"
#include "sdk/ports.h"
#include "sdk/sdk_fixture.h"
#include "sdk/sdk_model.h"

namespace Korvane::Testing {
namespace {

class Tracking : public SdkTest {
protected:
    /// The JSON of the last attribution event sent with more attributes.
    Engine::Json LastAttributes() {
        for (auto it = bridge->calls.rbegin(); it != bridge->calls.rend(); ++it) {
            // Two arguments are an event name and its attribute JSON; trackEvent calls of another
            // shape are passed over.
            if (it->method == "trackEvent" && it->args.size() == 2) return Engine::Json::Parse(it->args[1]);
        }
        return {};
    }
    // Keeps the order of the members, which the comparisons below depend on.
    std::vector<std::string> Keys(const Engine::Json& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.Members())
            keys.push_back(key);
        return keys;
    }
};

TEST_F(Tracking, CommonEventsGoAsEventsOfTheirOwnWithStandardAttributes) {
    InitSdk::AFTrackGameEvent("custom_loss", "check_update_begin", "1");
    // The 18 characters of the name and the comma after it: the event goes out under its own name
    // instead of custom_loss, and the value 1 is not among its attributes.
    EXPECT_EQ(CallsOf("trackEvent").back().substr(0, 19), "check_update_begin,");
    EXPECT_EQ(Keys(LastAttributes()), std::vector<std::string>{"device_id"});

    InitSdk::AFTrackGameEvent("custom_loss", "download_version_list", "1");
    EXPECT_EQ(CallsOf("trackEvent").back(), "custom_loss,download_version_list,1");

    bridge->calls.clear();
    EXPECT_FALSE(InitSdk::AFTrackCommonEvent("login_sdk_begin", ""));
    EXPECT_TRUE(bridge->calls.empty());
    EXPECT_TRUE(InitSdk::AFTrackCommonEvent("ogin_sdk_begin", R"({"device_id":"mine","extra":2})"));
    // The caller's device_id wins over the standard one, and its other members pass through.
    EXPECT_EQ(LastAttributes()["device_id"].AsString(), "mine");
    EXPECT_EQ(LastAttributes()["extra"].AsInt(), 2);
    // Text that does not parse is dropped, and the event still goes out with the standard
    // attribute.
    InitSdk::AFTrackGameEventMoreAttribute("create_role", "not json");
    EXPECT_EQ(Keys(LastAttributes()), std::vector<std::string>{"device_id"});
}

TEST_F(Tracking, NetworkStepsCarryWhatIsKnown) {
    SdkModel::AccountId = "acc";
    bridge->calls.clear();
    InitSdk::AFTrackNetworkEvent("", "", "", "", "", "", "", "");
    EXPECT_TRUE(bridge->calls.empty());
    // The six empty arguments leave no key behind; account_id is there because the test set
    // AccountId.
    AfEventTracker::TrackNetWorkError("85_tcp_disconnect", "host:9000", "", "", "", "", "", "");
    EXPECT_EQ(CallsOf("trackEvent").back().substr(0, 14), "login_process,");
    EXPECT_EQ(Keys(LastAttributes()),
              (std::vector<std::string>{"step", "failed_url", "device_id", "device_os", "account_id"}));
    EXPECT_EQ(LastAttributes()["device_os"].AsString(), "Android");
}

TEST_F(Tracking, TheEventReportPostsToTheGateAndLogsOnlyTheKey) {
    std::string url, body;
    SdkPort().gateUrl = [] { return std::string("https://gate.example"); };
    SdkPort().postJson = [&](const std::string& u, const std::string& json, int timeout,
                             std::function<void(bool)> done) {
        url = u;
        body = json;
        EXPECT_EQ(timeout, 5);
        done(false);
    };
    InitSdk::LocalVersion = "1.0.5";
    InitSdk::TrackGameEvent(std::string("login"), std::string("step"), std::nullopt, std::string("p1"), std::nullopt);
    EXPECT_EQ(url, "https://gate.example/auth/reportevent");
    const auto report = Engine::Json::Parse(body);
    EXPECT_EQ(Keys(report), (std::vector<std::string>{"device_id", "app_version", "pkg_version", "pkg_name",
                                                      "player_id", "server_id", "event", "key", "value"}));
    // Omitted arguments keep their place in the report: the nine keys are all sent, and the
    // missing value is written as null.
    EXPECT_TRUE(report["value"].IsNull());
    EXPECT_EQ(report["app_version"].AsString(), "1.0.5");
    EXPECT_TRUE(Logged("Report Event: step"));
}

TEST_F(Tracking, DeviceDetailsNameTheLargestAstcBlock) {
    auto& graphics = Engine::Graphics::Info();
    EXPECT_EQ(CustomDataTrack::MaxSupportASTC(), "None");
    // Having 52 without 51 gets no further than 6x6; with 51 and 53 added the answer rises to
    // 12x12.
    graphics.textureFormats = {48, 49, 50, 52};
    EXPECT_EQ(CustomDataTrack::MaxSupportASTC(), "ASTC_6x6");
    graphics.textureFormats = {48, 49, 50, 51, 52, 53};
    EXPECT_EQ(CustomDataTrack::MaxSupportASTC(), "ASTC_12x12");

    std::string body;
    // Does not call the callback, so the checks below hold without an answer from the gate.
    SdkPort().postJson = [&](const std::string&, const std::string& json, int, std::function<void(bool)>) {
        body = json;
    };
    CustomDataTrack::TrackDevice();
    const auto report = Engine::Json::Parse(body);
    EXPECT_EQ(report["event"].AsString(), "custom_data");
    EXPECT_EQ(report["key"].AsString(), "device_details");
    // The value is JSON kept as text inside the JSON report, so it takes a second parse.
    const auto details = Engine::Json::Parse(report["value"].AsString());
    EXPECT_EQ(details["astc_support"].AsString(), "ASTC_12x12");
    EXPECT_TRUE(details["gpu_instancing"].AsBool());
    EXPECT_TRUE(Logged("CustomDataTrack.Add, device_details, {"));
    EXPECT_EQ(CallsOf("trackEvent").back().substr(0, 12), "custom_data,");
}

}  // namespace
}  // namespace Korvane::Testing
