#pragma once
// Benchmarks that are judged as a ratio to a floor measured in the same run. Each program names
// its pairs; after the runs it prints every ratio beside its limit. With KORVANE_BENCH_TABLE set
// to a file, it also adds a line to that file for each measure (tab-separated: program, measure,
// time, unit, floor, ratio, limit), from which `./dev bench` prints one table of every program.
//
// A measure whose floor is empty is judged by its own time against the limit, in its unit. A
// measure whose manual time is a count (of frames, say) sets the count's unit as its label; a
// figure that is no time nor count (a peak of memory) goes into the table through `AddRow`.
//
// A run with repetitions (`--benchmark_repetitions=N`, best with
// `--benchmark_enable_random_interleaving=true`) pairs the measure's k-th repetition with the
// floor's and prints the median of those ratios: repetitions that ran close in time meet the same
// load, so a busy machine moves both sides of each ratio alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
            if (run.run_type == Run::RT_Iteration) {
                times_[NameOf(run)].push_back(run.GetAdjustedRealTime());
                // A measure that counts something other than time names what it counts as its label.
                units_[NameOf(run)] =
                    run.report_label.empty() ? benchmark::GetTimeUnitString(run.time_unit) : run.report_label;
            }
            // Of repeated runs only the summaries are printed.
            if (run.run_type != Run::RT_Iteration || run.repetitions <= 1) shown.push_back(run);
        }
        ConsoleReporter::ReportRuns(shown);
    }
    int Summarise(const char* program, const std::vector<Ratio>& ratios) const {
        std::map<std::string, std::pair<const Ratio*, double>> judged;  // by measure: its pair and ratio
        std::printf("\n%-44s %-36s %8s %8s %s\n", "measure", "floor", "ratio", "limit", "(median of paired runs)");
        for (const Ratio& r : ratios) {
            const auto m = times_.find(r.measure);
            if (r.floor.empty() && m != times_.end()) {
                const double time = Median(m->second);
                judged[r.measure] = {&r, time};
                std::printf("%-44s %-36s %8.3f %8.2f %s (%s)\n", r.measure.c_str(), "", time, r.limit,
                            time <= r.limit ? "" : "(over)", units_.at(r.measure).c_str());
                continue;
            }
            const auto f = times_.find(r.floor);
            if (m == times_.end() || f == times_.end()) continue;
            std::vector<double> paired;
            for (size_t k = 0; k < std::min(m->second.size(), f->second.size()); ++k) {
                if (f->second[k] > 0) paired.push_back(m->second[k] / f->second[k]);
            }
            if (paired.empty()) continue;
            std::sort(paired.begin(), paired.end());
            const double ratio = Median(paired);
            judged[r.measure] = {&r, ratio};
            std::printf("%-44s %-36s %8.2f %8.2f %s [%.2f..%.2f of %zu]\n", r.measure.c_str(), r.floor.c_str(), ratio,
                        r.limit, ratio <= r.limit ? "" : "(over)", paired.front(), paired.back(), paired.size());
        }
        if (const char* table = std::getenv("KORVANE_BENCH_TABLE")) AddToTable(table, program, judged);
        return 0;
    }

private:
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    /// One line a measure, floors included, with the median time of its repetitions.
    void AddToTable(const char* path, const char* program,
                    const std::map<std::string, std::pair<const Ratio*, double>>& judged) const {
        std::FILE* file = std::fopen(path, "a");
        if (!file) return;
        for (const auto& [name, times] : times_) {
            std::fprintf(file, "%s\t%s\t%.3f\t%s", program, name.c_str(), Median(times), units_.at(name).c_str());
            if (const auto j = judged.find(name); j != judged.end() && j->second.first->floor.empty()) {
                std::fprintf(file, "\t\t\t%.2f", j->second.first->limit);
            } else if (j != judged.end()) {
                std::fprintf(file, "\t%s\t%.2f\t%.2f", j->second.first->floor.c_str(), j->second.second,
                             j->second.first->limit);
            }
            std::fputc('\n', file);
        }
        std::fclose(file);
    }

    /// A benchmark's name with its arguments ("FullRun/200"), without the repetition suffixes.
    static std::string NameOf(const Run& run) {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    std::map<std::string, std::vector<double>> times_;  // by benchmark, one time a repetition in run order
    std::map<std::string, std::string> units_;          // by benchmark, the unit of its times
};

/// Adds a figure that is no time to the table of `./dev bench`, judged against `limit` in its unit.
inline void AddRow(const char* program, const char* measure, double value, const char* unit, double limit) {
    std::printf("%-44s %-36s %8.1f %8.1f %s (%s)\n", measure, "", value, limit, value <= limit ? "" : "(over)", unit);
    const char* table = std::getenv("KORVANE_BENCH_TABLE");
    std::FILE* file = table ? std::fopen(table, "a") : nullptr;
    if (!file) return;
    std::fprintf(file, "%s\t%s\t%.3f\t%s\t\t\t%.2f\n", program, measure, value, unit, limit);
    std::fclose(file);
}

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
    const std::string program = argv[0];
    return reporter.Summarise(program.substr(program.find_last_of('/') + 1).c_str(), ratios);
}

}  // namespace Bench
