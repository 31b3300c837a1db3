/*
 * Drives the loading screen from the loading of its UI package to its disposal. `Open` loads the
 * package once, builds the view and keeps it in `ins`; the setters then write texts and bar values
 * into that view and mostly do nothing while it is closed, so update code can call them without
 * asking. Alerts are separate components placed on the UI root, and their answers come back
 * through callbacks or a routine that waits. Download progress is also reported as game events,
 * with or without a screen.
 */
#include "content/update/hu_loading.h"

#include <cmath>

#include "content/ports.h"
#include "content/resources/res_mgr.h"
#include "content/update/game_version.h"
#include "content/update/hot_update_binder.h"
#include "core/error.h"
#include "core/format.h"
#include "engine/assets/asset_bundle.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "engine/ui/package.h"
#include "engine/ui/root.h"
#include "framework/log.h"
#include "framework/util.h"
#include "sdk/init_sdk.h"

namespace Korvane {

namespace {

using HotUpdate::UI_Alert;
using HotUpdate::UI_HotUpdate;
namespace UI = Engine::UI;

constexpr const char* kPackageName = "HotUpdate";
// Shared by the failures of loading and opening; the logged line tells which loading step failed.
constexpr const char* kFailed = "Load HotUpdate failed.";

/// A fraction that a zero total or a stray value made unusable counts as nothing done.
double Sane(double fraction) { return std::isfinite(fraction) && fraction > 0 ? fraction : 0; }
// A total of zero counts as nothing done, which avoids a division by zero.
double Ratio(int32_t done, int32_t total) { return total > 0 ? static_cast<double>(done) / total : 0; }
std::string PercentText(double fraction) {
    // Rounds down, so 0.999 reads 99% and 100% appears only when the work is complete.
    return std::to_string(static_cast<int64_t>(std::floor(Sane(fraction) * 100))) + "%";
}

void OnClick(const std::shared_ptr<UI::Object>& object, std::function<void()> action) {
    // A missing button is skipped without an error.
    if (!object) return;
    object->onClick.Add(
        Engine::Delegate<void(UI::EventPtr)>::From([action = std::move(action)](const UI::EventPtr&) { action(); }));
}

std::string Language() {
    std::string language = Util::GetPlayerData("Language");
    // The player's stored choice wins; without one the device's language is used, and an unknown
    // one leaves the text empty.
    if (language.empty()) language = Util::GetLanguageShortName(Util::GetLocalLanguage()).value_or("");
    return language;
}

}  // namespace

// Either adds the package and binds its classes or throws. The description and the atlas are two
// bundles, `UI/HotUpdate_fui` and `UI/HotUpdate_atlas`, and both are required unless assets are
// read directly.
void HULoading::LoadPackage() {
    const std::string path = std::string("UI/") + kPackageName;
    const std::string descriptionName = path + "_fui", atlasName = path + "_atlas";
    std::shared_ptr<UI::UIPackage> package;
    if (ResMgr::IsReadDirect()) {
        package = UI::UIPackage::AddPackage("Assets/BundleResources/" + path);
    } else {
        auto description = ResMgr::Instance()->GetAssetBundle(descriptionName);
        if (!description) {
            Engine::Debug::LogError("HULoading.LoadPackage load fgui failed.");
            throw Engine::Error(kFailed);
        }
        auto atlas = ResMgr::Instance()->GetAssetBundle(atlasName);
        if (!atlas) {
            Engine::Debug::LogError("HULoading.LoadPackage load atlas failed.");
            throw Engine::Error(kFailed);
        }
        package = UI::UIPackage::AddPackage(description, atlas);
    }
    if (!package) {
        Engine::Debug::LogError(
            Engine::Format("HULoading.LoadPackage Add package failed. {0}, {1}", descriptionName, atlasName));
        throw Engine::Error(kFailed);
    }
    // Must happen before `Open` creates the view, or `CreateInstance` would find an object of
    // another class.
    HotUpdate::HotUpdateBinder::BindAll();
    // Set last, so a load that threw is tried again by the next `Open`.
    packageAdded = true;
}

void HULoading::Open() {
    if (ins && !ins->isDisposed()) return;
    ins.reset();  // a view that went with the UI stage counts as closed
    if (!packageAdded) LoadPackage();
    auto view = UI_HotUpdate::CreateInstance();
    if (!view) {
        // A package that loads but cannot build the screen must not stand in for the in-package
        // one that the boot tries next.
        UI::UIPackage::RemovePackage(kPackageName);
        packageAdded = false;
        throw Engine::Error(kFailed);
    }
    UI::Root::Instance()->AddChild(view);
    view->MakeFullScreen();
    // `ApplySafeArea` works on `ins`, so the view is stored first.
    ins = view;
    ApplySafeArea();
    // A new screen starts a new set of progress steps.
    reported.clear();

    const std::string language = Language();
    // Any language other than `cn` and `tw`, the empty one included, gets the common logo.
    const char* logo = language == "cn" ? "load_icon_logo_1" : language == "tw" ? "load_icon_logo_2" : "load_icon_logo";
    view->m_loaderTitle->SetUrl(UI::UIPackage::GetItemURL(kPackageName, logo));
    try {
        view->m_gmBtn->SetTitle(LoadingTip::GetTip("ui_button_contactgm", view->m_gmBtn->title()));
    } catch (const std::exception& error) {
        // An unreadable tips table keeps the package's label; only the package can fail the opening.
        Engine::Debug::LogException(error, "HULoading.Open");
    }
    // The help service is initialised at the press, before `OpenSupport` asks it to show.
    OnClick(view->m_gmBtn, [] {
        InitSdk::InitAIHelp();
        OpenSupport();
    });
}

// Shrinks the view relative to its present size, so it belongs once after `MakeFullScreen`; a
// second call on the same view would shrink it again.
void HULoading::ApplySafeArea() {
    const auto& device = Engine::Device::Info();
    // Compared as floats: 2436 x 1125 gives 2.17 and counts as wide, 1334 x 750 gives 1.78 and
    // does not. The height test guards the division.
    const bool wideIPhone = device.platform == Engine::RuntimePlatform::IPhonePlayer && device.screenHeight > 0 &&
                            static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight) > 2.0f;
    if (!device.isEditor && !wideIPhone) return;
    const float x = device.isEditor ? 240 : 160;  // design units kept clear of the notch
    ins->SetSize(ins->width() - x, ins->height() - 55);
    // Half the margin goes to the left: with 160 units the view starts at 80 and ends 80 short of
    // the right edge.
    ins->SetX(x / 2);
    ins->m_bg->SetSize(ins->m_bg->width() + x, ins->m_bg->height() + 55);
    ins->m_bg->SetY(0);
}

