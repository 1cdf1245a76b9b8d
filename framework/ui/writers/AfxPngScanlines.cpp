#include "AfxPngScanlines.h"

#include <cstring>

namespace {

constexpr size_t kPixelBytes = 3;

// The loops below are written for the compiler's vectoriser (this file is
// built with -ftree-vectorize): plain indexed arrays, no early exits.

size_t changesUnfiltered(const unsigned char* samples, size_t length)
{
    size_t changes = 0;
    for (size_t i = 1; i < length; ++i)
        changes += samples[i] != samples[i - 1];
    return changes;
}

size_t changesOfSub(const unsigned char* samples, size_t length)
{
    // The first pixel has nothing to its left and is stored as it is.
    const auto filtered = [samples](size_t i) {
        return static_cast<unsigned char>(i < kPixelBytes ? samples[i]
                                                          : samples[i] - samples[i - kPixelBytes]);
    };
    size_t changes = 0;
    for (size_t i = 1; i < length && i <= kPixelBytes; ++i)
        changes += filtered(i) != filtered(i - 1);
    for (size_t i = kPixelBytes + 1; i < length; ++i) {
        const unsigned char now = static_cast<unsigned char>(samples[i] - samples[i - kPixelBytes]);
        const unsigned char before =
            static_cast<unsigned char>(samples[i - 1] - samples[i - 1 - kPixelBytes]);
        changes += now != before;
    }
    return changes;
}

size_t changesOfUp(const unsigned char* samples, const unsigned char* above, size_t length)
{
    size_t changes = 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char now = static_cast<unsigned char>(samples[i] - above[i]);
        const unsigned char before = static_cast<unsigned char>(samples[i - 1] - above[i - 1]);
        changes += now != before;
    }
    return changes;
}

} // namespace

void AfxPngRgbSamples(const QRgb* pixels, int width, unsigned char* samples)
{
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        samples[kPixelBytes * x] = static_cast<unsigned char>(qRed(pixel));
        samples[kPixelBytes * x + 1] = static_cast<unsigned char>(qGreen(pixel));
        samples[kPixelBytes * x + 2] = static_cast<unsigned char>(qBlue(pixel));
    }
}

AfxPngFilter AfxChoosePngFilter(const unsigned char* samples, const unsigned char* above, size_t length)
{
    AfxPngFilter best = AfxPngFilter::none;
    size_t fewest = changesUnfiltered(samples, length);
    if (const size_t sub = changesOfSub(samples, length); sub < fewest) {
        best = AfxPngFilter::sub;
        fewest = sub;
    }
    if (above && changesOfUp(samples, above, length) < fewest)
        best = AfxPngFilter::up;
    return best;
}

void AfxFilterPngRow(AfxPngFilter filter, const unsigned char* samples, const unsigned char* above,
                     size_t length, unsigned char* stored)
{
    *stored++ = static_cast<unsigned char>(filter);
    switch (filter) {
    case AfxPngFilter::none:
        std::memcpy(stored, samples, length);
        break;
    case AfxPngFilter::sub:
        for (size_t i = 0; i < length && i < kPixelBytes; ++i)
            stored[i] = samples[i];
        for (size_t i = kPixelBytes; i < length; ++i)
            stored[i] = static_cast<unsigned char>(samples[i] - samples[i - kPixelBytes]);
        break;
    case AfxPngFilter::up:
        for (size_t i = 0; i < length; ++i)
            stored[i] = static_cast<unsigned char>(samples[i] - above[i]);
        break;
    }
}
