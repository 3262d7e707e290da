// Prints the usual per-benchmark lines, then a summary of every figure set
// against the two baselines measured in the same run, and each scene's frame
// against its bare replay.
#pragma once

#include "frame_checks.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The one extension point the benchmark library offers for seeing results:
// a reporter object that it calls back.
class summary_reporter : public benchmark::ConsoleReporter {
public:
    summary_reporter(const frame_check *checks, int check_count);
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    // Medians over the repetitions, if any. The ratios use the processor
    // time: on a machine shared with other work it moves far less than the
    // wall-clock time, which also counts the time the program waits its turn.
    struct figure {
        double cpu_ns = 0.0;
        double wall_ns = 0.0;
        double frame_to_bare = 0.0;  // paired ratio, from the pair/ benchmarks
    };
    const frame_check *checks_;
    int check_count_;
    std::map<std::string, figure> figures_;
};
