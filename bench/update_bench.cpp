// What content downloads cost: the frames that 500 files of 200 KB take beside the one start per
// frame that the downloader allows, and the time one 256 MiB file takes at 30 frames a second
// beside curl and md5sum doing the same over the same loopback server. The big download also
// reports the memory it added and its longest frame.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "content/ports.h"
#include "content/resources/k_resource_module.h"
#include "content/update/downloader.h"
#include "engine/device/device.h"
#include "engine/http_test_server.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "framework/util.h"
#include "ratio.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSmallFiles = 500;
constexpr size_t kSmallSize = 200 * 1024;
constexpr size_t kBigSize = 256u << 20;

// An xorshift generator, whose state must not be zero or every byte would be zero; the multiply
// and the added 1 give a nonzero start for seeds 1 and 2. The same seed gives the same bytes in
// every run.
std::string Pattern(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = static_cast<char>(x);
    }
    return bytes;
}

/// A loopback server of a small file and a big one, streamed from memory without copies, and a
/// persistent root in a fresh folder.
struct Fixture {
    // The process id keeps runs at the same time in separate folders. All members, the player
    // included, are built before this body runs.
    Fixture() : root(fs::temp_directory_path() / ("korvane-update-bench-" + std::to_string(::getpid()))) {
        Engine::Debug::SetConsole(false);
        small = Pattern(kSmallSize, 1);
        big = Pattern(kBigSize, 2);
        // The handlers keep references to these strings, so both are filled before the server
        // starts and are not changed afterwards. They are also declared before the server, and so
        // outlive it.
        Serve("/small", small);
        Serve("/big", big);
        http.Start();
        fs::create_directories(root);
        Engine::Device::Info().persistentDataPath = root.string();
        Korvane::KResourceModule::InitResourcePath();
    }
    ~Fixture() {
        // The server stops first, so no request is being served while the fixture is taken apart.
        http.Stop();
        fs::remove_all(root);
    }
    void Serve(const std::string& path, const std::string& body) {
        http.server.Get(path, [&body](const httplib::Request&, httplib::Response& r) {
            // The library calls the provider again with a new offset until the whole body is sent.
            // Each call writes at most 1 MiB, so the small file goes in one call and the big one
            // needs at least 256.
            r.set_content_provider(body.size(), "application/octet-stream",
                                   [&body](size_t offset, size_t length, httplib::DataSink& sink) {
                                       return sink.write(body.data() + offset, std::min<size_t>(length, 1 << 20));
                                   });
        });
    }
    std::string Url(const std::string& path) const { return http.Url(path); }

    fs::path root;
    std::string small;
    std::string big;
    Korvane::Testing::ServerThread<httplib::Server> http;
    Engine::Player player{Engine::PlayerOptions{true}};
};

// Built on first use. The benchmarks that download call this before their loops, so generating the
// 256 MiB pattern is not timed.
Fixture& F() {
    static Fixture fixture;
    return fixture;
}

/// Resident memory now, in KiB.
long RssKiB() {
    // The first two fields of statm are the total and the resident size in pages. If the file
    // can't be opened or read, the result is 0.
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // With pages of 4096 bytes the factor is 4, so 1000 pages give 4000 KiB.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct Paced {
    int64_t frames = 0;
    double longestMs = 0;
    long peakAddedKiB = 0;  // the most resident memory above the start, sampled each frame
};

