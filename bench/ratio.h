#pragma once
// Benchmarks that are judged as a ratio to a floor measured in the same run. Each program names
// its pairs; after the runs it prints every ratio beside its limit.
#include <benchmark/benchmark.h>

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
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    int Summarise(const std::vector<Ratio>& ratios) const {
        std::printf("\n%-44s %-36s %8s %8s\n", "measure", "floor", "ratio", "limit");
        for (const Ratio& r : ratios) {
            const auto m = times_.find(r.measure);
            const auto f = times_.find(r.floor);
            if (m == times_.end() || f == times_.end() || f->second <= 0) continue;
            const double ratio = m->second / f->second;
            std::printf("%-44s %-36s %8.2f %8.2f %s\n", r.measure.c_str(), r.floor.c_str(), ratio, r.limit,
                        ratio <= r.limit ? "" : "(over)");
        }
        return 0;
    }

private:
    std::map<std::string, double> times_;
};

inline int Main(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Summarise(ratios);
}

}  // namespace Bench
