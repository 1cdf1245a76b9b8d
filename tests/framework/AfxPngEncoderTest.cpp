/*
 * Encodes generated images as PNG and checks the bytes in two ways: taken apart by a small chunk
 * reader and zlib, and loaded back through Qt. An image goes from a generator through the
 * fixture's image() into encoded(); chunksOf() and inflated() then undo the file for a comparison
 * with unfilteredRows(). The second test encodes the same image again on various numbers of
 * threads and demands identical bytes. The generators use fixed seeds, so a case draws the same
 * picture for each call within a run.
 */
#include <afx/ui/writers/AfxPngEncoder.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A white page with what a graph has on it: a jagged red curve, a black axis
// with ticks, antialiased text in two colours.
QImage graphLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawLine(0, height / 2, width, height / 2);
    // The + 1 keeps the step above zero: a width of 3 gives 3 / 10 + 1 = 1, where 0 would loop for
    // ever. A width of 320 gives ticks 33 pixels apart.
    for (int x = 0; x < width; x += width / 10 + 1)
        painter.drawLine(x, height / 2 - 3, x, height / 2 + 3);
    painter.setPen(Qt::red);
    std::mt19937 random(7);
    int previous = height / 2;
    for (int x = 1; x < width; ++x) {
        // The remainder is 0 to 8 and the curve moves by -4 to 4 rows. The cast comes before the
        // subtraction because random() is unsigned and 0 - 4 would wrap; the clamp keeps the curve
        // inside the image.
        const int row = std::clamp(previous + static_cast<int>(random() % 9) - 4, 0, height - 1);
        painter.drawLine(x - 1, previous, x, row);
        previous = row;
    }
    painter.setPen(Qt::blue);
    painter.drawText(QPoint(2, 14), QStringLiteral("Freq. 50.0000 Hz, A = 1.2732e+00"));
    return image;
}

// Every pixel different from its neighbours: each band deflates to more than
// its rows' own size.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Only the low 24 bits are random; the alpha byte stays FF, as Format_RGB32 expects.
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    return image;
}

QImage white(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Reads four bytes, highest first, as PNG stores its numbers. Each goes through unsigned char,
// since a signed 0x89 would widen to 0xFFFFFF89 and overwrite the higher bytes. The caller makes
// sure that at + 4 is within the string.
uint32_t wordAt(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

struct Chunk {
    std::string type;
    std::string data;
};

// The file's chunks, read as the PNG format lays them out, each one's CRC
// checked.
std::vector<Chunk> chunksOf(const std::string& png)
{
    std::vector<Chunk> chunks;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    // A chunk takes at least 12 bytes: length, type and CRC at 4 each. An IHDR with 13 bytes of
    // data thus moves at from 8 to 33.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = wordAt(png, at);
        EXPECT_LE(at + 12 + length, png.size());
        // EXPECT_LE only records the failure, so the loop has to stop here itself before it reads
        // a CRC past the end.
        if (at + 12 + length > png.size())
            break;
        // The CRC covers the type and the data but not the length, so these two are cut out
        // together.
        const std::string typeAndData = png.substr(at + 4, 4 + length);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                                static_cast<uInt>(typeAndData.size()));
        EXPECT_EQ(wordAt(png, at + 8 + length), crc) << typeAndData.substr(0, 4) << " at " << at;
        chunks.push_back({typeAndData.substr(0, 4), typeAndData.substr(4)});
        at += 12 + length;
    }
    return chunks;
}

// The IDAT chunks' data joined and inflated, the zlib stream's checksum
// checked by zlib: the filtered rows.
std::string inflated(const std::vector<Chunk>& chunks, size_t expectedLength)
{
    std::string stream;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "IDAT")
            stream += chunk.data;
    }
    // There is room for one byte beyond the expected length: a stream one byte too long then comes
    // back longer and differs, and a still longer one fails with Z_BUF_ERROR.
    std::string rows(expectedLength + 1, '\0');
    // On the call this is the buffer's size; on return it is the number of bytes inflated.
    uLongf length = static_cast<uLongf>(rows.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &length,
                         reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size())),
              Z_OK);
    rows.resize(length);
    return rows;
}

// The rows as the format stores them with no predictor: a filter byte of 0,
// then each pixel's red, green and blue.
std::string unfilteredRows(const QImage& image)
{
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        rows += '\0';
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            rows += static_cast<char>(qRed(line[x]));
            rows += static_cast<char>(qGreen(line[x]));
            rows += static_cast<char>(qBlue(line[x]));
        }
    }
    return rows;
}

