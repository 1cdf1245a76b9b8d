/*
 * Checks the PNG bytes that AfxEncodePng makes of painted, noisy and white images. One path takes
 * the file apart by hand: chunks with their CRCs, the joined and inflated data, then the filters
 * undone, until the samples can be compared with the image's own. Another lets Qt load the same
 * bytes. The encoding is also repeated on several thread counts, where the result must equal the
 * one made in turn.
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
#include <cstdlib>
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
    // The added 1 keeps the step above zero for images narrower than 10 pixels: width 3 steps by
    // 1, width 640 by 65.
    for (int x = 0; x < width; x += width / 10 + 1)
        painter.drawLine(x, height / 2 - 3, x, height / 2 + 3);
    painter.setPen(Qt::red);
    // A fixed seed gives the same curve on each call, so images made anew for each test are alike.
    std::mt19937 random(7);
    int previous = height / 2;
    for (int x = 1; x < width; ++x) {
        // The remainder 0 to 8 less 4 moves the curve by -4 to 4 rows; the clamp holds it inside
        // the image.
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

// Reads four bytes with the highest first, as PNG stores its numbers: 00 00 01 40 gives 320. The
// casts through unsigned char keep bytes from 0x80 up from spreading their sign. The caller must
// see to it that at + 3 is inside the string.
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
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each. The header chunk
    // at 8 holds 13 bytes, so the next one starts at 8 + 12 + 13 = 33.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = wordAt(png, at);
        EXPECT_LE(at + 12 + length, png.size());
        // A failed EXPECT does not stop the function, so the loop has to be left here, before the
        // CRC is read past the end.
        if (at + 12 + length > png.size())
            break;
        // The CRC covers the type and the data but not the length, so the two are cut out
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
    // A stream may be cut between IDAT chunks at any byte, so the pieces are joined in file order
    // before zlib sees them.
    std::string stream;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "IDAT")
            stream += chunk.data;
    }
    // One byte of room beyond what is expected lets a stream that is one byte too long show in
    // length, and unfilteredSamples then refuses it. A still longer one makes uncompress fail.
    std::string rows(expectedLength + 1, '\0');
    uLongf length = static_cast<uLongf>(rows.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &length,
                         reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size())),
              Z_OK);
    rows.resize(length);
    return rows;
}

// The red, green and blue samples of the image's rows.
std::string samplesOf(const QImage& image)
{
    std::string samples;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            samples += static_cast<char>(qRed(line[x]));
            samples += static_cast<char>(qGreen(line[x]));
            samples += static_cast<char>(qBlue(line[x]));
        }
    }
    return samples;
}

// Picks the neighbour nearest to left + above - aboveLeft. For 10, 20 and 15 the estimate is 15,
// the distances are 5, 5 and 0, and aboveLeft is taken. Ties go to left, then to above; another
// order would undo some rows to wrong samples.
int paethPredictor(int left, int above, int aboveLeft)
{
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft)
        return left;
    return toAbove <= toAboveLeft ? above : aboveLeft;
}

// The samples that stored rows of 8-bit RGB stand for, each row's filter
// undone as the PNG standard defines the five; what is not such rows (a
// length that does not fit, a filter type above 4) gives "".
std::string unfilteredSamples(const std::string& stored, int width, int height)
{
    const size_t length = 3 * static_cast<size_t>(width);
    // Each stored row is its filter type and then its samples: 961 bytes at a width of 320.
    if (stored.size() != (length + 1) * static_cast<size_t>(height))
        return {};
    std::string samples(length * static_cast<size_t>(height), '\0');
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const auto* in = reinterpret_cast<const unsigned char*>(stored.data()) + y * (length + 1);
        auto* out = reinterpret_cast<unsigned char*>(samples.data()) + y * length;
        // Points into the rows already undone, not the stored ones, so rows must be worked from
        // the top down. The first row has nothing above it and counts zeros there.
        const unsigned char* above = y > 0 ? out - length : nullptr;
        for (size_t i = 0; i < length; ++i) {
            // Three bytes back is the same colour of the pixel to the left; the first pixel of a
            // row counts zeros instead.
            const int left = i >= 3 ? out[i - 3] : 0;
            const int up = above ? above[i] : 0;
            const int upLeft = above && i >= 3 ? above[i - 3] : 0;
            int predicted = 0;
            switch (in[0]) {
            case 0:
                break;
            case 1:
                predicted = left;
                break;
            case 2:
                predicted = up;
                break;
            case 3:
                // The sum is an int and does not wrap before it is halved: 200 and 100 predict
                // 150.
                predicted = (left + up) / 2;
                break;
            case 4:
                predicted = paethPredictor(left, up, upLeft);
                break;
            default:
                return {};
            }
            // The cast keeps the sum modulo 256, as the filters need: a stored 250 with a
            // prediction of 10 gives 4.
            out[i] = static_cast<unsigned char>(in[1 + i] + predicted);
        }
    }
    return samples;
}

// Parts on threads of the test's own, taken from the last one down, so that
// they end in an order of their own.
AfxPartRunner runnerOn(int threadCount)
{
    return [threadCount](int partCount, const std::function<void(int)>& work) {
        // Each decrement hands one part to one thread. With three parts the threads get 2, 1 and 0
        // between them, and each stops at its first negative number, as threads beyond the number
        // of parts do at once.
        std::atomic<int> next = partCount - 1;
        std::vector<std::thread> threads;
        threads.reserve(static_cast<size_t>(threadCount));
        for (int i = 0; i < threadCount; ++i)
            threads.emplace_back([&] {
                for (int part = next--; part >= 0; part = next--)
                    work(part);
            });
        // The threads hold references to next and work, so all must have ended before the runner
        // returns.
        for (std::thread& thread : threads)
            thread.join();
    };
}

// Returns a value, so it can only use EXPECT, not ASSERT: after a failure the caller goes on with
// whatever png holds.
std::string encoded(const QImage& image, const AfxPartRunner& runParts)
{
    std::string png;
    CString reason;
    EXPECT_TRUE(AfxEncodePng(image, png, reason, runParts)) << reason.GetString();
    EXPECT_TRUE(reason.IsEmpty());
    return png;
}

// Holds the function that makes the image, not the image, so nothing is painted until the case
// runs.
struct ImageCase {
    const char* name;
    QImage (*make)(int width, int height);
    int width;
    int height;
};

// GoogleTest finds this by its argument's type and prints the name instead of the struct's bytes.
void PrintTo(const ImageCase& c, std::ostream* out)
{
    *out << c.name;
}

class AfxPngEncoderTest : public ::testing::TestWithParam<ImageCase> {
protected:
    QImage image() const
    {
        QImage made = GetParam().make(GetParam().width, GetParam().height);
        // The two resolutions differ, so that an encoder swapping across and down would be caught.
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
    // Header, resolution, at least one data chunk and the end make four. The assertion also keeps
    // front and back from being called on an empty vector.
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    // Width, height, 8 bits a sample, RGB, deflate, the standard filters, no interlacing.
    const std::string header = chunks.front().data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(wordAt(header, 0), static_cast<uint32_t>(source.width()));
    EXPECT_EQ(wordAt(header, 4), static_cast<uint32_t>(source.height()));
    // The length 5 is given because the literal holds zero bytes, at the first of which the string
    // would otherwise end.
    EXPECT_EQ(header.substr(8), std::string("\x08\x02\x00\x00\x00", 5));
    const size_t storedLength =
        (1 + 3 * static_cast<size_t>(source.width())) * static_cast<size_t>(source.height());
    // Compared with == inside EXPECT_TRUE, so that a mismatch does not print whole images as text.
    EXPECT_TRUE(unfilteredSamples(inflated(chunks, storedLength), source.width(), source.height()) ==
                samplesOf(source))
        << "the inflated rows do not stand for the image's samples";

    QImage read;
    ASSERT_TRUE(
        read.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    // Qt may load the file in another pixel format, and images of different formats do not compare
    // equal, so it is converted first.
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

// 1.26 MB of noise deflates to more than the megabyte an IDAT chunk of the
// encoder holds: the stream goes on in a second one.
TEST(AfxPngEncoderChunksTest, AStreamLongerThanAChunkGoesOnInTheNext)
{
    const std::vector<Chunk> chunks = chunksOf(encoded(noise(600, 700), AfxRunPartsInTurn));
    const auto dataChunks =
        std::count_if(chunks.begin(), chunks.end(), [](const Chunk& chunk) { return chunk.type == "IDAT"; });
    // 700 rows of 1 + 3 * 600 bytes make 1,260,700, more than one chunk holds and well short of
    // two full ones.
    EXPECT_EQ(dataChunks, 2);
}

// The sizes run from one pixel to rows of 24577 stored bytes at width 8192 and rows of only 10 at
// width 3. The names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Images, AfxPngEncoderTest,
                         ::testing::Values(ImageCase{"OnePixel", white, 1, 1},
                                           ImageCase{"GraphInOneBand", graphLike, 320, 240},
                                           ImageCase{"GraphInBandsWithAShortLastOne", graphLike, 640, 1001},
                                           ImageCase{"WidestRowsInManyBands", graphLike, 8192, 37},
                                           ImageCase{"TallAndNarrow", graphLike, 3, 3000},
                                           ImageCase{"LargePageWithFilteredRows", graphLike, 1600, 900},
                                           ImageCase{"NoiseThatDoesNotShrink", noise, 600, 700},
                                           ImageCase{"WhitePage", white, 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
