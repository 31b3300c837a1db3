#pragma once
/// Small helpers on their first argument: one coordinate of a transform's position at a time, its
/// scale, a control rectangle's width and height, whether an object carries a physics body, and decimal text to
/// numbers. The conversions hold no state and may run on any thread; the rest is main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/math/vector.h"

namespace Engine {
namespace UI::Controls {
class RectTransform;
}
class Animation;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Korvane {

class TessarExtensions {
public:
    TessarExtensions() = delete;

    /// Replace one dimension of a control rectangle's `sizeDelta`, the other kept.
    static void SetWidth(Engine::UI::Controls::RectTransform* rectTrans, float width);
    static void SetHeight(Engine::UI::Controls::RectTransform* rectTrans, float height);
    static void SetPositionX(Engine::Transform* t, float value);
    static void SetPositionY(Engine::Transform* t, float value);
    static void SetPositionZ(Engine::Transform* t, float value);
    static void SetLocalPositionX(Engine::Transform* t, float value);
    static void SetLocalPositionY(Engine::Transform* t, float value);
    static void SetLocalPositionZ(Engine::Transform* t, float value);
    static float GetPositionX(Engine::Transform* t);
    static float GetPositionY(Engine::Transform* t);
    static float GetPositionZ(Engine::Transform* t);
    static float GetLocalPositionX(Engine::Transform* t);
    static float GetLocalPositionY(Engine::Transform* t);
    static float GetLocalPositionZ(Engine::Transform* t);
    static void SetLocalScale(Engine::Transform* t, const Engine::Vector3& newScale);
    static void SetLocalScaleZero(Engine::Transform* t);
    static bool HasRigidbody(Engine::SceneObject* gobj);
    /// Whether the object has a clip player (`Engine::Animation`).
    static bool HasAnimation(Engine::SceneObject* gobj);
    /// Sets the speed of the state of the player's default clip; raises when it has none.
    static void SetSpeed(Engine::Animation* anim, float newSpeed);
    static Engine::Vector2 ToVector2(const Engine::Vector3& vec) { return {vec.x, vec.y}; }

    // Decimal text to numbers: an optional sign and white space around are allowed. A missing or
    // empty text is 0; any other text that is no number raises Engine::FormatError, and a number
    // outside the type's range Engine::OutOfRangeError.
    static uint8_t ToByte(const std::optional<std::string>& val);
    static int32_t ToInt32(const std::optional<std::string>& val);
    static int64_t ToInt64(const std::optional<std::string>& val);
    static float ToFloat(const std::optional<std::string>& val);
    /// The same on text that is there.
    static int32_t ParseInt32(std::string_view val);
    static float ParseFloat(std::string_view val);
};

}  // namespace Korvane
