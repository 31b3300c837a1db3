#include <gtest/gtest.h>

#include "support/declare_host_types.h"

#include <lua.hpp>

#include "engine/http_test_server.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_module.h"
#include "net/ports.h"
#include "net/socket_fixture.h"
#include "script/types.h"

namespace Korvane {
namespace {

using Engine::Bytes;
using Testing::LoopbackServer;
using Testing::PlainFrame;

// The scripts' side of the game connection: it records what it hears, and answers a login.
constexpr const char* kNetworkModule = R"(
local Network = { heard = {} }
function Network:OnConnect() table.insert(self.heard, "connect") end
function Network:OnDisconnect() table.insert(self.heard, "disconnect") end
function Network:OnSocket(packetId, name, reqId, data)
    if name == "Boom" then error("bad record") end
    table.insert(self.heard, string.format("%s/%d/%d/%s", name, packetId, reqId, data))
end
return Network
)";

class NetworkManagerTest : public Testing::SocketFixture {
protected:
    NetworkManagerTest() {
        Engine::Testing::DeclareNetTypes();
        folder.Put("LuaCode/Net/Network.lua", kNetworkModule);
        LuaModule::Shutdown();
        NetworkPorts().trackNetWorkError = [this](const NetworkStep& step) {
            tracked.push_back(step.step + " " + step.failedUrl + step.failedCode + step.accountId);
        };
        manager = Engine::SceneObject::Create("NetworkManager")->AddComponent<NetworkManager>();
    }
    ~NetworkManagerTest() override {
        NetworkPorts().trackNetWorkError = nullptr;
        LuaModule::Shutdown();
    }

    std::string Heard() { return Run("return table.concat(require('Net/Network').heard, ',')").AsString(); }
    Engine::Script::Value Run(const std::string& code) {
        auto results = LuaModule::Instance()->_luaEnv->DoString(code);
        return results.empty() ? Engine::Script::Value() : results.front();
    }
    /// Runs frames until the scripts have heard `text` (bounded).
    bool FramesUntilHeard(const std::string& text) {
        return Testing::WaitFor([&] {
            player.Frame();
            return Heard().find(text) != std::string::npos;
        });
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    NetworkManager* manager = nullptr;
    std::vector<std::string> tracked;
};

TEST_F(NetworkManagerTest, AScriptConnectsExchangesMessagesLosesTheLinkAndReconnects) {
    LoopbackServer server;
    Run("local net = Korvane.NetworkManager.Instance net:ConnectServer('127.0.0.1', " + std::to_string(server.Port()) +
        ")");
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(FramesUntilHeard("connect"));
    EXPECT_TRUE(Run("return Korvane.NetworkManager.Instance:IsConnected()").AsBool());

    Run("local b = Korvane.ByteBuffer() b:WriteString('guest') "
        "Korvane.NetworkManager.Instance:SendMessage(b:ToBytes(), 'Login', 7)");
    ByteBuffer sent(server.ReadFrame());
    EXPECT_EQ(sent.ReadInt32(), 7);
    EXPECT_EQ(sent.ReadString(), "Login");
    EXPECT_EQ(sent.ReadString(), "guest");

    server.Send(PlainFrame(3, {Message(0, "A", 7, Engine::ToBytes("x")), Message(0, "B", 8, {}),
                               Message(0, "C", 9, Engine::ToBytes("yz"))}));
    ASSERT_TRUE(FramesUntilHeard("C/"));
    EXPECT_EQ(Heard(), "connect,A/3/7/x,B/3/8/,C/3/9/yz");

    server.Close();
    ASSERT_TRUE(FramesUntilHeard("disconnect"));
    EXPECT_EQ(tracked, std::vector<std::string>{"85_tcp_disconnect 127.0.0.1:" + std::to_string(server.Port())});
    EXPECT_FALSE(manager->ScriptConnected());

    Run("Korvane.NetworkManager.Instance:ReConnect()");
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(Testing::WaitFor([&] {
        player.Frame();
        return Heard().ends_with("disconnect,connect");
    }));
}

TEST_F(NetworkManagerTest, AFailedConnectIsTrackedAsSuch) {
    Testing::RefusingPort refusing;
    const int32_t port = refusing.Port();
    manager->ConnectServer("127.0.0.1", port);
    ASSERT_TRUE(FramesUntilHeard("disconnect"));
    EXPECT_EQ(tracked, std::vector<std::string>{"75_connect_game_fail 127.0.0.1:" + std::to_string(port)});
}

TEST_F(NetworkManagerTest, ConnectionEventsComeFirstAndAScriptErrorDefersTheRest) {
    manager->ConnectServer("no-such-host.invalid", 1);  // takes the module, connects nowhere
    NetworkManager::AddEvent(1, "A", 1, {});
    NetworkManager::AddEvent(1, "Boom", 2, {});
    NetworkManager::AddEvent(1, "B", 3, {});
    NetworkManager::AddConnEvent(ConnEvent::Connected);
    player.Frame();  // the error is logged by the frame, which goes on
    EXPECT_EQ(Heard(), "connect,A/1/1/");
    player.Frame();
    EXPECT_EQ(Heard(), "connect,A/1/1/,B/1/3/");
}

TEST_F(NetworkManagerTest, NothingIsDeliveredAfterTheTableIsDisposed) {
    manager->ConnectServer("no-such-host.invalid", 1);
    NetworkManager::DisposeLuaTable();
    NetworkManager::AddConnEvent(ConnEvent::Connected);
    NetworkManager::AddEvent(1, "A", 1, {});
    player.Frame();
    player.Frame();
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(NetMessages().Count(), 1u);  // they wait; the next connect discards them
}

TEST_F(NetworkManagerTest, AModuleThatIsNoTableStopsTheConnect) {
    folder.Put("LuaCode/Net/Network.lua", "return 5");
    LuaModule::Shutdown();
    LoopbackServer server;
    EXPECT_THROW(manager->ConnectServer("127.0.0.1", server.Port()), Engine::InvalidOperationError);
    EXPECT_FALSE(SocketClient::TryConnecting());
}

TEST_F(NetworkManagerTest, TheVerboseTraceReachesLuaOnTheMainThreadOnly) {
    Run("traces = {} LuaDebug = { Error = function(t) table.insert(traces, t) end }");
    SocketClient::logVerbose = true;
    manager->ConnectServer("no-such-host.invalid", 1);
    SocketClient::logVerbose = false;
    EXPECT_EQ(Run("return #traces").AsInteger(), 0);
    player.Frame();
    EXPECT_TRUE(Run("return traces[1]")
                    .AsString()
                    .starts_with("tqnd ConnectServer no-such-host.invalid:1, isTryConnting: False, current:"));
}

}  // namespace
}  // namespace Korvane

