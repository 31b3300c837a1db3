// How soon the scripts run: the time from starting the real program on the packed sample, with a
// gate that offers nothing to update, until its entry module "Init" runs, beside the half second
// that it may take. "Init" here prints a line and quits, read from the data folder's scripts.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gate.h"
#include "ratio.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kSample = KORVANE_SAMPLE_BUILD;

/// A copy of the packed sample whose stage points at a gate of this process.
struct Fixture {
    Fixture() : root(fs::temp_directory_path() / ("korvane-boot-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kSample / "package", root / "package", fs::copy_options::recursive);
        std::ofstream(root / "package/config.json")
            << R"({"Develop": {"Gate": ")" << gate.Url() << R"(", "Hotupdate": "http://127.0.0.1:9"}})";
        fs::create_directories(root / "data/LuaCode");
        std::ofstream(root / "data/load_lua.txt");
        std::ofstream(root / "data/LuaCode/Init.lua") << "print('Init') io.stdout:flush() Engine.App.Quit()\n";
    }
    ~Fixture() { fs::remove_all(root); }

    fs::path root;
    Korvane::Server::Gate gate;
};

Fixture& F() {
    static Fixture fixture;
    return fixture;
}

/// Seconds from the start of the process until it prints "Init"; negative when it never does.
double SecondsToInit() {
    int out[2];
    if (pipe(out) != 0) return -1;
    std::string program = KORVANE_PROGRAM;
    std::string package = (F().root / "package").string();
    std::string data = (F().root / "data").string();
    std::string flags[] = {"--package", package, "--data", data, "--headless"};
    std::vector<char*> argv = {program.data()};
    for (std::string& flag : flags)
        argv.push_back(flag.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&files, out[0]);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    if (spawned != 0) return -1;
    double seconds = -1;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
        if (text.find("Init\n") != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return seconds;
}

void InitAfterProcessStart(benchmark::State& state) {
    F();
    for (auto _ : state) {
        const double seconds = SecondsToInit();
        if (seconds < 0) state.SkipWithError("Init never ran");
        state.SetIterationTime(seconds);
    }
}

void HalfASecond(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(0.5);
}

BENCHMARK(InitAfterProcessStart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HalfASecond)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Bench::Main(argc, argv, {{"InitAfterProcessStart", "HalfASecond", 1.0}}, {"--benchmark_repetitions=7"});
}
