/*
 * Drives the hot-update loading screen frame by frame and checks what it draws, reports and asks.
 * The main fixture packs the sample screen, swaps the report, browser and quit hooks for
 * recorders, and renders into a small display whose pixels can be read back. Tests open the screen
 * through the static HULoading calls, step frames, and answer alerts with taps fed through the
 * device input. Language, device, ports and scale are shared by the whole process, so the
 * destructor puts them back for the next test. A smaller fixture at the end checks the tips table
 * alone, with JSON of its own.
 */
#include <cmath>

#include "content/update/game_version.h"
#include "content_fixture.h"
#include "core/json.h"
#include "core/text.h"
#include "engine/device/input.h"
#include "engine/render/display.h"
#include "framework/lua_module.h"
#include "framework/ports.h"
#include "framework/util.h"
#include "sdk/ports.h"

namespace Korvane::Testing {
namespace {

using ::HotUpdate::UI_Alert;

/// The sample's loading screen packed into a package, drawn at a quarter of its 1920 x 1080
/// design, with the tracking reports, opened store pages and quits recorded.
class LoadingScreen : public Content {
protected:
    // 1920 / 4 = 480 and 1080 / 4 = 270. BrightPixels and the fixed pixel positions in the tests
    // rely on this factor of four, so a new size means new numbers there too.
    static constexpr int32_t kWidth = 480, kHeight = 270;  // one pixel is four design units

    // The ports are copied in the initialiser list, before the body replaces their hooks, so the
    // destructor can restore them whole.
    LoadingScreen() : savedSdk(SdkPort()), savedFramework(Ports()) {
        PutLoadingScreen();
        Pack();
        Engine::UI::Root::SetContentScaleFactor(1920, 1080);
        // Keeps just the "key" of each report. The completion callback is not called, so the code
        // under test never gets a reply here.
        SdkPort().postJson = [this](const std::string&, const std::string& json, int, std::function<void(bool)>) {
            reports.push_back(Engine::Json::Parse(json)["key"].AsString());
        };
        Ports().openBrowser = [this](const std::string& url) { opened.push_back(url); };
        ContentPort().quitGame = [this] { quits += 1; };
        // Player data outlives a test, so the language is reset here as well as in the destructor.
        Util::SetPlayerData("Language", "");
    }
    // Closes the screen first, while the hooks and scale it was used with are still in place. The
    // display and the recording lists go only after this body has run.
    ~LoadingScreen() override {
        CloseLoadingScreen();
        Engine::UI::Root::SetContentScaleFactor(0, 0);
        // The recorders capture this. Left in the ports, they would write into a destroyed fixture
        // when a later test reports something.
        SdkPort() = savedSdk;
        Ports() = savedFramework;
        GameVersion::IsWhiteDevice = false;
        Util::SetPlayerData("Language", "");
        Engine::Device::Info().systemLanguage = Engine::SystemLanguage::English;
    }

