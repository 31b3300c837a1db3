/*
 * Downloads one file under a pending name, hashes the bytes on a second thread while they arrive,
 * and moves the file to its target only when the md5 matches. Run sends the request, lets the
 * hasher follow the client's partial file, reports progress once a frame, then tells the hasher
 * how the transfer ended and waits for the digest. PlaceChecked takes the final decision, also for
 * WriteFile, whose bytes are already in memory.
 */
#include "content/update/download_task.h"

#include <openssl/evp.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "engine/web/http_client.h"
#include "framework/log.h"
#include "framework/util.h"

namespace Korvane {
namespace {

namespace fs = std::filesystem;

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// The high half of a byte comes first, so 0x3c becomes "3c". The digits are lower case and
// PlaceChecked compares the text exactly, so the expected md5 must be lower case too.
std::string Hex(const unsigned char* digest, unsigned size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < size; ++i) {
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 15];
    }
    return text;
}

/// Hashes a file on its own thread while another writer fills it. It follows the writer's
/// partial file and, once told the transfer is over, reads the rest through the same handle,
/// which stays valid when the partial file is renamed.
class GrowingFileHasher {
public:
    GrowingFileHasher(std::string partPath, std::string finalPath)
        : partPath_(std::move(partPath)), finalPath_(std::move(finalPath)), thread_([this] { Run(); }) {}
    ~GrowingFileHasher() {
        stop_.store(true);  // a stopped download does not wait for the rest of its hash
        Finish(false);
        thread_.join();
    }

    /// Main thread, once the transfer ended: `complete` when the file is whole at its final path.
    void Finish(bool complete) {
        // complete_ is stored first: a thread that sees over_ set must also see how the transfer
        // ended, or it could skip the final path.
        complete_.store(complete);
        over_.store(true);
    }
    // Md5 may be read only after this returns true. Run fills md5_ before it stores ready_, and
    // that atomic store makes the plain field visible to the other thread.
    bool Ready() const { return ready_.load(); }
    /// None when the file could not be read.
    std::optional<std::string> Md5() const { return md5_; }

private:
    void Run() {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestInit_ex(context, EVP_md5(), nullptr);
        std::FILE* file = nullptr;
        std::vector<unsigned char> buffer(1 << 20);
        bool readable = true;
        while (!stop_.load()) {
            // Sampled before the read on purpose. If the transfer ends just after an empty read,
            // this value is still false and another round picks up the last bytes.
            const bool over = over_.load();
            if (!file) file = std::fopen(partPath_.c_str(), "rb");
            // A short transfer can be renamed before the partial file was ever opened here, so the
            // finished file serves instead.
            if (!file && over && complete_.load()) file = std::fopen(finalPath_.c_str(), "rb");
            if (file) {
                const size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
                if (n > 0) {
                    EVP_DigestUpdate(context, buffer.data(), n);
                    continue;
                }
                if (std::ferror(file)) readable = false;
                // End of file sticks to a C stream; unless it is cleared, later reads may return
                // nothing although the file has grown.
                std::clearerr(file);
            }
            // Reading to the end after the transfer ended saw every byte.
            if (over || !readable) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (file && readable && complete_.load() && !stop_.load()) {
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned size = 0;
            EVP_DigestFinal_ex(context, digest, &size);
            md5_ = Hex(digest, size);
        }
        if (file) std::fclose(file);
        EVP_MD_CTX_free(context);
        ready_.store(true);
    }

    std::string partPath_;
    std::string finalPath_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> over_{false};
    std::atomic<bool> complete_{false};
    std::atomic<bool> ready_{false};
    std::optional<std::string> md5_;
    // Must stay the last member: members are initialised in the order of declaration, and the
    // thread starts at once and uses the paths and flags above.
    std::thread thread_;
};

/// Stops a transfer whose routine was stopped before it ended.
struct AbortUnlessDone {
    std::shared_ptr<Engine::Web::Request> request;
    ~AbortUnlessDone() {
        if (!request->IsDone()) request->Abort();
    }
};

}  // namespace

