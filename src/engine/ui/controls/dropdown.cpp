/*
 * Opening the list builds two temporary objects under the canvas, a full-size blocker and a copy
 * of the template, and Hide destroys both. Rows and blocker report back through DropdownPart or a
 * toggle listener, which end in Pick or Hide. Value changes from a pick or a setter meet in Set,
 * which clamps, refreshes the caption and then notifies. The list handle doubles as the open
 * state, so it has to be cleared whenever the list goes away.
 */
#include "engine/ui/controls/dropdown.h"

#include <algorithm>

#include "engine/assets/object_template.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/canvas.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/controls/text.h"
#include "engine/ui/controls/toggle.h"

namespace Engine::UI::Controls {

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // The template is only a source for copies. Show activates the copy it makes, so the template
    // itself can stay inactive.
    if (RectTransform* t = listTemplate.Get()) t->GetSceneObject()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Written directly instead of through Set, so clearing the options raises no onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

void Dropdown::SetValue(int32_t value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int32_t value) { Set(value, false); }

void Dropdown::Set(int32_t value, bool notify) {
    // With three options a value of 7 becomes 2 and -4 becomes 0. With no options the upper bound
    // is max(0, -1) = 0, which keeps the clamp range valid.
    value = std::clamp(value, 0, std::max(0, static_cast<int32_t>(options.size()) - 1));
    if (value == value_) return;
    value_ = value;
    // The caption is updated before listeners run, so they see text that matches the new value.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    // `options` is public and can shrink without value_ following, so the index is checked again
    // here. An index out of range gives an empty caption.
    const bool valid = value_ >= 0 && value_ < static_cast<int32_t>(options.size());
    caption->SetText(valid ? options[static_cast<size_t>(value_)] : std::string());
}

void Dropdown::OnPointerClick(const PointerEvent& /*e*/) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    RectTransform* shape = listTemplate.Get();
    // A second list would overwrite the handles of the first, and Hide could then no longer reach
    // it.
    if (IsExpanded() || !shape || !IsActiveAndEnabled()) return;
    Canvas* canvas = GetSceneObject()->GetComponentInParent<Canvas>();
    if (!canvas) return;
    Transform* top = canvas->GetTransform();
    // Behind the list, over everything else: a press there closes it.
    SceneObject* blocker = SceneObject::Create("Blocker", GetSceneObject()->GetScene());
    blocker->GetTransform()->SetParent(top, false);
    // Anchors at opposite corners with no size delta and no offset make the blocker follow the
    // full size of the canvas.
    RectTransform* cover = RectTransform::Of(blocker);
    cover->SetAnchorMin(Vector2(0, 0));
    cover->SetAnchorMax(Vector2(1, 1));
    cover->SetSizeDelta(Vector2(0, 0));
    cover->SetAnchoredPosition(Vector2(0, 0));
    // The image gives pointer rays something to hit. Full transparency does not matter, because a
    // graphic's hit test looks at its rectangle and not at its alpha.
    blocker->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
    auto* closer = blocker->AddComponent<DropdownPart>();
    // The part's index stays at its default of -1, which marks it as the blocker.
    closer->owner = this;
    blocker_ = blocker;

    // The copy starts beside the template, under the same parent, so it is laid out in the same
    // place before it moves to the canvas with that rectangle kept.
    SceneObject* list = Instantiate(shape->GetSceneObject(), shape->GetTransform()->Parent());
    list->SetName("Dropdown List");
    list->SetActive(true);
    RectTransform::Of(list)->ReparentKeepingRect(top);
    list_ = list;
    BuildRows(list);
}

void Dropdown::BuildRows(SceneObject* list) {
    Transform* lt = list->GetTransform();
    if (lt->ChildCount() == 0) return;
    SceneObject* row = lt->GetChild(0)->GetSceneObject();
    RectTransform* rowRect = RectTransform::Of(row);
    const float height = rowRect->rect().height;
    const Vector2 first = rowRect->anchoredPosition();
    // Every copy is taken of the row as the template made it, before any row is filled in.
    std::vector<SceneObject*> rows{row};
    // The template's own row serves option 0, so copying starts at 1. With no options that one row
    // still exists and is hidden further down.
    for (size_t i = 1; i < options.size(); ++i)
        rows.push_back(Instantiate(row, lt));
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* copy = rows[i];
        // With a row height of 20 and a first row at y = -5, the third row (i = 2) lands at -45.
        RectTransform::Of(copy)->SetAnchoredPosition(Vector2(first.x, first.y - height * static_cast<float>(i)));
        if (Text* label = copy->GetComponentInChildren<Text>()) label->SetText(options[i]);
        const auto index = static_cast<int32_t>(i);
        if (auto* toggle = copy->GetComponentInChildren<Toggle>()) {
            // Set without notifying and before the listener is attached, so marking the chosen row
            // does not count as a pick.
            toggle->SetIsOnWithoutNotify(index == value_);
            Ref<Dropdown> self(this);
            // The toggle's new state is ignored: clicking the row already chosen switches it off
            // but still closes the list, and Set then sees no change. The handle is tested because
            // the dropdown may be gone by then.
            toggle->onValueChanged.Add(Delegate<void(bool)>::From([self, index](bool) {
                if (Dropdown* d = self.Get()) d->Pick(index);
            }));
        } else {
            auto* part = copy->AddComponent<DropdownPart>();
            part->owner = this;
            part->index = index;
        }
    }
    if (options.empty()) row->SetActive(false);
    // The list grows downwards to hold every row.
    RectTransform* frame = RectTransform::Of(list);
    // Three rows of height 20 add 40 below the first. Raising the count to at least 1 keeps the
    // unsigned subtraction from wrapping when there are no options.
    const float grow = height * static_cast<float>(std::max<size_t>(options.size(), 1) - 1);
    if (grow > 0) frame->SetOffsetMin(frame->offsetMin() - Vector2(0, grow));
}

void Dropdown::Pick(int32_t index) {
    // Closing comes first, so a listener of onValueChanged finds the dropdown closed and its Show
    // is not refused as already expanded.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    // Works with nothing open, since empty handles are skipped. Resetting each handle makes
    // IsExpanded false at once.
    for (Ref<SceneObject>* part : {&list_, &blocker_}) {
        if (SceneObject* o = part->Get()) {
            o->SetActive(false);
            Destroy(o);
        }
        *part = nullptr;
    }
}

void DropdownPart::OnPointerDown(const PointerEvent& /*e*/) {
    // The blocker reacts to the press itself, while a row waits for the full click in
    // OnPointerClick.
    if (index < 0) {
        if (Dropdown* d = owner.Get()) d->Hide();
    }
}

void DropdownPart::OnPointerClick(const PointerEvent& /*e*/) {
    if (index < 0) return;
    if (Dropdown* d = owner.Get()) d->Pick(index);
}

}  // namespace Engine::UI::Controls
