/*
 * Runs one TCP connection on a background I/O thread while callers elsewhere start, feed and close
 * it. ConnectServer resolves the name, makes a fresh ConnectionState and posts the connect;
 * OnConnected then starts a loop in which OnReceived cuts frames, queues the decoded messages and
 * asks for more bytes. WriteMessage encodes on the calling thread and posts the frame to a queue
 * that StartSend empties one write at a time. Failures and requested closes meet in CloseSocket,
 * whose `closed` flag turns away later handlers. Handlers share ownership of their state, so it
 * outlives its replacement.
 */
#include "net/socket_client.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <asio.hpp>
#include <deque>
#include <mutex>
#include <thread>

#include "core/format.h"
#include "engine/device/stack_trace.h"
#include "framework/kv_log.h"
#include "net/network_manager.h"
#include "net/wire.h"

namespace Korvane {

using asio::ip::tcp;
using KVDebug::KVLog;

std::atomic<bool> SocketClient::logVerbose{false};

/// One connection attempt, shared by the client and every operation outstanding on it. Its
/// socket, send queue and frame reader are touched on the I/O thread only.
struct ConnectionState {
    explicit ConnectionState(asio::io_context& io) : workSocket(io) {}

    tcp::socket workSocket;
    // Set once and not cleared again; a new attempt gets a new state instead. Handlers test it
    // because closing the socket completes their operations with an error.
    std::atomic<bool> closed{false};
    std::atomic<bool> connected{false};
    Wire::FrameReader reader;             // each receive lands in its buffer
    // A write under way refers to the front element, which must stay until that write completes.
    // Appending to a deque leaves references to its elements valid.
    std::deque<Engine::Bytes> sendQueue;  // front is being written
};

namespace {

using StatePtr = std::shared_ptr<ConnectionState>;

/// The process-wide connection: the I/O thread, the current state and the connect flag.
struct Connection {
    // Declared first and so destroyed last: the socket in `current` depends on it.
    asio::io_context io;
    // Keeps run() from returning while no operation is pending, as before the first connect.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    // Claimed by ConnectServer and cleared when the current attempt completes, or at once when it
    // cannot be started.
    std::atomic<bool> tryConnecting{false};
    mutable std::mutex currentMutex;  // guards the handle only, never held while working on it
    StatePtr current;
    std::thread thread;