bool PlaceChecked(const std::string& pending, const std::string& target, const std::optional<std::string>& actualMd5,
                  const std::string& md5) {
    if (!actualMd5) {
        Log::Error("Write file failed: {0}, file not found", {target});
        return false;
    }
    if (*actualMd5 != md5) {
        Log::Error("Write file failed: {0}, md5 not match", {target});
        RemoveQuietly(pending);
        return false;
    }
    std::error_code error;
    // The callers here form the pending name from the target's, so both lie in one directory and
    // the rename replaces an old target without copying.
    fs::rename(pending, target, error);
    if (error) {
        Log::Error("Write file failed: {0}, {1}", {target, error.message()});
        RemoveQuietly(pending);
        return false;
    }
    return true;
}

DownloadTask::DownloadTask(FileVersion remoteFile, std::string writeTo)
    : RemoteFile(std::move(remoteFile)), WriteTo(std::move(writeTo)) {}

bool DownloadTask::CheckFile(const std::string& writeTo, const std::string& md5) {
    std::error_code error;
    if (!fs::is_regular_file(writeTo, error)) {
        Log::Error("Write file failed: {0}, file not found", {writeTo});
        return false;
    }
    std::string actual;
    try {
        actual = Util::md5file(writeTo);
    } catch (const std::exception&) {
        Log::Error("Write file failed: {0}, file not found", {writeTo});
        return false;
    }
    if (actual != md5) {
        Log::Error("Write file failed: {0}, md5 not match", {writeTo});
        return false;
    }
    return true;
}

bool DownloadTask::WriteFile(const std::string& writeTo, Engine::ByteSpan data, const std::string& md5) {
    const std::string pending = writeTo + PendingSuffix;
    try {
        Util::WriteFile(pending, data, false);
    } catch (const std::exception& e) {
        Log::Error("Write file failed: {0}, {1}", {writeTo, std::string(e.what())});
        RemoveQuietly(pending);
        return false;
    }
    return PlaceChecked(pending, writeTo, Util::md5ForBytes(data), md5);
}

Engine::Routine DownloadTask::Start(std::function<void(int64_t)> progress) {
    return Run(shared_from_this(), std::move(progress));
}

// Static with a shared_ptr parameter, so the routine's frame holds a reference and the task lives
// until the routine ends, even if its creator lets go.
Engine::Routine DownloadTask::Run(std::shared_ptr<DownloadTask> self, std::function<void(int64_t)> progress) {
    DownloadTask& t = *self;
    const std::string pending = t.WriteTo + PendingSuffix;
    const std::string part = pending + ".part";  // the HTTP client's own partial file
    // Leftovers of an earlier run must go before the hasher starts, since it opens whatever lies
    // at the partial path and would hash old bytes.
    RemoveQuietly(pending);
    RemoveQuietly(part);
    auto request = Engine::Web::Http::Send({.url = t.RemoteFile.Url, .outputFile = pending});
    AbortUnlessDone guard{request};
    // Declared after the guard and so destroyed before it: when the routine is dropped midway, the
    // thread is joined first and the request aborted next.
    GrowingFileHasher hasher(part, pending);
    const int64_t size = t.RemoteFile.Size;
    int64_t reported = 0;
    while (!request->IsDone()) {
        const double fraction = request->DownloadProgress();
        if (fraction > 0 && size > 0) {
            // With a size of 1000 and a fraction of 0.2567 this gives 256; if 100 were reported
            // before, the callback receives 156.
            t.DownloadedSize = static_cast<int64_t>(std::floor(static_cast<double>(size) * fraction));
            if (t.DownloadedSize > reported) {
                if (progress) progress(t.DownloadedSize - reported);
                reported = t.DownloadedSize;
            }
        }
        co_await Engine::NextFrame();
    }
    // Hands out the remainder before DownloadedSize is raised: 256 of 1000 leaves 744. This also
    // happens after a failed transfer, where Downloader then takes the full DownloadedSize back.
    if (progress) progress(size - t.DownloadedSize);
    t.DownloadedSize = size;
    if (request->GetResult() != Engine::Web::Result::Success) {
        hasher.Finish(false);
        t.Error =
            request->Error().empty() ? "http error: " + std::to_string(request->ResponseCode()) : request->Error();
        Log::Error("UpdateRes failed: " + t.RemoteFile.Url + " err: " + t.Error);
        co_return;
    }
    hasher.Finish(true);
    co_await Engine::Until([&hasher] { return hasher.Ready(); });
    t.Success = PlaceChecked(pending, t.WriteTo, hasher.Md5(), t.RemoteFile.MD5);
    if (!t.Success) t.Error = "md5 not match";
}

}  // namespace Korvane
