#include "BenchmarkSeries.h"
#include "CurveRowCheck.h"
#include "RatioReporter.h"

#include <afx/ui/app/AfxHeadlessSession.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The speed is worth nothing if a pixel moved: the benchmark's own series,
// drawn as the benchmarks draw it, must put every curve point where the
// reference evaluation puts it.
bool CurveRowsUnmoved()
{
    const auto doc = MakeBenchmarkDocument();
    bool unmoved = true;
    const int sizes[][2] = {{1, 1}, {2, 1}, {401, 300}, {640, 480}, {1920, 1080}, {3840, 2160}, {8192, 8192}};
    for (const auto& size : sizes) {
        const int moved = CountMovedCurveRows(*doc, size[0], size[1]);
        std::printf("Curve rows moved against the reference at %dx%d: %d of %d\n", size[0], size[1], moved,
                    ColumnsForWidth(size[0]));
        unmoved = unmoved && moved == 0;
    }
    std::fflush(stdout);
    return unmoved;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The image cases paint with Qt, which wants an application; no display is needed.
    const AfxHeadlessSession session;
    if (!CurveRowsUnmoved())
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
