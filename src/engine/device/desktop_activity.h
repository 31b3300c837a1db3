#pragma once
/// The Java side on a desktop. It offers every Java class and method that the host calls: the
/// engine player's class with its current activity, the game activity's own methods and those of
/// the publisher's SDK, the asset helper over the package folder, the Android classes the host
/// reads (locale, API level, vibrator, the visible display frame) and the notification plug-in.
///
/// It initialises successfully, logs in as a guest, keeps a stable device id in the data folder and
/// answers the locale and the display frame. What a desktop cannot do gives a neutral value (false,
/// 0, the empty text, no object) or the operation's failure callback; a payment or a binding never
/// succeeds. Callbacks go to the scene object named by "setUnityGameObjectName", in a later frame
/// and on the main thread. Any other method, or wrong argument types, is a JavaError.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/device/java_bridge.h"

namespace Engine::Java {

/// The Java class of the game's activity.
inline constexpr std::string_view kActivityClass = "com.korvane.game.GameActivity";
/// The asset helper: static "isAssetExists", "getAssetString", "getAssetBytes" on paths relative
/// to the package root.
inline constexpr std::string_view kAssetHelperClass = "com.korvane.player.AssetHelper";

class DesktopActivity : public Bridge {
public:
    DesktopActivity();

    Value CallStatic(std::string_view className, std::string_view method, const std::vector<Value>& args,
                     Type result) override;
    Value Call(const ObjectRef& target, std::string_view method, const std::vector<Value>& args, Type result) override;
    ObjectRef New(std::string_view className, const std::vector<Value>& args) override;
    Value GetStatic(std::string_view className, std::string_view field, Type type) override;
    Value Get(const ObjectRef& target, std::string_view field, Type type) override;

    /// The id of this installation: 32 hexadecimal digits made once and kept in the data folder's
    /// "device_id.txt", so that it survives restarts of the program.
    const std::string& DeviceId();

    using Handler = std::function<Value(DesktopActivity& activity, Object* self, const std::vector<Value>& args)>;
    struct Method {
        std::string className;
        std::string name;
        bool isStatic = false;
        std::vector<Type> params;
        Type result = Type::Void;
        Handler handler;  // none: the neutral value of the result type
    };
    /// Every method this Java side offers, one row each.
    static const std::vector<Method>& Methods();

    /// Sends one SDK callback, `{"code", "event_name", "message"}` and optional "data", to the
    /// listener object in a later frame.
    void Reply(std::string_view event, std::string_view code, std::string_view message,
               const std::string& dataJson = {});

private:
    const Method& Resolve(std::string_view className, std::string_view method, bool isStatic,
                          const std::vector<Value>& args, Type result) const;
    Value Invoke(const Method& method, Object* self, const std::vector<Value>& args);

    friend struct DesktopHandlers;
    std::multimap<std::string, const Method*, std::less<>> byName_;  // "class.method"
    ObjectRef activity_;
    std::string listenerName_;  // the scene object that receives the SDK's callbacks; empty until named
    std::string deviceId_;
    std::string accountId_;
};

}  // namespace Engine::Java
