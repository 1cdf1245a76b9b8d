#pragma once

// The sine kernel, written once for any lane type: double for one angle, __m256d
// for four. Both instantiations perform the same IEEE operations in the same
// order, so a lane of the vector gives exactly the bits of the scalar call.
// Include only from sources compiled with -mavx2 -mfma -ffp-contract=off.

#include "VectorIntrinsics.h"

#include <cmath>
#include <cstdint>

// Everything here has internal linkage: were the linker to merge an inline
// function of this file with a copy from a source compiled without AVX2, a
// processor without it could end up running the AVX2 one.
namespace sine_kernel {
namespace {

// The reduction subtracts q * pi/2 in two parts: a 33-bit leading part whose
// product with q (below 2^18) is exact, and the rest of pi/2 to double
// precision. The remainder is kept as a pair hi + lo, good to about 2^-68
// absolute up to the largest angle.
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
inline constexpr double kPiOver2Leading = 0x1.921fb544p+0;
inline constexpr double kPiOver2Trailing = 0x1.0b4611a626331p-34;
// Adding this rounds a value of magnitude below 2^51 to an integer q and leaves
// 2^51 + q in the low bits of the sum's representation, so its two lowest bits
// are q modulo 4 for either sign.
inline constexpr double kRoundingShift = 0x1.8p52;

// Angles the kernel leaves to the C library's sin: those of magnitude beyond
// kLargestAngle (and infinities and NaNs), and those whose remainder hi lies
// within kSmallestRemainder of zero: there the reduction's absolute error, some
// 2^-68 at the most, would no longer be small beside the remainder. From 2^-14
// up it adds at most a quarter of an ulp to the half ulp of the last rounding
// (measured next to multiples of pi: 0.54 ulp at the most just above the limit,
// 0.85 a binade lower, 2.2 two binades lower). The second set is some 0.008% of
// all angles; it includes zero, the subnormals and every angle that small.
inline constexpr double kLargestAngle = 0x1p18;
inline constexpr double kSmallestRemainder = 0x1p-14;

// Minimax polynomials for sin and cos on [-pi/4, pi/4], as in the classic
// public-domain kernels: sin r = r + r^3 (S1 + ... + S6 r^10) and
// cos r = 1 - r^2 / 2 + r^4 (C1 + ... + C6 r^10), each corrected for the
// remainder's low part.
inline constexpr double kS1 = -1.66666666666666324348e-01;
inline constexpr double kS2 = 8.33333333332248946124e-03;
inline constexpr double kS3 = -1.98412698298579493134e-04;
inline constexpr double kS4 = 2.75573137070700676789e-06;
inline constexpr double kS5 = -2.50507602534068634195e-08;
inline constexpr double kS6 = 1.58969099521155010221e-10;
inline constexpr double kC1 = 4.16666666666666019037e-02;
inline constexpr double kC2 = -1.38888888888741095749e-03;
inline constexpr double kC3 = 2.48015872894767294178e-05;
inline constexpr double kC4 = -2.75573143513906633035e-07;
inline constexpr double kC5 = 2.08757232129817482790e-09;
inline constexpr double kC6 = -1.13596475577881948265e-11;

inline constexpr std::uint64_t kSignBit = 0x8000000000000000u;

// Operations on one lane.
inline double Splat(double, double value)
{
    return value;
}
inline double Add(double a, double b)
{
    return a + b;
}
inline double Sub(double a, double b)
{
    return a - b;
}
inline double Mul(double a, double b)
{
    return a * b;
}
inline double MulAdd(double a, double b, double c)
{
    return std::fma(a, b, c);
}
inline double NegMulAdd(double a, double b, double c)
{
    return std::fma(-a, b, c);
}
inline double MulSub(double a, double b, double c)
{
    return std::fma(a, b, -c);
}
constexpr std::uint64_t Bits(double a)
{
    return __builtin_bit_cast(std::uint64_t, a);
}
constexpr double FromBits(std::uint64_t bits)
{
    return __builtin_bit_cast(double, bits);
}
inline double Magnitude(double a)
{
    return FromBits(Bits(a) & ~kSignBit);
}
inline bool NotAtMost(double a, double limit)
{
    return !(a <= limit);
}

// Chooses cos for odd quadrants and negates in quadrants 2 and 3. quadrantBits
// is the shifted sum holding q.
inline double ToQuadrant(double sine, double cosine, double quadrantBits)
{
    const std::uint64_t q = Bits(quadrantBits);
    const double chosen = (q & 1u) != 0 ? cosine : sine;
    return FromBits(Bits(chosen) ^ ((q << 62) & kSignBit));
}

// Operations on four lanes.
inline __m256d Splat(__m256d, double value)
{
    return _mm256_set1_pd(value);
}
inline __m256d Add(__m256d a, __m256d b)
{
    return _mm256_add_pd(a, b);
}
inline __m256d Sub(__m256d a, __m256d b)
{
    return _mm256_sub_pd(a, b);
}
inline __m256d Mul(__m256d a, __m256d b)
{
    return _mm256_mul_pd(a, b);
}
inline __m256d MulAdd(__m256d a, __m256d b, __m256d c)
{
    return _mm256_fmadd_pd(a, b, c);
}
inline __m256d NegMulAdd(__m256d a, __m256d b, __m256d c)
{
    return _mm256_fnmadd_pd(a, b, c);
}
inline __m256d MulSub(__m256d a, __m256d b, __m256d c)
{
    return _mm256_fmsub_pd(a, b, c);
}
inline __m256d SignMask()
{
    return _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<long long>(kSignBit)));
}
inline __m256d Magnitude(__m256d a)
{
    return _mm256_andnot_pd(SignMask(), a);
}
inline __m256d NotAtMost(__m256d a, double limit)
{
    return _mm256_cmp_pd(a, _mm256_set1_pd(limit), _CMP_NLE_UQ);
}