void HULoading::Close() {
    if (!ins) return;
    // `ins` is emptied before the view is taken down, so a setter called during the disposal sees
    // a closed screen.
    auto view = std::move(ins);
    ins.reset();
    view->RemoveFromParent();
    view->Dispose();
    reported.clear();
}

void HULoading::SetVersion() {
    // Unlike the setters below, this one demands an open screen.
    if (!ins) throw Engine::Error("HULoading.SetVersion: the loading screen is not open");
    ins->m_txtPkgVersion->SetText("app:" + GameVersion::InAppVersion.String);
    ins->m_txtResVersion->SetText("res:" + GameVersion::LocalVersion.String);
}

void HULoading::SetLoadingTipUp(const std::string& text) {
    if (!ins) return;
    ins->m_txtUp->SetText(text);
    ins->m_txtUp->SetVisible(true);
}

void HULoading::SetLoadingTipUpI18n(const std::string& tipId, const std::string& defaultText) {
    // Leaves the visibility as it is; `SetLoadingTipUp` is the one that shows the field.
    if (ins) ins->m_txtUp->SetText(LoadingTip::GetTip(tipId, defaultText));
}

void HULoading::SetLoadingTip(const std::string& tipId) {
    if (!ins) return;
    ins->m_textDown->SetText(LoadingTip::GetTip(tipId));
    ins->m_textDown->SetVisible(true);
}

void HULoading::setProgress(double fraction) {
    if (!ins) return;
    // The bar counts in percent: 0.25 becomes 25.
    ins->m_progressBar->SetValue(fraction * 100);
    ins->m_progressBar->SetVisible(true);
}

void HULoading::HideProgressBar() {
    if (ins) ins->m_progressBar->SetVisible(false);
}

bool HULoading::IsProgressBarVisible() { return ins && ins->m_progressBar->visible(); }

// Shows a percentage, or amounts when `IsWhiteDevice` is set. The total picks the unit for both
// numbers: 1572864 of 3145728 bytes reads 1.50M/3.00M, and 512 of 2048 reads 0.50K/2.00K.
std::string HULoading::ProgressText(float fraction, int64_t finishedBytes, int64_t totalBytes) {
    if (!GameVersion::IsWhiteDevice) return PercentText(fraction);
    double unit = 1;
    const char* name = "B";
    // Strictly greater, so exactly 1048576 bytes still reads 1024.00K.
    if (totalBytes > 1048576) {
        unit = 1048576, name = "M";
    } else if (totalBytes > 1024) {
        unit = 1024, name = "K";
    }
    return Engine::Format("{0:0.00}{1}/{2:0.00}{3}", static_cast<double>(finishedBytes) / unit, name,
                          static_cast<double>(totalBytes) / unit, name);
}

