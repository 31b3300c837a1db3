/*
 * Carries traffic between the socket client and the Lua module "Net/Network". Socket threads push
 * connection events, records and traces into queues, and Update empties them on the main thread by
 * calling the module's functions. ConnectServer must have stored the module table first: until
 * then Update handles traces only, and events and records stay queued. DisposeLuaTable returns to
 * that state, even from within a callback, which is why the drain loops test the table again after
 * calling a script.
 */
#include "net/network_manager.h"

#include <lua.hpp>

#include "core/error.h"
#include "core/format.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "engine/web/http_client.h"
#include "framework/log.h"
#include "framework/lua_module.h"
#include "net/ports.h"
#include "script/env.h"

namespace Korvane {

using Engine::Script::LuaEnv;
using Engine::Script::LuaFunction;
using Engine::Script::LuaTable;
using Engine::Script::Value;

NetworkManager* NetworkManager::Instance = nullptr;
std::atomic<bool> NetworkManager::NoEncrypt{true};

// The queue is built on first use, and C++ makes that initialisation thread-safe, so a socket
// thread and the main thread may both be first to call.
ConcurrentQueue<Message>& NetMessages() {
    static ConcurrentQueue<Message> queue;
    return queue;
}

ConcurrentQueue<ConnEvent>& NetConnEvents() {
    static ConcurrentQueue<ConnEvent> queue;
    return queue;
}

NetPorts& NetworkPorts() {
    static NetPorts ports;
    return ports;
}

namespace {

ConcurrentQueue<std::string>& Traces() {
    static ConcurrentQueue<std::string> queue;
    return queue;
}

/// Calls `f(table, args...)` with the arguments pushed as they are, sparing the boxing of a
/// generic call: this is the path of every server record.
template <class Push>
void CallWith(const LuaFunction& f, const LuaTable& table, int nargs, Push pushRest) {
    // Pushes the function itself; a null state means there is nothing to call, and nothing has
    // been pushed that needs removing.
    lua_State* L = f.Push();
    if (!L) return;
    LuaEnv::CallScope scope(L);
    // The stack height below the function just pushed. With 3 values there before, the top is now
    // 4 and base is 3, so lua_settop(L, base) drops whatever the call left, on success and on
    // error alike.
    const int base = lua_gettop(L) - 1;
    table.PushTo(L);
    pushRest(L);
    try {
        // The table goes first as the script's self argument, hence nargs + 1. The script may
        // dispose the table and functions that f and table refer to, so after this call only L and
        // base are used here.
        LuaEnv::ProtectedCall(L, nargs + 1, 0);
    } catch (...) {
        lua_settop(L, base);
        throw;
    }
    lua_settop(L, base);
}

// A missing or non-function entry becomes an empty LuaFunction, which the drain loops test before
// calling, so a module may omit any of the three.
LuaFunction FunctionOf(const LuaTable& table, const char* name) {
    Value v = table.Get(name);
    return v.IsFunction() ? v.AsFunction() : LuaFunction();
}

}  // namespace

void NetworkManager::Awake() {
    Instance = this;
    Client();
}

void NetworkManager::OnDestroy() {
    Client().Close(true);
    Engine::Debug::Log("~NetworkManager was destroy");
    // Another component may have taken over Instance in its Awake; it must not be cleared then.
    if (Instance == this) Instance = nullptr;
}

// Creates the client on first request, so the forwarding methods also work before Awake has run.
SocketClient& NetworkManager::Client() {
    if (!socketClient_) socketClient_ = std::make_unique<SocketClient>();
    return *socketClient_;
}

void NetworkManager::ConnectServer(const std::string& host, int32_t port) {
    _host = host;
    _port = port;
    // Reset so that a failure of this attempt is reported as a failed connect, not as a lost
    // connection.
    _isConnected = false;
    Value module = LuaModule::Instance()->Import("Net/Network");
    if (!module.IsTable())
        throw Engine::InvalidOperationError("NetworkManager.ConnectServer: \"Net/Network\" returned no table");
    // The table and functions are in place before the client starts connecting, so Update can
    // deliver the outcome.
    _luaTable = module.AsTable();
    _onSocketFunc = FunctionOf(*_luaTable, "OnSocket");
    _onConnectFunc = FunctionOf(*_luaTable, "OnConnect");
    _onDisconnectFunc = FunctionOf(*_luaTable, "OnDisconnect");
    Client().ConnectServer(host, port);
}

void NetworkManager::SendMessage(Engine::ByteSpan bytes, const std::string& msgName, int32_t reqId) {
    Client().WriteMessage(bytes, msgName, reqId);
}

void NetworkManager::ReConnect() { Client().Reconnect(); }
// Asks the socket client directly, whereas _isConnected changes only as Update drains events; the
// two can differ for a while.
bool NetworkManager::IsConnected() const { return socketClient_ && socketClient_->IsConnected(); }

void NetworkManager::Close() {
    Client().Close(true);
    Engine::Debug::Log("=================Close  socket  =================");
}

// Without the table Update delivers nothing more. What is already queued remains until
// CleanNetEvents drops it or a later ConnectServer supplies a new table.
void NetworkManager::DisposeLuaTable() {
    if (!Instance) return;
    if (Instance->_luaTable) Instance->_luaTable->Dispose();
    Instance->_luaTable.reset();
    Instance->_onSocketFunc = {};
    Instance->_onConnectFunc = {};
    Instance->_onDisconnectFunc = {};
}

void NetworkManager::AddConnEvent(ConnEvent event) { NetConnEvents().Push(event); }

void NetworkManager::AddEvent(int32_t packetId, std::string msgName, int32_t reqId, Engine::Bytes data) {
    NetMessages().Push(Message(packetId, std::move(msgName), reqId, std::move(data)));
}

void NetworkManager::CleanNetEvents() {
    NetMessages().Clear();
    NetConnEvents().Clear();
}

bool NetworkManager::HaveNetwork() {
    return Engine::Device::Info().reachability != Engine::NetworkReachability::NotReachable;
}

void NetworkManager::AddTrace(std::string text) { Traces().Push(std::move(text)); }

void NetworkManager::Update() {
    // Traces come before the table test because they go to a global Lua function and do not need
    // the module.
    DrainTraces();
    if (!_luaTable) return;
    // Queued connection events are handled before queued records, whatever order they arrived in
    // across the two queues.
    DrainConnEvents();
    DrainMessages();
}

void NetworkManager::DrainConnEvents() {
    while (auto event = NetConnEvents().TryPop()) {
        if (*event == ConnEvent::Disconnected) {
            NetworkStep step;
            // Must be read before _isConnected is cleared below: a disconnect after a Connected
            // event gives the first name, one without it the second.
            step.step = _isConnected ? "85_tcp_disconnect" : "75_connect_game_fail";
            step.failedUrl = Engine::Format("{0}:{1}", _host, _port);
            if (auto& track = NetworkPorts().trackNetWorkError) track(step);
            _isConnected = false;
            if (_onDisconnectFunc) CallWith(_onDisconnectFunc, *_luaTable, 0, [](lua_State*) {});
        } else {
            // Set before the callback, so a script asking ScriptConnected from inside it sees the
            // new state.
            _isConnected = true;
            if (_onConnectFunc) CallWith(_onConnectFunc, *_luaTable, 0, [](lua_State*) {});
        }
        if (!_luaTable) return;  // a callback disposed the table
    }
}

void NetworkManager::DrainMessages() {
    while (auto m = NetMessages().TryPop()) {
        // Without an OnSocket function the records are still taken out and dropped, so the queue
        // does not pile up.
        if (!_onSocketFunc) continue;
        CallWith(_onSocketFunc, *_luaTable, 4, [&m](lua_State* L) {
            lua_pushinteger(L, m->PacketId);
            // Pushed with an explicit length, so zero bytes in the name or body reach Lua intact.
            lua_pushlstring(L, m->MsgName.data(), m->MsgName.size());
            lua_pushinteger(L, m->ReqId);
            lua_pushlstring(L, reinterpret_cast<const char*>(m->Data.data()), m->Data.size());
        });
        // The callback disposed the table, which the next call would dereference; remaining
        // records stay queued.
        if (!_luaTable) return;
    }
}

void NetworkManager::DrainTraces() {
    while (auto text = Traces().TryPop()) {
        // Looked up anew for each trace, since the handler just called may have changed the
        // environment. A trace that finds no live environment is dropped.
        auto env = LuaModule::Instance()->_luaEnv;
        if (!env || env->Disposed()) continue;
        Value f = env->Globals().GetPath("LuaDebug.Error");
        if (f.IsFunction()) f.AsFunction().Call({Value(*text)});
    }
}

// "a=1&b=2" becomes {a, 1} and {b, 2}. Pieces are copied into strings of their own, so the result
// does not depend on data staying alive.
std::vector<std::pair<std::string, std::string>> NetworkManager::SplitForm(const std::string& data) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::string_view piece : Engine::Text::Split(data, '&')) {
        const auto parts = Engine::Text::Split(piece, '=');
        if (parts.size() < 2)
            throw Engine::ArgumentError("NetworkManager.Post: \"" + std::string(piece) + "\" is no field");
        fields.emplace_back(std::string(parts[0]), std::string(parts[1]));
    }
    return fields;
}

}  // namespace Korvane
