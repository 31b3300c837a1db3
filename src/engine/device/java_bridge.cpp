/*
 * Holds the one bridge that the header's typed calls go through, and turns Java types and argument
 * lists into text. Current fills an empty slot with a DesktopActivity, and Replace swaps the
 * pointer, so the next call goes to the new bridge. Messages from the Java side take the opposite
 * path, through the main loop's queue.
 */
#include "engine/device/java_bridge.h"

#include "core/loop.h"
#include "engine/device/desktop_activity.h"
#include "engine/scene/scene_object.h"

namespace Engine::Java {

namespace {

std::shared_ptr<Bridge>& Slot() {
    static std::shared_ptr<Bridge> bridge;
    return bridge;
}

}  // namespace

Type TypeOf(const Value& value) {
    // The order must follow the alternatives of Value: null at index 0 and an object at index 8
    // both give Object.
    constexpr Type kinds[] = {Type::Object, Type::Boolean, Type::Int,       Type::Long,  Type::Double,
                              Type::String, Type::Bytes,   Type::LongArray, Type::Object};
    return kinds[value.index()];
}

std::string_view TypeName(Type type) {
    constexpr std::string_view names[] = {"void",   "boolean", "int",    "long",  "double",
                                          "String", "byte[]",  "long[]", "Object"};
    return names[static_cast<size_t>(type)];
}

std::string Signature(std::string_view method, const std::vector<Value>& args, Type result) {
    std::string text(method);
    text += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += std::holds_alternative<std::monostate>(args[i]) ? "null" : TypeName(TypeOf(args[i]));
    }
    text += "): ";
    text += TypeName(result);
    return text;
}

Bridge& Current() {
    auto& bridge = Slot();
    if (!bridge) bridge = std::make_shared<DesktopActivity>();
    return *bridge;
}

// The old bridge may be destroyed here, so a reference from Current must not be kept across this
// call.
void Replace(std::shared_ptr<Bridge> bridge) { Slot() = std::move(bridge); }

void SendMessage(std::string objectName, std::string method, std::string text) {
    Loop::Main().Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        if (SceneObject* target = SceneObject::Find(objectName)) target->SendMessage(method, text, false);
    });
}

ObjectRef CurrentActivity() { return Class(std::string(kPlayerClass)).GetStatic<ObjectRef>(kCurrentActivityField); }

}  // namespace Engine::Java