void HULoading::ReportProgress(float fraction) {
    // Rounds down to tens and stops at 100: 0.37 gives 30, 1.2 gives 100, and a NaN gives 0.
    const int32_t step = std::min(100, 10 * static_cast<int32_t>(std::floor(10 * Sane(fraction))));
    // The insertion fails for a step already sent, so frequent calls report a step once until
    // `Open` or `Close` clears the set.
    if (!reported.insert(step).second) return;
    InitSdk::TrackGameEvent("custom_loss", Engine::Format("resource_update_{0}per", step), "1", "", "");
}

void HULoading::SetLoadingPercent(float fraction, int64_t finishedBytes, int64_t totalBytes) {
    if (ins) {
        const std::string progress = ProgressText(fraction, finishedBytes, totalBytes);
        setProgress(Sane(fraction));
        ins->m_txtUp->SetText(LoadingTip::GetTip("id_tips_updating", "updating") + " " + progress);
    }
    // Outside the check, so a download without a screen is reported too.
    ReportProgress(fraction);
}

// Shows the counts themselves: 30 of 120 sets the bar to 25 and the text ends in 30/120.
void HULoading::SetTransferPercent(int32_t done, int32_t total) {
    if (!ins) return;
    setProgress(Ratio(done, total));
    ins->m_txtUp->SetText(
        Engine::Format("{0} {1}/{2}", LoadingTip::GetTip("id_tips_transfer", "transfer"), done, total));
}

// Shows the share instead: 30 of 120 ends in 25%.
void HULoading::SetFileCheckPercent(int32_t done, int32_t total) {
    if (!ins) return;
    setProgress(Ratio(done, total));
    ins->m_txtUp->SetText(LoadingTip::GetTip("id_tips_checking", "checking") + " " + PercentText(Ratio(done, total)));
}

void HULoading::OpenSupport() { InitSdk::AiHelpShowAnonymous("logining", ""); }

// Builds the part common to the alerts. The caller still has to title the left button and give it
// and the close button their handlers; a press on the support button leaves the alert open.
std::shared_ptr<UI_Alert> HULoading::ShowAlert(const std::string& content) {
    auto alert = UI_Alert::CreateInstance();
    if (!alert) throw Engine::Error("HULoading: the package has no Alert");
    UI::Root::Instance()->AddChild(alert);
    alert->MakeFullScreen();
    alert->m_titleName->SetText(LoadingTip::GetTip("id_tips"));
    alert->m_content->SetText(content);
    alert->m_btnRight->SetTitle(LoadingTip::GetTip("ui_button_contactgm"));
    OnClick(alert->m_btnRight, [] { OpenSupport(); });
    alert->m_btnClose->SetVisible(true);
    alert->m_btnClose->SetTouchable(true);
    return alert;
}

// Both the left and the close button mean retry, so the player cannot dismiss the alert without
// one. With no screen open nothing is shown and the callback is not called.
void HULoading::AlertRetry(const std::string& text, std::function<void()> callback) {
    if (!ins) return;
    auto alert = ShowAlert(text);
    alert->m_btnLeft->SetTitle(LoadingTip::GetTip("ui_button_retry"));
    // The alert holds its buttons' handlers, so they hold it weakly. A removed alert is destroyed,
    // and a second press in the same moment finds it gone and calls nothing again.
    auto retry = [weak = std::weak_ptr<UI_Alert>(alert), callback = std::move(callback)] {
        auto shown = weak.lock();
        if (!shown || shown->isDisposed()) return;
        // The alert goes before the callback runs, so a callback that fails again can show a new
        // one in its place.
        shown->Dispose();
        if (callback) callback();
    };
    OnClick(alert->m_btnLeft, retry);
    OnClick(alert->m_btnClose, retry);
}

// Shows the alert, waits for the answer frame by frame, then runs `routine`. The parameters are
// taken by value because the coroutine outlives the call that started it.
Engine::Routine HULoading::AlertRetryEnumerator(std::string text, Engine::Routine routine) {
    // Without this check `AlertRetry` would show nothing and the loop would wait for an answer
    // that cannot come.
    if (!ins) co_return;
    // Shared by the handler and the coroutine, so a press still writes to live memory if the
    // coroutine is gone.
    auto answered = std::make_shared<bool>(false);
    AlertRetry(text, [answered] { *answered = true; });
    while (!*answered)
        co_await Engine::NextFrame();
    co_await std::move(routine);
}

void HULoading::AlertUpdateApp() {
    if (!ins) return;
    Log::Info("CheckUpdate: UpdateApp");
    auto alert = ShowAlert(LoadingTip::GetTip("tips_version_too_low"));
    alert->m_btnLeft->SetTitle(LoadingTip::GetTip("id_uppercase_new_update"));
    // The alert stays up after the store opens, and closing it quits, so neither button leads into
    // the game.
    OnClick(alert->m_btnLeft, [] { Util::OpenAppStore(); });
    OnClick(alert->m_btnClose, [] { ContentPort().quitGame(); });
}

}  // namespace Korvane
