/*
 * Receives the SDK's JSON callbacks and passes them on as script events or to InitSdk. Awake fills
 * the handler map and then registers the listener; Start then begins the SDK's initialisation. For
 * each callback KorvNativeBack reads the code and the event name, reports an unexpected code, and
 * looks the name up in the map. Names found there run their handler, and the rest go out as a
 * custom event. The route table in the header generates most handlers and their map entries, so
 * the two stay in step.
 */
#include "sdk/sdk_listener.h"

#include "core/json.h"
#include "engine/scene/log.h"
#include "framework/xlua_event.h"
#include "sdk/init_sdk.h"
#include "sdk/korvane_sdk.h"

namespace Korvane {

namespace {

using Engine::Debug;
using Engine::Json;
using korvanesdk::KorvEvent;

constexpr std::string_view kRule = "===================================================";

/// The shapes of a script event's argument.
enum class Shape { Raw, Status1, Status0, OnlyMinusOne, OnlyZero };

/// A member read as text: a number as its digits, a missing member as the empty text.
std::string MemberText(const Json& object, std::string_view key) {
    const Json* member = object.Find(key);
    // A null member counts as missing, so the caller gets an empty text and not "null".
    if (!member || member->IsNull()) return {};
    return member->IsString() ? member->AsString() : member->Dump();
}

std::string WithStatus(const std::string& result, std::string_view status) {
    // The status is added as a JSON string, not a number: {"data":"x"} with status 1 gains
    // "statusCode":"1". The result is parsed anew here, and text that is not valid JSON throws.
    Json object = Json::Parse(result);
    object.Set("statusCode", status);
    return object.Dump();
}

void Route(std::string_view scriptEvent, Shape shape, const std::string& result) {
    std::string argument;
    switch (shape) {
        case Shape::Raw:
            argument = result;
            break;
        case Shape::Status1:
            argument = WithStatus(result, "1");
            break;
        case Shape::Status0:
            argument = WithStatus(result, "0");
            break;
        case Shape::OnlyMinusOne:
            // The fixed shapes discard the SDK's own result, so scripts see only the status.
            argument = R"({"statusCode":"-1"})";
            break;
        case Shape::OnlyZero:
            argument = R"({"statusCode":"0"})";
            break;
    }
    XLuaEvent::Raise(std::string(scriptEvent), argument);
}

}  // namespace

// Defines one member function per table row; onKorvLoginFailed, for instance, becomes
// Route("Login", Shape::Status0, result). The event column is unused here and serves as the map
// key in Awake.
#define KORVANE_SDK_ROUTE_DEFINE(handler, event, scriptEvent, shape) \
    void SDKListener::handler(const std::string& result) { Route(scriptEvent, Shape::shape, result); }
KORVANE_SDK_ROUTES(KORVANE_SDK_ROUTE_DEFINE)
#undef KORVANE_SDK_ROUTE_DEFINE

void SDKListener::onInitSuccess(const std::string&) { InitSdk::OnGameSDKInited(true); }
void SDKListener::onInitFailed(const std::string&) { InitSdk::OnGameSDKInited(false); }
void SDKListener::fireBaseToken(const std::string& result) {
    // A callback without "data" still reaches InitSdk, with an empty token.
    InitSdk::OnFirebaseToken(MemberText(Json::Parse(result), "data"));
}

void SDKListener::Awake() {
    // Wraps a member function for the map. The wrapper holds this listener's address, so it is
    // valid only as long as the listener lives.
    const auto bind = [this](void (SDKListener::*handler)(const std::string&)) {
        return [this, handler](const std::string& result) { (this->*handler)(result); };
    };
    _functionMapper.emplace(KorvEvent::INITSUCCESS, bind(&SDKListener::onInitSuccess));
    _functionMapper.emplace(KorvEvent::INITFAILED, bind(&SDKListener::onInitFailed));
    _functionMapper.emplace(KorvEvent::FIREBASETOKEN, bind(&SDKListener::fireBaseToken));
#define KORVANE_SDK_ROUTE_MAP(handler, event, scriptEvent, shape) \
    _functionMapper.emplace(KorvEvent::event, bind(&SDKListener::handler));
    KORVANE_SDK_ROUTES(KORVANE_SDK_ROUTE_MAP)
#undef KORVANE_SDK_ROUTE_MAP
    Debug::Log("=======SDKListener  Awake=================");
    // Registration comes after the map is filled; a callback arriving earlier would find no
    // handler and go out as a custom event.
    korvanesdk::KorvaneSDK::getInstance().setListener(this);
}

void SDKListener::Start() {
    Debug::Log("=======SDKListener  Start=================");
    InitSdk::InitKorvaneSDK();
}

void SDKListener::KorvNativeBack(const std::string& result) {
    Debug::Log("=======SDKListener=========KorvNativeBack=================");
    Json message;
    try {
        message = Json::Parse(result);
    } catch (const std::exception&) {
        // Unparseable text is thereby dropped by the same check as valid JSON that is not an
        // object.
        message = Json();
    }
    if (!message.IsObject()) {
        // The text is left out on purpose: it may carry a token.
        Debug::LogError("SDKListener: an SDK callback that is not a JSON object was dropped");
        return;
    }
    const std::string code = MemberText(message, "code");
    const std::string eventName = MemberText(message, "event_name");
    Debug::Log("code: " + code);
    Debug::Log("eventName: " + eventName);
    // Reporting an error does not end the routing: a failed login with another code raises
    // "onErrorResult" first and then "Login" with status 0. A missing code reads as empty and so
    // is reported too, while a numeric 20000 matches because it is compared as text.
    if (code != CODE_VALID) onErrorResult(eventName, code, MemberText(message, "message"), result);
    const auto handler = _functionMapper.find(eventName);
    if (handler == _functionMapper.end()) {
        // A missing event name also ends up here, as an empty name without a map entry.
        onCustomEvent(eventName, result);
        return;
    }
    Debug::Log("=======SDKListener=========DefaultEvent=================");
    Debug::Log("eventName: " + eventName);
    Debug::Log(kRule);
    handler->second(result);
}

void SDKListener::onErrorResult(const std::string& eventName, const std::string& code, const std::string& message,
                                const std::string& result) {
    Debug::Log("=======SDKListener=========onErrorResult=================");
    Debug::Log("eventName: " + eventName);
    Debug::Log("code: " + code);
    Debug::Log("message: " + message);
    Debug::Log(kRule);
    // Scripts get the whole callback text, not the separate fields logged above.
    XLuaEvent::Raise("onErrorResult", result);
}

void SDKListener::onCustomEvent(const std::string& eventName, const std::string& result) {
    Debug::Log("=======SDKListener=========onCustomEvent=================");
    Debug::Log("eventName: " + eventName);
    Debug::Log(kRule);
    XLuaEvent::Raise("onCustomEvent", result);
}

}  // namespace Korvane
