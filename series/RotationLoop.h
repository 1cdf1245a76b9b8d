#pragma once

// The rotation's inner loop, written once for any vector width. Include only
// from sources compiled with -mavx2 -mfma -ffp-contract=off (and -mavx512f for
// the eight-lane form).

#include "RotatedColumns.h"
#include "SeriesSum.h"
#include "SineKernel.h"
#include "VectorIntrinsics.h"

#include <cmath>

namespace {

struct Lanes256 {
    using Vector = __m256d;
    static constexpr int count = LANES_256;
    static Vector Zero() { return _mm256_setzero_pd(); }
    static Vector Splat(double value) { return _mm256_set1_pd(value); }
    static Vector Load(const double* from) { return _mm256_load_pd(from); }
    static void Store(double* to, Vector value) { _mm256_store_pd(to, value); }
    static Vector Mul(Vector a, Vector b) { return _mm256_mul_pd(a, b); }
    static Vector MulAdd(Vector a, Vector b, Vector c) { return _mm256_fmadd_pd(a, b, c); }
    static Vector NegMulAdd(Vector a, Vector b, Vector c) { return _mm256_fnmadd_pd(a, b, c); }
};

#ifdef __AVX512F__
struct Lanes512 {
    using Vector = __m512d;
    static constexpr int count = LANES_512;
    static Vector Zero() { return _mm512_setzero_pd(); }
    static Vector Splat(double value) { return _mm512_set1_pd(value); }
    static Vector Load(const double* from) { return _mm512_load_pd(from); }
    static void Store(double* to, Vector value) { _mm512_store_pd(to, value); }
    static Vector Mul(Vector a, Vector b) { return _mm512_mul_pd(a, b); }
    static Vector MulAdd(Vector a, Vector b, Vector c) { return _mm512_fmadd_pd(a, b, c); }
    static Vector NegMulAdd(Vector a, Vector b, Vector c) { return _mm512_fnmadd_pd(a, b, c); }
};
#endif

// The angles beyond the kernel's range go to the C library, which is as
// accurate there.
[[gnu::noinline, gnu::cold]] void LibrarySeeds(__m256d angles, double* sines, double* cosines)
{
    alignas(32) double lanes[4];
    _mm256_store_pd(lanes, angles);
    for (int k = 0; k < 4; ++k) {
        if (!(std::fabs(lanes[k]) <= sine_kernel::kLargestAngle)) {
            sines[k] = std::sin(lanes[k]);
            cosines[k] = std::cos(lanes[k]);
        }
    }
}

// The sine and cosine of one term's angle at each lane's first column, the
// angle formed exactly as the exact evaluation forms it.
template <int LaneCount>
[[gnu::always_inline]] inline void SeedLanes(const double* startTimes, double frequency, double phase,
                                             double* sines, double* cosines)
{
    for (int k = 0; k < LaneCount; k += 4) {
        const __m256d cycles = _mm256_mul_pd(_mm256_load_pd(startTimes + k), _mm256_set1_pd(frequency));
        const __m256d angles =
            _mm256_add_pd(_mm256_mul_pd(cycles, _mm256_set1_pd(TWO_PI)), _mm256_set1_pd(phase));
        const auto seeds = sine_kernel::KernelSineCosineLanes(angles);
        _mm256_store_pd(sines + k, seeds.sine);
        _mm256_store_pd(cosines + k, seeds.cosine);
        if (_mm256_movemask_pd(sine_kernel::OutsideKernelRange(angles)) != 0) [[unlikely]]
            LibrarySeeds(angles, sines + k, cosines + k);
    }
}

template <typename Lanes>
void RotateSegment(const RotationTerms& terms, int firstColumn, int steps, double* sums)
{
    using Vector = typename Lanes::Vector;
    constexpr int lanes = Lanes::count;
    alignas(64) double startTimes[lanes];
    for (int k = 0; k < lanes; ++k)
        startTimes[k] = static_cast<double>(firstColumn + k * steps) * terms.dt;
    // Step j of every lane side by side: laneSums[j * lanes + k] is the sum at
    // column firstColumn + k * steps + j.
    alignas(64) double laneSums[LONGEST_ROTATION * lanes];
    for (int j = 0; j < steps; ++j)
        Lanes::Store(laneSums + j * lanes, Lanes::Zero());

    for (int g = 0; g < terms.count; g += ROTATION_GROUP) {
        Vector sine[ROTATION_GROUP];
        Vector cosine[ROTATION_GROUP];
        Vector amplitude[ROTATION_GROUP];
        Vector stepCosine[ROTATION_GROUP];
        Vector stepSine[ROTATION_GROUP];
        for (int q = 0; q < ROTATION_GROUP; ++q) {
            alignas(64) double seedSines[lanes];
            alignas(64) double seedCosines[lanes];
            SeedLanes<lanes>(startTimes, terms.frequency[g + q], terms.phase[g + q], seedSines, seedCosines);
            sine[q] = Lanes::Load(seedSines);
            cosine[q] = Lanes::Load(seedCosines);
            amplitude[q] = Lanes::Splat(terms.amplitude[g + q]);
            stepCosine[q] = Lanes::Splat(terms.stepCosine[g + q]);
            stepSine[q] = Lanes::Splat(terms.stepSine[g + q]);
        }
        for (int j = 0; j < steps; ++j) {
            Vector sum = Lanes::Load(laneSums + j * lanes);
#pragma GCC unroll 8
            for (int q = 0; q < ROTATION_GROUP; ++q)
                sum = Lanes::MulAdd(amplitude[q], sine[q], sum);
            Lanes::Store(laneSums + j * lanes, sum);
            // sin(x + d) = sin x cos d + cos x sin d, cos(x + d) = cos x cos d - sin x sin d.
#pragma GCC unroll 8
            for (int q = 0; q < ROTATION_GROUP; ++q) {
                const Vector nextSine =
                    Lanes::MulAdd(sine[q], stepCosine[q], Lanes::Mul(cosine[q], stepSine[q]));
                cosine[q] = Lanes::NegMulAdd(sine[q], stepSine[q], Lanes::Mul(cosine[q], stepCosine[q]));
                sine[q] = nextSine;
            }
        }
    }

    for (int k = 0; k < lanes; ++k) {
        for (int j = 0; j < steps; ++j)
            sums[k * steps + j] = laneSums[j * lanes + k];
    }
}

} // namespace
