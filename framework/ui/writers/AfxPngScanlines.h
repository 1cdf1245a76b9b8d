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

// The red, green and blue samples of width pixels, three bytes each: four
// pixels at a time with SSSE3 where the processor has it, and always one by
// one in AfxPngRgbSamplesInTurn.
void AfxPngRgbSamples(const QRgb* pixels, int width, unsigned char* samples);
void AfxPngRgbSamplesInTurn(const QRgb* pixels, int width, unsigned char* samples);

// The filter under which the row's filtered samples change value least often
// from one byte to the next; above is the previous row's samples, or null for
// an image's first row. Deflate codes a run of equal bytes in a few bits, so
// on a white page with thin lines the fewest changes make the smallest rows.
AfxPngFilter AfxChoosePngFilter(const unsigned char* samples, const unsigned char* above, size_t length);

// Writes the filter's type byte, then the length filtered samples: 1 + length
// bytes. above may be null only for AfxPngFilter::none and sub.
void AfxFilterPngRow(AfxPngFilter filter, const unsigned char* samples, const unsigned char* above,
                     size_t length, unsigned char* stored);

// The Adler-32 checksum of length bytes at data, continued from adler (1 for
// none yet), as zlib's adler32 gives it: with AVX2 where the processor has it,
// 32 bytes at a time, else zlib's own. AfxPngAdler32InTurn is zlib's always.
unsigned long AfxPngAdler32(unsigned long adler, const unsigned char* data, size_t length);
unsigned long AfxPngAdler32InTurn(unsigned long adler, const unsigned char* data, size_t length);
