/*
 * Ties typed C++ members to the components of a UI package. A class describes itself through
 * static lists, and the shared base walks those lists when the component has been constructed,
 * casting what it finds at position 0, 1, 2 and so on and storing it. Registration goes by `URL`
 * while creation goes by `ComponentName`, so the two constants of a class must mean the same
 * component. Classes nest: a screen's member may itself be a bound class, which has to be
 * registered too or the cast for that member fails.
 */
#pragma once
/// The classes of the loading screen's UI package "HotUpdate": each stands for one component of
/// the package, is made wherever the package builds that component, and takes its members from
/// the component's children and controllers by position. The package's layout may change freely
/// as long as those positions and kinds hold; a child of the wrong kind fails the build of the
/// component with an error naming the class and the member.
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/button.h"
#include "engine/ui/component.h"
#include "engine/ui/controller.h"
#include "engine/ui/graph.h"
#include "engine/ui/image.h"
#include "engine/ui/list.h"
#include "engine/ui/loader.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text_field.h"

namespace HotUpdate {

namespace UI = Engine::UI;

/// One member of a bound class: its name and where it lives.
template <class Owner, class T>
struct Member {
    // Serves the error text only; the lookup goes by position, so a wrong name here would
    // misreport but still bind.
    const char* name;
    // A pointer to member lets the static lists exist without an object; the base applies it to
    // the instance being built.
    std::shared_ptr<T> Owner::*field;
};

namespace Detail {
/// Takes the members from the component; throws DataError naming `className` and the member.
void TakeChild(const UI::Component& self, const char* className, int32_t index, const char* member,
               const std::shared_ptr<UI::Object>& child, bool matches);
// Checks the position and throws; fetching the controller is left to the caller.
void TakeController(const UI::Component& self, const char* className, int32_t index, const char* member);
// Lives in the .cpp so that this header needs no package include.
std::shared_ptr<UI::Object> CreateByName(const char* componentName);
}  // namespace Detail

/// What the eleven classes share: the address and name of their component, `CreateInstance`, and
/// the taking of members. `Self` lists them in `Children()` and `Controllers()`, in package order.
template <class Self, class Base>
class Bound : public Base {
public:
    // Null when nothing was created or when the object is not a `Self`, as happens if the class
    // was not bound beforehand. Callers have to test the result.
    static std::shared_ptr<Self> CreateInstance() {
        return std::dynamic_pointer_cast<Self>(Detail::CreateByName(Self::ComponentName));
    }