namespace Korvane {
namespace {

TEST_F(NetworkManagerTest, ScriptsReachTheBufferAndTheSwitches) {
    EXPECT_EQ(Run(R"(
        local b = Korvane.ByteBuffer()
        b:WriteInt(-2) b:WriteString('hé') b:WriteBytes('xy') b:WriteUShort(65535) b:WriteDouble(0.5)
        local r = Korvane.ByteBuffer(b:ToBytes())
        local out = { r:ReadInt32(), r:ReadString(), r:ReadBytes(), r:ReadUShort(), r:ReadDouble(), r.stream.Position }
        local e = Korvane.ByteBuffer.Create() e:WriteRawBytes('abc') e.stream.Position = 1
        out[#out + 1] = e:ReadBytes(5)
        return table.concat(out, ',')
    )")
                  .AsString(),
              "-2,hé,xy,65535,0.5,25,bc");
    const std::string errors = Run(R"(
        local ok1, e1 = pcall(function() Korvane.ByteBuffer():WriteString(nil) end)
        local ok2, e2 = pcall(function() Korvane.ByteBuffer():ReadInt32() end)
        local ok3 = pcall(function() Korvane.ByteBuffer():WriteString(string.rep('x', 65536)) end)
        return tostring(ok1) .. tostring(ok2) .. tostring(ok3) .. '|' .. e1
    )")
                                   .AsString();
    EXPECT_TRUE(errors.starts_with("falsefalsefalse|")) << errors;
    EXPECT_NE(errors.find("ByteBuffer.WriteString"), std::string::npos) << errors;

    Run("Korvane.NetworkManager.NoEncrypt = false");
    EXPECT_FALSE(NetworkManager::NoEncrypt);
    EXPECT_TRUE(Run("return Korvane.BypassCertificate.Exist() and Korvane.NetworkManager.HaveNetwork() "
                    "and Korvane.ConnEvent.Disconnected == 1 and Korvane.NetworkManager.Instance.timeout == 10")
                    .AsBool());
}

}  // namespace
}  // namespace Korvane

namespace Korvane {
namespace {

TEST_F(NetworkManagerTest, AScriptPostsAFormAndJson) {
    Testing::ServerThread<httplib::Server> web;
    web.server.Post("/login", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("user") + "+" + req.get_param_value("pass"), "text/plain");
    });
    web.server.Post("/report", [](const httplib::Request& req, httplib::Response& res) {
        res.status = req.body.empty() ? 400 : 200;
        res.set_content(req.body, "application/json");
    });
    web.Start();
    Run("replies = {} local net = Korvane.NetworkManager.Instance "
        "net:StartRoutine(net:Post('" +
        web.Url("/login?token=secret") +
        "', 'user=guest&pass=pw', "
        "  function(err, text) replies.form = err .. '|' .. text end)) "
        "net:StartRoutine(net:PostJson('" +
        web.Url("/report") +
        "', '{\"a\":1}', "
        "  function(err, text) replies.json = err .. '|' .. text end, 5)) "
        "net:StartRoutine(net:PostJsonWithStatusCode('" +
        web.Url("/report?token=secret") +
        "', '', "
        "  function(err, text, code) replies.empty = err .. '|' .. code end, 5))");
    ASSERT_TRUE(Testing::WaitFor(
        [&] {
            player.Frame();
            return Run("return replies.form and replies.json and replies.empty").AsBool();
        },
        std::chrono::milliseconds(15000)));
    EXPECT_EQ(Run("return replies.form").AsString(), "|guest+pw");
    EXPECT_EQ(Run("return replies.json").AsString(), "|{\"a\":1}");
    EXPECT_EQ(Run("return replies.empty").AsString(), "HTTP/1.1 400 Bad Request|400");
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find("secret"), std::string::npos) << e.message;
}

}  // namespace
}  // namespace Korvane