    /// A pixel of the last frame, from the top left.
    Engine::Color32 At(int32_t x, int32_t y) const { return display.ReadFrame()[static_cast<size_t>(y * kWidth + x)]; }
    /// Pixels of a region (in design units) that are near white: drawn text, on this screen.
    int BrightPixels(float x0, float y0, float x1, float y1) const {
        const auto frame = display.ReadFrame();
        int bright = 0;
        // Design units become pixels by dividing by four and truncating, and the far edges are
        // left out. The region 260 to 1660 by 896 to 944 covers columns 65 to 414 and rows 224 to
        // 235.
        for (int y = static_cast<int>(y0 / 4); y < static_cast<int>(y1 / 4); ++y)
            for (int x = static_cast<int>(x0 / 4); x < static_cast<int>(x1 / 4); ++x) {
                const auto& p = frame[static_cast<size_t>(y * kWidth + x)];
                // Adds 0 or 1 for each pixel. Blue has the lower limit, so a slightly warm white
                // counts too.
                bright += p.r > 200 && p.g > 200 && p.b > 170;
            }
        return bright;
    }
    /// A press and release in the middle of the object, fed through the device input.
    void Tap(const std::shared_ptr<Engine::UI::Object>& object) {
        // The middle is taken in the object's own units and mapped to the display, so its position
        // and scale are accounted for. A mapped y of 70 then becomes 270 - 70 = 200 for the input.
        const Engine::Vector2 at = object->LocalToGlobal({object->width() / 2, object->height() / 2});
        const Engine::Vector2 screen(at.x, static_cast<float>(kHeight) - at.y);  // input counts from the bottom
        // The press and the release each get a frame of their own, so the UI sees the finger go
        // down before it is lifted.
        Engine::Input::FeedTouch(Engine::InputEvent::Kind::FingerDown, 0, screen);
        player.Frame();
        Engine::Input::FeedTouch(Engine::InputEvent::Kind::FingerUp, 0, screen);
        player.Frame();
    }
    // Gives null for several alerts as well as for none, so a check on the result also proves that
    // exactly one is showing.
    static std::shared_ptr<UI_Alert> OnlyAlert() {
        auto shown = ShownAlerts();
        return shown.size() == 1 ? shown[0] : nullptr;
    }

