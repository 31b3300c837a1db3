/*
 * Runs the hot update against servers in the same process, from the gate's answer to the files on
 * disk. GameVersion::CheckUpdate starts the check, its routines go through the boot port into the
 * fixture's runner, and they advance as the test runs frames. The boot calls end up in a list that
 * tells how the update ended. Later tests use DownloadTask and Downloader directly and then from
 * Lua. The servers answer on their own threads, so what they share with the test is atomic or
 * behind a mutex.
 */
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <set>

#include "content/pools/object_pool_manager.h"
#include "content/update/download_task.h"
#include "content/update/downloader.h"
#include "content/update/game_version.h"
#include "content/update/hot_update_binder.h"
#include "content/update/hu_loading.h"
#include "content_fixture.h"
#include "content_server.h"
#include "engine/http_test_server.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_module.h"
#include "framework/util.h"
#include "gate.h"

namespace Korvane::Testing {
namespace {

namespace fs = std::filesystem;

/// A package at 1.2.9, the next version 1.2.10 on the development content server, and the
/// development gate offering it. The boot is a port whose calls the test records; the loading
/// screen is the real one, built from the sample's package.
class HotUpdate : public Content {
protected:
    HotUpdate() {
        // The servers pick their addresses at run time, so the configuration has to be written
        // here, before either version is packed.
        const std::string config =
            R"({"Develop": {"Gate": ")" + gate.Url() + R"(", "Hotupdate": ")" + cdn.Url() + R"("}})";
        folder.Put("source/package/config.json", config);
        PutLoadingScreen();
        // Both versions come from one source folder. The next one is packed first, then the sword
        // text and the version are set back and the client's package is made. The two differ just
        // in those files, so ui/icons changes and ui/prefabs does not, which the tests rely on.
        folder.Put("source/BundleResources/UI/icons/sword.txt", "sword, sharper");
        folder.Put("source/package/version.txt", "1.2.10");
        Pack::PackContent({folder.Path() / "source", folder.Path() / "next", "Android"});
        folder.Put("source/BundleResources/UI/icons/sword.txt", "sword");
        folder.Put("source/package/version.txt", "1.2.9");
        Pack();
        // Published as 1.2.10, but the tests fetch its files under /1.2/.
        cdn.Publish("1.2.10", folder / "next/server");
        Offer(Server::UpdateType::HotUpdate);

        // The count is static and would carry over from an earlier test.
        GameVersion::retryCount = 0;
        auto& boot = ContentPort().boot;
        boot.delayGotoGame = [this] { calls.push_back("DelayGotoGame"); };
        boot.gotoGame = [this] { calls.push_back("GotoGame"); };
        boot.finishHotUpdate = [this] { calls.push_back("FinishHotUpdate"); };
        boot.startRoutine = [this](Engine::Routine routine) { return runner.Start(std::move(routine)); };
    }
    ~HotUpdate() override {
        // Routines stop before the servers they talk to. The raw server is stopped even in tests
        // that did not start it.
        runner.StopAll();
        raw.Stop();
        gate.Stop();
        cdn.Stop();
    }

    void Offer(Server::UpdateType update, const std::string& target = "1.2.10") {
        gate.Offer({.target = target, .update = update});
    }
    /// Points the client at a gate of the test's own, for replies that the development gate
    /// never gives.
    void UseRawGate(int status) {
        rawStatus = status;
        // Status and reply are read at each request, so a test can change them between checks
        // while the server keeps running.
        raw.server.Post("/auth/checkupdate", [this](const httplib::Request&, httplib::Response& r) {
            rawRequests += 1;
            r.status = rawStatus;
            r.set_content(RawReply(), "application/json");
        });
        raw.Start();
        // The configuration must be loaded first, since the gate address is replaced in the loaded
        // copy.
        GateConfig::LoadFromJson();
        GateConfig::ins()->At("Develop").Set("Gate", raw.Url(""));
    }
    void SetRawReply(std::string reply) {
        std::lock_guard lock(rawMutex);
        rawReply = std::move(reply);
    }
    // Returns a copy, so the server's thread can send it after the lock is gone while the test
    // sets the next reply.
    std::string RawReply() {
        std::lock_guard lock(rawMutex);
        return rawReply;
    }

