#pragma once
/// The scripts' login hand-off to the platform's own code, one class per platform.
#include <string>

#include "engine/device/java_bridge.h"

namespace Korvane {

class PlatformBase {
public:
    virtual ~PlatformBase() = default;
    /// Routes by name: "DoLogin" and "BuglyId" both hand the data to DoLogin; any other name is
    /// logged as an error.
    void CallSDK(const std::string& funcName, const std::string& jsonData);
    virtual void DoLogin(const std::string&) {}
};

/// Hands the login data to the game activity's "doLogin".
class AndroidSdkPlatform : public PlatformBase {
public:
    AndroidSdkPlatform();
    void DoLogin(const std::string& jsonData) override;

private:
    Engine::Java::ObjectRef _androidJavaObject;
};

/// Nothing makes it on Android.
class IosSdkPlatform : public PlatformBase {};

}  // namespace Korvane
