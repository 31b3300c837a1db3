/*
 * Answers GET requests for content files from published folder trees, each kept under its version,
 * and spoils chosen answers on demand. Get checks the path, lets Resolve find the content name and
 * file, lets Take count the name and use up a fault, and then refuses or calls Send. Send leaves
 * the open file with the connection, which calls SendPiece for the body piece by piece. `mutex`
 * guards the trees, faults and counts that the public methods share with the answering threads,
 * while `paceMutex` and `pace` let Stop wake slow answers.
 */
#include "content_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "content_version.h"
#include "http_listener.h"

namespace Korvane::Server {

namespace fs = std::filesystem;

namespace {

constexpr size_t kChunk = 64 * 1024;  // bytes read and sent at a time
constexpr int kPacesPerSecond = 10;   // a slow answer sends this many pieces a second
constexpr int kAnswerThreads = 16;    // slow answers hold a thread each

int64_t ReadCount(const std::string& item, std::string_view digits) {
    int64_t value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole value, so "12x", an empty value and one too large for
    // int64_t are refused. from_chars accepts a minus sign, which the last test catches.
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0)
        throw std::invalid_argument("fault: \"" + item + "\" needs a count of 0 or more");
    return value;
}

/// True when every segment of a relative path is a plain name: nothing leaves the tree.
bool PlainPath(const std::string& path) {
    size_t start = 0;
    // The loop also runs when start equals the size, so an empty path and a trailing '/' both give
    // an empty segment and fail. A leading '/' fails likewise, which matters because Resolve joins
    // the path to a tree, and joining an absolute path would drop the tree.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        // The length 2 is given because the second character searched for is a NUL, at which a
        // plain literal would end.
        if (segment.empty() || segment == "." || segment == ".." ||
            segment.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

/// The content name of a file path: without its md5 when it carries one.
std::string NameOf(const std::string& path) {
    constexpr size_t kMd5 = 32;
    // At least one character must stand before the dot. "ui/a." followed by 32 lowercase hex
    // digits gives "ui/a"; with uppercase digits the path stays whole.
    if (path.size() <= kMd5 + 1 || path[path.size() - kMd5 - 1] != '.') return path;
    const bool md5 = std::all_of(path.end() - kMd5, path.end(),
                                 [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    return md5 ? path.substr(0, path.size() - kMd5 - 1) : path;
}

/// What a request names: the content name its faults and counts go by, and the file, if any.
struct Target {
    std::string name;
    std::optional<fs::path> file;
};

/// The file of one answer, read in pieces as the connection takes them.
struct Answer {
    // The descriptor lives as long as the last owner of the Answer: Send alone when it refuses,
    // otherwise the content provider that shares it.
    int fd = -1;
    Fault fault;
    int64_t cut = 0;  // body bytes to send before the connection is cut
    int64_t sent = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    ~Answer() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

Fault ParseFault(const std::string& spec) {
    Fault fault;
    size_t start = 0;
    // The body runs once even for an empty text, which then fails as an unknown item, as does the
    // empty item after a trailing comma. Items add up in one Fault, and a repeated key overwrites:
    // "404,times:2" answers 404 twice.
    do {
        const size_t end = std::min(spec.find(',', start), spec.size());
        const std::string item = spec.substr(start, end - start);
        const size_t colon = item.find(':');
        const std::string key = item.substr(0, colon);
        const std::string_view value = colon == std::string::npos ? "" : std::string_view(item).substr(colon + 1);
        if (key.size() == 3 && colon == std::string::npos &&
            std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            fault.status = std::stoi(key);
            if (fault.status < 400 || fault.status > 599)
                throw std::invalid_argument("fault: \"" + item + "\" is not an error status");
        } else if (key == "wrong" && colon == std::string::npos) {
            fault.wrongBytes = true;
        } else if (key == "cut" && colon != std::string::npos) {
            fault.cutAfter = ReadCount(item, value);
        } else if (key == "rate" && colon != std::string::npos) {
            fault.bytesPerSecond = ReadCount(item, value);
            if (fault.bytesPerSecond == 0) throw std::invalid_argument("fault: \"" + item + "\" needs a rate above 0");
        } else if (key == "times" && colon != std::string::npos) {
            const int64_t times = ReadCount(item, value);
            // The upper bound keeps the cast to int in range.
            if (times == 0 || times > 1000000) throw std::invalid_argument("fault: \"" + item + "\" needs 1 or more");
            fault.times = static_cast<int>(times);
        } else {
            throw std::invalid_argument("fault: \"" + item +
                                        "\" is not a status, \"cut:N\", \"wrong\", \"rate:N\" or \"times:N\"");
        }
        start = end + 1;
    } while (start <= spec.size());
    return fault;
}

struct ContentServer::Impl {
    HttpListener listener;
    mutable std::mutex mutex;
    std::map<ContentVersion, fs::path> trees;
    std::map<std::string, Fault> faults;
    std::map<std::string, int> requests;
    std::atomic<bool> stopping = false;
    std::mutex paceMutex;
    std::condition_variable pace;  // woken by Stop

    /// The file a request path below a line's folder names, in the trees of that line.
    Target Resolve(const ContentVersion& line, const std::string& rest) const {
        std::lock_guard lock(mutex);
        // The searched text is 14 characters long, so "Bundles/Android/version_list.1.2.3" splits
        // into the version 1.2.3 and the name "Bundles/Android/version_list", under which the list
        // lies in that version's tree. If no version follows, the path is treated as a content
        // file.
        const size_t list = rest.rfind("/version_list.");
        const auto version = list == std::string::npos ? std::nullopt : ContentVersion::Parse(rest.substr(list + 14));
        if (version) {
            // The name is set even when no tree has the file, so Take can still count and spoil
            // the request.
            Target target{rest.substr(0, list) + "/version_list", std::nullopt};
            const auto tree = version->SameLine(line) ? trees.find(*version) : trees.end();
            if (tree != trees.end() && fs::is_regular_file(tree->second / target.name))
                target.file = tree->second / target.name;
            return target;
        }
        Target target{NameOf(rest), std::nullopt};
        for (auto tree = trees.rbegin(); tree != trees.rend() && !target.file; ++tree) {
            // Looks for `rest` and not target.name, because the file lies in the tree under the
            // name as requested, md5 included.
            if (tree->first.SameLine(line) && fs::is_regular_file(tree->second / rest))
                target.file = tree->second / rest;
        }
        return target;
    }

    /// Counts the request and takes one use of the fault that spoils it.
    Fault Take(const std::string& name) {
        std::lock_guard lock(mutex);
        ++requests[name];
        auto found = faults.find(name);
        if (found == faults.end()) found = faults.find("*");
        if (found == faults.end()) return {};
        // Copied before the countdown, because erase destroys the entry. A `times` of 2 goes to 1,
        // then to 0, where the entry is removed; -1 is never counted down. Once a name's own fault
        // is gone, "*" applies to it.
        const Fault fault = found->second;
        if (fault.times > 0 && --found->second.times == 0) faults.erase(found);
        return fault;
    }

    void Get(const httplib::Request& request, httplib::Response& response) {
        // Parse wants three numbers, so ".0" fills the place of the fix number.
        const auto line = ContentVersion::Parse(request.matches[1].str() + "." + request.matches[2].str() + ".0");
        const std::string rest = request.matches[3].str();
        if (!line || !PlainPath(rest)) return Refuse(response, 404, "no such file");
        const Target target = Resolve(*line, rest);
        // Comes before the test for a missing file, so requests for a file in no tree are counted
        // and can meet a fault. A path refused above is not counted.
        const Fault fault = Take(target.name);
        if (fault.status != 0) return Refuse(response, fault.status, "spoiled by a fault");
        if (!target.file) return Refuse(response, 404, "no such file");
        Send(*target.file, fault, response);
    }

    void Send(const fs::path& file, const Fault& fault, httplib::Response& response) {
        auto answer = std::make_shared<Answer>();
        answer->fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        std::error_code error;
        const auto size = static_cast<int64_t>(fs::file_size(file, error));
        if (answer->fd < 0 || error) return Refuse(response, 500, "cannot read the file");
        answer->fault = fault;
        answer->cut = fault.cutAfter >= 0 ? std::min(fault.cutAfter, size) : size;
        // The full size is announced even when `cut` is smaller, so a client can tell that the
        // body broke off early.
        response.set_content_provider(static_cast<size_t>(size), "application/octet-stream",
                                      [this, answer](size_t offset, size_t length, httplib::DataSink& sink) {
                                          return SendPiece(*answer, offset, length, sink);
                                      });
    }

    /// Sends the next piece of an answer; false ends it and closes the connection.
    bool SendPiece(Answer& answer, size_t offset, size_t length, httplib::DataSink& sink) {
        const int64_t rate = answer.fault.bytesPerSecond;
        // `offset` is the place in the file, while `sent` is what this answer has delivered; the
        // cut and the pace go by `sent`.
        size_t piece = std::min({length, kChunk, static_cast<size_t>(answer.cut - answer.sent)});
        if (rate > 0) {
            piece = std::min(piece, static_cast<size_t>(std::max<int64_t>(1, rate / kPacesPerSecond)));
            // A piece is due when the bytes before it have used up their time. At 1000 bytes a
            // second a piece is 100 bytes, and once 300 are out the next is due 300 ms after the
            // start. Reckoning from the start keeps small delays from adding up. Below 10 bytes a
            // second the division gives 0, hence the minimum of 1.
            const auto due = answer.start + std::chrono::microseconds(answer.sent * 1000000 / rate);
            std::unique_lock lock(paceMutex);
            pace.wait_until(lock, due, [this] { return stopping.load(); });
        }
        // A piece of 0 means the cut is reached.
        if (piece == 0 || stopping) return false;
        char buffer[kChunk];
        // A short read is no error: only `got` bytes are sent and counted, and the next call goes
        // on from there.
        const ssize_t got = ::pread(answer.fd, buffer, piece, static_cast<off_t>(offset));
        if (got <= 0) return false;
        if (answer.fault.wrongBytes) {
            for (ssize_t i = 0; i < got; ++i)
                buffer[i] = static_cast<char>(~buffer[i]);
        }
        if (!sink.write(buffer, static_cast<size_t>(got))) return false;
        answer.sent += got;
        return true;
    }
};

ContentServer::ContentServer(const std::string& host, uint16_t port) : impl_(std::make_unique<Impl>()) {
    auto& server = impl_->listener.server;
    // Must be set before Start; httplib takes ownership of the pool.
    server.new_task_queue = [] { return new httplib::ThreadPool(kAnswerThreads); };
    server.Get(R"(/(\d{1,9})\.(\d{1,9})/(.+))",
               [this](const httplib::Request& request, httplib::Response& response) { impl_->Get(request, response); });
    impl_->listener.Start("content server", host, port);
}

// The handlers use impl_, so they have to end before it is destroyed.
ContentServer::~ContentServer() { Stop(); }

uint16_t ContentServer::Port() const { return impl_->listener.Port(); }

std::string ContentServer::Url() const { return impl_->listener.Url(); }

void ContentServer::Publish(const std::string& version, const fs::path& tree) {
    const auto parsed = ContentVersion::Parse(version);
    if (!parsed) throw std::invalid_argument("content server: \"" + version + "\" is not a version of three numbers");
    if (!fs::is_directory(tree)) throw std::invalid_argument("content server: " + tree.string() + " is not a folder");
    std::lock_guard lock(impl_->mutex);
    // Stored as an absolute path, so a later change of the working directory does not move the
    // tree.
    impl_->trees[*parsed] = fs::absolute(tree);
}

void ContentServer::SetFault(const std::string& name, const Fault& fault) {
    std::lock_guard lock(impl_->mutex);
    // Take counts down only above 0, so a stored 0 would never lift; it removes the fault instead.
    if (fault.times == 0)
        impl_->faults.erase(name);
    else
        impl_->faults[name] = fault;
}

void ContentServer::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

int ContentServer::Requests(const std::string& name) const {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->requests.find(name);
    return found == impl_->requests.end() ? 0 : found->second;
}

void ContentServer::Stop() {
    {
        // The lock is needed although the flag is atomic: without it SendPiece could read false,
        // miss the notification and sleep until its piece is due.
        std::lock_guard lock(impl_->paceMutex);
        impl_->stopping = true;
    }
    impl_->pace.notify_all();
    impl_->listener.Stop();
}

}  // namespace Korvane::Server