/// Runs the downloader to its end at the given frame rate.
Paced RunPaced(std::shared_ptr<Korvane::Downloader> d, double fps) {
    Engine::RoutineRunner runner;
    // The routines that the downloader starts through the port go to this same runner. The port is
    // set before the download starts, and it refers to a local, so it must be reset before this
    // function returns.
    Korvane::ContentPort().boot.startRoutine = [&runner](Engine::Routine r) { return runner.Start(std::move(r)); };
    const auto id = runner.Start(d->Start(false));
    const auto frame = std::chrono::duration<double>(1.0 / fps);
    Paced paced;
    const long before = RssKiB();
    while (runner.IsRunning(id)) {
        const auto start = Clock::now();
        F().player.Frame();
        // Taken before the memory reading and the sleep, so the longest frame counts only the
        // player's work.
        const auto spent = Clock::now() - start;
        paced.longestMs = std::max(paced.longestMs, std::chrono::duration<double, std::milli>(spent).count());
        // The peak starts at 0, so memory that shrinks below the start is reported as 0 and not as
        // a negative number.
        paced.peakAddedKiB = std::max(paced.peakAddedKiB, RssKiB() - before);
        ++paced.frames;
        // At 30 frames a second a frame has 33.3 ms, so one that took 10 sleeps for 23.3. A frame
        // that runs over is not made up for by shorter ones later.
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    // Puts back all the default ports, not just the one replaced above.
    Korvane::ContentPort() = Korvane::DefaultContentPorts();
    return paced;
}

void ManyFilesFrames(benchmark::State& state) {
    const std::string md5 = Korvane::Util::md5(F().small);
    for (auto _ : state) {
        // Clears what an earlier repetition downloaded, so each one fetches all the files again.
        fs::remove_all(F().root / "many");
        std::vector<Korvane::FileVersion> files;
        // All 500 entries share one address and one hash and differ only in name, so the server
        // holds a single small body.
        for (int i = 0; i < kSmallFiles; ++i)
            files.push_back({"f" + std::to_string(i), F().Url("/small"), md5, static_cast<int64_t>(kSmallSize), 0});
        auto d = std::make_shared<Korvane::Downloader>(5, files, nullptr, "many");
        const Paced paced = RunPaced(d, 60);
        if (d->FinishedCount != kSmallFiles) state.SkipWithError("not every file arrived");
        // Judged as a count of frames: the manual time is the frame count.
        state.SetIterationTime(static_cast<double>(paced.frames));
        state.counters["frames"] = static_cast<double>(paced.frames);
    }
    state.SetLabel("frames");
}

// Measures nothing: it reports the 500 frames that 500 files need at one start per frame, as a
// floor for ManyFilesFrames.
void OneStartPerFrameAllows(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(static_cast<double>(kSmallFiles));
    state.SetLabel("frames");
}

void BigFileAtThirtyFps(benchmark::State& state) {
    const std::string md5 = Korvane::Util::md5(F().big);
    for (auto _ : state) {
        fs::remove_all(F().root / "big");
        auto d = std::make_shared<Korvane::Downloader>(
            5, std::vector<Korvane::FileVersion>{{"file", F().Url("/big"), md5, static_cast<int64_t>(kBigSize), 0}},
            nullptr, "big");
        // The expected hash and the downloader are made before the clock starts, while the sleeps
        // between frames count, as they are part of what a player waits for.
        const auto start = Clock::now();
        const Paced paced = RunPaced(d, 30);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (d->FinishedCount != 1) state.SkipWithError("the file did not arrive");
        state.counters["addedMiB"] = static_cast<double>(paced.peakAddedKiB) / 1024.0;
        state.counters["longestFrameMs"] = paced.longestMs;
        state.counters["frames"] = static_cast<double>(paced.frames);
    }
}

void CurlPlusMd5sum(benchmark::State& state) {
    const std::string file = (F().root / "curl.bin").string();
    // Joined by &&, the two commands give one exit status, and md5sum runs only if curl succeeded.
    // The hash is computed for its cost alone; its output is dropped.
    const std::string command =
        "curl -s -o '" + file + "' '" + F().Url("/big") + "' && md5sum '" + file + "' >/dev/null";
    for (auto _ : state) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl or md5sum failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // Deleted after the time is recorded, so the removal is not counted.
        fs::remove(file);
    }
}

// Frame counts are passed on as seconds, so this unit prints 500 frames as 500. One iteration is
// fixed because each is a whole download run.
BENCHMARK(ManyFilesFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(OneStartPerFrameAllows)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BigFileAtThirtyFps)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CurlPlusMd5sum)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // At 1.10 the floor of 500 frames allows 550. Three repetitions run each download afresh.
    return Bench::Main(
        argc, argv,
        {{"ManyFilesFrames", "OneStartPerFrameAllows", 1.10}, {"BigFileAtThirtyFps", "CurlPlusMd5sum", 1.5}},
        {"--benchmark_repetitions=3"});
}
