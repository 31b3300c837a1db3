/*
 * Calls the desktop activity by class, method and field name, and checks which calls are answered
 * and which end in a JavaError. The fixture lays out a temporary folder with a package folder
 * inside it and a file beside that package, points Device::Info at them and fetches the activity
 * object that instance calls start from. Arguments and results travel as variant values, so each
 * test names the result type it wants and unpacks it with std::get. The Browser test at the end
 * stands apart and needs none of this.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/device/browser.h"
#include "engine/device/desktop_activity.h"
#include "engine/device/device.h"

namespace Engine::Java {
namespace {

namespace fs = std::filesystem;

class DesktopJava : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's files. Tests
    // within one process share the path, so the destructor has to clear it for the next one.
    DesktopJava() : folder(fs::temp_directory_path() / ("korvane-java-" + std::to_string(::getpid()))) {
        fs::create_directories(folder / "package" / "conf");
        std::ofstream(folder / "package" / "conf" / "a.txt") << "hello";
        std::ofstream(folder / "secret.txt") << "outside";
        Device::Info().packagePath = (folder / "package").string();
        Device::Info().persistentDataPath = (folder / "data").string();
    }
    ~DesktopJava() override { fs::remove_all(folder); }

    fs::path folder;
    // Members are built before the constructor's body runs, so this activity exists before the
    // Device paths are set. The tests therefore rely on it looking the paths up when it is called.
    DesktopActivity java;
    // Must stay below `java`, because its initialiser calls that object.
    ObjectRef activity = std::get<ObjectRef>(java.GetStatic(kPlayerClass, kCurrentActivityField, Type::Object));
};

TEST_F(DesktopJava, KeepsOneDeviceIdInTheDataFolder) {
    const std::string id = std::get<std::string>(java.Call(activity, "getDeviceID", {}, Type::String));
    EXPECT_EQ(id.size(), 32u);
    // The fixture never creates the data folder, so asking for the id has to create the folder as
    // well as the file.
    EXPECT_TRUE(fs::exists(folder / "data" / "device_id.txt"));
    // A second activity over the same folder must read the stored id instead of making a new one.
    DesktopActivity again;
    EXPECT_EQ(again.DeviceId(), id);

    // The id belongs to the data folder: an empty one gets an id of its own.
    Device::Info().persistentDataPath = (folder / "other").string();
    DesktopActivity elsewhere;
    EXPECT_NE(elsewhere.DeviceId(), id);
}

TEST_F(DesktopJava, RefusesUnknownMethodsAndWrongArgumentTypes) {
    struct Case {
        std::string method;
        std::vector<Value> args;
        Type result;
    };
    // The call accepted at the end of this test is requestLogin with one string and no result.
    // Against it, the second case has a wrong argument type and the third an argument too many.
    // The name, the arguments and the wanted result type all have to match.
    const std::vector<Case> cases = {
        {"noSuchMethod", {}, Type::Void},
        {"requestLogin", {int32_t{1}}, Type::Void},
        {"requestLogin", {std::string("tourist"), std::string("extra")}, Type::Void},
        {"requestIsBind", {std::string("google")}, Type::String},
        {"requestPay", {std::string("g"), std::string("o"), std::string("s")}, Type::Void},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(java.Call(activity, c.method, c.args, c.result), JavaError) << c.method;
    }
    // The right name and argument, but called on the class: an instance method does not answer a
    // static call.
    EXPECT_THROW(java.CallStatic(kActivityClass, "requestLogin", {std::string("tourist")}, Type::Void), JavaError);
    EXPECT_THROW(java.GetStatic("java.lang.System", "out", Type::Object), JavaError);
    EXPECT_THROW(java.New("java.io.File", {std::string("/etc/passwd")}), JavaError);
    // Shows that the refusals above came from how requestLogin was called, not from the method
    // itself.
    EXPECT_NO_THROW(java.Call(activity, "requestLogin", {std::string("tourist")}, Type::Void));
}

TEST_F(DesktopJava, ServesThePackageFolderThroughTheAssetHelper) {
    const auto exists = [&](const std::string& path) {
        return std::get<bool>(java.CallStatic(kAssetHelperClass, "isAssetExists", {path}, Type::Boolean));
    };
    EXPECT_TRUE(exists("conf/a.txt"));
    EXPECT_FALSE(exists("conf/missing.txt"));
    // secret.txt does exist one level above the package, so false here means that the path was
    // refused, not that the file was missing.
    EXPECT_FALSE(exists("../secret.txt"));
    // An absolute path needs its own case: joining one to a folder with the / of fs::path gives
    // the absolute path alone and drops the folder.
    EXPECT_FALSE(exists((folder / "secret.txt").string()));
    EXPECT_EQ(std::get<std::string>(
                  java.CallStatic(kAssetHelperClass, "getAssetString", {std::string("conf/a.txt")}, Type::String)),
              "hello");
    // Bytes that cannot be served come back as an empty Value, not as an exception.
    EXPECT_EQ(java.CallStatic(kAssetHelperClass, "getAssetBytes", {std::string("../secret.txt")}, Type::Bytes),
              Value());
}

TEST_F(DesktopJava, AnswersTheLocaleAndTheWholeScreenAsVisible) {
    Device::Info().systemLanguage = SystemLanguage::Korean;
    const auto resources = std::get<ObjectRef>(java.Call(activity, "getResources", {}, Type::Object));
    const auto configuration = std::get<ObjectRef>(java.Call(resources, "getConfiguration", {}, Type::Object));
    const auto locale = std::get<ObjectRef>(java.Get(configuration, "locale", Type::Object));
    EXPECT_EQ(std::get<std::string>(java.Call(locale, "getCountry", {}, Type::String)), "KR");

    Device::Info().screenHeight = 720;
    // The rectangle is filled in place: the view gets a reference to it, and the height is read
    // from the same object afterwards.
    const auto rect = java.New("android.graphics.Rect", {});
    const auto player = std::get<ObjectRef>(java.Get(activity, kPlayerObjectField, Type::Object));
    const auto view = std::get<ObjectRef>(java.Call(player, "getView", {}, Type::Object));
    java.Call(view, "getWindowVisibleDisplayFrame", {rect}, Type::Void);
    EXPECT_EQ(std::get<int32_t>(java.Call(rect, "height", {}, Type::Int)), 720);
}

TEST(Browser, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Browser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The first two pass, which shows that the scheme is compared without regard to case. "https:"
    // has the right scheme but nothing after it, and is refused like the foreign schemes.
    for (const char* url : {"https://example.com/a", "HTTP://example.com", "file:///etc/passwd", "javascript:x",
                            "https:", "steam://run/1"}) {
        Browser::Open(url);
    }
    // The opener holds a reference to the local `opened`, so it must be taken out before this test
    // returns.
    Browser::SetOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a", "HTTP://example.com"}));
}

}  // namespace
}  // namespace Engine::Java
