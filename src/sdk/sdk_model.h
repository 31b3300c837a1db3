#pragma once
/// Keeps the login state that the scripts hand over, forwards the scripts' login hand-off to the
/// platform's code, and turns generic messages of the Java side into named script events. The
/// state is static and outlives a restart of the client.
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "sdk/platform_base.h"

namespace Korvane {

class SdkModel : public Engine::Component {
public:
    void Awake() override;

    static void CallSDK(const std::optional<std::string>& funcName, const std::optional<std::string>& jsonData);
    /// Raises the script event named by the text's "luaFun" member, with the whole text.
    static void JavaCallLua(const std::string& jsonStr);
    /// JavaCallLua as the Java side reaches it, by an engine message to this component's object.
    void ReceiveJavaCallLua(const std::string& jsonStr) { JavaCallLua(jsonStr); }

    static const std::optional<std::string>& LoginInfo() { return _loginInfo; }
    /// Takes the account id from the login information's "data" member when it has one.
    static void SetLoginInfo(const std::string& info);

    static inline Engine::Ref<SdkModel> Instance;
    static inline std::unique_ptr<PlatformBase> _platformBase;
    /// Set when a hot update has finished just before the client restarts.
    static inline bool IsReLogin = false;
    static inline std::string AccountId;
    static inline std::optional<std::string> _loginInfo;
};

}  // namespace Korvane
