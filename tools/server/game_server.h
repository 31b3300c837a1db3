#pragma once
/// The development game server: accepts game clients and answers their messages over the game's
/// own framing, with the sample's protocol buffer messages as bodies. It runs on its own thread
/// from construction to Stop.
///
/// Messages it answers, each with a record of the same request id:
///   "Troop.Muster" (a sample.Troop)  -> "Troop.Mustered": the troop, every row one soldier
///                                       stronger and a "banner" added to its equipment
///   "Session.Login" (a sample.Login)  -> "Session.Welcome": the account with a commander's name
///                                       and the server's clock; then, under request id 0, a
///                                       "Troop.Camp" (a sample.Camp) and the first marches
///                                       ("Troop.March", a sample.March), and later a new march
///                                       every `MarchPlan::every`
///   "Session.Ping" (a sample.Ping)    -> "Session.Pong": the same body back
///   "Session.Drop"                   -> nothing: the server closes the connection
///   anything else                    -> "Server.Unknown", whose data is the name it did not know
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Korvane::Server {

/// How the server makes the marches it shows a logged-in player. Every session draws from its
/// own generator, so one seed gives every login the same marches, at the same offsets from the
/// server's clock.
struct MarchPlan {
    uint32_t seed = 1300;
    std::chrono::milliseconds every{12000};  // between two later marches
    bool troops = true;                      // false: a login gets no camp and no marches
};

class GameServer {
public:
    /// Listens on `host` (a numeric address); port 0 lets the system choose one.
    explicit GameServer(const std::string& host = "127.0.0.1", uint16_t port = 0, MarchPlan plan = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    uint16_t Port() const;
    /// Connections accepted so far.
    int Accepted() const;
    /// Closes the listener and every connection and joins the thread.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvane::Server
