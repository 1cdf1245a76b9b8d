#include "AfxPngEncoder.h"

#include <afx/ui/writers/AfxPngScanlines.h>

#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);

// The zlib stream's header: deflate with a 32 KiB window, the slowest level.
constexpr std::string_view kZlibHeader("\x78\xDA", 2);

// How far back deflate's matches reach: a band is primed with as much of the
// rows before it, so that it codes as well as it would in one stream.
constexpr size_t kWindowBytes = size_t(1) << MAX_WBITS;

// An image is cut into bands by what its rows cost to deflate, so that the
// threads finish together; the cuts depend on the image alone, so the bytes
// are the same on any number of threads. Every band ends a deflate block and
// begins one with tables of its own, some 20 to 60 bytes: 16 bands, none
// under 128 KiB of rows on average, keep that to under 1% of a 640x480
// graph's file. Against 64 KiB they take 10% less processor time there: each
// band's stream is primed and its first rows are stored twice.
// Bands of at most 512 KiB, about 115 on a 7680x2160 image, keep fifteen
// threads busy, and one whose thread the system sets aside a while holds up
// less: measured on a busy machine, a band of 1 MiB took from 1 to 9 ms. They
// cost 1.3% of that image's file; 256 KiB cost 4%.
constexpr size_t kBandsPerImage = 16;
constexpr size_t kLeastMeanBandBytes = size_t(128) << 10;
constexpr size_t kMostBandBytes = size_t(512) << 10;

// Deflate's time goes where the colours change: each change starts a search
// along a hash chain, which on a white page holds every position of the rows
// above. Measured on 640x480 graphs at a chain of 2048: 4 ns a byte of white
// rows, 1 us a change, so a change is reckoned as chain / 8 bytes.
constexpr size_t kChainStepsPerByte = 8;

// Rows go to deflate in lots of about this size, and its output comes back in
// pieces of it: buffers that stay in the processor's caches.
constexpr size_t kLotBytes = size_t(64) << 10;

// The rows' colour changes are counted in parts of about this many bytes of
// stored rows, on as many threads as there are parts: on one, the count took
// a third of the time of a 7680x2160 image's encoding, and a 640x480 image's,
// one part, takes 0.1 ms, less than waking another thread can.
constexpr size_t kCountedPartBytes = size_t(4) << 20;

// The most data an IDAT chunk holds; a long stream takes several.
constexpr size_t kMostChunkBytes = size_t(1) << 20;

// Runs of quiet rows (few colour changes: white rows, the axis, rows through
// the ticks) are deflated by run length, which codes them about as small as
// level 9's search in about half the time; a run shorter than this stays with
// the busy rows around it, since a run of its own ends a deflate block and
// begins one with new tables.
constexpr size_t kLeastQuietRunBytes = size_t(256) << 10;

// Level 9's search, with a shorter search past a match of 4 bytes and no look
// at the next byte past one of 16: measured on the examples' graphs at 640x480
// to 7680x2160, the same files to 0.1% in 85% of the time at 640x480.
constexpr int kGoodLength = 4;
constexpr int kMaxLazy = 16;

constexpr qsizetype kDensePixels = 1'000'000;
constexpr int kLargePageChain = 256;
// The most colour changes of a quiet row. Under a per-row filter a row that
// a steep curve crosses a few times is coded by run length as small as by
// the search; stored as it is, the search finds the row above shifted and
// only rows of one colour and a tick or two stay as small.
constexpr int kLargePageQuietChanges = 8;
constexpr int kDensePageQuietChanges = 2;
// Level 9's own longest hash chain.
constexpr size_t kLevel9Chain = 4096;

size_t storedRowBytes(int width)
{
    return 1 + 3 * static_cast<size_t>(width);
}

// zlib's deflate is built for SSE2. While the upper halves of the AVX
// registers still hold values that other code left there (Qt's image fill
// does), every SSE2 instruction waits on them: the same deflate took 2.8 times
// as long on an AMD EPYC. Clearing them first costs nothing.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void clearUpperHalves()
{
    _mm256_zeroupper();
}

