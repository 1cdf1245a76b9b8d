/*
 * Gathers the timings of each case while the benchmarks run and prints the comparison table once
 * they are done. ReportRuns passes the runs on to the console, then files the usable ones under
 * their case, so repetitions add up to several values in one entry. Finalize first takes the
 * medians to compare against, then prints a row per case.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// A case on several threads and the same case on one differ in the last argument.
std::string WithoutLastArgument(const std::string& name)
{
    // "Draw/1920/1080/4" becomes "Draw/1920/1080"; a name with no slash comes back whole, since
    // rfind then gives npos.
    return name.substr(0, name.rfind('/'));
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty; 1, 2, 4 and 9
// give 3.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace

// Finds the case or appends an empty one. The reference holds only until the next append, which
// may move the vector's elements.
RatioReporter::Case& RatioReporter::caseNamed(const std::string& name)
{
    for (Case& c : m_cases) {
        if (c.name == name)
            return c;
    }
    m_cases.push_back(Case{name, 0, 0, false, {}, {}});
    return m_cases.back();
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates such as the mean would count the same timings twice, and a run of no
        // iterations would divide by zero below.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        const auto columns = run.counters.find("columns");
        if (columns == run.counters.end())
            continue;
        // Made of family and arguments only, so that the thread count stays the last part of the
        // name.
        Case& c = caseNamed(run.run_name.function_name +
                            (run.run_name.args.empty() ? "" : "/" + run.run_name.args));
        c.columns = static_cast<int>(columns->second.value);
        const auto threads = run.counters.find("threads");
        c.threads = threads == run.counters.end() ? 0 : static_cast<int>(threads->second.value);
        const auto cpu = run.counters.find("process-cpu-ms");
        if (cpu != run.counters.end())
            c.processCpuMilliseconds.push_back(cpu->second.value);
        c.secondsPerIteration.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        c.isReference = run.run_name.function_name == "Reference";
    }
}

void RatioReporter::Finalize()
{
    // Collected in a pass of their own, so a case can be compared whatever the order in which the
    // cases ran.
    std::map<int, double> referenceMedians;
    std::map<std::string, double> oneThreadMedians;
    for (const Case& c : m_cases) {
        if (c.isReference)
            referenceMedians[c.columns] = Median(c.secondsPerIteration);
        if (c.threads == 1)
            oneThreadMedians[WithoutLastArgument(c.name)] = Median(c.secondsPerIteration);
    }
    std::sort(m_cases.begin(), m_cases.end(), [](const Case& a, const Case& b) { return a.name < b.name; });
    std::printf("\n%-40s %7s %7s %10s %10s %12s %9s %10s\n", "case", "columns", "threads", "median ms",
                "cpu ms", "reference ms", "speed-up", "x 1 thread");
    for (const Case& c : m_cases) {
        const double median = Median(c.secondsPerIteration);
        std::printf("%-40s %7d %7s %10.3f", c.name.c_str(), c.columns,
                    c.threads > 0 ? std::to_string(c.threads).c_str() : "-", median * 1e3);
        if (c.processCpuMilliseconds.empty())
            std::printf(" %10s", "-");
        else
            std::printf(" %10.3f", Median(c.processCpuMilliseconds));
        const auto reference = referenceMedians.find(c.columns);
        if (reference == referenceMedians.end())
            std::printf(" %12s %9s", "-", "-");
        else
            std::printf(" %12.3f %8.1fx", reference->second * 1e3, reference->second / median);
        const auto oneThread = oneThreadMedians.find(WithoutLastArgument(c.name));
        // A case without a thread count may still match once its last argument is cut off, so the
        // count is tested too. 40 ms on one thread against 10 ms here prints 4.00x.
        if (c.threads > 0 && oneThread != oneThreadMedians.end())
            std::printf(" %9.2fx\n", oneThread->second / median);
        else
            std::printf(" %10s\n", "-");
    }
    std::fflush(stdout);
    ConsoleReporter::Finalize();
}
