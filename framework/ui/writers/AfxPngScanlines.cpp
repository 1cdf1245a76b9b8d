#include "AfxPngScanlines.h"

#include <cstring>

namespace {

constexpr size_t kPixelBytes = 3;

// How many times the bytes filtered(i) for i from first to length - 1 differ
// from the one before. The count of each block of 255 is held in a byte, so
// the vectoriser (this file is built with -ftree-vectorize) compares sixteen
// bytes at a time without widening each comparison to a counter's width.
template <typename Filtered> size_t countChanges(size_t first, size_t length, const Filtered& filtered)
{
    constexpr size_t kBlock = 255;
    size_t changes = 0;
    for (size_t block = first; block < length; block += kBlock) {
        const size_t end = block + kBlock < length ? block + kBlock : length;
        unsigned char blockChanges = 0;
        for (size_t i = block; i < end; ++i)
            blockChanges += filtered(i) != filtered(i - 1);
        changes += blockChanges;
    }
    return changes;
}

size_t changesUnfiltered(const unsigned char* samples, size_t length)
{
    return countChanges(1, length, [samples](size_t i) { return samples[i]; });
}

size_t changesOfSub(const unsigned char* samples, size_t length)
{
    // The first pixel has nothing to its left and is stored as it is.
    size_t changes = 0;
    const auto firstPixel = [samples](size_t i) {
        return static_cast<unsigned char>(i < kPixelBytes ? samples[i]
                                                          : samples[i] - samples[i - kPixelBytes]);
    };
    for (size_t i = 1; i < length && i <= kPixelBytes; ++i)
        changes += firstPixel(i) != firstPixel(i - 1);
    return changes + countChanges(kPixelBytes + 1, length, [samples](size_t i) {
               return static_cast<unsigned char>(samples[i] - samples[i - kPixelBytes]);
           });
}

size_t changesOfUp(const unsigned char* samples, const unsigned char* above, size_t length)
{
    return countChanges(
        1, length, [samples, above](size_t i) { return static_cast<unsigned char>(samples[i] - above[i]); });
}

} // namespace

size_t AfxPngPixelChanges(const QRgb* pixels, int width)
{
    // A counter as wide as a pixel, so that the vectoriser compares four at a time.
    unsigned changes = 0;
    for (int x = 1; x < width; ++x)
        changes += pixels[x] != pixels[x - 1];
    return changes;
}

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