    // Runs when the component's children and controllers exist. The base class goes first, then
    // the children, then the controllers; after a normal return all listed members are set, so an
    // override such as the one in `UI_LoadingEffect` must call this before it uses them.
    void OnConstructed() override {
        Base::OnConstructed();
        Self& self = static_cast<Self&>(*this);
        int32_t index = 0;
        // The comma fold runs strictly left to right, so `index++` gives the first listed member
        // position 0 and the next one 1. In `UI_Alert` this puts `m_bgMask` at 0 and `m_content`
        // at 8. Reordering a list therefore changes what is bound.
        std::apply([&](auto... member) { (this->TakeChild(self, index++, member), ...); }, Self::Children());
        index = 0;
        // Controllers are counted separately, again from 0. An empty tuple makes the fold do
        // nothing, which is how a class without controllers passes.
        std::apply([&](auto... member) { (this->TakeController(self, index++, member), ...); }, Self::Controllers());
    }

private:
    template <class T>
    void TakeChild(Self& self, int32_t index, Member<Self, T> member) {
        // A list longer than the component yields null here instead of reading past the end.
        // Children after the last listed one are not looked at, so the package may append more.
        std::shared_ptr<UI::Object> child = index < this->numChildren() ? this->GetChildAt(index) : nullptr;
        // The cast also accepts a class derived from `T`, so a member declared as a plain
        // component can hold a more special one.
        auto typed = std::dynamic_pointer_cast<T>(child);
        // Throws before the assignment, so a stored member is never null because of a failed
        // match.
        Detail::TakeChild(*this, Self::ComponentName, index, member.name, child, typed != nullptr);
        self.*member.field = std::move(typed);
    }
    void TakeController(Self& self, int32_t index, Member<Self, UI::Controller> member) {
        // The range check has to precede `GetControllerAt`, which is then called with a valid
        // position only.
        Detail::TakeController(*this, Self::ComponentName, index, member.name);
        self.*member.field = this->GetControllerAt(index);
    }
};

// These names are needed early because `UI_Alert`, `UI_MainTain` and `UI_HotUpdate` hold classes
// defined further down. A `shared_ptr` member and a pointer to member can be declared with the
// name alone.
class UI_btnClose;
class UI_btn_loading;
class UI_progressBar;
class UI_LoadingEffect;
class UI_btnGm;

// Used as a nested component: `UI_MainTain` takes one as its `m_content`, where `UI_Alert` has a
// bare text field under the same name.
class UI_itemText : public Bound<UI_itemText, UI::Component> {
public:
    // The key under which `BindAll` registers the class; it has to match the package's own address
    // of the component.
    static constexpr const char* URL = "ui://lhqzzdhtf5y414";
    static constexpr const char* ComponentName = "itemText";
    std::shared_ptr<UI::Controller> m_c1;
    std::shared_ptr<UI::TextField> m_title;
    // `m_title` is child 0. The declaration order of the fields has no effect, only the order in
    // this tuple.
    static auto Children() { return std::tuple{Member<UI_itemText, UI::TextField>{"m_title", &UI_itemText::m_title}}; }
    static auto Controllers() { return std::tuple{Member<UI_itemText, UI::Controller>{"m_c1", &UI_itemText::m_c1}}; }
};

// A dialog with two action buttons and a close button. `HULoading::ShowAlert` fills the title, the
// text and the right button, and its callers give the left and close buttons their meaning.
class UI_Alert : public Bound<UI_Alert, UI::Component> {
public:
    static constexpr const char* URL = "ui://lhqzzdhtf5y415";
    static constexpr const char* ComponentName = "Alert";
    using M = UI_Alert;
    std::shared_ptr<UI::Controller> m_c1;
    std::shared_ptr<UI::Loader> m_bgMask, m_bg;
    std::shared_ptr<UI::Image> m_contentBg, m_titlebg;
    std::shared_ptr<UI::TextField> m_titleName;
    std::shared_ptr<UI_btnClose> m_btnClose;
    std::shared_ptr<UI_btn_loading> m_btnRight, m_btnLeft;
    std::shared_ptr<UI::TextField> m_content;
    // Nine children, positions 0 to 8. The right button (6) comes before the left one (7), so
    // swapping them would compile and bind without an error, since both have the same class.
    static auto Children() {
        return std::tuple{Member<M, UI::Loader>{"m_bgMask", &M::m_bgMask},
                          Member<M, UI::Loader>{"m_bg", &M::m_bg},
                          Member<M, UI::Image>{"m_contentBg", &M::m_contentBg},
                          Member<M, UI::Image>{"m_titlebg", &M::m_titlebg},
                          Member<M, UI::TextField>{"m_titleName", &M::m_titleName},
                          Member<M, UI_btnClose>{"m_btnClose", &M::m_btnClose},
                          Member<M, UI_btn_loading>{"m_btnRight", &M::m_btnRight},
                          Member<M, UI_btn_loading>{"m_btnLeft", &M::m_btnLeft},
                          Member<M, UI::TextField>{"m_content", &M::m_content}};
    }
    static auto Controllers() { return std::tuple{Member<M, UI::Controller>{"m_c1", &M::m_c1}}; }
};

// The one class here that overrides `OnConstructed` itself.
class UI_LoadingEffect : public Bound<UI_LoadingEffect, UI::Component> {
public:
    static constexpr const char* URL = "ui://lhqzzdhti3wu1a";
    static constexpr const char* ComponentName = "LoadingEffect";
    using M = UI_LoadingEffect;
    std::shared_ptr<UI::Graph> m_graphEyeL, m_graphEyeR, m_graphSmoke;
    /// Also starts the effect: the two lights circle the glow, which breathes.
    void OnConstructed() override;
    // Eye left, eye right, smoke: exchanging the first two would pass the kind check but make the
    // radius negative.
    static auto Children() {
        return std::tuple{Member<M, UI::Graph>{"m_graphEyeL", &M::m_graphEyeL},
                          Member<M, UI::Graph>{"m_graphEyeR", &M::m_graphEyeR},
                          Member<M, UI::Graph>{"m_graphSmoke", &M::m_graphSmoke}};
    }
    static auto Controllers() { return std::tuple{}; }
};

// Derives from `UI::Button`, so the base call in `Bound::OnConstructed` runs the button's own
// setup before `m_icon` is taken.
class UI_btn_icon : public Bound<UI_btn_icon, UI::Button> {
public:
    static constexpr const char* URL = "ui://lhqzzdhtloi910";
    static constexpr const char* ComponentName = "btn_icon";
    std::shared_ptr<UI::Loader> m_icon;
    static auto Children() { return std::tuple{Member<UI_btn_icon, UI::Loader>{"m_icon", &UI_btn_icon::m_icon}}; }
    static auto Controllers() { return std::tuple{}; }
};

// The moving part of `UI_progressBar`, which takes it as `m_bar`.
class UI_ComBarLight : public Bound<UI_ComBarLight, UI::Component> {
public:
    static constexpr const char* URL = "ui://lhqzzdhtloi913";
    static constexpr const char* ComponentName = "ComBarLight";
    using M = UI_ComBarLight;
    std::shared_ptr<UI::Image> m_bar, m_light;
    static auto Children() {
        return std::tuple{Member<M, UI::Image>{"m_bar", &M::m_bar}, Member<M, UI::Image>{"m_light", &M::m_light}};
    }
    static auto Controllers() { return std::tuple{}; }
};

// `m_bg` is an image here but a loader in `UI_Alert` and `UI_HotUpdate`; the kinds belong to the
// component, so a list cannot be copied from one class to another unchecked.
class UI_MainTain : public Bound<UI_MainTain, UI::Component> {
public:
    static constexpr const char* URL = "ui://lhqzzdhtloi9z";
    static constexpr const char* ComponentName = "MainTain";
    using M = UI_MainTain;
    std::shared_ptr<UI::Controller> m_c1;
    std::shared_ptr<UI::Loader> m_bgMask;
    std::shared_ptr<UI::Image> m_bg, m_bg01, m_titlebg;
    std::shared_ptr<UI::TextField> m_titleName;
    std::shared_ptr<UI_btn_loading> m_btnRight, m_btnLeft;
    std::shared_ptr<UI_itemText> m_content;
    std::shared_ptr<UI::List> m_btnIconList;
    std::shared_ptr<UI::TextField> m_residueText, m_timeText, m_descText;
    std::shared_ptr<UI_btnClose> m_btnClose;
    // Thirteen children, positions 0 to 12. The close button is last here, while in `UI_Alert` it
    // stands at 5, before the other buttons.
    static auto Children() {
        return std::tuple{Member<M, UI::Loader>{"m_bgMask", &M::m_bgMask},
                          Member<M, UI::Image>{"m_bg", &M::m_bg},
                          Member<M, UI::Image>{"m_bg01", &M::m_bg01},
                          Member<M, UI::Image>{"m_titlebg", &M::m_titlebg},
                          Member<M, UI::TextField>{"m_titleName", &M::m_titleName},
                          Member<M, UI_btn_loading>{"m_btnRight", &M::m_btnRight},
                          Member<M, UI_btn_loading>{"m_btnLeft", &M::m_btnLeft},
                          Member<M, UI_itemText>{"m_content", &M::m_content},
                          Member<M, UI::List>{"m_btnIconList", &M::m_btnIconList},
                          Member<M, UI::TextField>{"m_residueText", &M::m_residueText},
                          Member<M, UI::TextField>{"m_timeText", &M::m_timeText},
                          Member<M, UI::TextField>{"m_descText", &M::m_descText},
                          Member<M, UI_btnClose>{"m_btnClose", &M::m_btnClose}};
    }
    static auto Controllers() { return std::tuple{Member<M, UI::Controller>{"m_c1", &M::m_c1}}; }
};

// The loading screen itself, created by `HULoading::Open` and driven through `HULoading`'s
// setters.
class UI_HotUpdate : public Bound<UI_HotUpdate, UI::Component> {
public:
    static constexpr const char* URL = "ui://lhqzzdhtrzlaw";
    static constexpr const char* ComponentName = "HotUpdate";
    using M = UI_HotUpdate;
    std::shared_ptr<UI::Loader> m_bg;
    std::shared_ptr<UI_LoadingEffect> m_loadingEffect;
    std::shared_ptr<UI::Image> m_bgMask;
    std::shared_ptr<UI_progressBar> m_progressBar;
    std::shared_ptr<UI::TextField> m_txtUp, m_textDown;
    std::shared_ptr<UI_btnGm> m_gmBtn;
    std::shared_ptr<UI::TextField> m_txtPkgVersion, m_txtResVersion;
    std::shared_ptr<UI::Loader> m_loaderTitle;
    // Ten children, positions 0 to 9. Those at 1, 3 and 6 are bound classes, and the bar at 3
    // holds a further one, so four more registrations must be in place before this screen can be
    // built.
    static auto Children() {
        return std::tuple{Member<M, UI::Loader>{"m_bg", &M::m_bg},
                          Member<M, UI_LoadingEffect>{"m_loadingEffect", &M::m_loadingEffect},
                          Member<M, UI::Image>{"m_bgMask", &M::m_bgMask},
                          Member<M, UI_progressBar>{"m_progressBar", &M::m_progressBar},
                          Member<M, UI::TextField>{"m_txtUp", &M::m_txtUp},
                          Member<M, UI::TextField>{"m_textDown", &M::m_textDown},
                          Member<M, UI_btnGm>{"m_gmBtn", &M::m_gmBtn},
                          Member<M, UI::TextField>{"m_txtPkgVersion", &M::m_txtPkgVersion},
                          Member<M, UI::TextField>{"m_txtResVersion", &M::m_txtResVersion},
                          Member<M, UI::Loader>{"m_loaderTitle", &M::m_loaderTitle}};
    }
    static auto Controllers() { return std::tuple{}; }
};

// Its text is set through the button's `SetTitle`, not through `m_title`.
class UI_btnGm : public Bound<UI_btnGm, UI::Button> {
public:
    static constexpr const char* URL = "ui://lhqzzdhtrzlax";
    static constexpr const char* ComponentName = "btnGm";
    using M = UI_btnGm;
    std::shared_ptr<UI::Image> m_icon, m_titlebg, m_titlebg_2;
    std::shared_ptr<UI::TextField> m_title;
    static auto Children() {
        return std::tuple{Member<M, UI::Image>{"m_icon", &M::m_icon}, Member<M, UI::Image>{"m_titlebg", &M::m_titlebg},
                          Member<M, UI::Image>{"m_titlebg_2", &M::m_titlebg_2},
                          Member<M, UI::TextField>{"m_title", &M::m_title}};
    }
    static auto Controllers() { return std::tuple{}; }
};

// `HULoading` sets its value in percent, from a fraction times 100.
class UI_progressBar : public Bound<UI_progressBar, UI::ProgressBar> {
public:
    static constexpr const char* URL = "ui://lhqzzdhtrzlay";
    static constexpr const char* ComponentName = "progressBar";
    using M = UI_progressBar;
    std::shared_ptr<UI::Image> m_n3;
    std::shared_ptr<UI_ComBarLight> m_bar;
    static auto Children() {
        return std::tuple{Member<M, UI::Image>{"m_n3", &M::m_n3}, Member<M, UI_ComBarLight>{"m_bar", &M::m_bar}};
    }
    static auto Controllers() { return std::tuple{}; }
};

// Shared by `UI_Alert` and `UI_MainTain`; a change of its layout reaches both.
class UI_btnClose : public Bound<UI_btnClose, UI::Button> {
public:
    static constexpr const char* URL = "ui://lhqzzdhtx8pn16";
    static constexpr const char* ComponentName = "btnClose";
    using M = UI_btnClose;
    std::shared_ptr<UI::Controller> m_button;
    std::shared_ptr<UI::Image> m_n1;
    static auto Children() { return std::tuple{Member<M, UI::Image>{"m_n1", &M::m_n1}}; }
    static auto Controllers() { return std::tuple{Member<M, UI::Controller>{"m_button", &M::m_button}}; }
};

// The action button of both dialogs. `m_comRedDot` is declared as a plain component because no
// class is bound for it.
class UI_btn_loading : public Bound<UI_btn_loading, UI::Button> {
public:
    static constexpr const char* URL = "ui://lhqzzdhtxml518";
    static constexpr const char* ComponentName = "btn_loading";
    using M = UI_btn_loading;
    std::shared_ptr<UI::Controller> m_button, m_c1, m_c2;
    std::shared_ptr<UI::Loader> m_icon;
    std::shared_ptr<UI::TextField> m_title;
    std::shared_ptr<UI::Component> m_comRedDot;
    static auto Children() {
        return std::tuple{Member<M, UI::Loader>{"m_icon", &M::m_icon}, Member<M, UI::TextField>{"m_title", &M::m_title},
                          Member<M, UI::Component>{"m_comRedDot", &M::m_comRedDot}};
    }
    // Three controllers, positions 0 to 2. With a single kind there is no cast to catch a wrong
    // order, only a missing one.
    static auto Controllers() {
        return std::tuple{Member<M, UI::Controller>{"m_button", &M::m_button},
                          Member<M, UI::Controller>{"m_c1", &M::m_c1}, Member<M, UI::Controller>{"m_c2", &M::m_c2}};
    }
};

class HotUpdateBinder {
public:
    /// Makes each of the eleven classes wherever a package builds its component.
    static void BindAll();
};

}  // namespace HotUpdate
