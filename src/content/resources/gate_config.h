#pragma once
/// Where the client talks to: the stage the package was built for, the gate (version check and
/// event reports) and the content server, each with backups that production builds rotate through
/// on failure. The package's "stage" and "config.json" are read once per process.
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"

namespace Korvane {

class GateConfig {
public:
    static constexpr const char* StageFileName = "stage";
    static constexpr const char* countryKey = "__my_country";

    static std::string& Stage();
    /// The parsed "config.json"; none until first read. Scripts may replace it.
    static std::optional<Engine::Json>& ins();
    static bool& useBackup();

    /// Reads the stage and the configuration on the first call; throws while "config.json" is
    /// missing.
    static const Engine::Json& LoadFromJson();
    static std::string GetStage();
    /// The member of the running stage.
    static const Engine::Json& Config();
    static std::optional<std::string> RawGet(const std::string& key);
    static std::optional<std::string> GetValue(const std::string& key);

    static bool IsProduction();
    static bool IsDev();
    static bool IsRelease();
    static bool CheckIsPreRelease();
    static bool IsUseBackup();

    static std::string GateUrl();
    static std::string GateHost();
    static std::string DefaultGateHost();
    static std::string GetBackupHost();
    static std::vector<std::string> Hosts();
    /// "host:port:x" -> "https://host:443" or "http://host:port"; "" for any other form.
    static std::string ParseBackupGate(const std::string& gate);
    static void UseNextHost();
    static void UseNextCDN();
    static std::string HotUpdateUrl();
    static std::optional<std::string> WhiteHotupdateUrl();

    static std::string GetCountry();
    static void SetCountry(const std::string& country);
    static void CleanCountryInfo();

    /// Rotation state, for scripts and tests.
    static int32_t& backupGateIdx();
    static int32_t& backupCDNIdx();
    static std::string& backupGate();
};

}  // namespace Korvane
