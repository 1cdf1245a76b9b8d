#include "SeriesBlankPieces.h"

#include <afx/core/files/AfxContentDigest.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// What a reading hands the digest and the scan: one read-ahead buffer of 64
// KiB, in the processor's cache, as they see it between two reads.
constexpr size_t kBufferBytes = size_t(64) << 10;

// The digest of a buffer, word by word and with each width of vectors the
// processor has: what a reading and its second reading spend on each byte.
void ContentDigestLanes(benchmark::State& state)
{
    const std::string buffer(kBufferBytes, '\n');
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    AfxDigestLaneState lanes{};
    const auto width = static_cast<AfxDigestWidth>(state.range(0));
    if (width > AfxWidestDigest()) {
        state.SkipWithError("this processor has no such width");
        return;
    }
    for (auto _ : state) {
        AfxMixDigestStripes(lanes, bytes, kBufferBytes / AfxDigestStripeBytes, width);
        benchmark::DoNotOptimize(lanes);
    }
    const char* const names[] = {"word by word", "AVX2", "AVX-512"};
    state.SetLabel(names[state.range(0)]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBufferBytes));
    state.counters["columns"] = 0;
}

// The scan of one buffer of blank lines of each kind at each width the
// processor has: 16, 32, 64 bytes at a time.
void BlankLinesScan(benchmark::State& state)
{
    const char* const lines[] = {"\n", "\r\n", "  \t   \n"};
    const std::string line = lines[state.range(0)];
    std::string buffer;
    while (buffer.size() + line.size() <= kBufferBytes)
        buffer += line;
    const auto width = static_cast<SeriesBlankScanWidth>(state.range(1));
    if (width > SeriesWidestBlankScan()) {
        state.SkipWithError("this processor has no such width");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureBlankPieces(buffer, true, width));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
    state.counters["columns"] = 0;
}

BENCHMARK(ContentDigestLanes)->DenseRange(0, 2);
BENCHMARK(BlankLinesScan)->ArgsProduct({{0, 1, 2}, {0, 1, 2}});

} // namespace
