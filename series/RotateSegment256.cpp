#include "RotationLoop.h"

void RotateSegment256(const RotationTerms& terms, int firstColumn, int steps, double* sums)
{
    RotateSegment<Lanes256>(terms, firstColumn, steps, sums);
}

RotationStep KernelRotationStep(double dt, double frequency)
{
    // The step dt * frequency * 2 pi as the pair h + l, good to some 2^-104 |h|:
    // both products split exactly by a multiply-add.
    const double cycles = dt * frequency;
    const double cyclesLow = std::fma(dt, frequency, -cycles);
    const double h = cycles * TWO_PI;
    const double l = std::fma(cycles, TWO_PI, -h) + cyclesLow * TWO_PI;
    double sine;
    double cosine;
    if (std::fabs(h) <= sine_kernel::kLargestAngle) {
        const auto pair = sine_kernel::KernelSineCosineLanes(h);
        sine = pair.sine;
        cosine = pair.cosine;
    } else {
        sine = std::sin(h);
        cosine = std::cos(h);
    }
    // sin(h + l) = sin h + l cos h and cos(h + l) = cos h - l sin h, within l^2.
    RotationStep step;
    step.sine = sine + l * cosine;
    step.cosine = cosine - l * sine;
    // Each of sin h and cos h is within 2^-52 of the truth; the correction
    // multiplies that error by at most 1 + |l| and adds its own l^2; the two
    // roundings of each correction come to at most 1.01 u (1 + 2 |l|); the pair
    // h + l misses the real step by some 2^-104 |h|.
    const double u = 0x1p-53;
    const double absL = std::fabs(l);
    step.error =
        0x1p-52 * (1.0 + absL) + 1.01 * u * (1.0 + 2.0 * absL) + absL * absL + 0x1p-100 * std::fabs(h);
    return step;
}