    void Start() {
        thread = std::thread([this] { io.run(); });
    }
    /// Drops the connection and joins the thread; pending operations end unrun.
    void Stop() {
        SetCurrent(nullptr);
        work.reset();
        // A handler in progress still finishes, and the join waits for it. The I/O thread must not
        // call this, as it cannot join itself.
        io.stop();
        if (thread.joinable()) thread.join();
    }
    StatePtr Current() const {
        std::lock_guard lock(currentMutex);
        return current;
    }
    void SetCurrent(StatePtr state) {
        std::lock_guard lock(currentMutex);
        current = std::move(state);
    }
};

std::atomic<Connection*> theConnection{nullptr};

/// Ends the connection at static destruction when the exit path has not.
struct ConnectionOwner {
    ~ConnectionOwner() { SocketClient::Shutdown(); }
};

/// Made on the main thread at the first use; the I/O thread only runs while it exists.
Connection& Shared() {
    if (Connection* c = theConnection.load(std::memory_order_acquire)) return *c;
    static ConnectionOwner owner;
    auto* c = new Connection();
    // Published before the thread starts, so that handlers calling Shared() find this object
    // instead of making a second one.
    theConnection.store(c, std::memory_order_release);
    c->Start();
    return *c;
}

std::string Trace() { return Engine::StackTrace::CaptureText(1, 16); }

void Verbose(const std::string& text) {
    if (SocketClient::logVerbose) NetworkManager::AddTrace("tqnd " + text);
}

/// Marks the state closed, queues Disconnected when asked, and lets the I/O thread shut the
/// socket. Acts on the given state only, so a late failure never closes a newer connection.
void CloseSocket(const StatePtr& state, bool dispatchEvent) {
    if (!state) {
        Verbose("closeSocket: current is null");
        return;
    }
    // The exchange lets one caller through, whichever thread it is on, so a state is shut once and
    // queues at most one Disconnected.
    if (state->closed.exchange(true)) {
        Verbose("closeSocket: current.closed ");
        return;
    }
    // Read before the close is handed over: the aborted connect that it causes ends the attempt.
    const bool connecting = Shared().tryConnecting.load();
    const bool wasConnected = state->connected.exchange(false);
    if (wasConnected) Verbose("closeSocket:  socket.Connected is true. ");
    asio::post(Shared().io, [state, wasConnected] {
        asio::error_code ec;
        if (wasConnected) state->workSocket.shutdown(tcp::socket::shutdown_both, ec);
        if (ec && ec != asio::error::not_connected)
            KVLog::Warning("CloseSocket Err: {0}, StackTrace: {1}", {ec.message(), Trace()});
        // Closing cancels the outstanding operations; their handlers still run, see `closed` and
        // return.
        state->workSocket.close(ec);
    });
    Verbose(Engine::Format("closeSocket:  finally: {0}, {1} ", dispatchEvent, connecting));
    if (dispatchEvent && !connecting) NetworkManager::AddConnEvent(ConnEvent::Disconnected);
}

void StartReceive(const StatePtr& state);

void OnReceived(const StatePtr& state, const asio::error_code& ec, size_t bytesRead) {
    // Returning without another StartReceive ends the receive loop for this state.
    if (state->closed || Shared().tryConnecting) return;
    if (ec == asio::error::eof || (!ec && bytesRead == 0)) {
        KVLog::Error("ReceiveCallback failed, bytesRead = 0");
        CloseSocket(state, true);
        return;
    }
    try {
        if (ec) throw asio::system_error(ec);
        // Read once per receive, so all frames completed by the same bytes are decoded with the
        // same setting.
        const Wire::Transform transform{NetworkManager::NoEncrypt.load()};
        state->reader.Commit(bytesRead, [&](Engine::ByteSpan payload) {
            Wire::DecodePayload(payload, transform, [](Message&& m) { NetMessages().Push(std::move(m)); });
        });
    } catch (const std::exception& e) {
        KVLog::Error("ReceiveCallback Err: {0}, StackTrace: {1}", {std::string(e.what()), Trace()});
        // After a malformed frame the start of the next one is unknown, so the connection ends
        // rather than skipping ahead.
        CloseSocket(state, true);
        return;
    }
    // Asked for only after the payloads are decoded, because they are views into the buffer that
    // the next receive may move or overwrite.
    StartReceive(state);
}

void StartReceive(const StatePtr& state) {
    std::span<uint8_t> room;
    // Growing the buffer can throw. An exception leaving a handler would escape run() and
    // terminate the process, so it becomes a close here.
    try {
        room = state->reader.Prepare(SocketClient::MAX_READ);
    } catch (const std::exception& e) {
        KVLog::Error("ReceiveCallback Err: {0}, StackTrace: {1}", {std::string(e.what()), Trace()});
        CloseSocket(state, true);
        return;
    }
    state->workSocket.async_read_some(asio::buffer(room.data(), room.size()),
                                      [state](const asio::error_code& ec, size_t n) { OnReceived(state, ec, n); });
}

void StartSend(const StatePtr& state) {
    asio::async_write(state->workSocket, asio::buffer(state->sendQueue.front()),
                      [state](const asio::error_code& ec, size_t) {
                          if (state->closed) return;
                          if (ec) {
                              KVLog::Warning("SendCallback Err: {0}, StackTrace: {1}", {ec.message(), Trace()});
                              CloseSocket(state, true);
                              return;
                          }
                          // The frame's bytes had to live until now; the next frame, if any,
                          // starts from this handler.
                          state->sendQueue.pop_front();
                          if (!state->sendQueue.empty()) StartSend(state);
                      });
}

void OnConnected(const StatePtr& state, const asio::error_code& ec) {
    // Only the attempt that is still current ends the connect under way.
    if (Shared().Current() == state) Shared().tryConnecting = false;
    if (state->closed) return;
    if (ec) {
        KVLog::Warning("ConnectCallback Err: {0}, StackTrace: {1}", {ec.message(), Trace()});
        // The connect flag is already down for the current attempt, so a failed connect queues
        // Disconnected just as a lost connection does.
        CloseSocket(state, true);
        return;
    }
    // Set before the event is queued, so that whoever handles Connected does not find
    // IsConnected() still false for lack of it.
    state->connected = true;
    StartReceive(state);
    NetworkManager::AddConnEvent(ConnEvent::Connected);
}

void SetOptions(tcp::socket& socket) {
    socket.set_option(tcp::no_delay(true));
    // Linger with zero seconds makes close return at once and discard data not yet sent.
    socket.set_option(asio::socket_base::linger(true, 0));
    // Blocking calls only; every call here is asynchronous, so idle connections never time out.
    const timeval fourSeconds{4, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &fourSeconds, sizeof(fourSeconds));
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &fourSeconds, sizeof(fourSeconds));
}

}  // namespace

