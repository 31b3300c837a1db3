#pragma once
/// Schedules, repeats, cancels and clears Android local notifications and creates their channels,
/// by static calls into the notification plug-in's manager class. Every call but GetImgId is
/// fire-and-forget; every send needs an action.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/math/color.h"
#include "engine/device/java_bridge.h"

namespace Engine {
class Component;
}

namespace Korvane {

/// The Android notification-channel importance levels.
KORVANE_ENUM(NotificationImportance, int32_t, None = 0, Min = 1, Low = 2, Default = 3, High = 4, Max = 5);

class LocalNotification {
public:
    LocalNotification() = delete;
    static constexpr const char* fullClassName = "com.korvane.notification.NotificationManager";
    static constexpr const char* actionClassName = "com.korvane.notification.NotificationAction";

    using Importance = NotificationImportance;

    /// A button of a notification and the scene object and method that handle it.
    struct Action {
        Action(std::string identifier, std::string title, Engine::Component* handler = nullptr);
        std::string Identifier;
        std::string Title;
        std::optional<std::string> Icon;
        bool Foreground = true;
        std::string GameObject;  // name of the handler's scene object
        std::string HandlerMethod;
        Engine::Java::ObjectRef ToJava() const;
    };

    /// What a notification shows and how it makes itself noticed.
    struct Look {
        std::string title, message, subMsg, img;
        Engine::Color bgColor;
        bool sound = true, vibrate = true, lights = true;
        std::string bigIcon, minIcon, soundName, channel;
    };

    /// The id goes back to the caller, who may cancel with it.
    static int32_t SendNotification(int32_t id, int64_t delayMs, const Look& look, const Action* action);
    /// A new random non-negative id; the delay in whole seconds.
    static int32_t SendNotification(int32_t delay, const Look& look, const Action* action);
    static void SendRepeatingNotification(int32_t id, int64_t delayMs, int64_t timeoutMs, const Look& look,
                                          const Action* action);
    /// Whole seconds of each span.
    static void SendRepeatingNotification(int32_t id, std::chrono::duration<double> delay,
                                          std::chrono::duration<double> timeout, const Look& look,
                                          const Action* action);
    static int32_t SendRepeatingNotification(std::chrono::duration<double> delay, std::chrono::duration<double> timeout,
                                             const Look& look, const Action* action);
    static void CancelNotification(int32_t id);
    static void ClearNotifications();
    static int32_t GetImgId(const std::string& img);
    static void CreateChannel(const std::string& identifier, const std::string& name, const std::string& description,
                              Engine::Color lightColor, bool enableLights, const std::string& soundName,
                              Importance importance, bool vibrate, const std::vector<int64_t>& vibrationPattern);
    static void OpenPanelCallback();

    /// A colour as the plug-in takes it: red x 65536 + green x 256 + blue, alpha dropped.
    static int32_t ToInt(Engine::Color color);
};

}  // namespace Korvane