    SdkPorts savedSdk;
    FrameworkPorts savedFramework;
    Engine::Display display{player, Engine::WindowOptions{kWidth, kHeight, true}};
    std::vector<std::string> reports, opened;
    int quits = 0;
};

TEST_F(LoadingScreen, DrawsTheBarAtItsFractionAndTheTextsInEitherLanguage) {
    // The two versions differ, so labels filled from the wrong one would be noticed below.
    GameVersion::InAppVersion = Version("1.2.9");
    GameVersion::LocalVersion = Version("1.2.10");
    HULoading::Open();
    HULoading::Open();  // once only
    ASSERT_TRUE(HULoading::ins);
    EXPECT_EQ(ShownAlerts().size(), 0u);
    HULoading::SetVersion();
    // Half of the bar's 1392 units ends the fill at 264 + 696 = 960, which is pixel 240. The
    // samples at x 150 and 330 (units 600 and 1320) lie on either side of it, and row 242 is unit
    // 968, inside the bar.
    HULoading::setProgress(0.5);
    HULoading::SetLoadingTipUpI18n("id_tips_updating", "updating");
    HULoading::SetLoadingTip("check_version");
    player.Frame();

    // The bar runs from 264 to 1656 in design units, 960 to 980 high: filled to its middle.
    const auto filled = At(150, 242), empty = At(330, 242);
    EXPECT_GT(filled.r, 180);
    EXPECT_LT(filled.b, 140);
    EXPECT_LT(empty.r + empty.g + empty.b, 200);
    // The region stops at unit 944, above the bar at 960, so the fill cannot add to the count. The
    // zero expected later, once the upper tip is empty, shows that this line is what makes it
    // bright.
    const int english = BrightPixels(260, 896, 1660, 944);
    EXPECT_GT(english, 20);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Updating");
    EXPECT_EQ(HULoading::ins->m_textDown->text(), "Contacting the server…");
    EXPECT_EQ(HULoading::ins->m_txtPkgVersion->text(), "app:1.2.9");
    EXPECT_EQ(HULoading::ins->m_txtResVersion->text(), "res:1.2.10");

    // The visibility answer changes at once, but the pixels change only with the next drawn frame,
    // hence the frame before they are read.
    HULoading::HideProgressBar();
    EXPECT_FALSE(HULoading::IsProgressBarVisible());
    HULoading::SetLoadingTipUp("");
    player.Frame();
    EXPECT_LT(At(150, 242).r, 150) << "the hidden bar shows the background";
    EXPECT_EQ(BrightPixels(260, 896, 1660, 944), 0);

    // The language is changed before the screen is closed and opened again. The reopened screen is
    // a new object, so its tip has to be set again too.
    Util::SetPlayerData("Language", "cn");
    HULoading::Close();
    EXPECT_FALSE(HULoading::ins);
    HULoading::Open();
    HULoading::SetLoadingTipUpI18n("id_tips_updating", "updating");
    player.Frame();
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "正在更新");
    EXPECT_GT(BrightPixels(260, 896, 1660, 944), 20) << "the Chinese glyphs are drawn";
    EXPECT_EQ(HULoading::ins->m_loaderTitle->url(), Engine::UI::UIPackage::GetItemURL("HotUpdate", "load_icon_logo_1"));
}

// A saved language decides the logo ahead of the device's: "tw" picks logo 2 and "de" the plain
// one, although the device is set to simplified Chinese both times.
TEST_F(LoadingScreen, TheLogoFollowsTheLanguage) {
    struct Case {
        std::string saved;
        Engine::SystemLanguage device;
        std::string logo;
    };
    for (const Case& c : {Case{"", Engine::SystemLanguage::ChineseSimplified, "load_icon_logo_1"},
                          Case{"tw", Engine::SystemLanguage::ChineseSimplified, "load_icon_logo_2"},
                          Case{"", Engine::SystemLanguage::English, "load_icon_logo"},
                          Case{"de", Engine::SystemLanguage::ChineseSimplified, "load_icon_logo"}}) {
        Util::SetPlayerData("Language", c.saved);
        Engine::Device::Info().systemLanguage = c.device;
        // The logo is checked right after opening, with no frame between, so Open itself must
        // choose it. The Close at the end of each round is needed because opening an open screen
        // changes nothing.
        HULoading::Open();
        EXPECT_EQ(HULoading::ins->m_loaderTitle->url(), Engine::UI::UIPackage::GetItemURL("HotUpdate", c.logo))
            << c.saved << " " << c.logo;
        HULoading::Close();
    }
}

TEST_F(LoadingScreen, TheRetryAlertAnswersItsButtonsAndGoesAway) {
    int retried = 0;
    // This request is dropped, not kept for later: the total of 2 at the end of the test leaves no
    // room for a call from it.
    HULoading::AlertRetry("closed", [&] { retried += 1; });
    EXPECT_TRUE(ShownAlerts().empty()) << "nothing shows while the screen is closed";

    HULoading::Open();
    // One round for each button that ends the alert. Both run the retry action, so closing is no
    // way to refuse it.
    for (const char* answer : {"close", "retry"}) {
        HULoading::AlertRetry("Lost the gate", [&] { retried += 1; });
        player.Frame();
        auto alert = OnlyAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->m_titleName->text(), "Notice");
        EXPECT_EQ(alert->m_content->text(), "Lost the gate");
        EXPECT_EQ(alert->m_btnLeft->title(), "Retry");
        EXPECT_EQ(alert->m_btnRight->title(), "Support");

        Tap(alert->m_btnRight);  // support: the alert stays
        // Compares the objects themselves, so a new alert put in place of the old one would fail.
        EXPECT_EQ(OnlyAlert(), alert);
        // Read after the support tap, so the next check measures the closing press alone. A
        // support tap that retried would still show up in the final total.
        const int before = retried;
        // The cast gives both branches of the conditional the common type Object.
        Tap(std::string(answer) == "close" ? std::static_pointer_cast<Engine::UI::Object>(alert->m_btnClose)
                                           : alert->m_btnLeft);
        EXPECT_EQ(retried, before + 1) << answer;
        EXPECT_TRUE(ShownAlerts().empty()) << answer;
        // The local pointer keeps the object in memory after its removal, so it can still be asked
        // whether it was disposed.
        EXPECT_TRUE(alert->isDisposed()) << "a removed alert is destroyed";
    }
    EXPECT_EQ(retried, 2);
}

