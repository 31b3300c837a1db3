/*
 * Script calls go down from SdkModel::CallSDK through the stored platform object to the Java
 * activity, and Java messages come up through JavaCallLua as script events. Awake has to run
 * before the way down works: until it has set the platform, CallSDK drops a call without a log
 * line unless the data is empty.
 */
#include "sdk/sdk_model.h"

#include "core/json.h"
#include "engine/scene/log.h"
#include "framework/xlua_event.h"
#include "sdk/trace.h"

namespace Korvane {

void PlatformBase::CallSDK(const std::string& funcName, const std::string& jsonData) {
    // Both names take the same path, and the platform isn't told which one was used.
    if (funcName == "DoLogin" || funcName == "BuglyId") {
        DoLogin(jsonData);
    } else {
        Engine::Debug::LogError("找不到方法 " + funcName);
    }
}

AndroidSdkPlatform::AndroidSdkPlatform() : _androidJavaObject(Engine::Java::CurrentActivity()) {}

void AndroidSdkPlatform::DoLogin(const std::string& jsonData) {
    Engine::Java::Call<void>(_androidJavaObject, "doLogin", jsonData);
}

void SdkModel::Awake() {
    Instance = this;
    _platformBase = std::make_unique<AndroidSdkPlatform>();
}

void SdkModel::CallSDK(const std::optional<std::string>& funcName, const std::optional<std::string>& jsonData) {
    if (!jsonData || jsonData->empty()) {
        Engine::Debug::LogError("输入的参数是空");
        return;
    }
    // A missing name becomes an empty one, which the dispatch then reports as not found.
    if (_platformBase) _platformBase->CallSDK(funcName.value_or(""), *jsonData);
}

void SdkModel::JavaCallLua(const std::string& jsonStr) {
    TraceBanner("JavaCallLua", jsonStr);
    const Engine::Json message = Engine::Json::Parse(jsonStr);
    const Engine::Json* function = message.Find("luaFun");
    if (!function) {
        Engine::Debug::LogError("========luaFun id not found ===============" + jsonStr);
        return;
    }
    XLuaEvent::Raise(function->AsString(), jsonStr);
}

void SdkModel::SetLoginInfo(const std::string& info) {
    const Engine::Json login = Engine::Json::Parse(info);
    // Without "data" the previous AccountId stays, while {"data":{}} empties it; the raw text is
    // stored in both cases.
    if (const Engine::Json* data = login.Find("data")) {
        const Engine::Json* account = data->Find("account_id");
        AccountId = account ? account->AsString() : std::string();
    }
    _loginInfo = info;
}

}  // namespace Korvane
