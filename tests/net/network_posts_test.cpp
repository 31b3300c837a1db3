#include <gtest/gtest.h>

#include "engine/http_test_server.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "net/network_manager.h"
#include "support/log_record.h"

namespace Korvane {
namespace {

using Testing::ServerThread;

struct Reply {
    bool called = false;
    std::string error, text;
    int64_t code = -1;
};

class NetworkPostsTest : public ::testing::Test {
protected:
    NetworkPostsTest() {
        auto& s = web.server;
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string fields;
            for (const auto& [name, value] : req.params)
                fields += name + "=" + value + ";";
            res.set_content(req.get_header_value("Content-Type") + "|" + fields, "text/plain");
        });
        s.Post("/json", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + std::to_string(req.body.size()) + "|" +
                                req.get_header_value("Content-Length"),
                            "text/plain");
        });
        s.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"why\":\"db\"}", "application/json");
        });
        s.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        web.Start();
        manager = Engine::SceneObject::Create("NetworkManager")->AddComponent<NetworkManager>();
    }
    bool FramesUntil(const Reply& reply) {
        for (int i = 0; i < 4000 && !reply.called; ++i) {
            player.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return reply.called;
    }
    NetworkManager::PostCallback Into(Reply& reply) {
        return [&reply](const std::string& error, const std::string& text) { reply = {true, error, text, -1}; };
    }

    Engine::Testing::LogRecord log{Engine::Testing::LogThreads::All};
    ServerThread<httplib::Server> web;
    Engine::Player player{Engine::PlayerOptions{true}};
    NetworkManager* manager = nullptr;
};

TEST_F(NetworkPostsTest, FormPostsSplitTheirDataIntoFields) {
    const std::pair<const char*, const char*> cases[] = {
        {"a=1&b=2", "application/x-www-form-urlencoded|a=1;b=2;"},
        {"a=1=2", "application/x-www-form-urlencoded|a=1;"},
        {"name=x y&z=%", "application/x-www-form-urlencoded|name=x y;z=%;"},
    };
    for (const auto& [data, expected] : cases) {
        Reply reply;
        manager->StartRoutine(manager->Post(web.Url("/form"), data, Into(reply)));
        ASSERT_TRUE(FramesUntil(reply)) << data;
        EXPECT_EQ(reply.error, "") << data;
        EXPECT_EQ(reply.text, expected) << data;
    }
}

TEST_F(NetworkPostsTest, FormDataWithoutAFieldSendsNothingAndNeverCallsBack) {
    for (const char* data : {"a", ""}) {
        Reply reply;
        manager->StartRoutine(manager->Post(web.Url("/form"), data, Into(reply)));
        for (int i = 0; i < 20; ++i)
            player.Frame();
        EXPECT_FALSE(reply.called) << data;
    }
}

TEST_F(NetworkPostsTest, JsonPostsCarryTheirTypeWithOrWithoutABody) {
    Reply full, empty;
    manager->StartRoutine(manager->PostJson(web.Url("/json"), "{\"k\":1}", Into(full), 5));
    manager->StartRoutine(manager->PostJson(web.Url("/json"), "", Into(empty), 5));
    ASSERT_TRUE(FramesUntil(full));
    ASSERT_TRUE(FramesUntil(empty));
    EXPECT_EQ(full.text, "application/json;charset=utf-8|7|7");
    EXPECT_EQ(empty.text, "application/json;charset=utf-8|0|0");
    EXPECT_EQ(empty.error, "");
}

TEST_F(NetworkPostsTest, AnErrorStatusCallsBackWithTheErrorTheBodyAndTheCode) {
    Reply plain, withCode;
    manager->StartRoutine(manager->PostJson(web.Url("/broken"), "{}", Into(plain), 5));
    manager->StartRoutine(manager->PostJsonWithStatusCode(
        web.Url("/broken"), "{}",
        [&](const std::string& e, const std::string& t, int64_t c) {
            withCode = {true, e, t, c};
        },
        5));
    ASSERT_TRUE(FramesUntil(plain));
    ASSERT_TRUE(FramesUntil(withCode));
    EXPECT_EQ(plain.error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(plain.text, "{\"why\":\"db\"}");
    EXPECT_EQ(withCode.code, 500);
    EXPECT_EQ(withCode.text, plain.text);
}

TEST_F(NetworkPostsTest, ATimedOutPostCallsBackWithTheTimeOutAndNoText) {
    Reply reply;
    manager->StartRoutine(manager->PostJson(web.Url("/slow"), "{}", Into(reply), 1));
    ASSERT_TRUE(FramesUntil(reply));
    EXPECT_NE(reply.error.find("timed out"), std::string::npos) << reply.error;
    EXPECT_EQ(reply.text, "");
}

}  // namespace
}  // namespace Korvane