inline __m256d ToQuadrant(__m256d sine, __m256d cosine, __m256d quadrantBits)
{
    const __m256i q = _mm256_castpd_si256(quadrantBits);
    const __m256d odd = _mm256_castsi256_pd(_mm256_slli_epi64(q, 63));
    // Bit 1 of each lane's q picks +0.0 or -0.0 from within its half.
    const __m256d negative = _mm256_permutevar_pd(_mm256_setr_pd(0.0, -0.0, 0.0, -0.0), q);
    return _mm256_xor_pd(_mm256_blendv_pd(sine, cosine, odd), negative);
}

#ifdef __AVX512F__
// Operations on eight lanes, for sources compiled with -mavx512f as well.
inline __m512d Splat(__m512d, double value)
{
    return _mm512_set1_pd(value);
}
inline __m512d Add(__m512d a, __m512d b)
{
    return _mm512_add_pd(a, b);
}
inline __m512d Sub(__m512d a, __m512d b)
{
    return _mm512_sub_pd(a, b);
}
inline __m512d Mul(__m512d a, __m512d b)
{
    return _mm512_mul_pd(a, b);
}
inline __m512d MulAdd(__m512d a, __m512d b, __m512d c)
{
    return _mm512_fmadd_pd(a, b, c);
}
inline __m512d NegMulAdd(__m512d a, __m512d b, __m512d c)
{
    return _mm512_fnmadd_pd(a, b, c);
}
inline __m512d MulSub(__m512d a, __m512d b, __m512d c)
{
    return _mm512_fmsub_pd(a, b, c);
}
inline __m512d Magnitude(__m512d a)
{
    return _mm512_castsi512_pd(
        _mm512_andnot_si512(_mm512_set1_epi64(static_cast<long long>(kSignBit)), _mm512_castpd_si512(a)));
}
inline __mmask8 NotAtMost(__m512d a, double limit)
{
    return _mm512_cmp_pd_mask(a, _mm512_set1_pd(limit), _CMP_NLE_UQ);
}
inline __m512d ToQuadrant(__m512d sine, __m512d cosine, __m512d quadrantBits)
{
    const __m512i q = _mm512_castpd_si512(quadrantBits);
    const __mmask8 odd = _mm512_test_epi64_mask(q, _mm512_set1_epi64(1));
    const __m512i negative =
        _mm512_and_si512(_mm512_slli_epi64(q, 62), _mm512_set1_epi64(static_cast<long long>(kSignBit)));
    return _mm512_castsi512_pd(
        _mm512_xor_si512(_mm512_castpd_si512(_mm512_mask_blend_pd(odd, sine, cosine)), negative));
}
#endif

// Several vectors at once. Each operation is issued for all of them before the
// next begins, so the processor has independent work at hand while the long
// chain of dependent operations of each sine runs.
template <int Count> struct VectorGroup {
    __m256d vectors[Count];
};