// Parts on threads of the test's own, taken from the last one down, so that
// they end in an order of their own.
AfxPartRunner runnerOn(int threadCount)
{
    return [threadCount](int partCount, const std::function<void(int)>& work) {
        // next-- hands out the old value, so no two threads get the same part: three parts go out
        // as 2, 1, 0, and each thread ends at its first negative number. With no parts it starts
        // at -1 and nothing runs.
        std::atomic<int> next = partCount - 1;
        std::vector<std::thread> threads;
        threads.reserve(static_cast<size_t>(threadCount));
        for (int i = 0; i < threadCount; ++i)
            threads.emplace_back([&] {
                for (int part = next--; part >= 0; part = next--)
                    work(part);
            });
        // The threads hold next and work by reference, so they must be joined before this call
        // returns.
        for (std::thread& thread : threads)
            thread.join();
    };
}

// Uses EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value.
// Success must also leave the reason empty.
std::string encoded(const QImage& image, const AfxPartRunner& runParts)
{
    std::string png;
    CString reason;
    EXPECT_TRUE(AfxEncodePng(image, png, reason, runParts)) << reason.GetString();
    EXPECT_TRUE(reason.IsEmpty());
    return png;
}

struct ImageCase {
    const char* name;
    QImage (*make)(int width, int height);
    int width;
    int height;
};

void PrintTo(const ImageCase& c, std::ostream* out)
{
    *out << c.name;
}

class AfxPngEncoderTest : public ::testing::TestWithParam<ImageCase> {
protected:
    QImage image() const
    {
        QImage made = GetParam().make(GetParam().width, GetParam().height);
        // The two resolutions differ, so an encoder that swapped them would be caught.
        made.setDotsPerMeterX(3780);
        made.setDotsPerMeterY(2835);
        return made;
    }
};

TEST_P(AfxPngEncoderTest, WritesAValidPngOfTheImage)
{
    const QImage source = image();
    const std::string png = encoded(source, AfxRunPartsInTurn);
    const std::vector<Chunk> chunks = chunksOf(png);
    // The least is a header, the resolution, one piece of data and the end. It is an ASSERT
    // because front() and back() need a chunk to be there.
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    // Width, height, 8 bits a sample, RGB, deflate, the standard filters, no interlacing.
    const std::string header = chunks.front().data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(wordAt(header, 0), static_cast<uint32_t>(source.width()));
    EXPECT_EQ(wordAt(header, 4), static_cast<uint32_t>(source.height()));
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    EXPECT_EQ(header.substr(8), std::string("\x08\x02\x00\x00\x00", 5));
    const std::string rows = unfilteredRows(source);
    // This also requires filter 0 on each row. Comparing inside EXPECT_TRUE keeps a failure from
    // printing whole images.
    EXPECT_TRUE(inflated(chunks, rows.size()) == rows) << "the inflated rows differ from the image's";

    QImage read;
    ASSERT_TRUE(
        read.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    // Qt chooses its own format when it loads, and images of different formats compare as unequal,
    // hence the conversion.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), source);
    EXPECT_EQ(read.dotsPerMeterX(), 3780);
    EXPECT_EQ(read.dotsPerMeterY(), 2835);
}

TEST_P(AfxPngEncoderTest, TheBytesAreTheSameOnAnyNumberOfThreads)
{
    const QImage source = image();
    const std::string inTurn = encoded(source, AfxRunPartsInTurn);
    for (int threads : {1, 2, 4, 8})
        EXPECT_TRUE(encoded(source, runnerOn(threads)) == inTurn) << threads << " threads";
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Images, AfxPngEncoderTest,
                         ::testing::Values(ImageCase{"OnePixel", white, 1, 1},
                                           ImageCase{"GraphInOneBand", graphLike, 320, 240},
                                           ImageCase{"GraphInBandsWithAShortLastOne", graphLike, 640, 1001},
                                           ImageCase{"WidestRowsInManyBands", graphLike, 8192, 37},
                                           ImageCase{"TallAndNarrow", graphLike, 3, 3000},
                                           ImageCase{"NoiseThatDoesNotShrink", noise, 500, 700},
                                           ImageCase{"WhitePage", white, 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