// Unlike the retry alert, this one leaves the player no way on with the old app: one button opens
// the store, the other quits, and neither takes the alert away.
TEST_F(LoadingScreen, TheUpdateAlertOpensTheStoreOrQuitsAndStays) {
    HULoading::AlertUpdateApp();
    EXPECT_TRUE(ShownAlerts().empty());
    HULoading::Open();
    HULoading::AlertUpdateApp();
    player.Frame();
    auto alert = OnlyAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->m_content->text(), LoadingTip::GetTip("tips_version_too_low"));
    EXPECT_EQ(alert->m_btnLeft->title(), "UPDATE");
    Tap(alert->m_btnLeft);
    ASSERT_EQ(opened.size(), 1u);
    // Looks for the package name only, so the rest of the store address is free to change.
    EXPECT_NE(opened[0].find("com.korvane.game"), std::string::npos) << opened[0];
    // Quitting is merely recorded here, so the test goes on and can see that the alert is still
    // up.
    Tap(alert->m_btnClose);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(OnlyAlert(), alert) << "no button of it removes it";
}

TEST_F(LoadingScreen, TheRetryRoutineWaitsForTheAnswerThenRunsItsNext) {
    int ran = 0;
    // Calling next() creates a routine without running its body, which is why ran can stay 0 after
    // the first use. The lambda must outlive the routines made from it, because a coroutine lambda
    // reaches its captures through the lambda object.
    auto next = [&]() -> Engine::Routine {
        ran += 1;
        co_return;
    };
    Engine::RoutineRunner runner;
    // With no screen there is nothing to wait for, so the routine has finished by the time Start
    // returns, before any frame.
    const auto closed = runner.Start(HULoading::AlertRetryEnumerator("x", next()));
    EXPECT_FALSE(runner.IsRunning(closed));
    EXPECT_EQ(ran, 0) << "with the screen closed the routine ends without its next";

    HULoading::Open();
    const auto waiting = runner.Start(HULoading::AlertRetryEnumerator("x", next()));
    // Several frames without an answer show that the routine waits for the button and does not run
    // on by itself.
    for (int i = 0; i < 3; ++i)
        player.Frame();
    EXPECT_TRUE(runner.IsRunning(waiting));
    ASSERT_TRUE(OnlyAlert());
    Tap(OnlyAlert()->m_btnLeft);
    // Gives the routine one more frame to notice the answer and run its next.
    player.Frame();
    EXPECT_FALSE(runner.IsRunning(waiting));
    EXPECT_EQ(ran, 1);
}

TEST_F(LoadingScreen, DownloadProgressShowsSizesOrPercentAndReportsEachStepOnce) {
    HULoading::SetLoadingPercent(0.05f, 5, 100);  // reported even while closed
    // Reports go in steps of ten per cent, rounded down: 0.05 counts as step 0, 0.1 as step 10 and
    // 0.95 as step 90.
    EXPECT_EQ(reports, std::vector<std::string>{"resource_update_0per"});
    HULoading::Open();
    EXPECT_TRUE(HULoading::reported.empty()) << "opening starts the reports again";
    // Empties the test's own list. HULoading::reported, which decides whether a step is sent
    // again, was already emptied by Open.
    reports.clear();

    constexpr int64_t MB = 1048576;
    HULoading::SetLoadingPercent(0.5f, 3 * MB / 2, 3 * MB);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Updating 50%");
    EXPECT_DOUBLE_EQ(HULoading::ins->m_progressBar->value(), 50);
    // The same call now shows sizes in place of the percentage: 1572864 / 1048576 = 1.50 and
    // 3145728 / 1048576 = 3.00.
    GameVersion::IsWhiteDevice = true;
    HULoading::SetLoadingPercent(0.5f, 3 * MB / 2, 3 * MB);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Updating 1.50M/3.00M");
    HULoading::SetLoadingPercent(0.5f, 1024, 2048);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Updating 1.00K/2.00K");
    // Units change at 1024, so 1000 is still written in bytes.
    HULoading::SetLoadingPercent(0.5f, 500, 1000);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Updating 500.00B/1000.00B");
    GameVersion::IsWhiteDevice = false;

    // Seven calls add four reports. 0.05 falls in the step 0.0 has sent, 1.2 is held at the 100
    // that 1.0 has sent, and the value that is no number counts as 0. It comes last because the
    // text check below reads its result.
    for (float f : {0.0f, 0.05f, 0.1f, 0.95f, 1.0f, 1.2f, std::nanf("")})
        HULoading::SetLoadingPercent(f, 0, 0);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Updating 0%") << "a fraction that is no number counts as none";
    EXPECT_EQ(reports,
              (std::vector<std::string>{"resource_update_50per", "resource_update_0per", "resource_update_10per",
                                        "resource_update_90per", "resource_update_100per"}));

    // The text shows the plain counts while the bar gets the percentage, 3 / 4 = 75.
    HULoading::SetTransferPercent(3, 4);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Installing 3/4");
    EXPECT_DOUBLE_EQ(HULoading::ins->m_progressBar->value(), 75);
    HULoading::SetFileCheckPercent(1, 3);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Checking files 33%");
    // A total of zero must give 0%, since dividing by it would yield no usable number.
    HULoading::SetFileCheckPercent(0, 0);
    EXPECT_EQ(HULoading::ins->m_txtUp->text(), "Checking files 0%");
}

