#pragma once

// How the series' sines are taken. Both give every column the same arithmetic
// around the sine; they differ only in the sine itself.
enum class SineMethod {
    // The C library's sin, one angle at a time: every processor.
    Library,
    // The vectorised kernel for processors with AVX2 and FMA, four angles at a
    // time, with a scalar twin of the same operations for single instants.
    Kernel,
};

// True when the processor can run the kernel.
bool KernelSineSupported();

// The method the document uses, decided once per process: the kernel where the
// processor supports it, unless the environment variable SINUSCRIBE_SINE is
// "library", which forces the C library's sin everywhere.
SineMethod ActiveSineMethod();