template <int Count, typename Operation>
[[gnu::always_inline]] inline VectorGroup<Count> ForEachVector(Operation operation)
{
    VectorGroup<Count> result;
#pragma GCC unroll 16
    for (int i = 0; i < Count; ++i)
        result.vectors[i] = operation(i);
    return result;
}

template <int Count> [[gnu::always_inline]] inline VectorGroup<Count> Splat(VectorGroup<Count>, double value)
{
    return ForEachVector<Count>([=](int) { return _mm256_set1_pd(value); });
}

template <int Count> [[gnu::always_inline]] inline VectorGroup<Count> Magnitude(VectorGroup<Count> a)
{
    return ForEachVector<Count>([&](int i) { return Magnitude(a.vectors[i]); });
}

#define SINE_KERNEL_GROUP_BINARY(Name)                                                                       \
    template <int Count>                                                                                     \
    [[gnu::always_inline]] inline VectorGroup<Count> Name(VectorGroup<Count> a, VectorGroup<Count> b)        \
    {                                                                                                        \
        return ForEachVector<Count>([&](int i) { return Name(a.vectors[i], b.vectors[i]); });                \
    }
#define SINE_KERNEL_GROUP_TERNARY(Name)                                                                      \
    template <int Count>                                                                                     \
    [[gnu::always_inline]] inline VectorGroup<Count> Name(VectorGroup<Count> a, VectorGroup<Count> b,        \
                                                          VectorGroup<Count> c)                              \
    {                                                                                                        \
        return ForEachVector<Count>([&](int i) { return Name(a.vectors[i], b.vectors[i], c.vectors[i]); });  \
    }
#define SINE_KERNEL_GROUP_COMPARE(Name)                                                                      \
    template <int Count>                                                                                     \
    [[gnu::always_inline]] inline VectorGroup<Count> Name(VectorGroup<Count> a, double limit)                \
    {                                                                                                        \
        return ForEachVector<Count>([&](int i) { return Name(a.vectors[i], limit); });                       \
    }
SINE_KERNEL_GROUP_BINARY(Add)
SINE_KERNEL_GROUP_BINARY(Sub)
SINE_KERNEL_GROUP_BINARY(Mul)
SINE_KERNEL_GROUP_TERNARY(MulAdd)
SINE_KERNEL_GROUP_TERNARY(NegMulAdd)
SINE_KERNEL_GROUP_TERNARY(MulSub)
SINE_KERNEL_GROUP_COMPARE(NotAtMost)
#undef SINE_KERNEL_GROUP_BINARY
#undef SINE_KERNEL_GROUP_TERNARY
#undef SINE_KERNEL_GROUP_COMPARE

template <int Count>
[[gnu::always_inline]] inline VectorGroup<Count>
ToQuadrant(VectorGroup<Count> sine, VectorGroup<Count> cosine, VectorGroup<Count> quadrantBits)
{
    return ForEachVector<Count>(
        [&](int i) { return ToQuadrant(sine.vectors[i], cosine.vectors[i], quadrantBits.vectors[i]); });
}

// The lanes of a group of masks merged into one mask.
template <int Count> inline __m256d AnyOf(VectorGroup<Count> masks)
{
    __m256d merged = masks.vectors[0];
    for (int i = 1; i < Count; ++i)
        merged = _mm256_or_pd(merged, masks.vectors[i]);
    return merged;
}

// True for the lanes beyond the kernel's range, infinities and NaNs included.
template <typename Lanes> inline auto OutsideKernelRange(Lanes angle)
{
    return NotAtMost(Magnitude(angle), kLargestAngle);
}

// The fourth power of the smallest remainder the kernel keeps. The kernel
// computes z^2 - kSmallestFourthPower in place of z^2 for the cosine's tail:
// its sign marks the lanes whose remainder lies below kSmallestRemainder, and
// taking 2^-56 off that one term of the tail moves the cosine by at most
// 2^-60, a two-hundredth of an ulp. The mark costs no operation of its own; one
// or and one movemask then test two vectors. A NaN may carry either sign;
// OutsideKernelRange reports its lane in any case.
inline constexpr double kSmallestFourthPower =
    kSmallestRemainder * kSmallestRemainder * kSmallestRemainder * kSmallestRemainder;

inline bool RemainderTooSmall(double remainderMark)
{
    return std::signbit(remainderMark);
}

template <int Count> inline bool AnyRemainderTooSmall(VectorGroup<Count> remainderMarks)
{
    return _mm256_movemask_pd(AnyOf(remainderMarks)) != 0;
}

