/*
 * Translates notification requests into static calls on the plug-in's Java manager class. The
 * convenience overloads draw an id or convert spans, then end in one of two millisecond forms, one
 * for single and one for repeating notifications. Those two build the Java action object first and
 * then flatten the look into a positional argument list. The class handle and the random engine
 * are shared, and both are made on first use. Scheduled ids are not recorded here, so a caller who
 * wants to cancel must keep the id.
 */
#include "sdk/local_notification.h"

#include <cmath>
#include <random>

#include "core/error.h"
#include "engine/device/device.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

namespace {

namespace Java = Engine::Java;

// The class handle is created on the first call and reused afterwards. If creating it throws, the
// static stays uninitialised and the next call tries again.
const Java::Class& Manager() {
    static const Java::Class manager{LocalNotification::fullClassName};
    return manager;
}

int32_t Flag(bool value) { return value ? 1 : 0; }

int32_t RandomId() {
    // Seeded once per process. The mask clears the sign bit, so the id lies between 0 and
    // 2147483647; ids already in use are not checked for.
    static std::mt19937 engine{std::random_device{}()};
    return static_cast<int32_t>(engine() & 0x7fffffffu);
}

// Both millisecond forms call this before they reach the manager, so a null action throws and
// nothing is scheduled.
Java::ObjectRef ActionObject(const LocalNotification::Action* action) {
    if (!action) throw Engine::NullValueError("LocalNotification: a notification needs an action");
    return action->ToJava();
}

const std::string& BundleIdentifier() { return Engine::Device::Info().appIdentifier; }

/// Whole seconds of a span, in milliseconds. A span that is not a number, or whose milliseconds
/// leave 64 bits, is an argument error.
int64_t WholeSecondsMs(std::chrono::duration<double> span) {
    const double seconds = std::trunc(span.count());
    // The negated comparison also catches NaN, for which every ordering test is false. The bound
    // keeps the multiplication within 64 bits: 9.2e15 s becomes 9.2e18 ms, just under the int64_t
    // maximum of about 9.223e18.
    if (!(std::abs(seconds) <= 9.2e15))
        throw Engine::ArgumentError("LocalNotification: a time span of " + std::to_string(span.count()) +
                                    " s is out of range");
    // The fraction is already cut towards zero, so 1.9 s gives 1000, and both 0.5 s and -0.5 s
    // give 0.
    return static_cast<int64_t>(seconds) * 1000;
}

}  // namespace

LocalNotification::Action::Action(std::string identifier, std::string title, Engine::Component* handler)
    : Identifier(std::move(identifier)), Title(std::move(title)) {
    // The scene object's name is copied now, so renaming the object later does not change the
    // action. Without a handler both target fields stay empty.
    if (handler) {
        GameObject = handler->GetSceneObject()->Name();
        HandlerMethod = "OnAction";
    }
}

Java::ObjectRef LocalNotification::Action::ToJava() const {
    auto object = Java::Class(actionClassName).New();
    Java::Call<void>(object, "setIdentifier", Identifier);
    Java::Call<void>(object, "setTitle", Title);
    // An unset icon is passed as a default-constructed Java value, which keeps it distinct from an
    // icon set to an empty text.
    Java::Call<void>(object, "setIcon", Icon ? Java::Value(*Icon) : Java::Value());
    Java::Call<void>(object, "setForeground", Foreground);
    Java::Call<void>(object, "setGameObject", GameObject);
    Java::Call<void>(object, "setHandlerMethod", HandlerMethod);
    return object;
}

int32_t LocalNotification::ToInt(Engine::Color color) {
    // Each channel is first reduced to a byte, so the sum fits in 24 bits and is never negative:
    // red 255, green 128, blue 0 gives 16711680 + 32768 = 16744448.
    const Engine::Color32 bytes(color);
    return bytes.r * 65536 + bytes.g * 256 + bytes.b;
}

int32_t LocalNotification::SendNotification(int32_t id, int64_t delayMs, const Look& look, const Action* action) {
    const auto javaAction = ActionObject(action);
    // The arguments are matched by position, and many neighbours are strings or integers, so two
    // swapped ones would still compile. Booleans travel as 0 or 1.
    Manager().CallStatic<void>("SetNotification", id, delayMs, look.title, look.message, look.subMsg, look.img, "",
                               Flag(look.sound), look.soundName, Flag(look.vibrate), Flag(look.lights), look.bigIcon,
                               look.minIcon, ToInt(look.bgColor), BundleIdentifier(), look.channel, javaAction);
    return id;
}

int32_t LocalNotification::SendNotification(int32_t delay, const Look& look, const Action* action) {
    // In 64 bits: a delay of 25 days or more overflows 32-bit milliseconds.
    return SendNotification(RandomId(), static_cast<int64_t>(delay) * 1000, look, action);
}

void LocalNotification::SendRepeatingNotification(int32_t id, int64_t delayMs, int64_t timeoutMs, const Look& look,
                                                  const Action* action) {
    const auto javaAction = ActionObject(action);
    // Nearly the same list as for a single notification, but the timeout sits just before the
    // sound flag. A change to one list does not carry over to the other.
    Manager().CallStatic<void>("SetRepeatingNotification", id, delayMs, look.title, look.message, look.subMsg, look.img,
                               "", timeoutMs, Flag(look.sound), look.soundName, Flag(look.vibrate), Flag(look.lights),
                               look.bigIcon, look.minIcon, ToInt(look.bgColor), BundleIdentifier(), look.channel,
                               javaAction);
}

void LocalNotification::SendRepeatingNotification(int32_t id, std::chrono::duration<double> delay,
                                                  std::chrono::duration<double> timeout, const Look& look,
                                                  const Action* action) {
    // The int64_t results select the millisecond overload, since a number does not convert
    // implicitly to a duration. Both spans are converted first, so one out of range throws before
    // the action is looked at.
    SendRepeatingNotification(id, WholeSecondsMs(delay), WholeSecondsMs(timeout), look, action);
}

int32_t LocalNotification::SendRepeatingNotification(std::chrono::duration<double> delay,
                                                     std::chrono::duration<double> timeout, const Look& look,
                                                     const Action* action) {
    const int32_t id = RandomId();
    SendRepeatingNotification(id, delay, timeout, look, action);
    return id;
}

void LocalNotification::CancelNotification(int32_t id) { Manager().CallStatic<void>("CancelPendingNotification", id); }
void LocalNotification::ClearNotifications() { Manager().CallStatic<void>("ClearShowingNotifications"); }
int32_t LocalNotification::GetImgId(const std::string& img) { return Manager().CallStatic<int32_t>("GetImgId", img); }

void LocalNotification::CreateChannel(const std::string& identifier, const std::string& name,
                                      const std::string& description, Engine::Color lightColor, bool enableLights,
                                      const std::string& soundName, Importance importance, bool vibrate,
                                      const std::vector<int64_t>& vibrationPattern) {
    // The importance goes over as its number, High as 4 for example, and the vibration pattern as
    // a Java long array.
    Manager().CallStatic<void>("CreateChannel", identifier, name, description, static_cast<int32_t>(importance),
                               soundName, Flag(enableLights), ToInt(lightColor), Flag(vibrate),
                               Java::LongArray(vibrationPattern), BundleIdentifier());
}

void LocalNotification::OpenPanelCallback() { Manager().CallStatic<void>("CallLuaFun"); }

}  // namespace Korvane
