#include "KernelSeriesEvaluation.h"

#include "SeriesSum.h"
#include "SineKernel.h"
#include "VectorIntrinsics.h"

#include <cmath>
#include <cstddef>

using namespace sine_kernel;

namespace {

constexpr int kLanes = 4;
// Two vectors go through the kernel side by side: measured faster than one, and
// than four or eight, whose intermediate values no longer fit in registers.
constexpr int kVectorsPerBlock = 2;
constexpr int kColumnsPerBlock = kLanes * kVectorsPerBlock;

// The rare vectors with a lane that needs the C library: each lane through the
// scalar kernel, which gives the vector kernel's bits wherever it has them.
[[gnu::noinline, gnu::cold]] __m256d ScalarKernelSines(__m256d angle)
{
    alignas(32) double lanes[kLanes];
    _mm256_store_pd(lanes, angle);
    for (double& lane : lanes)
        lane = KernelSine(lane);
    return _mm256_load_pd(lanes);
}

// One block of columns, each column's sum kept in table order exactly as the
// scalar evaluation keeps it; the padding lanes past columnCount are dropped.
// CheckRange may be false only when every angle is known to lie within the
// kernel's range; the result is then the same as with the check. This form
// serves series with terms to skip; EvaluateTermPairs the others.
template <bool CheckRange>
void EvaluateBlock(const SeriesTerm* terms, int termCount, double offset, double dt, int firstColumn,
                   double* values, int columnCount)
{
    using Group = VectorGroup<kVectorsPerBlock>;
    const Group times = ForEachVector<kVectorsPerBlock>([&](int v) {
        const int column = firstColumn + v * kLanes;
        const __m256d columns =
            _mm256_cvtepi32_pd(_mm_setr_epi32(column, column + 1, column + 2, column + 3));
        return _mm256_mul_pd(columns, _mm256_set1_pd(dt));
    });
    Group sums = Splat(Group{}, 0.0);

    for (int i = 0; i < termCount; ++i) {
        const SeriesTerm& term = terms[i];
        if (!(term.frequency > 0.0))
            continue;
        const Group cycles = Mul(times, Splat(Group{}, term.frequency));
        const Group angles = Add(Mul(cycles, Splat(Group{}, TWO_PI)), Splat(Group{}, term.phase));
        auto [sines, remainderMarks] = KernelSineLanes(angles);
        if (AnyRemainderTooSmall(remainderMarks) ||
            (CheckRange && _mm256_movemask_pd(AnyOf(OutsideKernelRange(angles))) != 0)) [[unlikely]] {
            for (int v = 0; v < kVectorsPerBlock; ++v)
                sines.vectors[v] = ScalarKernelSines(angles.vectors[v]);
        }
        sums = Add(sums, Mul(Splat(Group{}, term.amplitude), sines));
    }

    alignas(32) double block[kColumnsPerBlock];
    for (int v = 0; v < kVectorsPerBlock; ++v)
        _mm256_store_pd(block + static_cast<std::ptrdiff_t>(v) * kLanes,
                        _mm256_add_pd(sums.vectors[v], _mm256_set1_pd(offset)));
    for (int column = 0; column < columnCount; ++column)
        values[column] = block[column];
}

// One vector of columns with two terms in flight: the two sines are as
// independent as two vectors of columns would be, yet the block keeps a single
// sum and a single vector of instants, so everything stays in registers. Each
// column's sum still grows in table order. Only for series in which every term
// counts, so that no test of the frequency is needed; the same contract on
// CheckRange as EvaluateBlock's.
template <bool CheckRange>
void EvaluateTermPairs(const SeriesTerm* terms, int termCount, double offset, double dt, int firstColumn,
                       double* values, int columnCount)
{
    using Pair = VectorGroup<2>;
    const __m256d columns =
        _mm256_cvtepi32_pd(_mm_setr_epi32(firstColumn, firstColumn + 1, firstColumn + 2, firstColumn + 3));
    const __m256d times = _mm256_mul_pd(columns, _mm256_set1_pd(dt));
    __m256d sum = _mm256_setzero_pd();

    int i = 0;
    for (; i + 1 < termCount; i += 2) {
        const SeriesTerm& first = terms[i];
        const SeriesTerm& second = terms[i + 1];
        const Pair cycles{{_mm256_mul_pd(times, _mm256_set1_pd(first.frequency)),
                           _mm256_mul_pd(times, _mm256_set1_pd(second.frequency))}};
        const Pair phases{{_mm256_set1_pd(first.phase), _mm256_set1_pd(second.phase)}};
        const Pair angles = Add(Mul(cycles, Splat(Pair{}, TWO_PI)), phases);
        auto [sines, remainderMarks] = KernelSineLanes(angles);
        if (AnyRemainderTooSmall(remainderMarks) ||
            (CheckRange && _mm256_movemask_pd(AnyOf(OutsideKernelRange(angles))) != 0)) [[unlikely]] {
            for (int v = 0; v < 2; ++v)
                sines.vectors[v] = ScalarKernelSines(angles.vectors[v]);
        }
        sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(first.amplitude), sines.vectors[0]));
        sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(second.amplitude), sines.vectors[1]));
    }
    // The odd term out, once per block: the scalar kernel gives the same bits.
    if (i < termCount) {
        const SeriesTerm& last = terms[i];
        const __m256d cycles = _mm256_mul_pd(times, _mm256_set1_pd(last.frequency));
        const __m256d angles =
            _mm256_add_pd(_mm256_mul_pd(cycles, _mm256_set1_pd(TWO_PI)), _mm256_set1_pd(last.phase));
        sum = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(last.amplitude), ScalarKernelSines(angles)));
    }

    alignas(32) double block[kLanes];
    _mm256_store_pd(block, _mm256_add_pd(sum, _mm256_set1_pd(offset)));
    for (int column = 0; column < columnCount; ++column)
        values[column] = block[column];
}

