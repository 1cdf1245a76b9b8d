#include "writers/AfxPngEncoder.h"

#include <QImage>

#include <png.h>

#include <new>

namespace {

struct PngSink {
    std::string* bytes;
    bool bFull;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    try {
        sink->bytes->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        sink->bFull = true;
    }
    // The jump back to the encoder goes from outside the handler, where no
    // C++ object is left to unwind.
    if (sink->bFull)
        png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

// libpng's own handlers print to standard error; these keep quiet and let
// the encoder give the one reason.
void jumpBack(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

} // namespace

BOOL AfxEncodePng(const QImage& image, std::string& bytes, CString& reason)
{
    reason = "There is not enough memory to encode the image";
    bytes.clear();
    PngSink sink{&bytes, false};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    if (!png)
        return FALSE;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return FALSE;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        bytes.clear();
        return FALSE;
    }
    png_set_write_fn(png, &sink, appendBytes, flushNothing);
    // Deflate level 3: measured on a 1920x1080 graph, it writes in two thirds
    // of the default level 6's time, the file twice as large (45 KB, not 21).
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                 static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // A pixel of Format_RGB32 is one 32-bit word 0xffRRGGBB: in memory B, G, R
    // and the unused byte on a little-endian machine, the reverse on a big one.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    reason.Empty();
    return TRUE;
}
