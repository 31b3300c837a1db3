/*
 * Works out which gate and hot update server to use from config.json and the stage, which picks
 * the section of that document. LoadFromJson reads the files once and keeps the result in the
 * shared GateState, from which the other getters answer. UseNextHost and UseNextCDN only move the
 * rotation state; the next GateUrl or HotUpdateUrl call reads it. Rotation has an effect only when
 * the stage name contains "Production".
 */
#include "content/resources/gate_config.h"

#include "content/ports.h"
#include "content/resources/k_resource_module.h"
#include "core/text.h"
#include "engine/scene/log.h"
#include "engine/scene/prefs.h"
#include "sdk/init_sdk.h"

namespace Korvane {

namespace {

using Engine::Json;

struct GateState {
    std::string stage = "Develop";
    std::optional<Json> ins;
    bool useBackup = false;
    int32_t backupGateIdx = 0;
    int32_t backupCDNIdx = 0;
    std::string backupGate;
};

GateState& G() {
    static GateState state;
    return state;
}

std::optional<std::string> TextOf(const Json& value) {
    // A JSON null gives none, which callers can tell apart from an empty string.
    if (value.IsNull()) return std::nullopt;
    return value.IsString() ? value.AsString() : value.Dump();
}

std::vector<std::string> Texts(const Json& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.Size(); ++i)
        out.push_back(TextOf(list[i]).value_or(""));
    return out;
}

/// The host part of a URL: between "://" and the next ":" or "/".
std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = url.find_first_of(":/", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::string& GateConfig::Stage() { return G().stage; }
std::optional<Json>& GateConfig::ins() { return G().ins; }
bool& GateConfig::useBackup() { return G().useBackup; }
int32_t& GateConfig::backupGateIdx() { return G().backupGateIdx; }
int32_t& GateConfig::backupCDNIdx() { return G().backupCDNIdx; }
std::string& GateConfig::backupGate() { return G().backupGate; }

const Json& GateConfig::LoadFromJson() {
    GateState& g = G();
    if (g.ins) return *g.ins;
    // Without the stage file the stage keeps its present value, at first "Develop". Trimming
    // matters because the stage serves as a key, which a trailing line end would change.
    if (KResourceModule::IsStreamingAssetsExists(StageFileName)) {
        const auto bytes = KResourceModule::LoadSyncFromStreamingAssets(StageFileName);
        g.stage = std::string(
            Engine::Text::Trim(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    const auto bytes = KResourceModule::LoadSyncFromStreamingAssets("config.json");
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Drops a UTF-8 byte order mark, which is not part of the JSON.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    g.ins = Json::Parse(text);
    return *g.ins;
}

std::string GateConfig::GetStage() {
    // Has to come before Stage, because the stage file is read inside LoadFromJson.
    LoadFromJson();
    return Stage();
}

const Json& GateConfig::Config() { return LoadFromJson()[GetStage()]; }
std::optional<std::string> GateConfig::RawGet(const std::string& key) { return TextOf(LoadFromJson()[key]); }
std::optional<std::string> GateConfig::GetValue(const std::string& key) { return TextOf(Config()[key]); }

bool GateConfig::IsProduction() { return Engine::Text::Contains(GetStage(), "Production"); }
bool GateConfig::IsDev() { return GetStage() == "Develop"; }
// A substring test, so "PreRelease" passes here as well as in CheckIsPreRelease.
bool GateConfig::IsRelease() { return Engine::Text::Contains(GetStage(), "Release"); }
bool GateConfig::CheckIsPreRelease() { return Engine::Text::Contains(GetStage(), "PreRelease"); }
bool GateConfig::IsUseBackup() { return IsProduction() && useBackup(); }

std::string GateConfig::GateUrl() {
    if (IsUseBackup()) {
        std::string backup = ParseBackupGate(backupGate());
        if (!backup.empty()) {
            Engine::Debug::Log("use backup gate: " + backup);
            return backup;
        }
    }
    std::string gate = GetValue("Gate").value_or("");
    Engine::Debug::Log("use default gate: " + gate);
    return gate;
}

std::string GateConfig::GateHost() { return HostOf(GateUrl()); }
std::string GateConfig::DefaultGateHost() { return HostOf(GetValue("Gate").value_or("")); }
// The whole entry chosen by UseNextHost, not just its host part; empty while the default gate is
// in use.
std::string GateConfig::GetBackupHost() { return backupGate(); }
std::vector<std::string> GateConfig::Hosts() { return Texts(Config()["BackupGates"]); }

std::string GateConfig::ParseBackupGate(const std::string& gate) {
    const auto parts = Engine::Text::Split(gate, ':');
    if (parts.size() != 3) return {};
    return (parts[1] == "443" ? "https://" : "http://") + parts[0] + ":" + parts[1];
}

void GateConfig::UseNextHost() {
    if (!IsProduction()) return;
    const auto hosts = Hosts();
    const std::string& country = ContentPort().gateCountry();
    const int32_t n = static_cast<int32_t>(hosts.size()) + (!country.empty() && country == "CN" ? 1 : 0);
    backupGateIdx() += 1;
    // The test for 0 avoids a remainder by zero. Slot 0 means the default gate and slot i means
    // hosts[i - 1]: with n at 4, index 1 picks hosts[0] and index 4 is back at the default.
    const int32_t i = n == 0 ? 0 : backupGateIdx() % n;
    if (i == 0 || static_cast<size_t>(i - 1) >= hosts.size()) {
        backupGate().clear();
        useBackup() = false;
    } else {
        backupGate() = hosts[static_cast<size_t>(i - 1)];
        useBackup() = true;
    }
}

void GateConfig::UseNextCDN() {
    if (IsProduction()) backupCDNIdx() += 1;
}

std::string GateConfig::HotUpdateUrl() {
    if (IsProduction() && backupCDNIdx() >= 1) {
        const auto backups = Texts(Config()["BackupHotupdates"]);
        // Without backups there is nothing to rotate to: the default server stays.
        if (!backups.empty()) {
            // UseNextCDN only adds, so the wrap happens here: with 3 backups, index 4 gives entry
            // 1. An empty entry falls through to the default server.
            const std::string& entry = backups[static_cast<size_t>(backupCDNIdx()) % backups.size()];
            if (!entry.empty()) return entry;
        }
    }
    return GetValue("Hotupdate").value_or("");
}

std::optional<std::string> GateConfig::WhiteHotupdateUrl() { return GetValue("WhiteHotupdate"); }

std::string GateConfig::GetCountry() {
    std::string country = Engine::PlayerPrefs::GetString(countryKey);
    if (!country.empty()) return country;
    // Asked only while nothing is stored. An empty answer is stored too but reads as unset, so the
    // next call asks again.
    country = InitSdk::GetCountry();
    Engine::PlayerPrefs::SetString(countryKey, country);
    return country;
}

void GateConfig::SetCountry(const std::string& country) { Engine::PlayerPrefs::SetString(countryKey, country); }
// Empties the value UseNextHost reads; the one stored under countryKey stays.
void GateConfig::CleanCountryInfo() { ContentPort().gateCountry().clear(); }

}  // namespace Korvane