bool EveryFrequencyPositive(const SeriesTerm* terms, int termCount)
{
    for (int i = 0; i < termCount; ++i) {
        if (!(terms[i].frequency > 0.0))
            return false;
    }
    return true;
}

// True when every angle of these columns is sure to lie within the kernel's
// range: a term's t * frequency * 2 pi and its phase each stay well below the
// limit, with room to spare for the roundings.
bool AnglesWithinKernelRange(const SeriesTerm* terms, int termCount, double dt, int firstColumn,
                             int columnCount)
{
    const double lastColumn = static_cast<double>(firstColumn) + (columnCount - 1);
    const double largestTime = std::fmax(std::fabs(firstColumn * dt), std::fabs(lastColumn * dt));
    for (int i = 0; i < termCount; ++i) {
        const SeriesTerm& term = terms[i];
        if (!(term.frequency > 0.0))
            continue;
        if (!(term.frequency * largestTime <= kLargestAngle / 8) ||
            !(std::fabs(term.phase) <= kLargestAngle / 8))
            return false;
    }
    return true;
}

} // namespace

double KernelSine(double angle)
{
    const auto result = KernelSineLanes(angle);
    return RemainderTooSmall(result.remainderMark) || OutsideKernelRange(angle) ? std::sin(angle)
                                                                                : result.value;
}

double KernelEvaluateSeries(const SeriesTerm* terms, int termCount, double offset, double t)
{
    return SumSeries(terms, termCount, offset, t, KernelSine);
}

void KernelEvaluateSeriesColumns(const SeriesTerm* terms, int termCount, double offset, double dt,
                                 int firstColumn, double* values, int columnCount)
{
    if (columnCount <= 0)
        return;
    // Where every term counts, the loop needs no test of the frequency and two
    // terms share one test for the rare lanes: measured some 5% faster.
    const bool withinRange = AnglesWithinKernelRange(terms, termCount, dt, firstColumn, columnCount);
    const bool everyTermCounts = EveryFrequencyPositive(terms, termCount);
    // With AVX-512 the same operations go eight lanes at a time, in twice the
    // registers: measured faster, with the same bits.
    static const bool eightLanes = __builtin_cpu_supports("avx512f");
    if (everyTermCounts && eightLanes) {
        KernelEvaluateTermPairs512(terms, termCount, offset, dt, firstColumn, values, columnCount,
                                   withinRange);
        return;
    }
    const auto evaluateBlock = everyTermCounts
                                   ? (withinRange ? EvaluateTermPairs<false> : EvaluateTermPairs<true>)
                                   : (withinRange ? EvaluateBlock<false> : EvaluateBlock<true>);
    const int columnsPerBlock = everyTermCounts ? kLanes : kColumnsPerBlock;
    for (int start = 0; start < columnCount; start += columnsPerBlock) {
        const int remaining = columnCount - start;
        evaluateBlock(terms, termCount, offset, dt, firstColumn + start, values + start,
                      remaining < columnsPerBlock ? remaining : columnsPerBlock);
    }
}

void KernelReleaseUpperRegisters()
{
    _mm256_zeroupper();
}
