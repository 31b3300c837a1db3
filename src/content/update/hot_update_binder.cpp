/*
 * Does the part of the binding that needs no template: it registers a maker for the eleven
 * classes, creates components by name, and turns a missing or wrong child or controller into an
 * error. `BindAll` has to run before a component is created, because the members are taken by the
 * `OnConstructed` of the object its maker built. `UI_LoadingEffect` goes further and starts two
 * endless tweens once its members are in place.
 */
#include "content/update/hot_update_binder.h"

#include <cmath>

#include "core/error.h"
#include "engine/ui/object_factory.h"
#include "engine/ui/package.h"
#include "engine/ui/tween.h"

namespace HotUpdate {

namespace Detail {

void TakeChild(const UI::Component& self, const char* className, int32_t index, const char* member,
               const std::shared_ptr<UI::Object>& child, bool matches) {
    // A null child never matches, so both causes end here and `what` tells them apart.
    if (matches) return;
    const std::string what = child ? "a child of another kind" : "no child";
    throw Engine::DataError(std::string("HotUpdate.UI_") + className + "." + member + ": " + what + " at position " +
                            std::to_string(index) + " of " + self.name);
}

void TakeController(const UI::Component& self, const char* className, int32_t index, const char* member) {
    // Controllers have a single kind, so the count is the whole check.
    if (index < static_cast<int32_t>(self.controllers().size())) return;
    throw Engine::DataError(std::string("HotUpdate.UI_") + className + "." + member + ": no controller at position " +
                            std::to_string(index) + " of " + self.name);
}

std::shared_ptr<UI::Object> CreateByName(const char* componentName) {
    return UI::UIPackage::CreateObject("HotUpdate", componentName);
}

}  // namespace Detail

void UI_LoadingEffect::OnConstructed() {
    // Must come first: it fills the three graphs read below.
    Bound::OnConstructed();
    constexpr float kTurnSeconds = 1.6f, kBreathSeconds = 0.8f;
    const Engine::Vector2 centre(width() / 2, height() / 2);
    // Eyes at x 20 and 80 give a radius of 30. `half` leads from an eye's centre to its corner,
    // and the left eye's width serves for both.
    const float radius = (m_graphEyeR->x() - m_graphEyeL->x()) / 2;
    const float half = m_graphEyeL->width() / 2;
    auto spin = UI::TweenManager::To(0.0f, 360.0f, kTurnSeconds)->SetEase(Engine::TweenEase::Linear)->SetRepeat(-1);
    spin->SetTarget(shared_from_this());
    // Weak pointers keep the endless tween from owning the graphs; one that is gone is skipped.
    spin->apply = [left = std::weak_ptr<UI::Graph>(m_graphEyeL), right = std::weak_ptr<UI::Graph>(m_graphEyeR), centre,
                   radius, half](UI::Tweener& tween) {
        const float angle = tween.value.x * 3.14159265f / 180;
        const Engine::Vector2 offset(std::cos(angle) * radius, std::sin(angle) * radius);
        if (auto l = left.lock()) l->SetXY(centre.x - offset.x - half, centre.y - offset.y - half);
        if (auto r = right.lock()) r->SetXY(centre.x + offset.x - half, centre.y + offset.y - half);
    };
    auto breath = UI::TweenManager::Scale(m_graphSmoke, Engine::Vector2(0.82f, 0.82f), kBreathSeconds);
    // Shrinking and growing back take 0.8 s each, so one breath lasts as long as one 1.6 s turn.
    breath->SetEase(Engine::TweenEase::InOutSine)->SetRepeat(-1, true);
}

namespace {

template <class T>
void Bind() {
    UI::UIObjectFactory::SetPackageItemExtension(T::URL, UI::UIObjectFactory::ComponentCreator::From([] {
                                                     return std::shared_ptr<UI::Component>(std::make_shared<T>());
                                                 }));
}

}  // namespace

void HotUpdateBinder::BindAll() {
    Bind<UI_itemText>();
    Bind<UI_Alert>();
    Bind<UI_LoadingEffect>();
    Bind<UI_btn_icon>();
    Bind<UI_ComBarLight>();
    Bind<UI_MainTain>();
    Bind<UI_HotUpdate>();
    Bind<UI_btnGm>();
    Bind<UI_progressBar>();
    Bind<UI_btnClose>();
    Bind<UI_btn_loading>();
}

}  // namespace HotUpdate