    /// Runs frames until `done` holds, reading every alert the screen shows into `alerts` and,
    /// while `confirmAlerts`, pressing its retry button.
    bool Run(const std::function<bool()>& done, int limit = 3000) {
        return FramesUntil(
            [&] {
                // An alert's text is noted once, but the button is pressed again on each frame in
                // which the alert still shows. Alerts are handled before the condition is tested,
                // so a condition on the alerts list sees those of the same frame.
                for (const auto& alert : ShownAlerts()) {
                    if (seen.insert(alert).second) alerts.push_back(alert->m_content->text());
                    if (confirmAlerts) alert->m_btnLeft->FireClick();
                }
                return done();
            },
            limit);
    }

    // Downloaded content lives under data, apart from the package.
    std::string Persistent(const std::string& rel) const { return (fs::path(folder / "data") / rel).string(); }
    bool Called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }

    Server::Gate gate;
    Server::ContentServer cdn;
    ServerThread<httplib::Server> raw;
    std::mutex rawMutex;  // the server's threads read the reply
    std::string rawReply;
    std::atomic<int> rawStatus{200};
    std::atomic<int> rawRequests{0};
    Engine::RoutineRunner runner;
    std::vector<std::string> calls;
    std::vector<std::string> alerts;
    std::set<std::shared_ptr<::HotUpdate::UI_Alert>> seen;  // kept, so that no address comes back
    bool confirmAlerts = true;
};

TEST_F(HotUpdate, DownloadsWhatChangedSavesTheVersionAndRestarts) {
    // One wrong body: the file is fetched again in the next pass. A list that is not gzip: the
    // player is asked to retry.
    cdn.SetFault("Bundles/Android/ui/icons", {.wrongBytes = true, .times = 1});
    cdn.SetFault("Bundles/Android/version_list", {.wrongBytes = true, .times = 1});
    GameVersion::CheckUpdate();
    ASSERT_TRUE(Run([&] { return Called("FinishHotUpdate"); }, 20000));

    EXPECT_EQ(Util::GetFileText(Persistent("version.txt")), "1.2.10");
    // This file keeps the version of the installed app, not of the content, so it stays at 1.2.9
    // while version.txt moves on.
    EXPECT_EQ(Util::GetFileText(Persistent("transfered_version.txt")), "1.2.9");
    const std::string icons = "Bundles/Android/ui/icons";
    EXPECT_EQ(Util::md5file(Persistent(icons)), Util::md5file((fs::path(folder / "next/package") / icons).string()));
    EXPECT_FALSE(fs::exists(Persistent("Bundles/Android/ui/prefabs"))) << "the package holds it unchanged";
    // The saved list is still compressed, so both sides are unzipped before they are compared.
    EXPECT_EQ(ResMgr::LoadAndUnzipFile("Bundles/Android/version_list"),
              Util::Unzip(ReadBytes(folder / "next/server/Bundles/Android/version_list")));
    // Downloads are written under a .download name first. One left over would mean an unfinished
    // or rejected file.
    for (const auto& entry : fs::recursive_directory_iterator(folder / "data"))
        EXPECT_EQ(entry.path().string().find(".download"), std::string::npos) << entry.path();

    // One alert for two faults: the bad list needs the player, while the bad bundle is fetched
    // again without asking.
    ASSERT_EQ(alerts.size(), 1u);
    // Finding the text at position 0 tests that the alert starts with it; what follows may vary.
    EXPECT_EQ(alerts[0].rfind("Get remote version list failed: " + cdn.Url() + "/1.2/", 0), 0u) << alerts[0];
    EXPECT_TRUE(log.Has({"md5 not match", icons}));
    ASSERT_TRUE(HULoading::ins);
    EXPECT_DOUBLE_EQ(HULoading::ins->m_progressBar->value(), 100);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Updating 100%");
    EXPECT_EQ(HULoading::ins->m_textDown->text(), "Finishing the update…");
}

TEST_F(HotUpdate, APreUpdateFetchesWhilePlayingAndTheNextStartMovesItIn) {
    Offer(Server::UpdateType::PreHotUpdate);
    GameVersion::CheckUpdate();
    // The game starts without waiting for the files, so the test waits for them separately.
    ASSERT_TRUE(FramesUntil([&] { return Called("GotoGame"); }, 20000));
    const std::string icons = "Bundles/Android/ui/icons";
    const std::string manifest = "Bundles/Android/Android";  // it changes with the bundle's crc
    ASSERT_TRUE(FramesUntil(
        [&] {
            return fs::exists(Persistent("PreHotUpdate/" + icons)) &&
                   fs::exists(Persistent("PreHotUpdate/" + manifest));
        },
        20000));
    EXPECT_EQ(Util::GetFileText(Persistent("version.txt")), "1.2.9") << "the running version stays";
    EXPECT_FALSE(fs::exists(Persistent(icons)));

    runner.StopAll();  // the restart
    // Without this the GotoGame of the first start would still be in the list and fail the check
    // below.
    calls.clear();
    // The gate still offers a pre-update. That this start finishes as a hot update comes from the
    // files already fetched.
    GameVersion::CheckUpdate();
    ASSERT_TRUE(Run([&] { return Called("FinishHotUpdate"); }, 20000));
    EXPECT_FALSE(Called("GotoGame"));
    EXPECT_EQ(Util::md5file(Persistent(icons)), Util::md5file((fs::path(folder / "next/package") / icons).string()));
    EXPECT_FALSE(fs::exists(Persistent("PreHotUpdate")));
    EXPECT_EQ(Util::GetFileText(Persistent("version.txt")), "1.2.10");
}

TEST_F(HotUpdate, AFailingGateIsTriedThreeTimesThenThePlayerIsAsked) {
    UseRawGate(500);
    // Pressing retry would begin another round and push the request count past 3.
    confirmAlerts = false;
    GameVersion::CheckUpdate();
    ASSERT_TRUE(Run([&] { return !alerts.empty(); }, 20000));
    EXPECT_EQ(rawRequests, 3);
    // The count is back at 0 when the player is asked, so a retry gets its full three tries.
    EXPECT_EQ(GameVersion::retryCount, 0);
    EXPECT_NE(alerts[0].find("code:500"), std::string::npos) << alerts[0];
    EXPECT_TRUE(log.Has({"processUpdateCheck failed: err: "}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(HotUpdate, GateRepliesDecide) {
    struct Case {
        std::string reply;
        std::string call;   // the boot call it leads to, "" for none
        std::string error;  // a logged error it leads to, "" for none
    };
    // The third reply fails for its target alone: "1.2" has two parts where three are needed.
    const std::vector<Case> cases = {
        {R"({"UpdateType": 0, "target": "1.2.3", "country": "GB"})", "DelayGotoGame", ""},
        {R"({"UpdateType": 7, "target": "1.2.3"})", "", "Invalid UpdateType: 7"},
        {R"({"UpdateType": 0, "target": "1.2"})", "", "Parse response data error."},
        {R"(not json)", "", "Parse response data error."},
    };
    UseRawGate(200);
    confirmAlerts = false;
    for (const auto& c : cases) {
        calls.clear();
        log.errors.clear();
        SetRawReply(c.reply);
        // With two failures already counted, the next one is the third, so each case costs one
        // request and not three.
        GameVersion::retryCount = 2;  // a failure goes straight to the player, who declines here
        GameVersion::CheckUpdate();
        // The result is not asserted, because a case in which nothing happened fails at the
        // expectations below.
        Run([&] { return !calls.empty() || !log.errors.empty(); });
        if (!c.call.empty()) {
            EXPECT_TRUE(Called(c.call)) << c.reply;
        }
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Has({c.error})) << c.reply;
        }
        EXPECT_FALSE(GameVersion::IsWhiteDevice);
    }
    EXPECT_EQ(GameVersion::retryCount, 0);
    // The first reply set a country, so an empty one here shows that the later failures cleared
    // it.
    EXPECT_EQ(GameVersion::Country, "") << "a failed check forgets the country";
    EXPECT_TRUE(fs::exists(Persistent("transfered_version.txt")));
}

TEST_F(HotUpdate, AnAppChangeDropsDownloadedContent) {
    // The stored app version 1.2.0 differs from the package's 1.2.9, which marks the app as
    // replaced. Content fetched for the old app must then go, even though its own version was
    // 1.2.5.
    folder.Put("data/transfered_version.txt", "1.2.0");
    folder.Put("data/version.txt", "1.2.5");
    folder.Put("data/Bundles/Android/ui/icons", "old");
    folder.Put("data/PreHotUpdate/x", "old");
    Offer(Server::UpdateType::HotUpdate, "1.2.9");
    GameVersion::CheckUpdate();
    // No frame has run since the call, so the cleaning must be done before CheckUpdate returns and
    // not in a later routine.
    EXPECT_EQ(Util::GetFileText(Persistent("version.txt")), "1.2.9");
    EXPECT_FALSE(fs::exists(Persistent("Bundles")));
    EXPECT_FALSE(fs::exists(Persistent("PreHotUpdate")));
    EXPECT_EQ(GameVersion::LocalVersion.String, "1.2.9");
}

TEST_F(HotUpdate, AWrongBodyNeverStandsAtItsTarget) {
    folder.Put("data/kept", "old content");
    const auto bytes = ReadBytes(folder / "next/package/Bundles/Android/ui/icons");
    const std::string md5 = Util::md5ForBytes(bytes);
    cdn.SetFault("Bundles/Android/ui/icons", {.wrongBytes = true});
    // The checksum and size are those of the real bundle, so the altered body is the one thing
    // that can fail the download.
    FileVersion file{"kept", cdn.Url() + "/1.2/Bundles/Android/ui/icons." + md5, md5,
                     static_cast<int64_t>(bytes.size()), 0};
    auto task = std::make_shared<DownloadTask>(file, Persistent("kept"));
    runner.Start(task->Start(nullptr));
    ASSERT_TRUE(FramesUntil([&] { return !task->Error.empty() || task->Success; }));
    EXPECT_FALSE(task->Success);
    EXPECT_EQ(Util::GetFileText(Persistent("kept")), "old content");
    EXPECT_FALSE(fs::exists(Persistent("kept.download")));

    // WriteFile follows the same rule for bytes already in memory: a wrong checksum returns false
    // and leaves the old file, a right one replaces it.
    EXPECT_FALSE(DownloadTask::WriteFile(Persistent("kept"), Engine::ToBytes("other"), std::string(32, '0')));
    EXPECT_EQ(Util::GetFileText(Persistent("kept")), "old content");
    EXPECT_TRUE(DownloadTask::WriteFile(Persistent("kept"), Engine::ToBytes("other"), Util::md5("other")));
    EXPECT_EQ(Util::GetFileText(Persistent("kept")), "other");
}

TEST_F(HotUpdate, DownloaderCountsARetriedFileOnceAndRefusesEscapingNames) {
    // The first request for the bundle fails and a later one succeeds, so its size must not be
    // added twice.
    cdn.SetFault("Bundles/Android/ui/icons", {.status = 500, .times = 1});
    const auto bytes = ReadBytes(folder / "next/package/Bundles/Android/ui/icons");
    const std::string md5 = Util::md5ForBytes(bytes);
    FileVersion icons{"ui/icons", cdn.Url() + "/1.2/Bundles/Android/ui/icons." + md5, md5,
                      static_cast<int64_t>(bytes.size()), 0};
    FileVersion escaping{"../outside", icons.Url, md5, 0, 0};
    // Its body is as long as the bundle's, but it counts for the listed 0 bytes. Its progress
    // fraction would be 0/0, hence the check for NaN.
    FileVersion unsized{"zero", icons.Url, md5, 0, 0};  // a list may claim 0 bytes
    auto d = std::make_shared<Downloader>(5, std::vector<FileVersion>{icons, escaping, unsized}, nullptr, "mine");
    std::vector<std::string> done;
    std::vector<float> fractions;
    d->OnFileDowloaded([&done](const std::string& name) { done.push_back(name); });
    d->OnFileProgress([&fractions](const std::string&, float f) { fractions.push_back(f); });
    const auto id = runner.Start(d->Start(false));
    ASSERT_TRUE(FramesUntil([&] { return !runner.IsRunning(id); }, 20000));
    // Sorted so that the check does not depend on which file finishes first.
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::string>{"ui/icons", "zero"}));
    // The escaping and the unsized entry both list 0 bytes, so the total is the bundle's size
    // alone.
    EXPECT_EQ(d->TotalSize, icons.Size);
    EXPECT_EQ(d->FinishedSize, icons.Size);
    for (float f : fractions)
        EXPECT_FALSE(std::isnan(f));
    EXPECT_TRUE(fs::exists(Persistent("mine/ui/icons")));
    // From data/mine the name ../outside leads to data/outside, and from data it leads to the
    // folder above. Neither may appear.
    EXPECT_FALSE(fs::exists(folder / "data/outside"));
    EXPECT_FALSE(fs::exists(folder / "outside"));
}

}  // namespace
}  // namespace Korvane::Testing

