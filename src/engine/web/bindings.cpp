/*
 * Registers the HTTP client's result codes, options, requests and sending functions with the
 * script types, under Engine.Web names. A script fills a RequestOptions and hands it to Send, or
 * calls Get with just an address and an output file. Both return the Request that it then watches.
 */
#include "engine/web/bindings.h"

#include "engine/web/http_client.h"
#include "script/class_builder.h"
#include "script/task_convert.h"

namespace Engine {

void BindWeb(Script::Types& types) {
    using Web::Http;
    using Web::Request;
    using Web::RequestOptions;
    types.Enum<Web::Result>("Engine.Web.Result");
    types.Class<RequestOptions>("Engine.Web.RequestOptions")
        .Constructor([] { return RequestOptions{}; })
        .Field("url", &RequestOptions::url)
        .Field("method", &RequestOptions::method)
        .Property(
            "body", [](const RequestOptions& o) { return o.body; },
            [](RequestOptions& o, Bytes body) {
                // Setting the body also sets `hasBody`, without which a POST would go out empty.
                // The client reads the flag, not the body's size.
                o.body = std::move(body);
                o.hasBody = true;
            })
        .Field("timeoutSeconds", &RequestOptions::timeoutSeconds)
        .Field("outputFile", &RequestOptions::outputFile)
        .Method("AddHeader", [](RequestOptions& o, std::string name, std::string value) {
            // Headers are appended, never replaced, so adding one name twice gives two header
            // lines.
            o.headers.emplace_back(std::move(name), std::move(value));
        });
    types.Class<Request>("Engine.Web.Request")
        .Method("IsDone", &Request::IsDone)
        .Method("GetResult", &Request::GetResult)
        .Method("Abort", &Request::Abort)
        .Method("Completion", &Request::Completion)
        .Property("responseCode", &Request::ResponseCode)
        .Property("text", &Request::Text)
        .Property("error", &Request::Error)
        .Property("downloadedBytes", &Request::DownloadedBytes)
        .Property("expectedBytes", &Request::ExpectedBytes)
        .Property("downloadProgress", &Request::DownloadProgress);
    types.Class<Http>("Engine.Web.Http")
        .Static("Send", &Http::Send)
        .Static("Get", [](std::string url, std::string outputFile) {
            // Fields not named here keep their defaults: method GET, no headers and no time limit.
            return Http::Send({.url = std::move(url), .outputFile = std::move(outputFile)});
        });
}

}  // namespace Engine
