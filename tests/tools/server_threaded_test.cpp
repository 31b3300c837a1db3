#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "game_server.h"
#include "net/socket_fixture.h"
#include "sample.pb.h"
#include "web_server.h"

namespace Korvane {
namespace {

class DevelopmentGameServer : public Testing::SocketFixture {
protected:
    Server::GameServer game;
};

TEST_F(DevelopmentGameServer, AnswersEachMessageUnderItsRequestIdAndDropsTheConnectionWhenAsked) {
    client.ConnectServer("127.0.0.1", game.Port());
    ASSERT_EQ(NextEvent(), ConnEvent::Connected);
    sample::Troop troop;
    troop.set_name("vanguard");
    troop.add_soldiers(8);
    troop.add_soldiers(6);
    client.WriteMessage(Engine::AsBytes(troop.SerializeAsString()), "Troop.Muster", 7);
    client.WriteMessage(Engine::AsBytes("x"), "Troop.Desert", 8);
    const auto got = TakeMessages(2);
    ASSERT_EQ(got.size(), 2u);

    EXPECT_EQ(got[0].MsgName, "Troop.Mustered");
    EXPECT_EQ(got[0].ReqId, 7);
    sample::Troop mustered;
    ASSERT_TRUE(mustered.ParseFromArray(got[0].Data.data(), static_cast<int>(got[0].Data.size())));
    EXPECT_EQ(mustered.name(), "vanguard");
    EXPECT_THAT(mustered.soldiers(), ::testing::ElementsAre(9, 7));
    EXPECT_EQ(mustered.equipment().at("banner"), 1);

    EXPECT_EQ(got[1].MsgName, "Server.Unknown");
    EXPECT_EQ(got[1].ReqId, 8);
    EXPECT_EQ(Engine::AsText(got[1].Data), "Troop.Desert");
    EXPECT_LT(got[0].PacketId, got[1].PacketId);

    client.WriteMessage({}, "Session.Drop", 0);
    EXPECT_EQ(NextEvent(), ConnEvent::Disconnected);
    client.Reconnect();
    EXPECT_EQ(NextEvent(), ConnEvent::Connected);
    // A connection is up before the server has taken it: an answer proves it has.
    client.WriteMessage(Engine::AsBytes("x"), "Troop.Desert", 9);
    EXPECT_EQ(TakeMessages(1).size(), 1u);
    EXPECT_EQ(game.Accepted(), 2);
}

TEST(DevelopmentWebServer, EchoesFormsAndJsonAndRefusesBrokenJson) {
    Server::WebServer web;
    httplib::Client http("127.0.0.1", web.Port());
    struct Case {
        const char* path;
        const char* type;
        const char* body;
        int status;
        const char* answer;
    };
    const Case cases[] = {
        {"/form", "application/x-www-form-urlencoded", "rows=3&troop=x%20y", 200, "form: rows=3, troop=x y"},
        {"/json", "application/json", R"({"k":[1,2]})", 200,
         R"({"contentType":"application/json","echo":{"k":[1,2]}})"},
        {"/json", "application/json", "{oops", 400, R"({"error":)"},
    };
    for (const Case& c : cases) {
        const auto result = http.Post(c.path, c.body, c.type);
        ASSERT_TRUE(result) << c.path << " " << c.body;
        EXPECT_EQ(result->status, c.status) << c.body;
        EXPECT_EQ(result->body.rfind(c.answer, 0), 0u) << result->body;
    }
}

}  // namespace
}  // namespace Korvane