#ifdef __AVX512F__
inline bool AnyRemainderTooSmall(__m512d remainderMarks)
{
    return _mm512_cmplt_epi64_mask(_mm512_castpd_si512(remainderMarks), _mm512_setzero_si512()) != 0;
}
#endif

// The sine and cosine of each lane's remainder, before the quadrant is chosen,
// the shifted sum that holds the quadrant, and the remainder's mark, which tells
// the lanes whose sine the kernel leaves to the C library.
template <typename Lanes> struct KernelReduction {
    Lanes sine;
    Lanes cosine;
    Lanes quadrantBits;
    Lanes remainderMark;
};

template <typename Lanes> [[gnu::always_inline]] inline KernelReduction<Lanes> KernelReduceLanes(Lanes angle)
{
    const auto c = [](double value) { return Splat(Lanes{}, value); };

    const Lanes shifted = MulAdd(angle, c(kTwoOverPi), c(kRoundingShift));
    const Lanes q = Sub(shifted, c(kRoundingShift));
    const Lanes leading = NegMulAdd(q, c(kPiOver2Leading), angle);
    const Lanes hi = NegMulAdd(q, c(kPiOver2Trailing), leading);
    const Lanes lo = NegMulAdd(q, c(kPiOver2Trailing), Sub(leading, hi));
    const Lanes z = Mul(hi, hi);

    // sin(hi + lo) = hi + hi^3 P(z) + lo, within 0.15 ulp of taking lo through
    // the cosine as well.
    const Lanes sinPoly =
        MulAdd(z, MulAdd(z, MulAdd(z, MulAdd(z, MulAdd(z, c(kS6), c(kS5)), c(kS4)), c(kS3)), c(kS2)), c(kS1));
    const Lanes sine = Add(hi, MulAdd(Mul(z, hi), sinPoly, lo));

    // cos(hi + lo) = 1 + (-hi^2 / 2 + z^2 Q(z) - hi lo), where only the last
    // two operations round anything of size. The product hi lo is formed while
    // the polynomial runs, so that it does not lengthen the chain after it.
    const Lanes cosPoly =
        MulAdd(z, MulAdd(z, MulAdd(z, MulAdd(z, MulAdd(z, c(kC6), c(kC5)), c(kC4)), c(kC3)), c(kC2)), c(kC1));
    const Lanes remainderMark = MulSub(z, z, c(kSmallestFourthPower));
    const Lanes cosTail = MulSub(remainderMark, cosPoly, Mul(hi, lo));
    const Lanes cosine = Add(c(1.0), NegMulAdd(Mul(c(0.5), hi), hi, cosTail));

    return {sine, cosine, shifted, remainderMark};
}

// The kernel's sine of each lane within its range, and the remainder's mark,
// which tells the lanes it leaves to the C library nonetheless.
template <typename Lanes> struct KernelSineResult {
    Lanes value;
    Lanes remainderMark;
};

template <typename Lanes> [[gnu::always_inline]] inline KernelSineResult<Lanes> KernelSineLanes(Lanes angle)
{
    const KernelReduction<Lanes> reduced = KernelReduceLanes(angle);
    return {ToQuadrant(reduced.sine, reduced.cosine, reduced.quadrantBits), reduced.remainderMark};
}

// The quadrant after the one quadrantBits holds: cos x is sin(x + pi/2).
inline double NextQuadrant(double quadrantBits)
{
    return FromBits(Bits(quadrantBits) + 1u);
}

inline __m256d NextQuadrant(__m256d quadrantBits)
{
    return _mm256_castsi256_pd(_mm256_add_epi64(_mm256_castpd_si256(quadrantBits), _mm256_set1_epi64x(1)));
}

// The kernel's sine and cosine of each lane within its range. Unlike the sine
// alone, both stay within their error in absolute terms however small the
// remainder, for the reduction's own error is some 2^-68 at the most; lanes
// beyond kLargestAngle are the caller's to take elsewhere.
template <typename Lanes> struct KernelSineCosineResult {
    Lanes sine;
    Lanes cosine;
};

template <typename Lanes>
[[gnu::always_inline]] inline KernelSineCosineResult<Lanes> KernelSineCosineLanes(Lanes angle)
{
    const KernelReduction<Lanes> reduced = KernelReduceLanes(angle);
    return {ToQuadrant(reduced.sine, reduced.cosine, reduced.quadrantBits),
            ToQuadrant(reduced.sine, reduced.cosine, NextQuadrant(reduced.quadrantBits))};
}

} // namespace
} // namespace sine_kernel
