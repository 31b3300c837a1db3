/*
 * Posts JSON to a gate running in the same process and checks its two services: deciding what
 * update a client should take, and recording reported events. The decision follows the offer last
 * set with Offer, and well-formed requests can be read back through Checks and Events, in order of
 * arrival. Replies are mostly compared as whole texts, so member order and omitted members count.
 * The last test reads offers from JSON text, where errors must name the member at fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <stdexcept>

#include "gate.h"

namespace Korvane::Server {
namespace {

using ::testing::HasSubstr;

class DevelopmentGate : public ::testing::Test {
protected:
    /// Posts a JSON text; the status and the reply.
    std::pair<int, std::string> Post(const std::string& path, const std::string& body) {
        const auto result = http.Post(path.c_str(), body, "application/json");
        // Without an answer there is no status, so -1 and the error's name stand in and show up in
        // the failed comparison.
        if (!result) return {-1, httplib::to_string(result.error())};
        return {result->status, result->body};
    }

    // Declared before the client, whose initializer reads the gate's port.
    Gate gate;
    httplib::Client http{"127.0.0.1", gate.Port()};
};

TEST_F(DevelopmentGate, DecidesEachUpdateTypeFromTheOfferOfTheMoment) {
    struct Case {
        GateOffer offer;
        // Bare members without braces; the loop puts the device id and the braces around them.
        const char* check;  // version, package version
        const char* reply;
    };
    const auto hot = [](const char* target) { return GateOffer{target, UpdateType::HotUpdate, "", {}}; };
    // The package's line, its first two version parts, is compared with the target's first: older
    // gives 1, newer gives 0. On the same line a version equal to the target gives 0 and a
    // different one gives the offer's own type, 3 for HotUpdate or 2 for PreHotUpdate. So 1.0.10
    // against 1.0.9 gives 3 although it is newer. Without an offer the client's own version comes
    // back as target.
    const Case cases[] = {
        // No offer: every client keeps its version.
        {{},
         R"("version":"1.0.4","pkg_version":"1.0.0")",
         R"({"isWhiteDevice":false,"UpdateType":0,"target":"1.0.4"})"},
        {hot("1.0.1"), R"("version":"1.0.1","pkg_version":"1.0.0")",
         R"({"isWhiteDevice":false,"UpdateType":0,"target":"1.0.1"})"},
        {hot("1.0.1"), R"("version":"1.0.0","pkg_version":"1.0.0")",
         R"({"isWhiteDevice":false,"UpdateType":3,"target":"1.0.1"})"},
        // Another version of the line, newer ones too, is brought to the target.
        {hot("1.0.9"), R"("version":"1.0.10","pkg_version":"1.0.0")",
         R"({"isWhiteDevice":false,"UpdateType":3,"target":"1.0.9"})"},
        {{"1.0.1", UpdateType::PreHotUpdate, "", {}},
         R"("version":"1.0.0","pkg_version":"1.0.0")",
         R"({"isWhiteDevice":false,"UpdateType":2,"target":"1.0.1"})"},
        // A package of an older line cannot take the content: a new app; a newer one keeps its own.
        {hot("1.1.0"), R"("version":"1.0.3","pkg_version":"1.0.0")",
         R"({"isWhiteDevice":false,"UpdateType":1,"target":"1.1.0"})"},
        {hot("1.0.1"), R"("version":"1.1.0","pkg_version":"1.1.0")",
         R"({"isWhiteDevice":false,"UpdateType":0,"target":"1.0.1"})"},
        {{"1.0.1", UpdateType::HotUpdate, "CN", {"other", "d-1"}},
         R"("version":"1.0.0","pkg_version":"1.0.0")",
         R"({"isWhiteDevice":true,"UpdateType":3,"target":"1.0.1","country":"CN"})"},
    };
    for (const Case& c : cases) {
        // Replaces the offer on the running gate; the next check already follows it.
        gate.Offer(c.offer);
        const auto [status, reply] = Post("/auth/checkupdate", std::string(R"({"device_id":"d-1",)") + c.check + "}");
        EXPECT_EQ(status, 200) << c.check;
        // An exact match also shows that "country" is left out when the offer names none.
        EXPECT_EQ(reply, c.reply) << c.check;
    }
    const auto checks = gate.Checks();
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(checks.size(), std::size(cases));
    // The fourth case: the record holds the version the client sent, 1.0.10, not the target 1.0.9
    // it was given.
    EXPECT_EQ(checks[3].deviceId, "d-1");
    EXPECT_EQ(checks[3].version, "1.0.10");
    EXPECT_EQ(checks[3].pkgVersion, "1.0.0");
}

TEST_F(DevelopmentGate, RefusesMalformedBodiesAndRecordsNothingOfThem) {
    // Covers broken JSON, a body that is no object, missing members, wrong types and versions
    // without exactly three non-negative parts. An empty event name is refused, while an empty
    // device_id is accepted, as the last post of this test shows.
    const std::pair<const char*, const char*> cases[] = {
        {"/auth/checkupdate", ""},
        {"/auth/checkupdate", "{oops"},
        {"/auth/checkupdate", R"(["1.0.0"])"},
        {"/auth/checkupdate", R"({"device_id":"d","version":"1.0.0"})"},
        {"/auth/checkupdate", R"({"device_id":7,"version":"1.0.0","pkg_version":"1.0.0"})"},
        {"/auth/checkupdate", R"({"device_id":"d","version":"1.0","pkg_version":"1.0.0"})"},
        {"/auth/checkupdate", R"({"device_id":"d","version":"1.0.0","pkg_version":"1.0.0.0"})"},
        {"/auth/checkupdate", R"({"device_id":"d","version":"1.-1.0","pkg_version":"1.0.0"})"},
        {"/auth/reportevent", "{oops"},
        {"/auth/reportevent", R"({"key":"k","value":"1"})"},
        {"/auth/reportevent", R"({"event":"","key":"k"})"},
        {"/auth/reportevent", R"({"event":"custom_loss","key":5})"},
    };
    for (const auto& [path, body] : cases) {
        const auto [status, reply] = Post(path, body);
        EXPECT_EQ(status, 400) << path << " " << body;
        EXPECT_THAT(reply, HasSubstr(R"({"error":)")) << body;
    }
    // Checked after the whole run, so a single refused body that left a record would show.
    EXPECT_TRUE(gate.Checks().empty());
    EXPECT_TRUE(gate.Events().empty());
    // The gate still answers after them.
    EXPECT_EQ(Post("/auth/checkupdate", R"({"device_id":"","version":"1.0.0","pkg_version":"1.0.0"})").first, 200);
}

TEST_F(DevelopmentGate, KeepsEveryReportedEventWithItsNullMembers) {
    // Holds both kinds of emptiness: player_id is an empty string and value is null.
    const char* report =
        R"({"device_id":"d-1","app_version":"1.0.1","pkg_version":"1.0.0","pkg_name":"org.korvane.sample",)"
        R"("player_id":"","server_id":"","event":"custom_loss","key":"check_update_begin","value":null})";
    EXPECT_EQ(Post("/auth/reportevent", report), std::make_pair(200, std::string(R"({"ok":true})")));
    // Event and key are enough; other members may be missing.
    EXPECT_EQ(Post("/auth/reportevent", R"({"event":"connect_gate","key":"127.0.0.1"})").first, 200);

    const auto events = gate.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].deviceId, "d-1");
    EXPECT_EQ(events[0].appVersion, "1.0.1");
    EXPECT_EQ(events[0].pkgVersion, "1.0.0");
    EXPECT_EQ(events[0].pkgName, "org.korvane.sample");
    // An empty string stays an empty string and is not turned into "no value".
    EXPECT_EQ(events[0].playerId, "");
    EXPECT_EQ(events[0].event, "custom_loss");
    EXPECT_EQ(events[0].key, "check_update_begin");
    // A null member reads as no value, just like the missing device_id of the second event below.
    EXPECT_EQ(events[0].value, std::nullopt);
    EXPECT_EQ(events[1].event, "connect_gate");
    EXPECT_EQ(events[1].deviceId, std::nullopt);
}

TEST(GateOfferFile, ReadsEveryMemberAndNamesTheOneAtFault) {
    // The file gives the update type by name, whereas the gate's reply gives it as a number.
    const GateOffer offer =
        ReadGateOffer(R"({"target": "1.0.1", "update": "PreHotUpdate", "country": "GB", "whiteDevices": ["a", "b"]})");
    EXPECT_EQ(offer.target, "1.0.1");
    EXPECT_EQ(offer.update, UpdateType::PreHotUpdate);
    EXPECT_EQ(offer.country, "GB");
    EXPECT_THAT(offer.whiteDevices, ::testing::ElementsAre("a", "b"));
    // Members are optional; an empty target means that no update is offered.
    EXPECT_EQ(ReadGateOffer("{}").target, "");

    // One bad element spoils the whole device list, and the number 3 is refused although replies
    // use it. An unknown member is an error, so a misspelt "country" cannot pass unnoticed.
    const std::pair<const char*, const char*> bad[] = {
        {"[]", "not a JSON object"},
        {R"({"target": "1.0"})", "\"target\""},
        {R"({"update": "Hot"})", "\"update\""},
        {R"({"update": 3})", "\"update\""},
        {R"({"whiteDevices": ["a", 1]})", "\"whiteDevices\""},
        {R"({"contry": "GB"})", "\"contry\": not a member"},
    };
    for (const auto& [text, message] : bad) {
        try {
            ReadGateOffer(text);
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
    Gate gate;
    // Offer checks the target itself, since an offer built in code never went through
    // ReadGateOffer.
    EXPECT_THROW(gate.Offer(GateOffer{"1.0.x"}), std::invalid_argument);
}

}  // namespace
}  // namespace Korvane::Server
