/*
 * Builds the tracking events and sends them down two channels: a JSON post to the gate server, and
 * the attribution service behind KorvaneSDK. TrackGameEvent serves the first, the AF methods the
 * second, and CustomDataTrack::Add feeds both with the same value. On the attribution side, names
 * in the common list go out with the device and account attributes added, while others go out as a
 * plain name, key and value. The ids come from static state in InitSdk and SdkModel, so an event
 * carries what is set at the moment of the call.
 */
#include <set>

#include "core/format.h"
#include "core/json.h"
#include "engine/device/device.h"
#include "engine/device/graphics.h"
#include "engine/scene/log.h"
#include "sdk/af_event_tracker.h"
#include "sdk/custom_data_track.h"
#include "sdk/init_sdk.h"
#include "sdk/korvane_sdk.h"
#include "sdk/ports.h"
#include "sdk/sdk_model.h"

namespace Korvane {

namespace {

using Engine::Json;
using korvanesdk::KorvaneSDK;

constexpr int kReportTimeoutSeconds = 5;

// Keeps absent and empty apart: no value becomes a default Json, while an empty string stays an
// empty string.
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }

// Leaves the key out altogether when there is no value, unlike TextOrNull, which keeps the field
// in the report.
void SetWhenNotEmpty(Json& object, std::string_view key, const std::string& value) {
    if (!value.empty()) object.Set(key, value);
}

}  // namespace

// The gate's event report -------------------------------------------------------------------------

void InitSdk::TrackGameEvent(const std::optional<std::string>& eventName, const std::optional<std::string>& key,
                             const std::optional<std::string>& value, const std::optional<std::string>& player_id,
                             const std::optional<std::string>& server_id) {
    // Every field is set even when its value is absent, so the report has the same set of keys for
    // each event.
    Json report = Json::MakeObject();
    report.Set("device_id", GetDeviceId());
    report.Set("app_version", LocalVersion);
    report.Set("pkg_version", PkgVersion);
    report.Set("pkg_name", Engine::Device::Info().appIdentifier);
    report.Set("player_id", TextOrNull(player_id));
    report.Set("server_id", TextOrNull(server_id));
    report.Set("event", TextOrNull(eventName));
    report.Set("key", TextOrNull(key));
    report.Set("value", TextOrNull(value));
    auto& ports = SdkPort();
    // The callback owns a copy of the key, because it may run after this call has returned and the
    // caller's string is gone. It writes its log line whatever result it is given.
    ports.postJson(ports.gateUrl() + "/auth/reportevent", report.Dump(), kReportTimeoutSeconds,
                   [key = key.value_or("")](bool) { Engine::Debug::Log("Report Event: " + key); });
}

// The attribution service -------------------------------------------------------------------------

void InitSdk::AFTrackGameEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    // For a common name the key becomes the event name, the value its JSON attributes, and
    // eventName is not sent. With key "create_role" the event is "create_role"; with key
    // "device_details", which is not in the list, it goes out as eventName, key and value.
    if (AfEventTracker::IsCommonAfEvent(key)) {
        AFTrackGameEventMoreAttribute(key, value);
    } else {
        KorvaneSDK::getInstance().trackEvent(eventName, key, value);
    }
}

bool InitSdk::AFTrackCommonEvent(const std::string& eventName, const std::string& value) {
    // False tells the caller that nothing was sent, because the name is not in the common list;
    // true means that the event was handed on, not that it was delivered.
    if (!AfEventTracker::IsCommonAfEvent(eventName)) return false;
    AFTrackGameEventMoreAttribute(eventName, value);
    return true;
}

void InitSdk::AFTrackGameEventMoreAttribute(const std::string& eventName, const std::string& eventJsonInfo) {
    // Standard exceptions raised while building or sending end in the log, so that tracking does
    // not interrupt the game flow that called it.
    try {
        Json event = Json::MakeObject();
        SetWhenNotEmpty(event, "device_id", GetDeviceId());
        SetWhenNotEmpty(event, "advertising_id", getAdId());
        SetWhenNotEmpty(event, "account_id", SdkModel::AccountId);
        SetWhenNotEmpty(event, "player_id", PlayerUUID);
        // Text that does not begin with a brace is not taken as attributes: "30", or an object
        // after a leading space, adds nothing and the event goes out with the ids alone.
        if (!eventJsonInfo.empty() && eventJsonInfo.front() == '{') {
            try {
                // Parsing finishes before the first member is copied, so malformed text cannot
                // leave half of its attributes in the event.
                const Json extra = Json::Parse(eventJsonInfo);
                for (const auto& [name, member] : extra.Members())
                    event.Set(name, member);
            } catch (const Engine::Error&) {
                // Extra attributes that do not parse are left out; the event still goes.
            }
        }
        KorvaneSDK::getInstance().trackEventMoreAttribute(eventName, event.Dump());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(Engine::Format("AFTrackGameEventMoreAttribute error: {0}, event:{1}, eventInfo:{2}",
                                               error.what(), eventName, eventJsonInfo));
    }
}

