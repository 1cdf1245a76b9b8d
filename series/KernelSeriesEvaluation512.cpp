/*
 * Evaluates a series at eight columns per pass, two terms at a time. The entry point cuts the
 * columns into blocks and picks the loop with or without the range check; each block starts from
 * its own column numbers, so nothing carries over between blocks. Frequencies are not tested here,
 * so the caller must pass only terms that count.
 */
#include "KernelSeriesEvaluation.h"

#include "SeriesSum.h"
#include "SineKernel.h"
#include "VectorIntrinsics.h"

using namespace sine_kernel;

namespace {

constexpr int kLanes = 8;

// The rare vectors with a lane that needs the C library: each lane through the
// scalar kernel, which gives the vector kernel's bits wherever it has them.
[[gnu::noinline, gnu::cold]] __m512d ScalarKernelSines(__m512d angle)
{
    alignas(64) double lanes[kLanes];
    _mm512_store_pd(lanes, angle);
    for (double& lane : lanes)
        lane = KernelSine(lane);
    return _mm512_load_pd(lanes);
}

// EvaluateTermPairs of the four-lane kernel on eight lanes: the same
// operations on each lane in the same order, so the same bits.
template <bool CheckRange>
void EvaluateTermPairs(const SeriesTerm* terms, int termCount, double offset, double dt, int firstColumn,
                       double* values, int columnCount)
{
    // All eight column numbers are formed even for a short last block, so firstColumn + 7 must fit
    // in an int.
    const __m512d columns = _mm512_cvtepi32_pd(
        _mm256_setr_epi32(firstColumn, firstColumn + 1, firstColumn + 2, firstColumn + 3, firstColumn + 4,
                          firstColumn + 5, firstColumn + 6, firstColumn + 7));
    // Each instant is a single product, not a running sum of dt, so a column's value does not
    // depend on the block it falls in.
    const __m512d times = _mm512_mul_pd(columns, _mm512_set1_pd(dt));
    const __m512d twoPi = _mm512_set1_pd(TWO_PI);
    __m512d sum = _mm512_setzero_pd();

    int i = 0;
    for (; i + 1 < termCount; i += 2) {
        const SeriesTerm& first = terms[i];
        const SeriesTerm& second = terms[i + 1];
        const __m512d firstAngles =
            _mm512_add_pd(_mm512_mul_pd(_mm512_mul_pd(times, _mm512_set1_pd(first.frequency)), twoPi),
                          _mm512_set1_pd(first.phase));
        const __m512d secondAngles =
            _mm512_add_pd(_mm512_mul_pd(_mm512_mul_pd(times, _mm512_set1_pd(second.frequency)), twoPi),
                          _mm512_set1_pd(second.phase));
        auto [firstSines, firstMarks] = KernelSineLanes(firstAngles);
        auto [secondSines, secondMarks] = KernelSineLanes(secondAngles);
        // The marks are merged so that one test covers sixteen sines. One bad lane sends both
        // terms through the scalar kernel, which leaves the bits of the good lanes unchanged.
        if (AnyRemainderTooSmall(_mm512_castsi512_pd(
                _mm512_or_si512(_mm512_castpd_si512(firstMarks), _mm512_castpd_si512(secondMarks)))) ||
            (CheckRange && (OutsideKernelRange(firstAngles) | OutsideKernelRange(secondAngles)) != 0))
            [[unlikely]] {
            firstSines = ScalarKernelSines(firstAngles);
            secondSines = ScalarKernelSines(secondAngles);
        }
        // Added one after the other: summing the two products first would round differently.
        sum = _mm512_add_pd(sum, _mm512_mul_pd(_mm512_set1_pd(first.amplitude), firstSines));
        sum = _mm512_add_pd(sum, _mm512_mul_pd(_mm512_set1_pd(second.amplitude), secondSines));
    }
    // With 5 terms the pairs end at i = 4 and terms[4] is added here; an even count skips this.
    if (i < termCount) {
        const SeriesTerm& last = terms[i];
        const __m512d angles =
            _mm512_add_pd(_mm512_mul_pd(_mm512_mul_pd(times, _mm512_set1_pd(last.frequency)), twoPi),
                          _mm512_set1_pd(last.phase));
        sum = _mm512_add_pd(sum, _mm512_mul_pd(_mm512_set1_pd(last.amplitude), ScalarKernelSines(angles)));
    }

    // The full vector lands here first, so values is not written past columnCount.
    alignas(64) double block[kLanes];
    _mm512_store_pd(block, _mm512_add_pd(sum, _mm512_set1_pd(offset)));
    for (int column = 0; column < columnCount; ++column)
        values[column] = block[column];
}

} // namespace

void KernelEvaluateTermPairs512(const SeriesTerm* terms, int termCount, double offset, double dt,
                                int firstColumn, double* values, int columnCount, bool withinRange)
{
    const auto evaluateBlock = withinRange ? EvaluateTermPairs<false> : EvaluateTermPairs<true>;
    // For 19 columns the blocks start at 0, 8 and 16, and the last keeps 3.
    for (int start = 0; start < columnCount; start += kLanes) {
        const int remaining = columnCount - start;
        evaluateBlock(terms, termCount, offset, dt, firstColumn + start, values + start,
                      remaining < kLanes ? remaining : kLanes);
    }
}
