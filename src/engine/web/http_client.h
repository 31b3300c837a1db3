#pragma once
/// The host's HTTP client. Requests run on one worker thread that keeps connections open for
/// reuse; their outcome is published on the main thread, once, between frames, so a request
/// polled each frame (IsDone, then the result) never changes while a frame reads it.
///
/// Only http and https are followed, redirects included. Server certificates get the normal
/// validation of chain and host name; one that fails it fails the request as a connection error.
///
///     auto request = Engine::Web::Http::Send({.url = url, .method = "POST", .body = bytes});
///     co_await Engine::Until([&] { return request->IsDone(); });   // or co_await request->Completion()
///     if (request->GetResult() != Engine::Web::Result::Success) log(request->Error());
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bytes.h"
#include "core/enum.h"
#include "core/task.h"

namespace Engine::Web {

/// How a request ended. ConnectionError: no answer (name lookup, connect, certificate, time-out,
/// cancellation); ProtocolError: an answer with a status of 400 or above; DataProcessingError: the
/// body could not be stored.
KORVANE_ENUM(Result, uint8_t, InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3,
             DataProcessingError = 4);

struct RequestOptions {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    /// Sent as the request body when `hasBody`; a POST without one sends no body at all.
    Bytes body;
    bool hasBody = false;
    /// The whole request, in seconds; 0 waits as long as the system lets it.
    double timeoutSeconds = 0;
    /// When set, the body goes into this file instead of memory. It is written beside its place
    /// and renamed over it on success; a failed request leaves any old file alone.
    std::string outputFile;
};

/// One request. Shared between its caller and the worker; the caller's view changes only on the
/// main thread.
class Request {
public:
    bool IsDone() const { return result_ != Result::InProgress; }
    Result GetResult() const { return result_; }
    /// The final status code, 0 without an answer.
    int64_t ResponseCode() const { return code_; }
    /// The body in memory (empty when it went into a file).
    const Bytes& Body() const { return body_; }
    std::string Text() const { return std::string(AsText(body_)); }
    /// What went wrong, empty on success: the transfer's own text, or the status line of an
    /// error answer.
    const std::string& Error() const { return error_; }

    /// Any thread. Bytes received so far and the expected total (0 when unknown).
    int64_t DownloadedBytes() const { return downloaded_.load(std::memory_order_relaxed); }
    int64_t ExpectedBytes() const { return expected_.load(std::memory_order_relaxed); }
    /// 0 to 1; 0 while the total is unknown, 1 once done.
    float DownloadProgress() const;

    /// Stops the transfer; the request then ends as a connection error "Request aborted".
    void Abort();
    /// Finishes (on the main thread) when the request is done, never with an error.
    Task<void> Completion() const { return done_.GetTask(); }

private:
    friend class Worker;
    Result result_ = Result::InProgress;
    int64_t code_ = 0;
    Bytes body_;
    std::string error_;
    std::atomic<int64_t> downloaded_{0};
    std::atomic<int64_t> expected_{0};
    std::atomic<bool> aborted_{false};
    TaskSource<void> done_;
};

class Http {
public:
    /// Starts a request at once. Any thread; the outcome is published on the main thread.
    static std::shared_ptr<Request> Send(RequestOptions options);
    /// Main thread, at exit: ends every request in flight as aborted ("Request aborted"), joins
    /// the worker and frees its connections. A later Send starts a new worker.
    static void Shutdown();
    /// A URL-encoded form body ("a=1&b=x%20y") of the fields, in order.
    static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
};

}  // namespace Engine::Web
