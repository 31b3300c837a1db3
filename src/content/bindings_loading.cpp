/*
 * Records the loading screen's classes in the script type registry, under the names scripts see.
 * The UI classes share one shape, so a single template binds them from the descriptor tuples each
 * class supplies. The two plain classes are listed by hand because their bound members are static.
 */
#include "content/bindings.h"
#include "content/update/hot_update_binder.h"
#include "content/update/hu_loading.h"
#include "script/class_builder.h"
#include "script/task_convert.h"

namespace Korvane {

namespace {

using Engine::Script::Types;

/// A bound class is seen by scripts with its members, its address and its maker.
template <class T, class Base>
void BindComponent(Types& types, const std::string& name) {
    // The name is plain text, unrelated to the C++ type: "UI_Alert" registers as
    // "HotUpdate.UI_Alert" even if T is another class, so keep both arguments in step.
    auto c = types.Class<T, Base>("HotUpdate." + name);
    c.StaticProperty("URL", [] { return std::string(T::URL); }).Static("CreateInstance", &T::CreateInstance);
    // The comma fold makes one `Field` call per tuple entry, in tuple order; an empty tuple makes
    // none. Members added to a class's tuple are therefore bound without an edit here.
    std::apply([&](auto... member) { (c.Field(member.name, member.field), ...); }, T::Controllers());
    std::apply([&](auto... member) { (c.Field(member.name, member.field), ...); }, T::Children());
}

}  // namespace

void BindLoadingScreen(Types& types) {
    namespace H = ::HotUpdate;
    namespace UI = Engine::UI;
    BindComponent<H::UI_itemText, UI::Component>(types, "UI_itemText");
    BindComponent<H::UI_Alert, UI::Component>(types, "UI_Alert");
    BindComponent<H::UI_LoadingEffect, UI::Component>(types, "UI_LoadingEffect");
    BindComponent<H::UI_btn_icon, UI::Button>(types, "UI_btn_icon");
    BindComponent<H::UI_ComBarLight, UI::Component>(types, "UI_ComBarLight");
    BindComponent<H::UI_MainTain, UI::Component>(types, "UI_MainTain");
    BindComponent<H::UI_HotUpdate, UI::Component>(types, "UI_HotUpdate");
    BindComponent<H::UI_btnGm, UI::Button>(types, "UI_btnGm");
    BindComponent<H::UI_progressBar, UI::ProgressBar>(types, "UI_progressBar");
    BindComponent<H::UI_btnClose, UI::Button>(types, "UI_btnClose");
    BindComponent<H::UI_btn_loading, UI::Button>(types, "UI_btn_loading");

    using L = HULoading;
    // Fields are passed by address, so the registry gets the variable itself, not its value at
    // binding time.
    types.Class<L>("Korvane.HULoading")
        .StaticField("ins", &L::ins)
        .StaticField("packageAdded", &L::packageAdded)
        .StaticField("VersionCode", &L::VersionCode)
        .StaticField("haveTitle", &L::haveTitle)
        .Static("Open", &L::Open)
        .Static("Close", &L::Close)
        .Static("SetVersion", &L::SetVersion)
        .Static("SetLoadingTipUp", &L::SetLoadingTipUp)
        .Static("SetLoadingTipUpI18n", &L::SetLoadingTipUpI18n)
        .Static("SetLoadingTip", &L::SetLoadingTip)
        .Static("setProgress", &L::setProgress)
        .Static("HideProgressBar", &L::HideProgressBar)
        .Static("IsProgressBarVisible", &L::IsProgressBarVisible)
        .Static("SetLoadingPercent", &L::SetLoadingPercent)
        .Static("SetTransferPercent", &L::SetTransferPercent)
        .Static("SetFileCheckPercent", &L::SetFileCheckPercent)
        .Static("AlertRetry", &L::AlertRetry)
        .Static("AlertRetryEnumerator", &L::AlertRetryEnumerator)
        .Static("AlertUpdateApp", &L::AlertUpdateApp);
    // A function pointer's type carries no default arguments, so the default has to be given again
    // here.
    types.Class<LoadingTip>("Korvane.LoadingTip")
        .Static("GetTip", &LoadingTip::GetTip, Engine::Script::Defaults(std::string()));
}

}  // namespace Korvane
