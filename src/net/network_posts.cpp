// The network manager's HTTP posts: routines that send, wait for the answer across frames and
// hand it to the caller's callback.
#include "core/format.h"
#include "engine/scene/log.h"
#include "engine/web/http_client.h"
#include "framework/log.h"
#include "net/network_manager.h"

namespace Korvane {

using Engine::Web::Http;
using Engine::Web::Request;
using Engine::Web::RequestOptions;
using Engine::Web::Result;

// What SendJson hands to both JSON posts. An empty error is the only sign of success, so a failure
// must always fill it.
struct NetworkManager::PostResult {
    std::string error;  // "" on success
    std::string text;
    int64_t code = 0;
};

namespace {

/// The address without its query, which may carry a token: that part never reaches a log.
std::string ForLog(const std::string& url) { return url.substr(0, url.find('?')); }

// Meaningful only once the request is done; both callers wait for that first.
bool Failed(const Request& request) {
    return request.GetResult() == Result::ConnectionError || request.GetResult() == Result::ProtocolError ||
           request.GetResult() == Result::DataProcessingError;
}

}  // namespace

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
Engine::Routine NetworkManager::Post(std::string url, std::string data, PostCallback callback) {
    RequestOptions options;
    options.url = url;
    options.method = "POST";
    options.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    // The text is split and then encoded again by EncodeForm, so callers pass plain names and
    // values. A throw from SplitForm ends the routine here, ahead of Http::Send.
    options.body = Engine::ToBytes(Http::EncodeForm(SplitForm(data)));
    options.hasBody = true;
    options.timeoutSeconds = timeout;
    std::shared_ptr<Request> request = Http::Send(std::move(options));
    // Suspends until the request is done. The captured reference stays valid because request lives
    // in the coroutine's frame.
    co_await Engine::Until([&request] { return request->IsDone(); });
    if (Failed(*request)) {
        Engine::Debug::Log(request->Error());
        // The response text is passed on failure too, as it may hold the server's explanation.
        if (callback) callback(request->Error(), request->Text());
    } else if (callback) {
        callback("", request->Text());
    }
}

Engine::Task<NetworkManager::PostResult> NetworkManager::SendJson(std::string url, std::string json,
                                                                  int32_t timeoutSeconds) {
    RequestOptions options;
    options.url = url;
    options.method = "POST";
    options.headers = {{"Content-Type", "application/json;charset=utf-8"}};
    // An empty json text sends the POST without a body.
    options.hasBody = !json.empty();
    options.body = Engine::ToBytes(json);
    options.timeoutSeconds = timeoutSeconds;
    std::shared_ptr<Request> request = Http::Send(std::move(options));
    Engine::Task<void> done = request->Completion();
    co_await done;
    // Text and code are filled before the failure test, so the callback receives them either way.
    PostResult result{"", request->Text(), request->ResponseCode()};
    if (Failed(*request)) {
        Log::Info("NetworkManager post err, url: {0}, code: {1}, err: {2}",
                  {ForLog(url), result.code, request->Error()});
        // Keeps the error non-empty: a failed request with code 500 and no error text reports
        // "http error: 500" instead of looking like success.
        result.error = request->Error().empty() ? Engine::Format("http error: {0}", result.code) : request->Error();
    }
    co_return result;
}

Engine::Routine NetworkManager::PostJson(std::string url, std::string json, PostCallback callback,
                                         int32_t timeoutSeconds) {
    auto send = SendJson(std::move(url), std::move(json), timeoutSeconds);
    PostResult result = co_await send;
    // Drops the status code; PostJsonWithStatusCode differs only in passing it on.
    if (callback) callback(result.error, result.text);
}

Engine::Routine NetworkManager::PostJsonWithStatusCode(std::string url, std::string json, PostStatusCallback callback,
                                                       int32_t timeoutSeconds) {
    auto send = SendJson(std::move(url), std::move(json), timeoutSeconds);
    PostResult result = co_await send;
    if (callback) callback(result.error, result.text, result.code);
}

}  // namespace Korvane
