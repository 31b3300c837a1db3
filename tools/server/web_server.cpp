/*
 * Echoes posted forms and JSON back to the sender through two handlers that share no state. The
 * constructor binds them to their paths and starts the listener held in Impl; the other methods
 * forward to that listener.
 */
#include "web_server.h"

#include <nlohmann/json.hpp>

#include "http_listener.h"

namespace Korvane::Server {

namespace {

void AnswerForm(const httplib::Request& request, httplib::Response& response) {
    std::string text = "form:";
    // A space before the first field, a comma after: a=1 and b=2 give "form: a=1, b=2", no fields
    // just "form:".
    const char* separator = " ";
    // Listed by name; fields of one name keep the order of the body.
    for (const auto& [name, value] : request.params) {
        text += separator + name + "=" + value;
        separator = ", ";
    }
    response.set_content(text, "text/plain");
}

void AnswerJson(const httplib::Request& request, httplib::Response& response) {
    // Ordered, so the echoed object keeps its keys as posted.
    nlohmann::ordered_json reply;
    try {
        reply["contentType"] = request.get_header_value("Content-Type");
        // An empty or malformed body throws here, and the half-filled reply is dropped.
        reply["echo"] = nlohmann::ordered_json::parse(request.body);
    } catch (const nlohmann::json::exception& e) {
        return Refuse(response, 400, e.what());
    }
    response.set_content(reply.dump(), "application/json");
}

}  // namespace

struct WebServer::Impl {
    HttpListener listener;
};

WebServer::WebServer(const std::string& host, uint16_t port) : impl_(std::make_unique<Impl>()) {
    // Routes go in before Start, so no request can arrive ahead of them.
    impl_->listener.server.Post("/form", AnswerForm);
    impl_->listener.server.Post("/json", AnswerJson);
    impl_->listener.Start("web server", host, port);
}

// Runs even after an explicit Stop, so the listener must accept a second one.
WebServer::~WebServer() { Stop(); }

uint16_t WebServer::Port() const { return impl_->listener.Port(); }

std::string WebServer::Url() const { return impl_->listener.Url(); }

void WebServer::Stop() { impl_->listener.Stop(); }

}  // namespace Korvane::Server
