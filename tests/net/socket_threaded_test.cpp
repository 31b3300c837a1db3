#include <gtest/gtest.h>

#include "net/socket_fixture.h"

namespace Korvane {
namespace {

using Testing::LoopbackServer;
using Testing::PlainFrame;

class SocketRounds : public Testing::SocketFixture {};

// Connect, exchange one frame each way and close, over and over: the I/O thread, the main thread
// and the queues meet in every round.
TEST_F(SocketRounds, AThousandConnectSendAndCloseRounds) {
    LoopbackServer server;
    for (int round = 0; round < 1000; ++round) {
        client.ConnectServer("127.0.0.1", server.Port());
        ASSERT_TRUE(server.Accept()) << round;
        ASSERT_EQ(NextEvent(), ConnEvent::Connected) << round;
        client.WriteMessage(Engine::Bytes{static_cast<uint8_t>(round)}, "Ping", round);
        server.Send(PlainFrame(round, {Message(0, "Pong", round, {})}));
        const Engine::Bytes frame = server.ReadFrame();
        ASSERT_FALSE(frame.empty()) << round;
        const auto got = TakeMessages(1);
        ASSERT_EQ(got.size(), 1u) << round;
        ASSERT_EQ(got[0].PacketId, round);
        if (round % 2) {
            client.Close(true);
            ASSERT_EQ(NextEvent(), ConnEvent::Disconnected) << round;
            ASSERT_TRUE(server.PeerClosed()) << round;
        } else {
            server.Close();  // the peer ends it
            ASSERT_EQ(NextEvent(), ConnEvent::Disconnected) << round;
        }
    }
}

}  // namespace
}  // namespace Korvane
