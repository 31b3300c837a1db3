/*
 * Gives each SDK test a clean desktop: its own folder with a channel file, default device and
 * graphics records, a recording Java bridge, and Lua handlers that collect script events. Much of
 * the state is static and outlives a test, so the constructor resets it by hand. A test usually
 * calls Boot, then Frames to let answers arrive, and then reads the results through Events,
 * CallsOf and Logged.
 */
#include "sdk/sdk_fixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/device/device.h"
#include "engine/device/graphics.h"
#include "framework/lua_module.h"
#include "framework/xlua_event.h"
#include "script/types.h"
#include "sdk/init_sdk.h"
#include "sdk/ports.h"
#include "sdk/sdk_listener.h"
#include "sdk/sdk_model.h"
#include "sdk/support_service.h"
#include "support/declare_host_types.h"

namespace Korvane::Testing {

namespace {

namespace fs = std::filesystem;
namespace Java = Engine::Java;

// Turns a Java value into text that tests can compare. An empty value and a null object both give
// "null", an object gives its class name, and a double has six decimals, so 1.5 reads "1.500000".
// Everything else is an array and gives its length only: two elements read "[2]", whatever they
// are.
std::string AsText(const Java::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "null";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, double>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, Java::ObjectRef>)
                return v ? v->className : "null";
            else
                return "[" + std::to_string(v.size()) + "]";
        },
        value);
}

JavaCall Record(std::string_view method, const std::vector<Java::Value>& args) {
    JavaCall call{std::string(method), {}};
    for (const auto& arg : args)
        call.args.push_back(AsText(arg));
    return call;
}

/// {"GameId":"4242","Channel":"gp"} in Base64.
constexpr const char* kChannelFile = "eyJHYW1lSWQiOiI0MjQyIiwiQ2hhbm5lbCI6ImdwIn0=";

}  // namespace

// Notes the call first and then lets the desktop activity answer, so a call that throws there is
// still on the list. The class name is not kept.
Java::Value RecordingBridge::CallStatic(std::string_view className, std::string_view method,
                                        const std::vector<Java::Value>& args, Java::Type result) {
    calls.push_back(Record(method, args));
    return DesktopActivity::CallStatic(className, method, args, result);
}

// Shares the list with CallStatic, so static and instance calls stay in the order in which they
// were made.
Java::Value RecordingBridge::Call(const Java::ObjectRef& target, std::string_view method,
                                  const std::vector<Java::Value>& args, Java::Type result) {
    calls.push_back(Record(method, args));
    return DesktopActivity::Call(target, method, args, result);
}

// The process id in the folder name keeps test processes that run at the same time apart. Tests
// within one process share the name, so the folder is emptied before use.
SdkTest::SdkTest() : folder(fs::temp_directory_path() / ("korvane-sdk-" + std::to_string(::getpid()))) {
    Engine::Testing::DeclareSdkTypes();
    fs::remove_all(folder);
    fs::create_directories(folder / "package");
    fs::create_directories(folder / "data");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(folder / "package" / "channel.csc") << kChannelFile;
    auto& device = Engine::Device::Info();
    device = {};
    device.packagePath = (folder / "package").string();
    device.persistentDataPath = (folder / "data").string();
    Engine::Graphics::Info() = {};
    Java::Replace(bridge);
    SupportService::Replace(std::make_shared<DesktopSupportService>());
    SdkPort() = DefaultSdkPorts();
    // Lua is shut down before the Run below, so the event handlers are not added to the
    // environment of an earlier test.
    LuaModule::Shutdown();
    // These statics would otherwise carry one test's values into the next; a new static in InitSdk
    // or SdkModel that tests can change belongs here too.
    InitSdk::androidJavaClass.reset();
    InitSdk::IsAIHelpInited = false;
    InitSdk::AIHelpInitDelay = 0;
    InitSdk::PlayerUUID.clear();
    InitSdk::MsgCount = 0;
    InitSdk::vibratorService = nullptr;
    InitSdk::aihelpCore = nullptr;
    SdkModel::AccountId.clear();
    // Each handler adds its event name and argument to the global events. An event missing from
    // this list never shows up in Events, so a test for a new one must add its name here.
    Run("events = {} "
        "for _, name in ipairs({'Login', 'LoginCancel', 'Bind', 'Unbind', 'GoogleRcharge', 'SkuDetail', 'SetToken', "
        "'onErrorResult', 'onCustomEvent', 'OnX', 'QuestionnaireCallback', 'onRewardPlayStateChanged'}) do "
        "  Korvane.XLuaEvent.AddEvent(name, function(a) events[#events + 1] = name .. ' ' .. tostring(a) end) "
        "end");
}

SdkTest::~SdkTest() {
    LuaModule::Shutdown();
    XLuaEvent::Clear();
    Java::Replace(nullptr);
    SupportService::Replace(nullptr);
    fs::remove_all(folder);
}

// Builds the SDK object and runs one frame, in which requestInit goes out. Its answer needs
// another frame, which is left to the test.
void SdkTest::Boot() {
    sdkObject = Engine::SceneObject::Create("SDK");
    sdkObject->AddComponent<InitSdk>();
    sdkObject->AddComponent<SDKListener>();
    sdkObject->AddComponent<SdkModel>();
    player.Frame();
}

void SdkTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        player.Frame();
}

// Returns the first result of the chunk, or a default Value if it returns nothing. Globals set by
// one call are there for the next, locals are not.
Engine::Script::Value SdkTest::Run(const std::string& code) {
    auto results = LuaModule::Instance()->_luaEnv->DoString(code);
    return results.empty() ? Engine::Script::Value() : results.front();
}

// Reads the list through Lua one entry at a time, from 1 as Lua counts. It leaves the list as it
// is, so repeated calls return the older events again.
std::vector<std::string> SdkTest::Events() {
    std::vector<std::string> events;
    const int count = static_cast<int>(Run("return #events").AsInteger());
    for (int i = 1; i <= count; ++i)
        events.push_back(Run("return events[" + std::to_string(i) + "]").AsString());
    return events;
}

bool SdkTest::Logged(const std::string& text) const {
    for (const auto& entry : log.Entries()) {
        if (entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

// Gives one text per call of the method, in call order, so the size is the number of calls even
// when they had no arguments.
std::vector<std::string> SdkTest::CallsOf(const std::string& method) const {
    std::vector<std::string> found;
    for (const auto& call : bridge->calls) {
        if (call.method != method) continue;
        std::string text;
        // The comma is added only once there is text, so "a", "", "b" gives "a,,b", but an empty
        // first argument leaves no comma: "", "a" gives "a".
        for (const auto& arg : call.args)
            text += (text.empty() ? "" : ",") + arg;
        found.push_back(text);
    }
    return found;
}

}  // namespace Korvane::Testing
