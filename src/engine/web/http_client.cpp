/*
 * Runs HTTP transfers through libcurl's multi interface on one background thread and hands their
 * outcomes to the main thread. Send queues a request and wakes the thread, whose loop starts
 * queued requests, drives the transfers, collects the finished ones and drops the cancelled ones.
 * While the thread runs, outcomes are posted to the main loop and written into the request there,
 * so the result fields need no lock; byte counts and the abort flag cross threads as atomics.
 * Shutdown joins the thread first and then publishes what is left itself.
 */
#include "engine/web/http_client.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "core/loop.h"

namespace Engine::Web {

// A finished request gives 1 even if it failed or its total was never known. Before that, 50 of
// 200 bytes gives 0.25, and a total of 0 gives 0 instead of a division by zero.
float Request::DownloadProgress() const {
    if (IsDone()) return 1;
    const int64_t expected = ExpectedBytes();
    return expected > 0 ? static_cast<float>(DownloadedBytes()) / static_cast<float>(expected) : 0;
}

/// The worker thread with its multi handle. Everything below runs on that thread except Submit,
/// Wake and Stop.
class Worker {
public:
    // The multi handle must exist before the thread starts, since Run uses it at once.
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
    // The thread holds `this`, so a worker must stay at one address.
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    /// At static destruction the main loop may be gone: nothing is published then.
    ~Worker() { Stop(false); }

    /// Joins the thread, then ends every request still running or waiting to start as aborted,
    /// publishing the outcome at once when asked. Runs on the main thread, which nothing else
    /// publishes to any more.
    void Stop(bool publish) {
        // The first call joins the thread, so a later one, such as the destructor's after
        // Shutdown, returns here and frees nothing twice.
        if (!thread_.joinable()) return;
        stopping_ = true;
        // Without the wake, the join could wait up to a second for the poll to time out.
        Wake();
        thread_.join();
        for (auto& t : active_) {
            // Finish looks at this flag first, so even a transfer that has just succeeded ends as
            // aborted and its part file is removed.
            t->request->aborted_ = true;
            curl_multi_remove_handle(multi_, t->easy);
            Outcome outcome = Finish(*t, CURLE_ABORTED_BY_CALLBACK, true);
            if (publish) Publish(*t->request, std::move(outcome));
        }
        active_.clear();
        std::lock_guard lock(mutex_);
        // These never got a curl handle or a file, so there is only an outcome to publish.
        for (auto& [request, options] : incoming_) {
            request->aborted_ = true;
            if (publish) Publish(*request, {Result::ConnectionError, 0, "Request aborted", {}});
        }
        incoming_.clear();
        curl_multi_cleanup(multi_);
    }

    void Submit(std::shared_ptr<Request> request, RequestOptions options) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back({std::move(request), std::move(options)});
        }
        Wake();
    }
    void Wake() { curl_multi_wakeup(multi_); }

