#pragma once
// Shared main for the benchmark programs: runs the registered benchmarks, then
// prints `ratio NAME VALUE` for each declared pair (time of A over time of B)
// and `figure NAME VALUE` for single figures, after the raw figures. A pair of
// single-threaded loops may be compared by the CPU time of the benchmark thread: on
// shared cores the wall time of such a short loop is mostly time spent waiting its turn.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TorvikBench {

class CapturingReporter : public benchmark::ConsoleReporter {
public:
    // No colours: the ratio lines are read by scripts.
    CapturingReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                // With --benchmark_repetitions the quickest run counts: the others were interrupted more.
                Keep(times, r.benchmark_name(), r.GetAdjustedRealTime() * ToNs(r.time_unit));
                Keep(cpuTimes, r.benchmark_name(), r.GetAdjustedCPUTime() * ToNs(r.time_unit));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    static void Keep(std::map<std::string, double>& into, const std::string& name, double ns) {
        auto [it, added] = into.emplace(name, ns);
        if (!added && ns < it->second) it->second = ns;
    }
    static double ToNs(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond: return 1.0;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kSecond: return 1e9;
        }
        return 1.0;
    }
    std::map<std::string, double> times;     // nanoseconds per iteration
    std::map<std::string, double> cpuTimes;  // the benchmark thread's, nanoseconds per iteration
};

struct Ratio {
    std::string name, numerator, denominator;
    bool threadCpuTime = false;  // both sides by the CPU time of their thread
    bool measured = false;       // the value a benchmark worked out itself, in Measured(), not two runs' times
};

/// Ratios a benchmark works out from its own timings (say, two kinds of frame taken in turn), by name.
inline std::map<std::string, double>& Measured() {
    static std::map<std::string, double> values;
    return values;
}
struct Figure {
    std::string name, benchmark;  // printed in nanoseconds per iteration
};

inline int Main(int argc, char** argv, const std::vector<Ratio>& ratios, const std::vector<Figure>& figures = {}) {
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout.flush();
    int missing = 0;
    for (const auto& f : figures) {
        auto it = reporter.times.find(f.benchmark);
        if (it == reporter.times.end()) { std::printf("figure %s missing\n", f.name.c_str()); ++missing; continue; }
        std::printf("figure %s %.1f\n", f.name.c_str(), it->second);
    }
    for (const auto& r : ratios) {
        if (r.measured) {
            auto m = Measured().find(r.name);
            if (m == Measured().end()) {
                std::printf("ratio %s missing\n", r.name.c_str());
                ++missing;
            } else {
                std::printf("ratio %s %.3f\n", r.name.c_str(), m->second);
            }
            continue;
        }
        const auto& times = r.threadCpuTime ? reporter.cpuTimes : reporter.times;
        auto a = times.find(r.numerator), b = times.find(r.denominator);
        if (a == times.end() || b == times.end() || b->second <= 0) {
            std::printf("ratio %s missing\n", r.name.c_str());
            ++missing;
            continue;
        }
        std::printf("ratio %s %.3f\n", r.name.c_str(), a->second / b->second);
    }
    std::fflush(stdout);
    return missing ? 1 : 0;
}

}  // namespace TorvikBench
