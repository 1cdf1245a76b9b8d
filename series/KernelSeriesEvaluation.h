#pragma once

#include "SeriesTerm.h"

// The series evaluated with the sine kernel. Call only where
// KernelSineSupported() is true: these functions use AVX2 and FMA instructions.
// They take plain pointers so that no template is instantiated on both sides of
// the processor boundary.

// The kernel's sine of one angle.
double KernelSine(double angle);

// The series at t: the document's arithmetic with the kernel's sine.
double KernelEvaluateSeries(const SeriesTerm* terms, int termCount, double offset, double t);

// values[i] becomes the series at (firstColumn + i) * dt for i below
// columnCount, bit for bit what KernelEvaluateSeries gives for that instant.
void KernelEvaluateSeriesColumns(const SeriesTerm* terms, int termCount, double offset, double dt,
                                 int firstColumn, double* values, int columnCount);

// The columns of a series in which every term counts, eight at a time, with
// the bits of KernelEvaluateSeriesColumns. Call only where the processor has
// AVX-512 as well; withinRange as AnglesWithinKernelRange says.
void KernelEvaluateTermPairs512(const SeriesTerm* terms, int termCount, double offset, double dt,
                                int firstColumn, double* values, int columnCount, bool withinRange);

// Marks the upper halves of the vector registers as unused (vzeroupper). Code
// compiled for SSE alone, as the C library's sin path is, was measured to run
// some fifteen times slower while other code (Qt's, for one) has left them in use.
void KernelReleaseUpperRegisters();
