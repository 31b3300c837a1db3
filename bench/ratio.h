#pragma once
// Benchmarks that are judged as a ratio to a floor measured in the same run. Each program names
// its pairs; after the runs it prints every ratio beside its limit.
//
// A run with repetitions (`--benchmark_repetitions=N`, best with
// `--benchmark_enable_random_interleaving=true`) pairs the measure's k-th repetition with the
// floor's and prints the median of those ratios: repetitions that ran close in time meet the same
// load, so a busy machine moves both sides of each ratio alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Bench {

struct Ratio {
    std::string measure;
    std::string floor;
    double limit;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) times_[NameOf(run)].push_back(run.GetAdjustedRealTime());
            // Of repeated runs only the summaries are printed.
            if (run.run_type != Run::RT_Iteration || run.repetitions <= 1) shown.push_back(run);
        }
        ConsoleReporter::ReportRuns(shown);
    }
    int Summarise(const std::vector<Ratio>& ratios) const {
        std::printf("\n%-44s %-36s %8s %8s %s\n", "measure", "floor", "ratio", "limit", "(median of paired runs)");
        for (const Ratio& r : ratios) {
            const auto m = times_.find(r.measure);
            const auto f = times_.find(r.floor);
            if (m == times_.end() || f == times_.end()) continue;
            std::vector<double> paired;
            for (size_t k = 0; k < std::min(m->second.size(), f->second.size()); ++k) {
                if (f->second[k] > 0) paired.push_back(m->second[k] / f->second[k]);
            }
            if (paired.empty()) continue;
            std::sort(paired.begin(), paired.end());
            const size_t n = paired.size();
            const double ratio = n % 2 ? paired[n / 2] : (paired[n / 2 - 1] + paired[n / 2]) / 2;
            std::printf("%-44s %-36s %8.2f %8.2f %s [%.2f..%.2f of %zu]\n", r.measure.c_str(), r.floor.c_str(), ratio,
                        r.limit, ratio <= r.limit ? "" : "(over)", paired.front(), paired.back(), n);
        }
        return 0;
    }

private:
    /// A benchmark's name with its arguments ("FullRun/200"), without the repetition suffixes.
    static std::string NameOf(const Run& run) {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    std::map<std::string, std::vector<double>> times_;  // by benchmark, one time a repetition in run order
};

/// Runs the benchmarks; `defaults` are flags used unless the command line gives its own.
inline int Main(int argc, char** argv, const std::vector<Ratio>& ratios, std::vector<std::string> defaults = {}) {
    std::vector<char*> args(argv, argv + argc);
    for (std::string& flag : defaults) {
        const std::string name = flag.substr(0, flag.find('='));
        const bool given = std::any_of(args.begin() + 1, args.end(),
                                       [&](const char* a) { return std::string(a).starts_with(name); });
        if (!given) args.push_back(flag.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Summarise(ratios);
}

}  // namespace Bench
