/*
 * Sends real requests to a local server on its own thread and checks how each one ends: result,
 * status code, error text, and body in memory or in a file. The fixture registers one route per
 * behaviour and starts the server before the test body runs. Requests finish while the test pumps,
 * so a test sends, pumps until IsDone and only then reads the outcome. Shutdown is the exception,
 * as it ends running requests by itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/web/http_client.h"
#include "http_test_server.h"
#include "script/env.h"
#include "support/declare_types.h"

namespace Engine::Web {
namespace {

using Korvane::Testing::PumpUntil;
using Korvane::Testing::ServerThread;
namespace fs = std::filesystem;

// Holds the server and its routes. The handlers run on server threads, so whatever they share with
// the test must be safe to use from both.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        auto& s = web.server;
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Returns the content type and the body in one string, so a single comparison covers
            // both.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 3 << 20 is 3 * 1048576 = 3145728 bytes, the size the file tests expect.
            res.set_content(std::string(3 << 20, 'z'), "application/octet-stream");
        });
        s.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            // Reports the client's own port, which stays the same only while requests share a
            // connection.
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("try later", "text/plain");
        });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Sleeps well past the 0.3 second limit that the timeout test sets.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            // Set before the sleep, so a test can tell that the request is inside the handler and
            // has not been answered.
            held = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        s.Get("/to-file",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // Leads to /big, not to /echo, so a client that follows it receives the 3 MiB body.
        s.Get("/to-echo", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/big"); });
        web.Start();
    }
    std::shared_ptr<Request> Done(RequestOptions options) {
        auto request = Http::Send(std::move(options));
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. If the
        // wait runs out, the unfinished request is still returned and the test goes on with a
        // recorded failure.
        EXPECT_TRUE(PumpUntil([&] { return request->IsDone(); })) << "still running";
        return request;
    }

    // Atomic because a server thread writes it while the test reads it. It is declared before web,
    // so it is destroyed after the server whose handler refers to it.
    std::atomic<bool> held{false};
    ServerThread<httplib::Server> web;
};

TEST_F(HttpClientTest, PostsABodyAndKeepsTheAnswerInMemory) {
    auto request = Done({.url = web.Url("/echo"),
                         .method = "POST",
                         .headers = {{"Content-Type", "application/json"}},
                         .body = ToBytes("{\"a\":1}"),
                         .hasBody = true});
    EXPECT_EQ(request->GetResult(), Result::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "application/json|{\"a\":1}");
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(HttpClientTest, ReportsAnErrorStatusWithItsBody) {
    auto request = Done({.url = web.Url("/fail")});
    EXPECT_EQ(request->GetResult(), Result::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), 503);
    // An error status still counts as an answer: the error text is the status line, and the body
    // stays readable.
    EXPECT_EQ(request->Error(), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(request->Text(), "try later");
}

TEST_F(HttpClientTest, WritesABodyIntoAFileAndFollowsRedirects) {
    // The process id keeps test programs that run at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("korvane-http-" + std::to_string(::getpid()));
    // Neither the folder nor "sub" exists yet, so the client has to create both.
    const std::string target = (folder / "sub" / "big.bin").string();
    auto request = Done({.url = web.Url("/to-echo"), .outputFile = target});
    ASSERT_EQ(request->GetResult(), Result::Success) << request->Error();
    // With an output file the bytes go to disk, and the body in memory stays empty.
    EXPECT_TRUE(request->Body().empty());
    EXPECT_EQ(fs::file_size(target), 3u << 20);
    EXPECT_EQ(request->DownloadedBytes(), 3 << 20);
    // After success, no file with the .part suffix may be left beside the target.
    EXPECT_FALSE(fs::exists(target + ".part"));
    fs::remove_all(folder);
}

TEST_F(HttpClientTest, AFileThatCannotBeMadeEndsTheRequestWithAWriteError) {
    const fs::path folder = fs::temp_directory_path() / ("korvane-http-plain-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // "plain" is a regular file, so the path plain/big.bin below can be neither created nor
    // opened. The server's answer is fine; only the writing fails.
    std::ofstream(folder / "plain") << "a file, not a folder";
    auto request = Done({.url = web.Url("/big"), .outputFile = (folder / "plain" / "big.bin").string()});
    EXPECT_EQ(request->GetResult(), Result::DataProcessingError);
    EXPECT_FALSE(request->Error().empty());
    fs::remove_all(folder);
}

TEST_F(HttpClientTest, ScriptsSendRequestsAndFetchBodiesIntoFiles) {
    Testing::DeclareEngineTypes();
    auto env = Script::LuaEnv::Create();
    const fs::path folder = fs::temp_directory_path() / ("korvane-http-lua-" + std::to_string(::getpid()));
    const std::string target = (folder / "big.bin").string();
    const std::string missing = (folder / "fail.bin").string();
    // big, fail and echo are globals because the checks below run as separate chunks, which could
    // not see locals. The first two use the short form with a target path; echo fills in an
    // options object instead.
    env->DoString(
        "local Web = Engine.Web\n"
        "big = Web.Http.Get('" +
        web.Url("/big") + "', '" + target +
        "')\n"
        "fail = Web.Http.Get('" +
        web.Url("/fail") + "', '" + missing +
        "')\n"
        "local options = Web.RequestOptions()\n"
        "options.url = '" +
        web.Url("/echo") +
        "'\n"
        "options.method = 'POST'\n"
        "options:AddHeader('Content-Type', 'text/plain')\n"
        "options.body = 'hi'\n"
        "echo = Web.Http.Send(options)");
    // Evaluates an expression in Lua and returns it through tostring, so booleans, numbers and
    // strings can all be compared as text.
    const auto text = [&](const std::string& expression) {
        return env->DoString("return tostring(" + expression + ")").front().AsString();
    };
    // Waits for all three together, since they run at the same time and may end in any order.
    ASSERT_TRUE(PumpUntil([&] { return text("big:IsDone() and fail:IsDone() and echo:IsDone()") == "true"; }));
    EXPECT_EQ(text("big:GetResult() == Engine.Web.Result.Success"), "true");
    EXPECT_EQ(text("big.downloadedBytes"), std::to_string(3 << 20));
    EXPECT_EQ(fs::file_size(target), 3u << 20);
    EXPECT_EQ(text("fail:GetResult() == Engine.Web.Result.ProtocolError"), "true");
    EXPECT_EQ(text("fail.responseCode"), "503");
    EXPECT_EQ(text("fail.error"), "HTTP/1.1 503 Service Unavailable");
    EXPECT_FALSE(fs::exists(missing)) << "a failed fetch leaves no file";
    EXPECT_EQ(text("echo.text"), "text/plain|hi");
    fs::remove_all(folder);
}

TEST_F(HttpClientTest, ReusesTheConnection) {
    auto first = Done({.url = web.Url("/port")});
    auto second = Done({.url = web.Url("/port")});
    // A new connection would normally come from another local port, so equal answers mean that the
    // second request used the first one's connection.
    EXPECT_EQ(first->Text(), second->Text());
}

TEST_F(HttpClientTest, TimesOutAndCancels) {
    // The handler answers after 1.5 seconds, so the limit of 0.3 is reached first and no text
    // arrives.
    auto late = Done({.url = web.Url("/slow"), .timeoutSeconds = 0.3});
    EXPECT_EQ(late->GetResult(), Result::ConnectionError);
    EXPECT_NE(late->Error().find("timed out"), std::string::npos) << late->Error();
    EXPECT_TRUE(late->Text().empty());

    auto cancelled = Http::Send({.url = web.Url("/slow")});
    cancelled->Abort();
    // The request need not be done the moment Abort returns; the test pumps until it is.
    ASSERT_TRUE(PumpUntil([&] { return cancelled->IsDone(); }, 1000));
    EXPECT_EQ(cancelled->Error(), "Request aborted");
}

TEST_F(HttpClientTest, ShutdownEndsRequestsInFlightAsAbortedAndALaterOneStartsAfresh) {
    auto inFlight = Http::Send({.url = web.Url("/hold")});
    // Without this wait, Shutdown might run before the request had reached the server, and the
    // test would not cover one in flight.
    ASSERT_TRUE(PumpUntil([&] { return held.load(); }));
    Http::Shutdown();
    // There is no pumping here: the request must already be finished when Shutdown returns.
    ASSERT_TRUE(inFlight->IsDone());
    EXPECT_EQ(inFlight->GetResult(), Result::ConnectionError);
    EXPECT_EQ(inFlight->Error(), "Request aborted");
    EXPECT_TRUE(inFlight->Text().empty());

    // Sending again after Shutdown must work without any extra setup call.
    auto after = Done({.url = web.Url("/port")});
    EXPECT_EQ(after->GetResult(), Result::Success);
    Http::Shutdown();
}

TEST_F(HttpClientTest, FollowsOnlyHttpAndHttps) {
    // The scheme is refused both when it is asked for directly and when a server redirects to it,
    // as in the second request.
    EXPECT_EQ(Done({.url = "file:///etc/hostname"})->GetResult(), Result::ConnectionError);
    auto redirected = Done({.url = web.Url("/to-file")});
    EXPECT_EQ(redirected->GetResult(), Result::ConnectionError);
    EXPECT_TRUE(redirected->Text().empty());
}

// Uses no fixture, because it needs a TLS server with its own certificate instead of the plain
// one.
TEST(HttpsClient, RefusesASelfSignedCertificate) {
    const std::string base = (fs::temp_directory_path() / ("korvane-tls-" + std::to_string(::getpid()))).string();
    // Both files must exist before the server is constructed, since its constructor loads them.
    Korvane::Testing::WriteSelfSignedCertificate(base + ".crt", base + ".key");
    ServerThread<httplib::SSLServer> tls((base + ".crt").c_str(), (base + ".key").c_str());
    tls.server.Get("/",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    tls.Start();
    auto request = Http::Send({.url = tls.Url("/", "https"), .timeoutSeconds = 5});
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    // A timeout would also be a ConnectionError; the word in the message shows that the
    // certificate was the reason.
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Text().empty());
    fs::remove(base + ".crt");
    fs::remove(base + ".key");
}

}  // namespace
}  // namespace Engine::Web
