#pragma once
/// The development game server: accepts game clients and answers their messages over the game's
/// own framing, with the sample's protocol buffer messages as bodies. It runs on its own thread
/// from construction to Stop.
///
/// Messages it answers, each with a record of the same request id:
///   "Troop.Muster" (a sample.Troop)  -> "Troop.Mustered": the troop, every row one soldier
///                                       stronger and a "banner" added to its equipment
///   "Session.Login" (a sample.Login)  -> "Session.Welcome": the account with a commander's name
///                                       and the server's clock
///   "Session.Ping" (a sample.Ping)    -> "Session.Pong": the same body back
///   "Session.Drop"                   -> nothing: the server closes the connection
///   anything else                    -> "Server.Unknown", whose data is the name it did not know
#include <cstdint>
#include <memory>
#include <string>

namespace Korvane::Server {

class GameServer {
public:
    /// Listens on `host` (a numeric address); port 0 lets the system choose one.
    explicit GameServer(const std::string& host = "127.0.0.1", uint16_t port = 0);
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
