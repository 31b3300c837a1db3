// The sample's world map as a player meets it: the real program on the packed sample, against the
// development server, headless at its usual screen size with software drawing, its world map open
// and the camera panned and zoomed over it for 3000 frames by a behaviour from the data folder's
// scripts (sample_frame/FramePan.lua). The program writes each frame's main-thread time without
// the render and overlay phases, which draw and present (--frame-times); of the panned frames it
// reports the 50th and 99th percentile and the longest, the 99th against 4 ms, and the process's
// peak resident memory (the kernel's account of the child, at its end) against 300 MiB. The clocks
// step a frame at a time (--fixed-step), so that nothing sleeps between frames; each frame's own
// work is the same as at 30 frames a second.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ratio.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kSample = KORVANE_SAMPLE_BUILD;

/// A child process with its standard input and output as pipes (or its output into a file).
struct Child {
    pid_t pid = -1;
    int input = -1;   // our end of its standard input
    int output = -1;  // our end of its standard output, when it goes to a pipe

    static Child Spawn(std::vector<std::string> args, const std::string& outputFile = "") {
        int in[2];
        int out[2] = {-1, -1};
        if (pipe2(in, O_CLOEXEC) != 0 || (outputFile.empty() && pipe2(out, O_CLOEXEC) != 0)) return {};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], 0);
        if (outputFile.empty())
            posix_spawn_file_actions_adddup2(&files, out[1], 1);
        else
            posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        Child child;
        if (posix_spawn(&child.pid, argv[0], &files, nullptr, argv.data(), environ) != 0) child.pid = -1;
        posix_spawn_file_actions_destroy(&files);
        close(in[0]);
        child.input = in[1];
        if (out[1] >= 0) close(out[1]);
        child.output = out[0];
        return child;
    }
    /// The next line of its output, without the newline; false at its end.
    bool ReadLine(std::string& line) {
        line.clear();
        for (char c; read(output, &c, 1) == 1;) {
            if (c == '\n') return true;
            line += c;
        }
        return !line.empty();
    }
    /// Waits for its end; its peak resident memory in KiB, or -1 when it did not end with 0.
    long Wait() {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) return -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
    }
    void End() {
        if (input >= 0) close(input);  // the development server ends with its standard input
        if (output >= 0) close(output);
        if (pid > 0) waitpid(pid, nullptr, 0);
        input = output = -1;
        pid = -1;
    }
};

struct PanResult {
    std::vector<double> frames;  // milliseconds without drawing, of the panned frames
    double peakMiB = -1;
    std::string error;
};

double Percentile(const std::vector<double>& sorted, double p) {
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
}

PanResult RunPan() {
    PanResult result;
    const fs::path root = fs::temp_directory_path() / ("korvane-frame-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data/LuaCode");
    fs::copy(kSample / "package", root / "package", fs::copy_options::recursive);
    // Development mode: the pan and the entry module come from the data folder, every other script
    // from the package. The entry is the sample's own, with the pan put on an object of its own.
    std::ofstream(root / "data/load_lua.txt");
    fs::copy_file(fs::path(KORVANE_BENCH_DIR) / "sample_frame/FramePan.lua", root / "data/LuaCode/FramePan.lua");
    {
        std::ifstream entry(fs::path(KORVANE_SAMPLE_SOURCE) / "Lua/Init.lua");
        std::ofstream out(root / "data/LuaCode/Init.lua");
        out << entry.rdbuf()
            << "\nKorvane.LuaBehaviour.AddLuaComponent(Engine.SceneObject(\"FramePan\"), \"FramePan\")\n";
    }

    Child server = Child::Spawn({KORVANE_SERVER_PROGRAM, "--content", "1.0.0=" + (kSample / "server").string()});
    std::map<std::string, std::string> address;
    for (std::string line; address.size() < 4 && server.ReadLine(line);) {
        const size_t space = line.find(' ');
        if (space != std::string::npos) address[line.substr(0, space)] = line.substr(space + 1);
    }
    if (address.size() < 4) {
        result.error = "the development server did not start";
    } else {
        std::ofstream(root / "package/config.json")
            << R"({"Develop": {"Gate": ")" << address["gate"] << R"(", "Hotupdate": ")" << address["content"]
            << R"(", "GameServer": ")" << address["game"] << "\"}}\n";
        const fs::path times = root / "frames.txt";
        const fs::path out = root / "out.txt";
        // A bound for a run whose map never opens: the settling, the pan and the login with room.
        Child client =
            Child::Spawn({KORVANE_PROGRAM, "--package", (root / "package").string(), "--data", (root / "data").string(),
                          "--headless", "--fixed-step", "--frames", "20000", "--frame-times", times.string()},
                         out.string());
        const long peak = client.Wait();
        client.pid = -1;
        client.End();
        int64_t first = -1;
        int64_t last = -1;
        std::ifstream said(out);
        for (std::string line; std::getline(said, line);) {
            if (line.starts_with("frame-pan: frames ")) std::istringstream(line.substr(18)) >> first >> last;
        }
        std::ifstream frames(times);
        int64_t frame = 0;
        double work = 0;
        double draw = 0;
        while (frames >> frame >> work >> draw) {
            if (frame >= first && frame <= last) result.frames.push_back(work / 1000);
        }
        if (peak < 0) result.error = "the program did not end well";
        if (first < 0 || result.frames.empty()) result.error = "the pan never ran";
        result.peakMiB = static_cast<double>(peak) / 1024;
    }
    server.End();
    fs::remove_all(root);
    std::sort(result.frames.begin(), result.frames.end());
    return result;
}

const PanResult& Pan() {
    static const PanResult result = RunPan();
    return result;
}

/// Reports one figure of the pan's frames, in milliseconds.
template <double (*Figure)(const std::vector<double>&)>
void FrameFigure(benchmark::State& state) {
    const PanResult& r = Pan();
    for (auto _ : state) {
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        state.SetIterationTime(Figure(r.frames) / 1000);
    }
    state.counters["frames"] = static_cast<double>(r.frames.size());
}

double Median(const std::vector<double>& f) { return Percentile(f, 0.5); }
double P99(const std::vector<double>& f) { return Percentile(f, 0.99); }
double Longest(const std::vector<double>& f) { return f.back(); }

void WorldMapFrameP50(benchmark::State& state) { FrameFigure<Median>(state); }
void WorldMapFrameP99(benchmark::State& state) { FrameFigure<P99>(state); }
void WorldMapFrameMax(benchmark::State& state) { FrameFigure<Longest>(state); }

BENCHMARK(WorldMapFrameP50)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WorldMapFrameP99)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WorldMapFrameMax)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int code = Bench::Main(argc, argv, {{"WorldMapFrameP99", "", 4.0}});
    if (Pan().error.empty()) Bench::AddRow("bench-sample-frame", "WorldMapPeakResident", Pan().peakMiB, "MiB", 300);
    return code;
}
