/*
 * Runs the development game server and web server inside the test process and talks to them over
 * real local connections. The socket tests connect the fixture's client, wait for the connection
 * event, write named messages with request ids and check what TakeMessages() returns. The march
 * tests share LogIn(), which strips the welcome, March(), which parses a pushed message, and
 * Shape(), which removes the clock so that two runs can be compared. The web test posts a table of
 * bodies and compares status and answer.
 */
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
    // A member of the derived class, so it is built after the base fixture and destroyed before
    // it.
    Server::GameServer game;
};

TEST_F(DevelopmentGameServer, AnswersEachMessageUnderItsRequestIdAndDropsTheConnectionWhenAsked) {
    client.ConnectServer("127.0.0.1", game.Port());
    ASSERT_EQ(NextEvent(), ConnEvent::Connected);
    sample::Troop troop;
    troop.set_name("vanguard");
    // The counts 8 and 6 must come back as 9 and 7. A server that merely echoed the bytes would
    // fail, so this shows that it parsed the message and wrote a new one.
    troop.add_soldiers(8);
    troop.add_soldiers(6);
    client.WriteMessage(Engine::AsBytes(troop.SerializeAsString()), "Troop.Muster", 7);
    // A name the server doesn't handle. The answer carries that name as its data and keeps the
    // request id, 8, so the caller can match it.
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

    // Nothing is answered here: the next thing the client sees is the lost connection.
    client.WriteMessage({}, "Session.Drop", 0);
    EXPECT_EQ(NextEvent(), ConnEvent::Disconnected);
    client.Reconnect();
    EXPECT_EQ(NextEvent(), ConnEvent::Connected);
    // A connection is up before the server has taken it: an answer proves it has.
    client.WriteMessage(Engine::AsBytes("x"), "Troop.Desert", 9);
    EXPECT_EQ(TakeMessages(1).size(), 1u);
    // The first connection and the one after Reconnect() make two.
    EXPECT_EQ(game.Accepted(), 2);
}

/// A client logged in to a game server of its own, which marches every 50 ms.
class Marches : public Testing::SocketFixture {
protected:
    static constexpr std::chrono::milliseconds kEvery{50};

    /// Logs in and takes the welcome and the first `count` messages after it.
    std::vector<Message> LogIn(Server::GameServer& server, size_t count) {
        client.ConnectServer("127.0.0.1", server.Port());
        EXPECT_EQ(NextEvent(), ConnEvent::Connected);
        sample::Login login;
        login.set_account("guest-1");
        client.WriteMessage(Engine::AsBytes(login.SerializeAsString()), "Session.Login", 1);
        // The extra one is the welcome. More may arrive, since the server keeps sending, so the
        // check is "at least" and the resize below cuts the surplus. It must come before the
        // resize, which would pad a short list to the asked length.
        auto got = TakeMessages(count + 1);
        EXPECT_GE(got.size(), count + 1);
        EXPECT_EQ(got.at(0).MsgName, "Session.Welcome");
        got.erase(got.begin());
        got.resize(count);
        return got;
    }
    static sample::March March(const Message& m) {
        EXPECT_EQ(m.MsgName, "Troop.March");
        // Marches are sent unasked, so they carry request id 0 instead of the login's 1.
        EXPECT_EQ(m.ReqId, 0);
        sample::March march;
        EXPECT_TRUE(march.ParseFromArray(m.Data.data(), static_cast<int>(m.Data.size())));
        return march;
    }
    /// What one seed fixes: everything but the clock, whose offsets it fixes too.
    static std::string Shape(sample::March march) {
        // Both times must be made relative before now is cleared, as each subtraction reads it.
        // With begin 1000, now 3000 and end 8000 the result is -2000, 0 and 5000, the same
        // whenever the run took place.
        march.set_begin_time(march.begin_time() - march.now());
        march.set_end_time(march.end_time() - march.now());
        march.set_now(0);
        return march.ShortDebugString();
    }
};

