#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The console report, followed by a table that sets each case's median time
// beside the median of the reference path over the same number of columns,
// both measured in this run. A case names its column count in the counter
// "columns"; the reference is the benchmark family named "Reference". A case
// that names its threads in the counter "threads" (its last argument) is also
// set beside the same case on one thread, and the processor time all its
// threads took (the counter "process-cpu-ms") is shown beside its own time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Case {
        std::string name;
        int columns = 0;
        int threads = 0;
        bool isReference = false;
        std::vector<double> secondsPerIteration;
        std::vector<double> processCpuMilliseconds;
    };

    Case& caseNamed(const std::string& name);

    std::vector<Case> m_cases;
};