void readyVectorRegisters()
{
    static const bool bHasAvx = __builtin_cpu_supports("avx");
    if (bHasAvx)
        clearUpperHalves();
}
#else
void readyVectorRegisters() {}
#endif

void appendWord(std::string& bytes, uint32_t word)
{
    bytes += static_cast<char>(word >> 24);
    bytes += static_cast<char>(word >> 16);
    bytes += static_cast<char>(word >> 8);
    bytes += static_cast<char>(word);
}

std::string words(std::initializer_list<uint32_t> values)
{
    std::string data;
    for (uint32_t value : values)
        appendWord(data, value);
    return data;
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

// The zlib stream, given in pieces, as IDAT chunks of at most kMostChunkBytes.
void appendImageData(std::string& bytes, const std::vector<std::string_view>& pieces, size_t streamLength)
{
    auto piece = pieces.begin();
    size_t used = 0;
    for (size_t left = streamLength; left > 0;) {
        const size_t chunkLength = std::min(left, kMostChunkBytes);
        appendWord(bytes, static_cast<uint32_t>(chunkLength));
        const size_t typeStart = bytes.size();
        bytes.append("IDAT");
        for (size_t wanted = chunkLength; wanted > 0;) {
            if (used == piece->size()) {
                ++piece;
                used = 0;
                continue;
            }
            const size_t taken = std::min(wanted, piece->size() - used);
            bytes.append(piece->substr(used, taken));
            used += taken;
            wanted -= taken;
        }
        appendWord(bytes, crcOf(std::string_view(bytes).substr(typeStart)));
        left -= chunkLength;
    }
}

// Stores an image's rows one after the other as the format keeps them, from a
// given row on; each row's samples are kept as the next one's row above.
class RowStorer {
public:
    RowStorer(const QImage& image, const AfxPngDeflation& choice, int firstRow,
              std::vector<unsigned char>& samples, std::vector<unsigned char>& above)
        : m_image(image), m_bFilterRows(choice.bFilterRows), m_nextRow(firstRow), m_samples(samples),
          m_above(above)
    {
        const size_t length = 3 * static_cast<size_t>(image.width());
        if (m_bFilterRows) {
            m_samples.resize(length);
            m_above.resize(length);
            if (firstRow > 0)
                AfxPngRgbSamples(pixelsOf(firstRow - 1), image.width(), m_above.data());
        }
    }

    // Writes the next row, storedRowBytes of the width, at stored.
    void StoreNext(unsigned char* stored)
    {
        const int width = m_image.width();
        if (!m_bFilterRows) {
            *stored = static_cast<unsigned char>(AfxPngFilter::none);
            AfxPngRgbSamples(pixelsOf(m_nextRow), width, stored + 1);
        } else {
            AfxPngRgbSamples(pixelsOf(m_nextRow), width, m_samples.data());
            const unsigned char* above = m_nextRow > 0 ? m_above.data() : nullptr;
            const size_t length = m_samples.size();
            AfxFilterPngRow(AfxChoosePngFilter(m_samples.data(), above, length), m_samples.data(), above,
                            length, stored);
            m_samples.swap(m_above);
        }
        ++m_nextRow;
    }

private:
    const QRgb* pixelsOf(int row) const { return reinterpret_cast<const QRgb*>(m_image.constScanLine(row)); }

    const QImage& m_image;
    const bool m_bFilterRows;
    int m_nextRow;
    std::vector<unsigned char>& m_samples;
    std::vector<unsigned char>& m_above;
};

// A deflate stream and the buffers around it, used for one band after another.
class Deflater {
public:
    Deflater() = default;
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater()
    {
        if (m_bStarted)
            deflateEnd(&m_stream);
    }

    // Readies the stream for a band whose stream follows dictionary, coded
    // by run length or by level 9's search.
    bool Start(const AfxPngDeflation& choice, bool bRunLength, const std::vector<unsigned char>& dictionary,
               size_t dictionaryLength)
    {
        if (!m_bStarted) {
            if (deflateInit2(&m_stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return false;
            m_bStarted = true;
        } else if (deflateReset(&m_stream) != Z_OK) {
            return false;
        }
        // Before any input a change of strategy flushes nothing.
        if (deflateParams(&m_stream, 9, bRunLength ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        const int chain = choice.nMaxChain > 0 ? choice.nMaxChain : static_cast<int>(kLevel9Chain);
        if (!bRunLength && deflateTune(&m_stream, choice.nGoodLength, choice.nMaxLazy, 258, chain) != Z_OK)
            return false;
        if (dictionaryLength == 0)
            return true;
        const unsigned char* tail = dictionary.data() + dictionary.size() - dictionaryLength;
        return deflateSetDictionary(&m_stream, tail, static_cast<uInt>(dictionaryLength)) == Z_OK;
    }

    // Deflates length bytes of data onto out, flushed as flush says.
    bool Deflate(const unsigned char* data, size_t length, int flush, std::string& out)
    {
        m_output.resize(kLotBytes);
        m_stream.next_in = const_cast<Bytef*>(data);
        m_stream.avail_in = static_cast<uInt>(length);
        int result = Z_OK;
        do {
            m_stream.next_out = m_output.data();
            m_stream.avail_out = static_cast<uInt>(m_output.size());
            result = deflate(&m_stream, flush);
            if (result == Z_STREAM_ERROR)
                return false;
            out.append(reinterpret_cast<const char*>(m_output.data()), m_output.size() - m_stream.avail_out);
        } while (m_stream.avail_out == 0);
        return m_stream.avail_in == 0 && (flush != Z_FINISH || result == Z_STREAM_END);
    }

    std::vector<unsigned char> lot;
    std::vector<unsigned char> samples;
    std::vector<unsigned char> above;

private:
    z_stream m_stream{};
    bool m_bStarted = false;
    std::vector<unsigned char> m_output;
};

// The deflaters of one encoding, each used by one thread at a time and handed
// on to the next band: as many are made as threads work at once.
class DeflaterPool {
public:
    std::unique_ptr<Deflater> Take()
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_idle.empty()) {
                std::unique_ptr<Deflater> deflater = std::move(m_idle.back());
                m_idle.pop_back();
                return deflater;
            }
        }
        return std::make_unique<Deflater>();
    }

    void GiveBack(std::unique_ptr<Deflater> deflater)
    {
        const std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(deflater));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Deflater>> m_idle;
};

// The rows of one band, stored and deflated: a piece of the image's one zlib
// stream, which ends on a byte boundary with a flush when more bands follow
// and with the final block when it is the last.
struct Band {
    int firstRow = 0;
    int rowCount = 0;
    std::string deflated;
    // The Adler-32 of the band's stored rows, which the stream's checksum is
    // combined from.
    uLong adler = 1;
    size_t storedLength = 0;
    // Whether the band's rows are quiet, deflated by run length.
    bool bRunLength = false;
    bool bDone = false;
};

// How many colour changes each row of the image has, counted in parts of
// rows on the threads runParts gives.
std::vector<size_t> rowChangesOf(const QImage& image, const AfxPartRunner& runParts)
{
    const int height = image.height();
    std::vector<size_t> changes(static_cast<size_t>(height));
    const int rowsPerPart =
        static_cast<int>(std::max<size_t>(1, kCountedPartBytes / storedRowBytes(image.width())));
    const int partCount = (height + rowsPerPart - 1) / rowsPerPart;
    runParts(partCount, [&](int part) {
        const int end = std::min(height, (part + 1) * rowsPerPart);
        for (int y = part * rowsPerPart; y < end; ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            changes[static_cast<size_t>(y)] = AfxPngPixelChanges(pixels, image.width());
        }
    });
    return changes;
}

// Which rows are quiet: those of runs of rows with at most the deflation's
// nMostQuietChanges colour changes that are at least kLeastQuietRunBytes long.
std::vector<bool> quietRowsOf(const std::vector<size_t>& rowChanges, size_t rowBytes,
                              const AfxPngDeflation& deflation)
{
    const auto mostChanges = static_cast<size_t>(deflation.nMostQuietChanges);
    const size_t height = rowChanges.size();
    std::vector<bool> quiet(height, false);
    for (size_t first = 0; first < height;) {
        size_t end = first;
        while (end < height && rowChanges[end] <= mostChanges)
            ++end;
        if ((end - first) * rowBytes >= kLeastQuietRunBytes)
            std::fill(quiet.begin() + static_cast<std::ptrdiff_t>(first),
                      quiet.begin() + static_cast<std::ptrdiff_t>(end), true);
        first = std::max(end, first + 1);
    }
    return quiet;
}

// The bands of the image, each row's cost its bytes and its colour changes; a
// band holds quiet rows only or busy rows only.
std::vector<Band> bandsOf(const QImage& image, const AfxPngDeflation& deflation,
                          const AfxPartRunner& runParts)
{
    const int height = image.height();
    const size_t rowBytes = storedRowBytes(image.width());
    const size_t chain = deflation.nMaxChain > 0 ? static_cast<size_t>(deflation.nMaxChain) : kLevel9Chain;
    const std::vector<size_t> rowChanges = rowChangesOf(image, runParts);
    const std::vector<bool> quiet = quietRowsOf(rowChanges, rowBytes, deflation);
    std::vector<size_t> rowCosts(static_cast<size_t>(height));
    size_t totalCost = 0;
    for (size_t y = 0; y < rowCosts.size(); ++y) {
        // Run length goes through a quiet row in about half the time.
        rowCosts[y] = quiet[y] ? rowBytes / 2 : rowBytes + rowChanges[y] * chain / kChainStepsPerByte;
        totalCost += rowCosts[y];
    }
    const size_t imageBytes = rowBytes * static_cast<size_t>(height);
    const size_t bandCount = std::clamp<size_t>(imageBytes / kLeastMeanBandBytes, 1,
                                                std::max(kBandsPerImage, imageBytes / kMostBandBytes));
    const size_t bandCost = (totalCost + bandCount - 1) / bandCount;
    std::vector<Band> bands;
    size_t cost = 0;
    for (int y = 0; y < height; ++y) {
        const bool bQuiet = quiet[static_cast<size_t>(y)];
        const bool bFull = bands.empty() || cost >= bandCost || bands.back().bRunLength != bQuiet ||
                           rowBytes * static_cast<size_t>(bands.back().rowCount + 1) > kMostBandBytes;
        if (bFull) {
            bands.emplace_back();
            bands.back().firstRow = y;
            bands.back().bRunLength = bQuiet;
            cost = 0;
        }
        ++bands.back().rowCount;
        cost += rowCosts[static_cast<size_t>(y)];
    }
    return bands;
}

// The stored rows just before the band, as many as the window reaches: the
// dictionary its stream starts from, as one stream would have it.
size_t storeDictionary(const QImage& image, const AfxPngDeflation& choice, int firstRow, Deflater& deflater)
{
    if (firstRow == 0)
        return 0;
    const size_t rowBytes = storedRowBytes(image.width());
    const int rows = static_cast<int>(
        std::min<size_t>(static_cast<size_t>(firstRow), (kWindowBytes + rowBytes - 1) / rowBytes));
    deflater.lot.resize(rowBytes * static_cast<size_t>(rows));
    RowStorer storer(image, choice, firstRow - rows, deflater.samples, deflater.above);
    for (int i = 0; i < rows; ++i)
        storer.StoreNext(deflater.lot.data() + rowBytes * static_cast<size_t>(i));
    return std::min(kWindowBytes, deflater.lot.size());
}

bool deflateBand(const QImage& image, const AfxPngDeflation& choice, bool bLast, Deflater& deflater,
                 Band& band)
{
    readyVectorRegisters();
    // Run length looks back one byte only: its band needs no dictionary.
    const size_t dictionaryLength =
        band.bRunLength ? 0 : storeDictionary(image, choice, band.firstRow, deflater);
    if (!deflater.Start(choice, band.bRunLength, deflater.lot, dictionaryLength))
        return false;
    const size_t rowBytes = storedRowBytes(image.width());
    const int rowsPerLot = static_cast<int>(std::max<size_t>(1, kLotBytes / rowBytes));
    deflater.lot.resize(rowBytes * static_cast<size_t>(std::min(rowsPerLot, band.rowCount)));
    RowStorer storer(image, choice, band.firstRow, deflater.samples, deflater.above);
    for (int done = 0; done < band.rowCount;) {
        const int rows = std::min(rowsPerLot, band.rowCount - done);
        for (int i = 0; i < rows; ++i)
            storer.StoreNext(deflater.lot.data() + rowBytes * static_cast<size_t>(i));
        done += rows;
        const size_t length = rowBytes * static_cast<size_t>(rows);
        band.adler = AfxPngAdler32(band.adler, deflater.lot.data(), length);
        const int flush = done < band.rowCount ? Z_NO_FLUSH : bLast ? Z_FINISH : Z_SYNC_FLUSH;
        if (!deflater.Deflate(deflater.lot.data(), length, flush, band.deflated))
            return false;
    }
    band.storedLength = rowBytes * static_cast<size_t>(band.rowCount);
    return true;
}

} // namespace

// Measured against `optipng -o2` on graphs of 0.08 to 17 million pixels: up to
// about a million pixels, curve and text fill much of the page, and level 9's
// long search on the rows as they are, which finds the row above and its
// shifted copies, comes within 3%; a larger page is mostly white, and each row
// under the filter with the fewest changes, deflated with level 9's search cut
// to 256 candidates, comes within 4% in half the time.
AfxPngDeflation AfxPngDeflationFor(int width, int height)
{
    if (static_cast<qsizetype>(width) * height > kDensePixels)
        return {true, kLargePageChain, kGoodLength, kMaxLazy, kLargePageQuietChanges};
    // On a white page every position of the row above is a candidate in the
    // same chain: a chain as long as a stored row, to a power of two, reaches
    // across it as well as level 9's own and takes up to half the time.
    return {false, static_cast<int>(std::min(kLevel9Chain, std::bit_ceil(storedRowBytes(width)))),
            kGoodLength, kMaxLazy, kDensePageQuietChanges};
}

std::vector<bool> AfxPngRunLengthRows(const QImage& image, const AfxPartRunner& runParts)
{
    return quietRowsOf(rowChangesOf(image, runParts), storedRowBytes(image.width()),
                       AfxPngDeflationFor(image.width(), image.height()));
}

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
        const AfxPngDeflation choice = AfxPngDeflationFor(width, height);
        std::vector<Band> bands = bandsOf(image, choice, runParts);
        const int bandCount = static_cast<int>(bands.size());
        DeflaterPool deflaters;
        runParts(bandCount, [&](int part) {
            Band& band = bands[static_cast<size_t>(part)];
            try {
                std::unique_ptr<Deflater> deflater = deflaters.Take();
                band.bDone = deflateBand(image, choice, part + 1 == bandCount, *deflater, band);
                deflaters.GiveBack(std::move(deflater));
            } catch (...) {
                band.bDone = false;
            }
        });
        uLong adler = adler32(0, nullptr, 0);
        std::vector<std::string_view> stream{kZlibHeader};
        size_t streamLength = kZlibHeader.size();
        for (const Band& band : bands) {
            if (!band.bDone)
                return FALSE;
            adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.storedLength));
            stream.push_back(band.deflated);
            streamLength += band.deflated.size();
        }
        const std::string checksum = words({static_cast<uint32_t>(adler)});
        stream.push_back(checksum);
        streamLength += checksum.size();
        const size_t chunkCount = (streamLength + kMostChunkBytes - 1) / kMostChunkBytes;
        bytes.reserve(kSignature.size() + 25 + 21 + 12 * chunkCount + streamLength + 12);
        bytes.append(kSignature);
        appendChunk(bytes, "IHDR",
                    words({static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) +
                        std::string("\x08\x02\x00\x00\x00", 5));
        appendChunk(bytes, "pHYs",
                    words({static_cast<uint32_t>(image.dotsPerMeterX()),
                           static_cast<uint32_t>(image.dotsPerMeterY())}) +
                        '\x01');
        appendImageData(bytes, stream, streamLength);
        appendChunk(bytes, "IEND", {});
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return FALSE;
    }
    reason.Empty();
    return TRUE;
}