void SocketClient::ConnectServer(const std::string& host, int32_t port) {
    Connection& c = Shared();
    Verbose(Engine::Format("ConnectServer {0}:{1}, isTryConnting: {2}, current:{3}", host, port, c.tryConnecting.load(),
                           c.Current() ? "state" : "null"));
    // Claims the attempt in one step. A dropped call leaves the stored host and port alone, so
    // Reconnect keeps the earlier target.
    if (c.tryConnecting.exchange(true)) return;
    serverHost_ = host;
    serverPort_ = port;
    NetworkManager::CleanNetEvents();
    try {
        asio::io_context lookup;
        tcp::resolver resolver(lookup);
        const auto results = resolver.resolve(host, std::to_string(port));
        if (results.empty()) throw Engine::IoError("no address for " + host);
        const tcp::endpoint endpoint = results.begin()->endpoint();
        if (auto old = c.Current()) CloseSocket(old, false);
        auto state = std::make_shared<ConnectionState>(c.io);
        // Opened by hand because the options need an existing socket; async_connect then uses it
        // as it is.
        state->workSocket.open(endpoint.protocol());
        SetOptions(state->workSocket);
        // Must precede the post: OnConnected clears the connect flag only if its state is the
        // current one.
        c.SetCurrent(state);
        asio::post(c.io, [state, endpoint] {
            // A close can overtake this handler. Reporting an aborted connect still clears the
            // flag, without which later attempts would be dropped.
            if (state->closed) {
                OnConnected(state, asio::error::operation_aborted);
                return;
            }
            state->workSocket.async_connect(endpoint, [state](const asio::error_code& ec) { OnConnected(state, ec); });
        });
    } catch (const std::exception& e) {
        KVLog::Warning("ConnectServer Err: {0}, StackTrace: {1}", {std::string(e.what()), Trace()});
        // No completion handler will come to clear the flag. If the lookup failed, the current
        // state is still the previous connection, which is closed as well.
        c.tryConnecting = false;
        CloseSocket(c.Current(), false);
    }
}

void SocketClient::WriteMessage(Engine::ByteSpan message, const std::string& msgName, int32_t reqId) {
    Connection& c = Shared();
    const StatePtr state = c.Current();
    try {
        Engine::Bytes frame = Wire::EncodeFrame(reqId, msgName, message, Wire::Transform{NetworkManager::NoEncrypt});
        if (!state || !state->connected || state->closed) {
            KVLog::Warning("WriteMessage failed, workSocket is disconnected!");
            CloseSocket(state, true);
            return;
        }
        asio::post(c.io, [state, frame = std::move(frame)]() mutable {
            if (state->closed) return;
            state->sendQueue.push_back(std::move(frame));
            // A size of one means that nothing was being written. With three frames posted in a
            // row, the first starts the write and the others wait for its handler to reach them.
            if (state->sendQueue.size() == 1) StartSend(state);
        });
    } catch (const std::exception& e) {
        KVLog::Warning("WriteMessage Err: {0}, StackTrace: {1}", {std::string(e.what()), Trace()});
        CloseSocket(state, true);
    }
}

void SocketClient::Close(bool dispatchEvent) { CloseSocket(Shared().Current(), dispatchEvent); }

void SocketClient::Reconnect() {
    Verbose(Engine::Format("Reconnect {0}, IsConnected: {1}, {2}:{3}", TryConnecting(), IsConnected(), serverHost_,
                           serverPort_));
    if (TryConnecting()) return;
    if (IsConnected()) CloseSocket(Shared().Current(), false);
    ConnectServer(serverHost_, serverPort_);
}

bool SocketClient::IsConnected() const {
    const StatePtr state = Shared().Current();
    return state && state->connected && !state->closed;
}

bool SocketClient::TryConnecting() {
    // Reads the pointer directly instead of through Shared(), so that asking does not start an I/O
    // thread.
    Connection* c = theConnection.load(std::memory_order_acquire);
    return c && c->tryConnecting;
}

void SocketClient::Shutdown() {
    Connection* c = theConnection.load(std::memory_order_acquire);
    if (!c) return;
    // The pointer is cleared only after the join, since handlers call Shared() until then and
    // would otherwise make a new connection.
    c->Stop();
    theConnection.store(nullptr, std::memory_order_release);
    delete c;
}

}  // namespace Korvane
