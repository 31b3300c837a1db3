#pragma once
/// The scripts' door to the network: a component of the boot scene that forwards connect, send,
/// reconnect and close to the socket client, hands what the socket threads queued to the script
/// module "Net/Network" once a frame, and runs HTTP form and JSON posts as routines with a
/// callback.
///
/// Everything here runs on the main thread; the two queues are the only meeting point with the
/// socket threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/bytes.h"
#include "core/task.h"
#include "engine/scene/component.h"
#include "net/concurrent_queue.h"
#include "net/message.h"
#include "net/socket_client.h"
#include "script/value.h"

namespace Korvane {

/// A reply of the upload service, kept for scripts that build one.
struct UploadHeadRequestData {
    int32_t code = 0;
    std::string message;
    std::string data;
};

/// The certificate check of every web request of the host: the platform's normal validation of
/// the server's chain and host name. A server that fails it fails the request as a network error.
class BypassCertificate {
public:
    static bool Exist() { return true; }
};

class NetworkManager : public Engine::Component {
public:
    /// The callback of a post: the error text ("" on success) and the response text.
    using PostCallback = std::function<void(const std::string& error, const std::string& text)>;
    /// The same with the HTTP status code.
    using PostStatusCallback = std::function<void(const std::string& error, const std::string& text, int64_t code)>;

    static NetworkManager* Instance;
    /// The payload transform switch; true at start. Read by the socket threads.
    static std::atomic<bool> NoEncrypt;
    /// Form posts time out after this, in seconds.
    int32_t timeout = 10;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Takes the module "Net/Network" (which must return a table) and its three functions, then
    /// asks the socket client to connect.
    void ConnectServer(const std::string& host, int32_t port);
    void SendMessage(Engine::ByteSpan bytes, const std::string& msgName, int32_t reqId);
    void ReConnect();
    bool IsConnected() const;
    void Close();

    static void DisposeLuaTable();
    static void AddConnEvent(ConnEvent event);
    static void AddEvent(int32_t packetId, std::string msgName, int32_t reqId, Engine::Bytes data);
    static void CleanNetEvents();
    /// True unless the device reports the network unreachable.
    static bool HaveNetwork();
    /// Hands a verbose socket trace to the main thread, where it reaches "LuaDebug.Error".
    static void AddTrace(std::string text);

    /// A form post of `data` ("a=1&b=2"). Data with a piece that has no "=" ends the routine with
    /// an error before anything is sent, and the callback is not called.
    Engine::Routine Post(std::string url, std::string data, PostCallback callback);
    Engine::Routine PostJson(std::string url, std::string json, PostCallback callback, int32_t timeoutSeconds);
    Engine::Routine PostJsonWithStatusCode(std::string url, std::string json, PostStatusCallback callback,
                                           int32_t timeoutSeconds);

    /// The form fields of a post's data text, in order; raises Engine::ArgumentError for a piece
    /// without "=".
    static std::vector<std::pair<std::string, std::string>> SplitForm(const std::string& data);

    SocketClient& Client();
    bool ScriptConnected() const { return _isConnected; }

private:
    struct PostResult;
    Engine::Task<PostResult> SendJson(std::string url, std::string json, int32_t timeoutSeconds);
    void DrainConnEvents();
    void DrainMessages();
    void DrainTraces();

    std::unique_ptr<SocketClient> socketClient_;
    std::optional<Engine::Script::LuaTable> _luaTable;
    Engine::Script::LuaFunction _onSocketFunc, _onConnectFunc, _onDisconnectFunc;
    std::string _host;
    int32_t _port = 0;
    bool _isConnected = false;
};

/// The queues filled by the socket threads.
ConcurrentQueue<Message>& NetMessages();
ConcurrentQueue<ConnEvent>& NetConnEvents();

}  // namespace Korvane
