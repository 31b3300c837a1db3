#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "framework/util.h"
#include "net/socket_fixture.h"
#include "net/wire.h"

namespace Korvane {
namespace {

using Engine::Bytes;
using Testing::LoopbackServer;
using Testing::PlainFrame;
using Testing::RefusingPort;
using Testing::ServerFrame;
using Testing::ServerRecords;
using Testing::SocketFixture;
using Testing::WaitFor;

class SocketClientTest : public SocketFixture {};

/// A client frame's payload as the server reads it: request id, name, body.
Message ClientMessage(const Bytes& payload) {
    ByteBuffer b(payload);
    Message m;
    m.ReqId = b.ReadInt32();
    m.MsgName = b.ReadString();
    m.Data = b.ReadBytes(static_cast<int32_t>(b.stream->Remaining()));
    return m;
}

TEST_F(SocketClientTest, ExchangesFramesOverIPv4AndIPv6) {
    for (const bool ipv6 : {false, true}) {
        LoopbackServer server(ipv6);
        Connect(server, ipv6 ? "::1" : "127.0.0.1");
        EXPECT_TRUE(client.IsConnected());

        for (int i = 0; i < 3; ++i)
            client.WriteMessage(Bytes{static_cast<uint8_t>(i)}, "Move", 10 + i);
        for (int i = 0; i < 3; ++i) {
            const Message m = ClientMessage(server.ReadFrame());
            EXPECT_EQ(m.ReqId, 10 + i);
            EXPECT_EQ(m.MsgName, "Move");
            EXPECT_EQ(m.Data, Bytes{static_cast<uint8_t>(i)});
        }

        Bytes glued = PlainFrame(1, {Message(0, "A", 1, {1}), Message(0, "B", 2, {2})});
        const Bytes second = PlainFrame(2, {Message(0, "C", 3, {3})});
        glued.insert(glued.end(), second.begin(), second.end());
        server.Send(glued);
        server.SendInPieces(PlainFrame(3, {Message(0, "D", 4, Bytes(300, 4))}), 1);
        const auto got = TakeMessages(4);
        ASSERT_EQ(got.size(), 4u);
        EXPECT_EQ(got[0].MsgName + got[1].MsgName + got[2].MsgName + got[3].MsgName, "ABCD");
        EXPECT_EQ(got[1].PacketId, 1);
        EXPECT_EQ(got[2].PacketId, 2);
        EXPECT_EQ(got[3].Data, Bytes(300, 4));
        client.Close(false);
    }
}

TEST_F(SocketClientTest, TransformsBothWaysWhenEncryptedAndInflatesGzip) {
    LoopbackServer server;
    Connect(server);
    NetworkManager::NoEncrypt = false;
    client.WriteMessage(Bytes{5}, "Move", 1);
    const Message sent = ClientMessage(Util::Strip(server.ReadFrame()));
    EXPECT_EQ(sent.MsgName, "Move");
    const Bytes records = ServerRecords(9, {Message(0, "Z", 2, {7})});
    server.Send(ServerFrame(1, Util::Escape(Util::Zip(Engine::ByteSpan(records)))));
    const auto got = TakeMessages(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].PacketId, 9);
    EXPECT_EQ(got[0].Data, Bytes{7});
}

TEST_F(SocketClientTest, AServerThatClosesYieldsOneDisconnected) {
    LoopbackServer server;
    Connect(server);
    server.Close();
    EXPECT_EQ(NextEvent(), ConnEvent::Disconnected);
    EXPECT_TRUE(Logged("ReceiveCallback failed, bytesRead = 0"));
    EXPECT_FALSE(client.IsConnected());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(NetConnEvents().Empty());
}

TEST_F(SocketClientTest, AResetInMidFrameDeliversNothingOfIt) {
    LoopbackServer server;
    Connect(server);
    const Bytes frame = PlainFrame(1, {Message(0, "A", 1, Bytes(100, 1))});
    server.Send(Engine::ByteSpan(frame).first(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    server.Reset();
    EXPECT_EQ(NextEvent(), ConnEvent::Disconnected);
    EXPECT_TRUE(Logged("ReceiveCallback Err: "));
    EXPECT_TRUE(NetMessages().Empty());
}

TEST_F(SocketClientTest, AMalformedFrameClosesTheConnection) {
    LoopbackServer server;
    Connect(server);
    ByteBuffer bad;
    bad.WriteInt(-5);
    bad.WriteInt(0);
    server.Send(bad.ToBytes());
    EXPECT_EQ(NextEvent(), ConnEvent::Disconnected);
    EXPECT_TRUE(Logged("malformed frame"));
    EXPECT_TRUE(server.PeerClosed());
}

TEST_F(SocketClientTest, FramesLeaveWholeAndInOrderToAPeerThatStopsReading) {
    LoopbackServer server;
    Connect(server);
    constexpr int kFrames = 48;
    const Bytes body(256 * 1024, 0xAB);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        client.WriteMessage(body, "Bulk", i);
    // The sends queue up: the caller never waits for the peer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < kFrames; ++i) {
        const Message m = ClientMessage(server.ReadFrame());
        ASSERT_EQ(m.ReqId, i);
        ASSERT_EQ(m.Data, body);
    }
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(SocketClientTest, WritingWithoutAConnectionDropsTheMessage) {
    client.WriteMessage(Bytes{1}, "Move", 1);
    EXPECT_TRUE(Logged("WriteMessage failed, workSocket is disconnected!"));
    EXPECT_TRUE(NetConnEvents().Empty());  // no state to close

    LoopbackServer server;
    Connect(server);
    server.Close();
    EXPECT_EQ(NextEvent(), ConnEvent::Disconnected);
    client.WriteMessage(Bytes{1}, "Move", 2);  // the state is already closed
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(NetConnEvents().Empty());
}

/// A listener whose queue of unaccepted connections is full, so that a new connect stays under way.
class FullListener {
public:
    FullListener() : acceptor_(io_) {
        const asio::ip::tcp::endpoint any(asio::ip::address_v4::loopback(), 0);
        acceptor_.open(any.protocol());
        acceptor_.bind(any);
        acceptor_.listen(0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Connects until one stays in progress: from then on the queue is full.
        for (int i = 0; i < 32; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            fillers_.push_back(fd);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 100) == 0) break;
        }
    }
    ~FullListener() {
        for (int fd : fillers_)
            ::close(fd);
    }
    int32_t Port() const { return acceptor_.local_endpoint().port(); }

private:
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::vector<int> fillers_;
};

TEST_F(SocketClientTest, AConnectUnderWayIsNeitherRepeatedNorReported) {
    FullListener slow;
    LoopbackServer other;
    client.ConnectServer("127.0.0.1", slow.Port());
    client.ConnectServer("127.0.0.1", other.Port());  // dropped
    EXPECT_EQ(client.serverPort(), slow.Port());
    client.Reconnect();  // ignored too
    EXPECT_TRUE(SocketClient::TryConnecting());
    client.WriteMessage(Bytes{1}, "Move", 1);  // closes the attempt while it connects
    EXPECT_TRUE(Logged("WriteMessage failed, workSocket is disconnected!"));
    EXPECT_TRUE(WaitFor([] { return !SocketClient::TryConnecting(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (auto event = NetConnEvents().TryPop()) {
        // Under load the system may end the held connect on its own first; then its failure, and
        // nothing else, is what the scripts hear.
        EXPECT_EQ(*event, ConnEvent::Disconnected);
        EXPECT_TRUE(Logged("ConnectCallback Err: "));
    }
    EXPECT_TRUE(NetConnEvents().Empty());
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(SocketClientTest, AFailedLookupClosesTheOpenConnectionSilently) {
    LoopbackServer server;
    Connect(server);
    client.ConnectServer("no-such-host.invalid", 1);
    EXPECT_TRUE(Logged("ConnectServer Err: "));
    EXPECT_FALSE(SocketClient::TryConnecting());
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(server.PeerClosed());
    EXPECT_TRUE(NetConnEvents().Empty());
}

TEST_F(SocketClientTest, ARefusedConnectIsReportedAsDisconnected) {
    RefusingPort refusing;
    const auto port = static_cast<uint16_t>(refusing.Port());
    client.ConnectServer("127.0.0.1", port);
    EXPECT_EQ(NextEvent(), ConnEvent::Disconnected);
    EXPECT_TRUE(Logged("ConnectCallback Err: "));
}

TEST_F(SocketClientTest, ReconnectsToTheLastTarget) {
    LoopbackServer server;
    Connect(server);
    client.Reconnect();
    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(NextEvent(), ConnEvent::Connected);  // the old connection closed without an event
    EXPECT_TRUE(client.IsConnected());
}

}  // namespace
}  // namespace Korvane
