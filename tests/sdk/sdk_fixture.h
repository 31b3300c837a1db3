#pragma once
/// A boot scene with the SDK glue on the desktop Java side, which a recording bridge wraps so that
/// tests see every Java call; a package folder with its "channel.csc"; and a Lua environment whose
/// named events collect into the global table `events` as {name, argument} pairs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/desktop_activity.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "script/value.h"
#include "support/log_record.h"

namespace Korvane::Testing {

/// One Java call as the desktop side received it, with its arguments as text.
struct JavaCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const JavaCall&) const = default;
};

class RecordingBridge : public Engine::Java::DesktopActivity {
public:
    Engine::Java::Value CallStatic(std::string_view className, std::string_view method,
                                   const std::vector<Engine::Java::Value>& args, Engine::Java::Type result) override;
    Engine::Java::Value Call(const Engine::Java::ObjectRef& target, std::string_view method,
                             const std::vector<Engine::Java::Value>& args, Engine::Java::Type result) override;
    std::vector<JavaCall> calls;
};

class SdkTest : public ::testing::Test {
protected:
    SdkTest();
    ~SdkTest() override;

    /// Adds InitSdk, SDKListener and SdkModel to one object and runs the frame that starts them.
    void Boot();
    void Frames(int count);
    Engine::Script::Value Run(const std::string& code);
    /// The named events that reached the scripts, as "name argument".
    std::vector<std::string> Events();
    /// Whether any engine log entry contains the text.
    bool Logged(const std::string& text) const;
    std::vector<std::string> CallsOf(const std::string& method) const;

    std::filesystem::path folder;
    Engine::Testing::LogRecord log{Engine::Testing::LogThreads::All};
    std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::SceneObject* sdkObject = nullptr;
};

}  // namespace Korvane::Testing