namespace Korvane::Testing {
namespace {

TEST_F(HotUpdate, ScriptsDriveDownloadsAndReadTheCheck) {
    auto* boot = Engine::SceneObject::Create("boot");
    // The script starts its download with this component's StartRoutine, so it must exist before
    // the chunk runs.
    boot->AddComponent<ObjectPoolManager>();
    const auto bytes = ReadBytes(folder / "next/package/Bundles/Android/ui/icons");
    auto env = LuaModule::Instance()->_luaEnv;
    env->SetGlobal("url",
                   Engine::Script::Value(cdn.Url() + "/1.2/Bundles/Android/ui/icons." + Util::md5ForBytes(bytes)));
    env->SetGlobal("md5", Util::md5ForBytes(bytes));
    env->SetGlobal("size", static_cast<int64_t>(bytes.size()));
    env->SetGlobal("target", Persistent("lua/written"));
    // The first queue is not started; it shows that files added with priorities 0, 2 and 1 are
    // kept as 0, 1, 2 and that three sizes of 1 add up to 3. The second one downloads a real
    // bundle with script callbacks. The long hex text is the MD5 of "abc", so both WriteFile and
    // CheckFile must accept it. RemoteVersion may be nil here, which the "r and" form allows for.
    env->DoString(R"(
        local K = Korvane
        local queue = K.Downloader(5, "lua")
        for _, p in ipairs({0, 2, 1}) do
            local f = K.FileVersion(); f.Name = "f" .. p; f.Priority = p; f.Size = 1
            queue:AddTask(f)
        end
        order = {}
        for _, f in ipairs(queue.Files) do order[#order + 1] = f.Priority end
        total = queue.TotalSize
        local f = K.FileVersion(); f.Name = "ui/icons"; f.Url = url; f.MD5 = md5; f.Size = size
        local d = K.Downloader(5, "lua")
        d:AddTask(f)
        done = {}
        d:OnFileDowloaded(function(name) done[#done + 1] = name end)
        d.Progress = function(x) finished = x.FinishedSize end
        K.ObjectPoolManager.Instance:StartRoutine(d:Start(false))
        written = K.DownloadTask.WriteFile(target, "abc", "900150983cd24fb0d6963f7d28e17f72")
        checked = K.DownloadTask.CheckFile(target, "900150983cd24fb0d6963f7d28e17f72")
        fix = K.Version("1.4.7").Fix
        K.GameVersion.CheckVersionTimeout = 3
        local r = K.GameVersion.RemoteVersion
        remote = r and r.String
        reason = K.LossReason.check_update_end
    )");
    // DoString only starts the download; the frames run here carry it to the end, when the
    // callback adds the name.
    ASSERT_TRUE(FramesUntil([&] { return env->Global("done").AsTable().Length() == 1; }, 20000));
    const auto order = env->Global("order").AsTable();
    EXPECT_EQ(order.Get(1).AsInteger(), 0);
    EXPECT_EQ(order.Get(2).AsInteger(), 1);
    EXPECT_EQ(order.Get(3).AsInteger(), 2);
    EXPECT_EQ(env->Global("total").AsInteger(), 3);
    EXPECT_EQ(env->Global("finished").AsInteger(), static_cast<int64_t>(bytes.size()));
    EXPECT_TRUE(fs::exists(Persistent("lua/ui/icons")));
    EXPECT_TRUE(env->Global("written").AsBool());
    EXPECT_TRUE(env->Global("checked").AsBool());
    EXPECT_EQ(env->Global("fix").AsInteger(), 7);
    EXPECT_EQ(GameVersion::CheckVersionTimeout, 3);
    EXPECT_EQ(env->Global("reason").AsInteger(), 3);
    // The timeout is static, and the script's value of 3 would otherwise reach later tests.
    GameVersion::CheckVersionTimeout = 10;
    Engine::DestroyImmediate(boot);
}

}  // namespace
}  // namespace Korvane::Testing