void InitSdk::AFTrackNetworkEvent(const std::string& step, const std::string& failedURL,
                                  const std::string& failedURLParams, const std::string& failedCode,
                                  const std::string& failedDesc, const std::string& accountID,
                                  const std::string& userServerID, const std::string& roleID) {
    // The step is what identifies the event, so without one nothing is sent.
    if (step.empty()) return;
    try {
        Json event = Json::MakeObject();
        event.Set("step", step);
        SetWhenNotEmpty(event, "failed_url", failedURL);
        SetWhenNotEmpty(event, "failed_url_parameter", failedURLParams);
        SetWhenNotEmpty(event, "failed_code", failedCode);
        SetWhenNotEmpty(event, "failed_description", failedDesc);
        event.Set("device_id", GetDeviceId());
        event.Set("device_os", SdkPort().buildPlatformName());
        // An id passed by the caller wins over the stored one, and if both are empty the key is
        // left out. With accountID "" and a stored "42", the event carries "42"; the server and
        // role ids below follow the same rule.
        SetWhenNotEmpty(event, "account_id", accountID.empty() ? SdkModel::AccountId : accountID);
        SetWhenNotEmpty(event, "user_sever_id", userServerID.empty() ? ServerID : userServerID);
        SetWhenNotEmpty(event, "role_id", roleID.empty() ? PlayerUUID : roleID);
        // All steps share this one event name and are told apart by the "step" attribute.
        KorvaneSDK::getInstance().trackEventMoreAttribute("login_process", event.Dump());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(Engine::Format("AFTrackNetworkEvent {0} error : {1}", step, error.what()));
    }
}

// Exact, case-sensitive match. Adding a name here changes how AFTrackGameEvent sends it and makes
// AFTrackCommonEvent accept it.
bool AfEventTracker::IsCommonAfEvent(const std::string& name) {
    // "ogin_sdk_begin" is the name that the attribution service knows.
    static const std::set<std::string, std::less<>> CommonAFEvents = {"check_update_begin",
                                                                      "check_update_end",
                                                                      "resource_update_begin",
                                                                      "resource_update_30per",
                                                                      "resource_update_60per",
                                                                      "resource_update_90per",
                                                                      "resource_update_end",
                                                                      "ogin_sdk_begin",
                                                                      "create_account",
                                                                      "login_sdk_end",
                                                                      "connect_gate_begin",
                                                                      "connect_gate_end",
                                                                      "connect_game_server_begin",
                                                                      "connect_game_server_end",
                                                                      "enter_game_scene",
                                                                      "create_role",
                                                                      "log_guide_over"};
    return CommonAFEvents.contains(name);
}

// Sends the same attributes as TrackNetWorkEnd, so the step text itself has to tell a beginning
// from an end. The empty ids fall back to the stored ones.
void AfEventTracker::TrackNetWorkBegin(const std::string& step) {
    InitSdk::AFTrackNetworkEvent(step, "", "", "", "", "", "", "");
}

void AfEventTracker::TrackNetWorkEnd(const std::string& step) {
    InitSdk::AFTrackNetworkEvent(step, "", "", "", "", "", "", "");
}

void AfEventTracker::TrackNetWorkError(const std::string& step, const std::string& failedURL,
                                       const std::string& failedURLParams, const std::string& failedCode,
                                       const std::string& failedDesc, const std::string& accountID,
                                       const std::string& userServerID, const std::string& roleID) {
    InitSdk::AFTrackNetworkEvent(step, failedURL, failedURLParams, failedCode, failedDesc, accountID, userServerID,
                                 roleID);
}

// Custom data -------------------------------------------------------------------------------------

void CustomDataTrack::Add(CustomTrackDataType type, const std::string& value) {
    // The enumerator's spelling is the key sent on both channels, so renaming an enumerator
    // changes the reported data.
    const std::string typeName = Engine::EnumName(type);
    if (LogVerbose) Engine::Debug::Log(Engine::Format("CustomDataTrack.Add, {0}, {1}", typeName, value));
    // Player and server are passed as empty strings, not as absent values, so the gate report
    // holds "" for them.
    InitSdk::TrackGameEvent(std::string(EventName), typeName, value, std::string(), std::string());
    InitSdk::AFTrackGameEvent(EventName, typeName, value);
}

void CustomDataTrack::TrackDevice() {
    const auto& device = Engine::Device::Info();
    const auto& graphics = Engine::Graphics::Info();
    Json details = Json::MakeObject();
    details.Set("device_model", device.deviceModel);
    details.Set("cpu_freq", graphics.processorFrequencyMHz);
    details.Set("cpu_count", device.processorCount);
    details.Set("graphics_name", graphics.deviceName);
    details.Set("graphics_version", graphics.deviceVersion);
    details.Set("graphics_memory_size", graphics.memorySizeMB);
    details.Set("system_memory_size", device.systemMemoryMB);
    details.Set("astc_support", MaxSupportASTC());
    details.Set("gpu_instancing", graphics.supportsInstancing);
    // The object travels as text: inside the gate report it is a JSON string within JSON, which a
    // reader has to parse a second time.
    Add(CustomTrackDataType::device_details, details.Dump());
}

std::string CustomDataTrack::MaxSupportASTC() {
    std::string_view largest = "None";
    for (const auto& format : Engine::kAstcFormats) {
        // Stops at the first gap, so the table must run from the smallest block to the largest. If
        // the first two formats are supported, the third not and the fourth again, the second
        // one's name is returned; if the first is missing, the result is "None".
        if (!Engine::Graphics::Info().SupportsTextureFormat(format.number)) break;
        largest = format.name;
    }
    return std::string(largest);
}

}  // namespace Korvane