private:
    // A started request with everything curl points into: the body to send, the error buffer and
    // the struct itself. It is held by unique_ptr so that its address stays the same while
    // `active_` grows and shrinks.
    struct Transfer {
        std::shared_ptr<Request> request;
        RequestOptions options;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        Bytes body;
        std::string statusLine;
        std::FILE* file = nullptr;
        std::string partPath;
        bool writeFailed = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    void Run() {
        while (!stopping_) {
            TakeIncoming();
            curl_multi_perform(multi_, &running_);
            ReapDone();
            AbortCancelled();
            // Sleeps until a socket is ready, Wake is called or a second has passed. A wake that
            // comes before the poll is not lost: curl then lets the next poll return at once.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // Swaps the queue out under the lock and starts the requests after releasing it, so Submit
    // never waits for files to open.
    void TakeIncoming() {
        std::vector<std::pair<std::shared_ptr<Request>, RequestOptions>> taken;
        {
            std::lock_guard lock(mutex_);
            taken.swap(incoming_);
        }
        for (auto& [request, options] : taken)
            Start(std::move(request), std::move(options));
    }

    void Start(std::shared_ptr<Request> request, RequestOptions options) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->options = std::move(options);
        t->easy = curl_easy_init();
        // The options must already be in the transfer, because curl does not copy the POST body
        // and reads it from there while sending.
        Configure(*t);
        if (!t->options.outputFile.empty()) {
            t->partPath = t->options.outputFile + ".part";
            // A folder that cannot be made shows as the file failing to open, on this thread.
            std::error_code ignored;
            const auto folder = std::filesystem::path(t->partPath).parent_path();
            if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
            t->file = std::fopen(t->partPath.c_str(), "wb");
            if (!t->file) {
                // The handle has not joined the multi handle yet, so the transfer ends here and
                // not through Complete. With `started` false the status stays 0.
                PostOutcome(t->request, Finish(*t, CURLE_WRITE_ERROR, false));
                return;
            }
        }
        curl_multi_add_handle(multi_, t->easy);
        active_.push_back(std::move(t));
    }

    void Configure(Transfer& t) {
        CURL* e = t.easy;
        const RequestOptions& o = t.options;
        curl_easy_setopt(e, CURLOPT_URL, o.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        // Keeps curl from using signals for its time-outs, which do not suit a process with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        // Lets ReapDone get from a finished curl handle back to its transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        // 2.5 seconds becomes 2500 ms; at 0 or below no limit is set.
        if (o.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeoutSeconds * 1000));
        if (o.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.hasBody ? o.body.size() : 0));
            // A POST without a body gets size 0 and a non-null pointer, as curl would take a null
            // one as a sign to ask its read callback for data.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, o.hasBody ? reinterpret_cast<const char*>(o.body.data()) : "");
        } else if (o.method != "GET") {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, o.method.c_str());
        }
        for (const auto& [name, value] : o.headers) {
            std::string line = name;
            line.append(": ").append(value);
            t.headers = curl_slist_append(t.headers, line.c_str());
        }
        // A POST body larger than 1 KiB would otherwise wait for "100 Continue".
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        // Switches on OnProgress, which feeds the byte counts and can stop a transfer midway.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t.file) {
            if (std::fwrite(data, 1, n, t.file) != n) {
                t.writeFailed = true;
                // A count other than `n` makes curl end the transfer with a write error, which
                // Finish reports as DataProcessingError.
                return 0;
            }
        } else {
            t.body.insert(t.body.end(), data, data + n);
        }
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // Each answer in a redirect chain overwrites the line, so the last one remains.
            // "HTTP/1.1 404 Not Found" plus its line break is cut after index 21, leaving 22
            // characters.
            t.statusLine = line.substr(0, line.find_last_not_of("\r\n") + 1);
            t.body.clear();  // a redirect's or an interim answer's body is not the result
        }
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto& t = *static_cast<Transfer*>(user);
        t.request->expected_.store(total, std::memory_order_relaxed);
        t.request->downloaded_.store(now, std::memory_order_relaxed);
        // A nonzero return makes curl stop the transfer, which ReapDone then finds as finished.
        return t.request->aborted_ ? 1 : 0;
    }

    void ReapDone() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // The result is passed by value because `msg` is no longer valid once Complete removes
            // the handle.
            Complete(t, msg->data.result);
        }
    }

    // Ends cancelled transfers without waiting for curl to call OnProgress. Complete erases the
    // entry, so the index stays put: if entry 1 of 0 to 2 is cancelled, the old entry 2 becomes
    // entry 1 and is looked at next.
    void AbortCancelled() {
        for (size_t i = 0; i < active_.size();) {
            if (active_[i]->request->aborted_) {
                Complete(active_[i].get(), CURLE_ABORTED_BY_CALLBACK);
            } else {
                ++i;
            }
        }
    }

    // The order matters: the handle leaves the multi handle before Finish frees it, and the erase
    // comes last because it destroys `*t`.
    void Complete(Transfer* t, CURLcode code) {
        curl_multi_remove_handle(multi_, t->easy);
        PostOutcome(t->request, Finish(*t, code, true));
        std::erase_if(active_, [t](const auto& p) { return p.get() == t; });
    }

    struct Outcome {
        Result result;
        long status;
        std::string error;
        Bytes body;
    };

    /// The transfer's outcome; closes its file and frees its handles.
    Outcome Finish(Transfer& t, CURLcode code, bool started) {
        long status = 0;
        if (started) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // Closed before the rename or removal below, so that buffered bytes are written out and
        // systems that refuse to move an open file can do it.
        if (t.file) std::fclose(t.file);
        Result result = Result::Success;
        std::string error;
        // Cancellation comes before every other cause, so a request aborted just as it finished
        // still reports the abort.
        if (t.request->aborted_) {
            result = Result::ConnectionError;
            error = "Request aborted";
        } else if (code != CURLE_OK) {
            result = t.writeFailed || code == CURLE_WRITE_ERROR ? Result::DataProcessingError : Result::ConnectionError;
            error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
        } else if (status >= 400) {
            // To curl an answer such as 404 is a completed transfer, so the status is judged here.
            // A body held in memory is still returned, while a part file is removed.
            result = Result::ProtocolError;
            error = t.statusLine.empty() ? "HTTP/1.1 " + std::to_string(status) : t.statusLine;
        }
        std::error_code ignored;
        if (!t.partPath.empty()) {
            if (result == Result::Success) {
                std::filesystem::rename(t.partPath, t.options.outputFile, ignored);
            } else {
                std::filesystem::remove(t.partPath, ignored);
            }
        }
        curl_slist_free_all(t.headers);
        curl_easy_cleanup(t.easy);
        return {result, status, std::move(error), std::move(t.body)};
    }

    /// Worker thread: the outcome reaches the request between frames.
    static void PostOutcome(std::shared_ptr<Request> request, Outcome&& outcome) {
        // The closure owns the request, so publishing works even if the caller has let go of it.
        // It is mutable so that the outcome can be moved out.
        Loop::Main().Post([request = std::move(request), outcome = std::move(outcome)]() mutable {
            Publish(*request, std::move(outcome));
        });
    }
    /// Main thread only.
    static void Publish(Request& request, Outcome&& outcome) {
        request.code_ = outcome.status;
        request.body_ = std::move(outcome.body);
        request.error_ = std::move(outcome.error);
        request.result_ = outcome.result;
        // Comes last, so that code awaiting Completion finds the other fields filled in.
        request.done_.SetResult();
    }

    CURLM* multi_ = nullptr;
    // Guards `incoming_`, which callers fill and the worker empties. `active_` needs no lock: it
    // belongs to the worker thread until Stop has joined it.
    std::mutex mutex_;
    std::vector<std::pair<std::shared_ptr<Request>, RequestOptions>> incoming_;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::atomic<bool> stopping_{false};
    int running_ = 0;
    std::thread thread_;
};

