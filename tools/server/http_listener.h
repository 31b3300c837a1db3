#pragma once
/// An HTTP server of the development servers, listening on its own thread from Start to Stop.
/// The owner registers its routes on `server` before Start.
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace Korvane::Server {

class HttpListener {
public:
    HttpListener();
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    /// Listens on `host` (a numeric address); port 0 lets the system choose one. `what` names the
    /// server in the error thrown when it cannot listen.
    void Start(const std::string& what, const std::string& host, uint16_t port);
    uint16_t Port() const { return port_; }
    /// "http://host:port", with an IPv6 host in brackets.
    std::string Url() const;
    /// Closes the listener and joins the thread; answers under way finish first.
    void Stop();

    httplib::Server server;

private:
    std::string host_;
    uint16_t port_ = 0;
    std::atomic<bool> ended_ = false;  // the listening loop has returned
    std::thread thread_;
};

/// The answer to a request the server refuses: the status and {"error": message}.
void Refuse(httplib::Response& response, int status, const std::string& message);

}  // namespace Korvane::Server
