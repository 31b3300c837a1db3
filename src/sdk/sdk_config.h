#pragma once
/// The publisher's values of this package (game id, channel, store app id), read once per
/// process from the in-package file "channel.csc": Base64 of the UTF-8 text of one JSON object.
#include <optional>
#include <string>

namespace Engine {
class Json;
}

namespace Korvane {

class SdkConfig {
public:
    SdkConfig() = delete;
    static constexpr const char* configFileName = "channel.csc";

    static std::optional<std::string> GameId() { return GetValue("GameId"); }
    static std::optional<std::string> Channel() { return GetValue("Channel"); }
    static std::optional<std::string> AppleAppID() { return GetValue("AppleAppID"); }
    /// The member as text; none when it is missing.
    static std::optional<std::string> GetValue(const std::string& key);
    /// Parses the file on first use; a missing file or text that is not Base64 is an error, and
    /// the next use tries again.
    static const Engine::Json& LoadFromJson();
};

}  // namespace Korvane