TEST_F(Marches, ALoginGetsTheCampAndMarchesAroundItThenAMarchFromTimeToTime) {
    Server::GameServer server("127.0.0.1", 0, {.seed = 7, .every = kEvery});
    // Six messages are the camp and five marches, which the checks on marches[0] and marches[2]
    // depend on.
    const auto got = LogIn(server, 6);
    ASSERT_EQ(got.size(), 6u);
    ASSERT_EQ(got[0].MsgName, "Troop.Camp");
    sample::Camp camp;
    ASSERT_TRUE(camp.ParseFromArray(got[0].Data.data(), static_cast<int>(got[0].Data.size())));
    EXPECT_EQ(camp.id(), "camp1");

    std::vector<sample::March> marches;
    for (size_t i = 1; i < got.size(); ++i)
        marches.push_back(March(got[i]));
    for (size_t i = 0; i < marches.size(); ++i) {
        const sample::March& m = marches[i];
        SCOPED_TRACE(m.ShortDebugString());
        // Ids count from 1 in the order of sending: the message at index 0 is "m1".
        EXPECT_EQ(m.id(), "m" + std::to_string(i + 1));
        EXPECT_LT(m.begin_time(), m.end_time());
        EXPECT_LE(m.begin_time(), m.now()) << "every march has set out when it is sent";
        EXPECT_NE(std::pair(m.from_x(), m.from_y()), std::pair(m.to_x(), m.to_y()));
        // Around the cell (656, 724) where the sample's map opens.
        for (int32_t x : {m.from_x(), m.to_x()}) {
            // Both bounds are exclusive, so x runs from 637 to 675, at most 19 cells from 656; y
            // is held to the same distance from 724.
            EXPECT_GT(x, 636);
            EXPECT_LT(x, 676);
        }
        for (int32_t y : {m.from_y(), m.to_y()}) {
            EXPECT_GT(y, 704);
            EXPECT_LT(y, 744);
        }
        ASSERT_EQ(m.heroes_size(), 1);
        EXPECT_GE(m.soldiers_size(), 1);
        // Comparing the two conditions tests both directions: a unit with cfg_id 101 must have an
        // effect, and any other unit must have none.
        for (const auto& unit : m.soldiers())
            EXPECT_EQ(unit.effect_id() != 0, unit.cfg_id() == 101) << "spearmen strike with an effect";
    }
    // The first reaches the camp a few seconds after the login, from the near side of the view;
    // the third has already arrived.
    EXPECT_EQ(std::pair(marches[0].to_x(), marches[0].to_y()), std::pair(camp.x(), camp.y()));
    EXPECT_LT(marches[0].from_y(), camp.y());
    EXPECT_GT(marches[0].end_time(), marches[0].now());
    EXPECT_LE(marches[2].end_time(), marches[2].now());
    EXPECT_GT(got.back().PacketId, got[1].PacketId);
}

TEST_F(Marches, OneSeedGivesEveryLoginTheSameMarchesAndAnotherSeedOthers) {
    std::vector<std::string> shapes[3];
    // Runs 0 and 1 share a seed and must agree; run 2 must differ from them.
    const uint32_t seeds[] = {7, 7, 8};
    for (int run = 0; run < 3; ++run) {
        // A new server for each run, so that each sequence starts afresh from its seed.
        Server::GameServer server("127.0.0.1", 0, {.seed = seeds[run], .every = kEvery});
        // Five messages are the camp, which is skipped here, and four marches.
        for (const Message& m : LogIn(server, 5))
            if (m.MsgName == "Troop.March") shapes[run].push_back(Shape(March(m)));
        // The client is shared by the runs. Its connection is closed and pending events are
        // cleared, so the next LogIn() doesn't take a leftover event for its own connection.
        client.Close(false);
        NetworkManager::CleanNetEvents();
    }
    // Without this check two empty lists would count as equal. The comparison below extends the
    // length to the second run.
    ASSERT_EQ(shapes[0].size(), 4u);
    EXPECT_EQ(shapes[0], shapes[1]);
    EXPECT_NE(shapes[0], shapes[2]);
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
    // The form's "x%20y" must return decoded as "x y". For the broken JSON only the start of the
    // answer is given, which leaves the wording of the error open.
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
        // Searching backwards from position 0 can match only at the start, so this tests a prefix;
        // text after the expected answer is not noticed.
        EXPECT_EQ(result->body.rfind(c.answer, 0), 0u) << result->body;
    }
}

}  // namespace
}  // namespace Korvane
