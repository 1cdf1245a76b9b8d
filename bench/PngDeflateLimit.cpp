#include "BenchmarkSeries.h"
#include "ImageCanvas.h"

#include <afx/ui/writers/AfxPngEncoder.h>

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace {

uint32_t wordAt(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The rows as a PNG file stores them, filter bytes and all: its IDAT chunks
// joined and inflated.
std::vector<unsigned char> storedRowsOf(const std::string& png, size_t storedLength)
{
    std::string stream;
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + wordAt(png, at)) {
        if (png.compare(at + 4, 4, "IDAT") == 0)
            stream.append(png, at + 8, wordAt(png, at));
    }
    std::vector<unsigned char> rows(storedLength);
    uLongf length = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &length, reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK ||
        length != storedLength)
        rows.clear();
    return rows;
}

// What the encoder stands beside: zlib alone on the rows the encoder stored for
// the benchmark series' graph (under the filters it chose), as one stream with
// its Adler-32, on one thread, deflated as the encoder deflates an image of
// that size: level 9 with its tuned search (the match lengths, the hash
// chain), and the runs of quiet rows by run length, a new deflate block at
// each change of strategy. What it leaves out is what the encoder adds: the
// bands, each primed with the rows before it, and storing the rows.
// The PngEncoding case of the same size and one thread pairs with it.
void PngDeflateAlone(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto doc = MakeBenchmarkDocument();
    ImageCanvas canvas(width, height);
    doc->DrawGraph(canvas.dc());
    std::string png;
    CString reason;
    AfxEncodePng(canvas.image(), png, reason);
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(width);
    const std::vector<unsigned char> rows = storedRowsOf(png, rowBytes * static_cast<size_t>(height));
    if (rows.empty()) {
        state.SkipWithError("the encoder's rows could not be read back");
        return;
    }
    const std::vector<bool> runLength = AfxPngRunLengthRows(canvas.image());
    const AfxPngDeflation deflation = AfxPngDeflationFor(width, height);
    std::vector<unsigned char> out(compressBound(static_cast<uLong>(rows.size())));
    size_t deflated = 0;
    for (auto _ : state) {
        z_stream stream{};
        deflateInit2(&stream, 9, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        deflateTune(&stream, deflation.nGoodLength, deflation.nMaxLazy, 258,
                    deflation.nMaxChain > 0 ? deflation.nMaxChain : 4096);
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        for (int first = 0; first < height;) {
            const bool bRunLength = runLength[static_cast<size_t>(first)];
            int end = first;
            while (end < height && runLength[static_cast<size_t>(end)] == bRunLength)
                ++end;
            // The same level keeps the tuned search; a new strategy ends the block.
            deflateParams(&stream, 9, bRunLength ? Z_RLE : Z_DEFAULT_STRATEGY);
            stream.next_in = const_cast<Bytef*>(rows.data() + rowBytes * static_cast<size_t>(first));
            stream.avail_in = static_cast<uInt>(rowBytes * static_cast<size_t>(end - first));
            deflate(&stream, end < height ? Z_NO_FLUSH : Z_FINISH);
            first = end;
        }
        deflated = stream.total_out;
        deflateEnd(&stream);
    }
    state.counters["bytes"] = static_cast<double>(deflated);
    state.counters["columns"] = 0;
}

BENCHMARK(PngDeflateAlone)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Args({7680, 1080})
    ->Unit(benchmark::kMillisecond);

} // namespace
