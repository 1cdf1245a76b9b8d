#include "AfxPngEncoder.h"

#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

namespace {

// A band's rows take about this many bytes before they are deflated: the
// bands of a 640x480 image keep four threads busy, and each band's block
// headers and closing flush weigh little beside its rows.
constexpr size_t kBandBytes = size_t(256) << 10;

constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);

// The zlib stream's header: deflate with a 32 KiB window, the fastest level.
constexpr std::string_view kZlibHeader("\x78\x01", 2);

void appendWord(std::string& bytes, uint32_t word)
{
    bytes += static_cast<char>(word >> 24);
    bytes += static_cast<char>(word >> 16);
    bytes += static_cast<char>(word >> 8);
    bytes += static_cast<char>(word);
}

uint32_t crcOf(std::string_view typeAndData)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size())));
}

// A chunk: its data's length, its type and data, and their CRC.
void appendChunk(std::string& bytes, std::string_view type, std::string_view data)
{
    appendWord(bytes, static_cast<uint32_t>(data.size()));
    const size_t typeStart = bytes.size();
    bytes.append(type);
    bytes.append(data);
    appendWord(bytes, crcOf(std::string_view(bytes).substr(typeStart)));
}

std::string words(std::initializer_list<uint32_t> values)
{
    std::string data;
    for (uint32_t value : values)
        appendWord(data, value);
    return data;
}

// The rows of one band, filtered and deflated into an IDAT chunk of their own.
struct Band {
    int firstRow = 0;
    int rowCount = 0;
    std::string chunk;
    // The Adler-32 of the band's filtered bytes, which the stream's checksum
    // is combined from.
    uLong adler = 1;
    size_t filteredLength = 0;
    bool bDone = false;
};

// Every row has filter type 0, its pixels as they are. The graph is a white
// page with a few colours in long runs: as they are, the runs are runs of
// equal bytes, which deflate's run-length strategy codes in a few bits each;
// a predictor would only turn every change of colour into two changing bytes.
void filterRow(const QRgb* pixels, int width, unsigned char* filtered)
{
    *filtered++ = 0;
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        *filtered++ = static_cast<unsigned char>(qRed(pixel));
        *filtered++ = static_cast<unsigned char>(qGreen(pixel));
        *filtered++ = static_cast<unsigned char>(qBlue(pixel));
    }
}

// A raw deflate stream of the band's rows that ends on a byte boundary: with
// a flush when more bands follow, so the streams of all bands, one after the
// other, are one stream; with the final block when it is the last.
bool deflateBand(const QImage& image, bool bFirst, bool bLast, Band& band)
{
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK)
        return false;
    const int width = image.width();
    const size_t rowLength = 1 + 3 * static_cast<size_t>(width);
    std::vector<unsigned char> row;
    try {
        row.resize(rowLength);
        const size_t bound = deflateBound(&stream, static_cast<uLong>(rowLength * band.rowCount)) + 64;
        band.chunk.resize(8 + kZlibHeader.size() + bound);
    } catch (const std::bad_alloc&) {
        deflateEnd(&stream);
        return false;
    }
    size_t start = 8;
    if (bFirst) {
        band.chunk.replace(start, kZlibHeader.size(), kZlibHeader);
        start += kZlibHeader.size();
    }
    stream.next_out = reinterpret_cast<Bytef*>(band.chunk.data() + start);
    stream.avail_out = static_cast<uInt>(band.chunk.size() - start);
    bool bDeflated = true;
    for (int i = 0; i < band.rowCount && bDeflated; ++i) {
        filterRow(reinterpret_cast<const QRgb*>(image.constScanLine(band.firstRow + i)), width, row.data());
        band.adler = adler32(band.adler, row.data(), static_cast<uInt>(rowLength));
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(rowLength);
        const bool bLastRow = i + 1 == band.rowCount;
        const int flush = !bLastRow ? Z_NO_FLUSH : bLast ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflate(&stream, flush);
        bDeflated = stream.avail_in == 0 && (result == Z_OK || (flush == Z_FINISH && result == Z_STREAM_END));
    }
    band.filteredLength = rowLength * static_cast<size_t>(band.rowCount);
    const size_t dataLength = start - 8 + stream.total_out;
    deflateEnd(&stream);
    if (!bDeflated)
        return false;
    band.chunk.resize(8 + dataLength);
    band.chunk.replace(0, 8, words({static_cast<uint32_t>(dataLength)}) + "IDAT");
    appendWord(band.chunk, crcOf(std::string_view(band.chunk).substr(4)));
    band.chunk.shrink_to_fit();
    return true;
}

} // namespace

void AfxRunPartsInTurn(int partCount, const std::function<void(int part)>& work)
{
    for (int part = 0; part < partCount; ++part)
        work(part);
}

BOOL AfxEncodePng(const QImage& image, std::string& bytes, CString& reason, const AfxPartRunner& runParts)
{
    reason = "There is not enough memory to encode the image";
    bytes.clear();
    const int width = image.width();
    const int height = image.height();
    try {
        const size_t rowLength = 1 + 3 * static_cast<size_t>(width);
        const int rowsPerBand = static_cast<int>(std::max<size_t>(1, kBandBytes / rowLength));
        const int bandCount = (height + rowsPerBand - 1) / rowsPerBand;
        std::vector<Band> bands(static_cast<size_t>(bandCount));
        for (int i = 0; i < bandCount; ++i) {
            bands[static_cast<size_t>(i)].firstRow = i * rowsPerBand;
            bands[static_cast<size_t>(i)].rowCount = std::min(rowsPerBand, height - i * rowsPerBand);
        }
        runParts(bandCount, [&](int part) {
            Band& band = bands[static_cast<size_t>(part)];
            try {
                band.bDone = deflateBand(image, part == 0, part + 1 == bandCount, band);
            } catch (...) {
                band.bDone = false;
            }
        });
        uLong adler = adler32(0, nullptr, 0);
        size_t length = kSignature.size() + 25 + 21 + 16 + 12;
        for (const Band& band : bands) {
            if (!band.bDone)
                return FALSE;
            adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredLength));
            length += band.chunk.size();
        }
        bytes.reserve(length);
        bytes.append(kSignature);
        appendChunk(bytes, "IHDR",
                    words({static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) +
                        std::string("\x08\x02\x00\x00\x00", 5));
        appendChunk(bytes, "pHYs",
                    words({static_cast<uint32_t>(image.dotsPerMeterX()),
                           static_cast<uint32_t>(image.dotsPerMeterY())}) +
                        '\x01');
        for (const Band& band : bands)
            bytes.append(band.chunk);
        appendChunk(bytes, "IDAT", words({static_cast<uint32_t>(adler)}));
        appendChunk(bytes, "IEND", {});
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return FALSE;
    }
    reason.Empty();
    return TRUE;
}
