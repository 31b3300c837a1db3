#include "http_listener.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Korvane::Server {

HttpListener::HttpListener() {
    // Stopping waits for open keep-alive connections: keep that wait short.
    server.set_keep_alive_timeout(1);
}

HttpListener::~HttpListener() { Stop(); }

void HttpListener::Start(const std::string& what, const std::string& host, uint16_t port) {
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) throw std::runtime_error(what + ": cannot listen on " + host + ":" + std::to_string(port));
    host_ = host;
    port_ = static_cast<uint16_t>(bound);
    thread_ = std::thread([this] {
        server.listen_after_bind();
        ended_ = true;
    });
    // A stop before the loop runs would be lost and leave the thread listening for ever.
    while (!server.is_running() && !ended_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string HttpListener::Url() const {
    const bool v6 = host_.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

void HttpListener::Stop() {
    if (!thread_.joinable()) return;
    server.stop();
    thread_.join();
}

void Refuse(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(nlohmann::ordered_json{{"error", message}}.dump(), "application/json");
}

}  // namespace Korvane::Server
