#pragma once
/// The one TCP connection to the game server. It resolves and connects, frames and sends what the
/// scripts hand to the network manager, and receives on the I/O thread, where it cuts the stream
/// into frames and queues their records and the connection's events for the main thread. It never
/// calls the scripts itself.
///
/// The main thread calls every public member. The I/O thread runs all socket work, one operation
/// at a time, so a connection has exactly one receive outstanding and its frames leave whole and
/// in the order of the calls. The connection state is process-wide: there is one game connection
/// whatever owns the client object.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/bytes.h"

namespace Korvane {

struct ConnectionState;

class SocketClient {
public:
    /// The size of one receive, in bytes.
    static constexpr int32_t MAX_READ = 8192;
    /// Off from the start: traces of connect, reconnect and close, handed to the scripts' global
    /// "LuaDebug.Error" by the network manager on the main thread.
    static std::atomic<bool> logVerbose;

    /// Starts a connection attempt, unless one is under way (then the call is dropped). The name
    /// lookup blocks; its first address selects IPv4 or IPv6.
    void ConnectServer(const std::string& host, int32_t port);
    /// Frames and sends one message, or drops it (with a warning and a close) while not connected.
    void WriteMessage(Engine::ByteSpan message, const std::string& msgName, int32_t reqId);
    void Close(bool dispatchEvent);
    /// Ignored while a connect is under way; otherwise closes without an event and connects to
    /// the last accepted target again.
    void Reconnect();
    bool IsConnected() const;

    void OnRegister() {}
    void OnRemove() { Close(true); }

    const std::string& serverHost() const { return serverHost_; }
    int32_t serverPort() const { return serverPort_; }
    /// Whether a connect is under way.
    static bool TryConnecting();
    /// Closes the connection without an event and joins the I/O thread: the exit path calls it
    /// while the logs still run. A later connect starts afresh.
    static void Shutdown();

private:
    std::string serverHost_;
    int32_t serverPort_ = 0;
};

}  // namespace Korvane
