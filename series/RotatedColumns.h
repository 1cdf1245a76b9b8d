#pragma once

// The vector loops of the evaluation by rotation. Call only where the processor
// has what each needs (RotateSegment256: AVX2 and FMA; RotateSegment512:
// AVX-512 as well). They take plain pointers so that no template is
// instantiated on both sides of the processor boundary.

// Terms rotate in groups of this many side by side; a plan pads its terms
// with terms of no amplitude to a whole number of groups.
inline constexpr int ROTATION_GROUP = 8;
// The most steps a block of columns is rotated from its seed.
inline constexpr int LONGEST_ROTATION = 128;

// The terms of positive frequency of one paint, in table order, each with its
// step: the cosine and sine of dt * frequency * 2 pi.
struct RotationTerms {
    const double* amplitude;
    const double* frequency;
    const double* phase;
    const double* stepCosine;
    const double* stepSine;
    int count; // a whole number of groups
    double dt;
};

// sums[i] becomes the terms' sum at column firstColumn + i, offset left out,
// for i below lanes * steps (4 or 8 lanes): each lane rotates a block of steps
// columns from a seed taken at the block's first column, the sine and cosine
// of the angle the exact evaluation forms there. steps is at most
// LONGEST_ROTATION.
void RotateSegment256(const RotationTerms& terms, int firstColumn, int steps, double* sums);
void RotateSegment512(const RotationTerms& terms, int firstColumn, int steps, double* sums);

// The lanes of each segment loop.
inline constexpr int LANES_256 = 4;
inline constexpr int LANES_512 = 8;

// The step of one term over a column of dt seconds: cosine and sine of the
// real product dt * frequency * 2 pi, and a bound on the error of each.
struct RotationStep {
    double cosine;
    double sine;
    double error;
};
RotationStep KernelRotationStep(double dt, double frequency);
