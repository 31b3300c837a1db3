#include "web_server.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

namespace Korvane::Server {

namespace {

void AnswerForm(const httplib::Request& request, httplib::Response& response) {
    std::string text = "form:";
    const char* separator = " ";
    // Listed by name; fields of one name keep the order of the body.
    for (const auto& [name, value] : request.params) {
        text += separator + name + "=" + value;
        separator = ", ";
    }
    response.set_content(text, "text/plain");
}

void AnswerJson(const httplib::Request& request, httplib::Response& response) {
    nlohmann::ordered_json reply;
    try {
        reply["contentType"] = request.get_header_value("Content-Type");
        reply["echo"] = nlohmann::ordered_json::parse(request.body);
    } catch (const nlohmann::json::exception& e) {
        response.status = 400;
        response.set_content(nlohmann::ordered_json{{"error", e.what()}}.dump(), "application/json");
        return;
    }
    response.set_content(reply.dump(), "application/json");
}

}  // namespace

struct WebServer::Impl {
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

WebServer::WebServer(const std::string& host, uint16_t port) : impl_(std::make_unique<Impl>()) {
    auto& server = impl_->server;
    server.Post("/form", AnswerForm);
    server.Post("/json", AnswerJson);
    // Stopping waits for open keep-alive connections: keep that wait short.
    server.set_keep_alive_timeout(1);
    impl_->port = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (impl_->port <= 0) throw std::runtime_error("web server: cannot listen on " + host + ":" + std::to_string(port));
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
}

WebServer::~WebServer() { Stop(); }

uint16_t WebServer::Port() const { return static_cast<uint16_t>(impl_->port); }

void WebServer::Stop() {
    if (!impl_->thread.joinable()) return;
    impl_->server.stop();
    impl_->thread.join();
}

}  // namespace Korvane::Server