TEST_F(LoadingScreen, ScriptsDriveTheScreen) {
    auto env = LuaModule::Instance()->_luaEnv;
    // Names assigned without local become globals, which is how Global() can read them once the
    // chunk has ended. The function given to AlertRetry sets answered only when the alert is
    // answered, further down.
    env->DoString(R"(
        local L = Korvane.HULoading
        L.Open()
        L.SetLoadingTipUp("from a script")
        up = L.ins.m_txtUp.text
        tip = Korvane.LoadingTip.GetTip("ui_button_retry")
        fallback = Korvane.LoadingTip.GetTip("nope", "kept")
        url = HotUpdate.UI_Alert.URL
        local made = HotUpdate.UI_Alert.CreateInstance()
        madeButtons = made.m_btnLeft.title .. "/" .. made.m_btnRight.title
        made:Dispose()
        shown = L.IsProgressBarVisible()
        L.AlertRetry("asked", function() answered = true end)
    )");
    EXPECT_EQ(env->Global("up").AsString(), "from a script");
    EXPECT_EQ(env->Global("tip").AsString(), "Retry");
    EXPECT_EQ(env->Global("fallback").AsString(), "kept");
    EXPECT_EQ(env->Global("url").AsString(), "ui://lhqzzdhtf5y415");
    EXPECT_EQ(env->Global("madeButtons").AsString(), "Retry/Support") << "as the package writes them";
    player.Frame();
    // The instance the script made by hand was disposed and never shown, so the one alert here
    // comes from AlertRetry.
    ASSERT_TRUE(OnlyAlert());
    // Calls the Lua function long after DoString has returned, so the alert must have kept it
    // alive.
    Tap(OnlyAlert()->m_btnLeft);
    EXPECT_TRUE(env->Global("answered").AsBool());
}

TEST_F(LoadingScreen, APackageThatCannotBeLoadedFailsTheOpening) {
    // The package of the fixture is there but its atlas bundle is not.
    std::filesystem::remove(folder / "out/package/Bundles/Android/ui/hotupdate_atlas");
    // The inner block checks the message and throws the exception on, so that EXPECT_THROW still
    // sees it.
    EXPECT_THROW(
        {
            try {
                HULoading::Open();
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "Load HotUpdate failed.");
                throw;
            }
        },
        std::exception);
    EXPECT_TRUE(log.Has({"HULoading.LoadPackage load atlas failed."}));
    EXPECT_FALSE(HULoading::ins);
    // The flag must stay false after a failure, so that the next Open tries to add the package
    // again.
    EXPECT_FALSE(HULoading::packageAdded);
}

