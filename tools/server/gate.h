#pragma once
/// The development gate: answers the client's version check and takes its event reports. It runs
/// on its own thread from construction to Stop.
///
///   POST /auth/checkupdate  {"device_id", "version", "pkg_version"} (texts; the versions three
///                           numbers) -> {"isWhiteDevice", "UpdateType", "target"[, "country"]}
///   POST /auth/reportevent  {"event", "key", "value", ...} (texts or null; "event" not empty)
///                           -> {"ok": true}; every report is kept for Events()
///   a body of any other shape -> 400 {"error": ...}
///
/// The decision follows the offer (GateOffer) that is current when the check arrives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane::Server {

/// The decision of a version check, with the numbers the client reads.
enum class UpdateType { NoUpdate = 0, ForceUpdate = 1, PreHotUpdate = 2, HotUpdate = 3 };

/// What the gate offers. A client whose package lies on an older app line (Main.Sub) than the
/// target must install a new app (ForceUpdate); one on the target's line whose content version
/// differs from the target gets `update`; any other keeps what it has (NoUpdate).
struct GateOffer {
    std::string target;                         // content version "Main.Sub.Fix"; "" offers none
    UpdateType update = UpdateType::HotUpdate;  // for a client on the target's line
    std::string country;                        // sent with every reply when not empty
    std::vector<std::string> whiteDevices;      // device ids answered as whitelisted
};

/// Reads an offer from JSON text: {"target": "1.0.1", "update": "HotUpdate", "country": "GB",
/// "whiteDevices": ["id", ...]}, every member optional. Throws std::invalid_argument naming the
/// member at fault, also for one it does not know.
GateOffer ReadGateOffer(const std::string& json);

/// One version check as the client sent it.
struct CheckRequest {
    std::string deviceId;
    std::string version;
    std::string pkgVersion;
};

/// One event report; a member that was null or absent is none.
struct ReportedEvent {
    std::optional<std::string> deviceId, appVersion, pkgVersion, pkgName, playerId, serverId;
    std::string event;
    std::optional<std::string> key, value;
};

class Gate {
public:
    /// Listens on `host` (a numeric address); port 0 lets the system choose one.
    explicit Gate(const std::string& host = "127.0.0.1", uint16_t port = 0, GateOffer offer = {});
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    uint16_t Port() const;
    /// The base URL a client configures as its gate.
    std::string Url() const;
    /// Replaces the offer for the checks that arrive from now on.
    void Offer(GateOffer offer);
    /// The well-formed checks and reports received so far, in order of arrival.
    std::vector<CheckRequest> Checks() const;
    std::vector<ReportedEvent> Events() const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvane::Server
