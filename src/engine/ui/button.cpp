/*
 * Turns touch, hover and click events into button states, selection and sound. The constructor
 * attaches listeners to the button's own events; they keep the down_ and over_ flags and pass a
 * page name to SetState, which drives the "button" controller. Clicked plays the sound and changes
 * the selection through SetSelected, which also updates the tied controller, the page and the
 * title.
 */
#include "engine/ui/button.h"

namespace Engine::UI {

// The hook is a function-local static, built on the first call and shared by all buttons.
Event<std::string>& Button::playSoundByName() {
    static Event<std::string> hook;
    return hook;
}

Event<>& Button::playDefaultSound() {
    static Event<> hook;
    return hook;
}

Button::Button() {
    opaque = true;
    using Listener = Delegate<void(EventPtr)>;
    onTouchBegin.Add(Listener::From([this](const EventPtr&) {
        down_ = true;
        SetState(selected_ ? "selectedOver" : "down");
    }));
    onTouchEnd.Add(Listener::From([this](const EventPtr&) {
        down_ = false;
        SetState(selected_ ? "down" : over_ ? "over" : "up");
    }));
    onRollOver.Add(Listener::From([this](const EventPtr&) {
        over_ = true;
        // A held button keeps its pressed page while the pointer moves on or off; over_ is still
        // recorded for the release.
        if (!down_) SetState(selected_ ? "selectedOver" : "over");
    }));
    onRollOut.Add(Listener::From([this](const EventPtr&) {
        over_ = false;
        if (!down_) SetState(selected_ ? "down" : "up");
    }));
    onClick.Add(Listener::From([this](const EventPtr&) { Clicked(); }));
}

void Button::Clicked() {
    if (soundEnabled) {
        if (sound.empty()) {
            playDefaultSound().Invoke();
        } else {
            playSoundByName().Invoke(sound);
        }
    }
    if (!changeStateOnClick || mode == ButtonMode::Common) return;
    if (mode == ButtonMode::Check) {
        SetSelected(!selected_);
    } else if (!selected_) {
        SetSelected(true);
    } else {
        // Clicking a radio button that is already selected changes nothing, so onChanged is not
        // raised.
        return;
    }
    auto e = std::make_shared<EventContext>();
    e->type = EventType::Changed;
    e->initiator = weak_from_this();
    e->sender = weak_from_this();
    onChanged.Invoke(e);
}

void Button::FireClick() {
    // Keeps the button alive if a listener drops the last reference during one of the three
    // dispatches.
    auto self = shared_from_this();
    auto e = std::make_shared<EventContext>();
    e->initiator = self;
    e->type = EventType::TouchBegin;
    Dispatch(e, false);
    e = std::make_shared<EventContext>();
    e->initiator = self;
    e->type = EventType::TouchEnd;
    Dispatch(e, false);
    e = std::make_shared<EventContext>();
    e->initiator = self;
    e->type = EventType::Click;
    Dispatch(e, true);
}

void Button::SetState(const std::string& page) {
    // Records the requested page even when a fallback is shown: without a "selectedOver" page,
    // state_ is "selectedOver" while the controller shows "down".
    state_ = page;
    auto controller = GetController("button");
    if (!controller) return;
    if (controller->HasPage(page)) {
        controller->SetSelectedPage(page);
    } else if (page == "selectedOver") {
        controller->SetSelectedPage("down");
    } else if (page == "over") {
        controller->SetSelectedPage("up");
    }
}

void Button::SetTitle(const std::string& title) {
    title_ = title;
    ShowTitleAndIcon();
}

void Button::SetSelectedTitle(const std::string& title) {
    selectedTitle_ = title;
    ShowTitleAndIcon();
}

void Button::SetIcon(const std::string& url) {
    icon_ = url;
    ShowTitleAndIcon();
}

void Button::SetRelatedController(const std::shared_ptr<Controller>& controller, const std::string& page) {
    related_ = controller;
    relatedPage_ = page;
    if (!controller) return;
    // A weak reference, so the controller's listener does not keep the button alive. The listener
    // reads related_ and relatedPage_ when it runs, so it follows a later change of either.
    std::weak_ptr<Object> self = weak_from_this();
    controller->onChanged.Add(Delegate<void(EventPtr)>::From([self](const EventPtr&) {
        auto button = std::dynamic_pointer_cast<Button>(self.lock());
        auto c = button ? button->related_.lock() : nullptr;
        if (c) button->SetSelected(c->selectedPage() == button->relatedPage_);
    }));
    SetSelected(controller->selectedPage() == page);
}

void Button::SetSelected(bool selected) {
    if (mode == ButtonMode::Common || selected_ == selected) return;
    // Set before the controller is touched: its listener may call SetSelected again with the same
    // value, and the check above ends that round trip.
    selected_ = selected;
    if (auto c = related_.lock(); c && selected) c->SetSelectedPage(relatedPage_);
    SetState(selected_ ? (over_ ? "selectedOver" : "down") : (over_ ? "over" : "up"));
    ShowTitleAndIcon();
}

void Button::ShowTitleAndIcon() {
    if (auto t = GetChild("title")) t->SetText(selected_ && !selectedTitle_.empty() ? selectedTitle_ : title_);
    if (auto i = GetChild("icon"); i && !icon_.empty()) i->SetIcon(icon_);
}

void Button::OnConstructed() {
    // Text from the layout is adopted only when no title was set earlier.
    if (auto t = GetChild("title"); t && title_.empty()) title_ = t->text();
    if (auto i = GetChild("icon"); i && icon_.empty()) icon_ = i->icon();
    SetState("up");
}

void Button::SetupItem(const Json& item) {
    const Json& b = item["button"];
    const std::string m = b["mode"].AsString("common");
    mode = m == "check" ? ButtonMode::Check : m == "radio" ? ButtonMode::Radio : ButtonMode::Common;
    sound = b["sound"].AsString();
}

void Button::Setup(const Json& d) {
    Component::Setup(d);
    if (d.Contains("title")) SetTitle(d["title"].AsString());
    if (d.Contains("selectedTitle")) SetSelectedTitle(d["selectedTitle"].AsString());
    if (d.Contains("icon")) SetIcon(d["icon"].AsString());
    if (d.Contains("sound")) sound = d["sound"].AsString();
    // Comes after the titles, and has an effect only if mode is already Check or Radio.
    if (d.Contains("selected")) SetSelected(d["selected"].AsBool());
}

}  // namespace Engine::UI