TEST_F(LoadingScreen, APackageThatCannotBuildTheScreenIsDroppedForTheNextTry) {
    // A downloaded package whose upper text line became a shape: it loads, but the screen cannot
    // take its members from it.
    const auto description = folder / "source/BundleResources/UI/HotUpdate.ui/package.json";
    const std::string text = Util::GetFileText(description);
    const std::string broken = Engine::Text::Replace(text, R"({"type": "text", "id": "n4", "name": "txtUp")",
                                                     R"({"type": "graph", "id": "n4", "name": "txtUp")");
    // Guards the test itself: if the sample's wording changed, Replace would find nothing and an
    // intact package would be tested.
    ASSERT_NE(broken, text);
    folder.Put("source/BundleResources/UI/HotUpdate.ui/package.json", broken);
    Pack();
    // Here the package has been added before the building fails, so Open must also take it out
    // again. With the missing atlas it never got that far.
    EXPECT_THROW(HULoading::Open(), std::exception);
    EXPECT_TRUE(log.Has({"HotUpdate.UI_HotUpdate.m_txtUp", "position 4"}));
    EXPECT_FALSE(HULoading::ins);
    EXPECT_FALSE(HULoading::packageAdded);
    EXPECT_FALSE(Engine::UI::UIPackage::GetByName("HotUpdate")) << "the in-package one can be added in its place";
}

/// The tips table alone, from a resource of the test's own.
class Tips : public Content {
protected:
    ~Tips() override {
        Util::SetPlayerData("Language", "");
        Engine::Device::Info().systemLanguage = Engine::SystemLanguage::English;
    }
    // The fixture has no constructor that packs, so this has to run before the first GetTip.
    void PutTips(const std::string& json) {
        folder.Put("source/Resources/configI18nLoadingtips.json", json);
        Pack();
    }
};

TEST_F(Tips, ASavedLanguageWinsOverTheDevicesThenEnglishThenTheDefault) {
    // The id "a" comes twice and the later entry replaces the earlier one whole. It has no "tw",
    // so a saved "tw" falls through to the device's Chinese and gives 甲2, not the 乙 of the first
    // entry.
    PutTips(R"([{"id": "a", "en": "A", "cn": "甲", "tw": "乙"}, {"id": "only_en", "en": "E"},
                {"id": "none", "jp": "J"}, {"id": "n", "en": 7}, {"id": "a", "en": "A2", "cn": "甲2"}])");
    Engine::Device::Info().systemLanguage = Engine::SystemLanguage::ChineseSimplified;
    struct Case {
        std::string saved, id, fallback, expected;
    };
    // The cases walk down the order of choice. "only_en" gives E even when a default is passed,
    // the number 7 is shown as text, and "none", which has Japanese alone, gives the default or
    // else its own id.
    for (const Case& c :
         {Case{"", "a", "", "甲2"}, Case{"tw", "a", "", "甲2"}, Case{"en", "a", "", "A2"}, Case{"", "only_en", "", "E"},
          Case{"tw", "only_en", "x", "E"}, Case{"", "n", "", "7"}, Case{"", "none", "", "none"},
          Case{"", "none", "updating", "updating"}, Case{"", "unknown", "", "unknown"}, Case{"", "", "x", ""}}) {
        Util::SetPlayerData("Language", c.saved);
        EXPECT_EQ(LoadingTip::GetTip(c.id, c.fallback), c.expected) << c.saved << " " << c.id;
    }
}

TEST_F(Tips, ATableThatCannotBeReadFailsOnceThenFallsBack) {
    // A single object where a list of entries is expected.
    PutTips(R"({"id": "a", "en": "A"})");
    EXPECT_THROW(LoadingTip::GetTip("a"), std::exception);
    // The failure is remembered: later lookups no longer throw and answer as if the table had no
    // entries.
    EXPECT_EQ(LoadingTip::GetTip("a"), "a");
    EXPECT_EQ(LoadingTip::GetTip("a", "fallback"), "fallback");
}

}  // namespace
}  // namespace Korvane::Testing
