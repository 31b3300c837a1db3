#include "framework/tessar_extensions.h"

#include <cmath>
#include <limits>

#include "core/error.h"
#include "core/text.h"
#include "engine/animation/legacy_animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/rect_transform.h"

namespace Korvane {

using Engine::Transform;
using Engine::Vector3;

namespace {

Transform& Checked(Transform* t) {
    if (!t) throw Engine::NullValueError("The transform is none.");
    return *t;
}

template <class Field>
void SetWorld(Transform* t, Field field, float value) {
    Vector3 p = Checked(t).Position();
    p.*field = value;
    t->SetPosition(p);
}

template <class Field>
void SetLocal(Transform* t, Field field, float value) {
    Vector3 p = Checked(t).LocalPosition();
    p.*field = value;
    t->SetLocalPosition(p);
}

/// The integer in the text, within [low, high].
int64_t ParseWhole(std::string_view text, int64_t low, int64_t high) {
    const std::string_view trimmed = Engine::Text::Trim(text);
    if (trimmed.empty()) return 0;
    int64_t value = 0;
    if (!Engine::Text::ParseInt(trimmed, value)) {
        const bool digits = trimmed.find_first_not_of("+-0123456789") == std::string_view::npos;
        if (digits && trimmed.size() > 1)
            throw Engine::OutOfRangeError("The number " + std::string(trimmed) + " is too large.");
        throw Engine::FormatError("\"" + std::string(text) + "\" is not a number.");
    }
    if (value < low || value > high)
        throw Engine::OutOfRangeError("The number " + std::string(trimmed) + " is out of range.");
    return value;
}

}  // namespace

void TessarExtensions::SetPositionX(Transform* t, float value) { SetWorld(t, &Vector3::x, value); }
void TessarExtensions::SetPositionY(Transform* t, float value) { SetWorld(t, &Vector3::y, value); }
void TessarExtensions::SetPositionZ(Transform* t, float value) { SetWorld(t, &Vector3::z, value); }
void TessarExtensions::SetLocalPositionX(Transform* t, float value) { SetLocal(t, &Vector3::x, value); }
void TessarExtensions::SetLocalPositionY(Transform* t, float value) { SetLocal(t, &Vector3::y, value); }
void TessarExtensions::SetLocalPositionZ(Transform* t, float value) { SetLocal(t, &Vector3::z, value); }
float TessarExtensions::GetPositionX(Transform* t) { return Checked(t).Position().x; }
float TessarExtensions::GetPositionY(Transform* t) { return Checked(t).Position().y; }
float TessarExtensions::GetPositionZ(Transform* t) { return Checked(t).Position().z; }
float TessarExtensions::GetLocalPositionX(Transform* t) { return Checked(t).LocalPosition().x; }
float TessarExtensions::GetLocalPositionY(Transform* t) { return Checked(t).LocalPosition().y; }
float TessarExtensions::GetLocalPositionZ(Transform* t) { return Checked(t).LocalPosition().z; }
void TessarExtensions::SetLocalScale(Transform* t, const Vector3& newScale) { Checked(t).SetLocalScale(newScale); }
void TessarExtensions::SetWidth(Engine::UI::Controls::RectTransform* rectTrans, float width) {
    if (!rectTrans) throw Engine::NullValueError("The rectangle is none.");
    rectTrans->SetSizeDelta(Engine::Vector2(width, rectTrans->sizeDelta().y));
}

void TessarExtensions::SetHeight(Engine::UI::Controls::RectTransform* rectTrans, float height) {
    if (!rectTrans) throw Engine::NullValueError("The rectangle is none.");
    rectTrans->SetSizeDelta(Engine::Vector2(rectTrans->sizeDelta().x, height));
}

void TessarExtensions::SetLocalScaleZero(Transform* t) { Checked(t).SetLocalScale(Vector3::zero); }

bool TessarExtensions::HasRigidbody(Engine::SceneObject* gobj) {
    if (!gobj) throw Engine::NullValueError("The object is none.");
    return gobj->GetComponent<Engine::Rigidbody>() != nullptr;
}

bool TessarExtensions::HasAnimation(Engine::SceneObject* gobj) {
    if (!gobj) throw Engine::NullValueError("The object is none.");
    return gobj->GetComponent<Engine::Animation>() != nullptr;
}

void TessarExtensions::SetSpeed(Engine::Animation* anim, float newSpeed) {
    if (!anim) throw Engine::NullValueError("The animation is none.");
    const std::shared_ptr<Engine::AnimationState> state = anim->clip ? anim->State(anim->clip->Name()) : nullptr;
    if (!state) throw Engine::NullValueError("The animation has no default clip.");
    state->speed = newSpeed;
}

uint8_t TessarExtensions::ToByte(const std::optional<std::string>& val) {
    return val ? static_cast<uint8_t>(ParseWhole(*val, 0, 255)) : 0;
}
int32_t TessarExtensions::ToInt32(const std::optional<std::string>& val) { return val ? ParseInt32(*val) : 0; }
int32_t TessarExtensions::ParseInt32(std::string_view val) {
    return static_cast<int32_t>(
        ParseWhole(val, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
int64_t TessarExtensions::ToInt64(const std::optional<std::string>& val) {
    return val ? ParseWhole(*val, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()) : 0;
}
float TessarExtensions::ToFloat(const std::optional<std::string>& val) { return val ? ParseFloat(*val) : 0.0f; }
float TessarExtensions::ParseFloat(std::string_view val) {
    const std::string_view trimmed = Engine::Text::Trim(val);
    if (trimmed.empty()) return 0;
    double value = 0;
    if (!Engine::Text::ParseDouble(trimmed, value) || std::isnan(value))
        throw Engine::FormatError("\"" + std::string(val) + "\" is not a number.");
    if (std::abs(value) > std::numeric_limits<float>::max())
        throw Engine::OutOfRangeError("The number " + std::string(trimmed) + " is out of range.");
    return static_cast<float>(value);
}

}  // namespace Korvane