namespace {

/// The worker exists from the first request to Http::Shutdown; a request after that starts a new
/// one. The lock keeps a worker alive while another thread submits to it or wakes it.
struct WorkerSlot {
    std::mutex mutex;
    std::unique_ptr<Worker> worker;
};

// Made on first use. If Shutdown was not called, its destruction at exit destroys the worker,
// which joins the thread without publishing.
WorkerSlot& Slot() {
    static WorkerSlot slot;
    return slot;
}

}  // namespace

void Request::Abort() {
    // Set before the wake, so that the woken loop sees it. A request still in the queue is started
    // first and dropped in the same round. Once Finish has built the outcome, the flag changes
    // nothing.
    aborted_ = true;
    std::lock_guard lock(Slot().mutex);
    if (Slot().worker) Slot().worker->Wake();
}

std::shared_ptr<Request> Http::Send(RequestOptions options) {
    auto request = std::make_shared<Request>();
    std::lock_guard lock(Slot().mutex);
    if (!Slot().worker) Slot().worker = std::make_unique<Worker>();
    Slot().worker->Submit(request, std::move(options));
    return request;
}

void Http::Shutdown() {
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard lock(Slot().mutex);
        // Only the swap is done under the lock. Stop publishes outcomes, and code that runs on
        // completion may call Send or Abort, which take this same lock and would deadlock.
        worker.swap(Slot().worker);
    }
    if (worker) worker->Stop(true);
}

std::string Http::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even an empty first field adds "=", so testing `out` is enough to place the separators.
        // Fields q = "a&b" and n = "" give "q=a%26b&n=".
        if (!out.empty()) out += '&';
        char* n = curl_easy_escape(nullptr, name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        out += n;
        out += '=';
        out += v;
        curl_free(n);
        curl_free(v);
    }
    return out;
}

}  // namespace Engine::Web
