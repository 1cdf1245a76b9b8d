#pragma once

// Whether a paint's columns are evaluated by rotation: each term's sine carried
// from column to column by a rotation of its phasor, which gives a range around
// the exact value instead of the value itself (EncloseSeriesColumns).
enum class SeriesRotation {
    // Every column evaluated exactly.
    Off,
    // Four columns at a time (AVX2 and FMA).
    Vectors256,
    // Eight columns at a time (AVX-512).
    Vectors512,
};

// The widest rotation the processor can run: Off without AVX2 and FMA.
SeriesRotation WidestSupportedRotation();

// The rotation the process uses, decided once: the widest supported, unless the
// environment variable SINUSCRIBE_ROTATION is "off" (every column exact) or
// "256" (four columns at a time where eight would go), or SINUSCRIBE_SINE is
// "library", which leaves every evaluation to the C library's sin.
SeriesRotation ActiveSeriesRotation();

// The rotation the document's evaluations on this thread use: the one the
// innermost SeriesRotationInUse of this thread names, the active one otherwise.
SeriesRotation CurrentSeriesRotation();

// While it lives, the document's evaluations on this thread use rotation
// (never one the processor cannot run): how a comparison draws the same graph
// with and without it in one process.
class SeriesRotationInUse {
public:
    explicit SeriesRotationInUse(SeriesRotation rotation);
    ~SeriesRotationInUse();
    SeriesRotationInUse(const SeriesRotationInUse&) = delete;
    SeriesRotationInUse& operator=(const SeriesRotationInUse&) = delete;

private:
    SeriesRotation m_previous;
    bool m_bHadPrevious;
};
