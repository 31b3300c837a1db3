#pragma once
/// The development web server: the endpoints that the host's form and JSON posts reach. It runs
/// on its own thread from construction to Stop.
///
///   POST /form  -> text "form: a=1, b=2": the fields received, in order
///   POST /json  -> {"contentType": ..., "echo": <the posted JSON>}; a body that is not JSON is
///                  answered 400 with {"error": ...}
#include <cstdint>
#include <memory>
#include <string>

namespace Korvane::Server {

class WebServer {
public:
    /// Listens on `host` (a numeric address); port 0 lets the system choose one.
    explicit WebServer(const std::string& host = "127.0.0.1", uint16_t port = 0);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    uint16_t Port() const;
    /// "http://host:port".
    std::string Url() const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvane::Server
