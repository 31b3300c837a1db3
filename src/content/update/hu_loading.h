#pragma once
/// The loading screen the player sees from boot until the scripts take over: background, the
/// loading effect, a progress bar, an upper and a lower text line, the package and content
/// versions, a logo chosen by language and a support button. The version check and the download
/// drive its texts and progress and raise its alerts; the restart closes it. It has its own UI
/// package "HotUpdate" and its own table of texts (`LoadingTip`), because it runs before the
/// scripts and their localisation exist. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/task.h"

namespace HotUpdate {
class UI_HotUpdate;
class UI_Alert;
}  // namespace HotUpdate

namespace Korvane {

class HULoading {
public:
    /// The open view, or none; the screen is open exactly while it is set.
    static inline std::shared_ptr<HotUpdate::UI_HotUpdate> ins;
    /// The UI package is loaded and its bindings are registered; the restart clears it.
    static inline bool packageAdded = false;
    /// Progress steps (0, 10, ... 100) already reported; emptied whenever the screen opens or closes.
    static inline std::set<int32_t> reported;
    /// Kept for the scripts; the host does not read them.
    static inline int32_t VersionCode = 1;
    static inline bool haveTitle = true;

    /// Opens the screen once; throws "Load HotUpdate failed." when the package cannot be loaded.
    static void Open();
    static void Close();
    /// "app:" + the package version and "res:" + the content version; throws when not open.
    static void SetVersion();
    static void SetLoadingTipUp(const std::string& text);
    static void SetLoadingTipUpI18n(const std::string& tipId, const std::string& defaultText);
    static void SetLoadingTip(const std::string& tipId);
    /// Bar value = fraction x 100.
    static void setProgress(double fraction);
    static void HideProgressBar();
    static bool IsProgressBarVisible();
    /// Download progress; the progress report to tracking is made whether or not the screen is open.
    static void SetLoadingPercent(float fraction, int64_t finishedBytes, int64_t totalBytes);
    static void SetTransferPercent(int32_t done, int32_t total);
    static void SetFileCheckPercent(int32_t done, int32_t total);
    /// Retry or close removes the alert and calls the callback; contact opens support. While the
    /// screen is closed nothing is shown and the callback is never called.
    static void AlertRetry(const std::string& text, std::function<void()> callback);
    /// Waits for the retry alert to be answered, then runs `routine`; ends at once when closed.
    static Engine::Routine AlertRetryEnumerator(std::string text, Engine::Routine routine);
    /// New version: store page, contact support, or close to quit. No button removes it.
    static void AlertUpdateApp();

private:
    static void LoadPackage();
    static std::string ProgressText(float fraction, int64_t finishedBytes, int64_t totalBytes);
    static void ReportProgress(float fraction);
    static std::shared_ptr<HotUpdate::UI_Alert> ShowAlert(const std::string& content);
    static void OpenSupport();
    static void ApplySafeArea();
};

/// The screen's own player-facing texts, by tip id and language code, read once per process
/// from the in-package text resource "configI18nLoadingtips".
class LoadingTip {
public:
    /// The text in the saved "Language" preference, else the device language, else "en"; else
    /// `defaultText` when not empty, else the id itself. An empty id gives "".
    static std::string GetTip(const std::string& tipId, const std::string& defaultText = "");
    /// Forgets the table, so that the next lookup reads it again (host only).
    static void Reset();

private:
    static void Load();

    /// tip id -> language code -> text; none until the first lookup.
    static inline std::map<std::string, std::map<std::string, std::string>> _tipsData;
    static inline bool loaded_ = false;
};

}  // namespace Korvane
