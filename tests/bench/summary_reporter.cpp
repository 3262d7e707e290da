/*
 * Gathers one figure per benchmark name as results arrive, and turns them into two tables once all
 * runs are over. ReportRuns fills the map and Finalize reads it, so the baselines may run at any
 * point among the benchmarks. The name prefixes baseline/, frame/, bare/ and pair/ link the two:
 * what follows the last three must equal the name in a frame_check, or that case gets no verdict
 * or loses its paired ratio.
 */
#include "summary_reporter.h"

#include <cstdio>

namespace {

// A frame is as fast as its bare replay when it is within this much of it.
constexpr double frame_bar = 1.02;

// Runs may report in different units, so all are brought to one before they are divided by each
// other: 1.5 in milliseconds becomes 1500000.
double to_nanoseconds(double value, benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return value;
    case benchmark::kMicrosecond:
        return value * 1e3;
    case benchmark::kMillisecond:
        return value * 1e6;
    case benchmark::kSecond:
        return value * 1e9;
    }
    return value;
}

// Whether a run failed or was skipped, so it has no figures. Google Benchmark
// 1.7 says so in Run::error_occurred; 1.8 and later replaced that with
// Run::skipped. The first overload is taken where skipped exists.
template <class run_type>
auto has_no_figures(const run_type &run, int) -> decltype(static_cast<bool>(run.skipped)) {
    // The caller passes the int 0, which fits this overload exactly. Without a skipped member the
    // return type cannot be formed, this overload drops out, and 0 converts to long for the other.
    return static_cast<bool>(run.skipped);
}
template <class run_type>
bool has_no_figures(const run_type &run, long) {
    return run.error_occurred;
}

}  // namespace

// The checks are not copied: the array must stay alive and filled until Finalize has run.
summary_reporter::summary_reporter(const frame_check *checks, int check_count)
    : benchmark::ConsoleReporter(OO_Tabular),  // plain text: it ends up in logs and files
      checks_(checks),
      check_count_(check_count) {}

void summary_reporter::ReportRuns(const std::vector<Run> &runs) {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (has_no_figures(run, 0)) {
            continue;
        }
        // With repetitions only the median stands for the benchmark; a single
        // run stands for itself.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median) {
            continue;
        }
        // The function name carries no aggregate suffix, so a median and a single run are filed
        // under the same plain name. A later result of that name overwrites the earlier one.
        figure &f = figures_[run.run_name.function_name];
        f.cpu_ns = to_nanoseconds(run.GetAdjustedCPUTime(), run.time_unit);
        f.wall_ns = to_nanoseconds(run.GetAdjustedRealTime(), run.time_unit);
        const auto ratio = run.counters.find("frame_to_bare");
        if (ratio != run.counters.end()) {
            f.frame_to_bare = ratio->second.value;
        }
    }
}

void summary_reporter::Finalize() {
    benchmark::ConsoleReporter::Finalize();
    std::FILE *out = stdout;
    std::fflush(out);
    // Indexing creates a zeroed figure for a baseline that did not run, which the test below
    // catches before anything is divided by it.
    const double memory_baseline = figures_["baseline/memory"].cpu_ns;
    const double library_baseline = figures_["baseline/library"].cpu_ns;
    if (memory_baseline <= 0.0 || library_baseline <= 0.0) {
        std::fprintf(out, "\n(the baselines were not measured in this run: no summary)\n");
        return;
    }

    std::fprintf(out,
                 "\nSummary: medians, ratios of processor time to the baselines of this run\n");
    std::fprintf(out, "%-28s %12s %12s %10s %10s\n", "figure", "cpu us", "wall us", "x memory",
                 "x library");
    for (const auto &[name, f] : figures_) {
        if (name.rfind("pair/", 0) == 0) {
            continue;
        }
        std::fprintf(out, "%-28s %12.3f %12.3f %10.4g %10.4g\n", name.c_str(), f.cpu_ns / 1e3,
                     f.wall_ns / 1e3, f.cpu_ns / memory_baseline, f.cpu_ns / library_baseline);
    }

    std::fprintf(out,
                 "\nEach scene's frame (draw and copy) against its bare replay; bar %.2f.\n"
                 "'medians' divides the two medians; 'paired' is the median ratio of the two\n"
                 "timed back to back, which a busy machine disturbs far less, and decides.\n",
                 frame_bar);
    std::fprintf(out, "%-14s %10s %10s %10s %10s %9s %8s %s\n", "frame", "frame us", "bare us",
                 "medians", "paired", "x memory", "allocs", "verdict");
    for (int i = 0; i < check_count_; ++i) {
        const frame_check &check = checks_[i];
        const std::string name = check.name;
        const auto frame = figures_.find("frame/" + name);
        const auto bare = figures_.find("bare/" + name);
        // A benchmark filter can leave out either half of a case; it then gets no row.
        if (frame == figures_.end() || bare == figures_.end()) {
            continue;
        }
        const double medians = frame->second.cpu_ns / bare->second.cpu_ns;
        const auto pair = figures_.find("pair/" + name);
        // Zero stands for no paired ratio, and the medians decide instead. With medians at 1.03
        // and a paired ratio of 1.01, the case is within the bar.
        const double paired = pair == figures_.end() ? 0.0 : pair->second.frame_to_bare;
        const double deciding = paired > 0.0 ? paired : medians;
        const bool within = deciding <= frame_bar;
        // The exact comparison is meant: one allocation in any later frame makes the average
        // nonzero. A case that is both too slow and allocating reads OVER BAR, with its
        // allocations still in their column.
        const bool no_allocations = check.later_allocations_per_frame == 0.0;
        std::fprintf(out, "%-14s %10.1f %10.1f %10.4f %10.4f %9.3f %8.4g %s\n", name.c_str(),
                     frame->second.cpu_ns / 1e3, bare->second.cpu_ns / 1e3, medians, paired,
                     frame->second.cpu_ns / memory_baseline, check.later_allocations_per_frame,
                     within && no_allocations ? "ok" : (within ? "ALLOCATES" : "OVER BAR"));
    }
    std::fflush(out);
}
