#pragma once

#include <QRgb>

#include <cstddef>

// The rows of an 8-bit RGB PNG as the format stores them: a filter type byte,
// then the row's samples, each less the prediction the filter makes of it.

enum class AfxPngFilter : unsigned char {
    none = 0, // the samples as they are
    sub = 1,  // less the same sample of the pixel to the left
    up = 2,   // less the same sample of the row above
};

// How many of width pixels differ from the pixel to their left.
size_t AfxPngPixelChanges(const QRgb* pixels, int width);

// The red, green and blue samples of width pixels, three bytes each.
void AfxPngRgbSamples(const QRgb* pixels, int width, unsigned char* samples);

// The filter under which the row's filtered samples change value least often
// from one byte to the next; above is the previous row's samples, or null for
// an image's first row. Deflate codes a run of equal bytes in a few bits, so
// on a white page with thin lines the fewest changes make the smallest rows.
AfxPngFilter AfxChoosePngFilter(const unsigned char* samples, const unsigned char* above, size_t length);

// Writes the filter's type byte, then the length filtered samples: 1 + length
// bytes. above may be null only for AfxPngFilter::none and sub.
void AfxFilterPngRow(AfxPngFilter filter, const unsigned char* samples, const unsigned char* above,
                     size_t length, unsigned char* stored);
