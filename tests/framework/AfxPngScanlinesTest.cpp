#include <afx/ui/writers/AfxPngScanlines.h>

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Samples = std::vector<unsigned char>;

struct FilterCase {
    const char* name;
    Samples samples;
    Samples above; // empty: the image's first row
    AfxPngFilter expected;
};

// Each filter is chosen where its stored bytes change least often: a row like
// the one above stores zeros under up, a ramp of equal steps a run of one step
// under sub; a tie keeps the row as it is.
const FilterCase kFilterCases[] = {
    {"RowLikeTheOneAbove", {9, 1, 7, 200, 3, 3, 5, 90, 4}, {9, 1, 7, 200, 3, 3, 5, 90, 4}, AfxPngFilter::up},
    {"RampOfEqualSteps", {0, 0, 0, 10, 10, 10, 20, 20, 20, 30, 30, 30}, {}, AfxPngFilter::sub},
    {"RampUnderARowLikeIt",
     {0, 0, 0, 10, 10, 10, 20, 20, 20},
     {1, 1, 1, 11, 11, 11, 21, 21, 21},
     AfxPngFilter::up},
    {"WhiteRowUnderACurve", {255, 255, 255, 255, 255, 255}, {255, 255, 255, 255, 0, 0}, AfxPngFilter::none},
    {"TieOfNoneAndSubKeepsTheRow", {0, 0, 0, 0, 0, 0}, {}, AfxPngFilter::none},
    {"FirstRowIsNeverUp", {5, 5, 5, 9, 9, 9}, {}, AfxPngFilter::none},
    {"TieOfSubAndUpKeepsSub",
     {5, 5, 5, 10, 10, 10, 15, 15, 15},
     {5, 5, 5, 10, 10, 10, 15, 15, 15},
     AfxPngFilter::sub},
};

class AfxPngFilterChoiceTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(AfxPngFilterChoiceTest, TakesTheFilterWithTheFewestChanges)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(
        AfxChoosePngFilter(c.samples.data(), c.above.empty() ? nullptr : c.above.data(), c.samples.size()),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, AfxPngFilterChoiceTest, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every width up to a few vector steps, so that each way the row's last
// pixels fall is met: the samples are red, green, blue of each pixel in turn,
// and no byte past the row's is written.
TEST(AfxPngRgbSamplesTest, AreEachPixelsRedGreenBlueAtAnyWidth)
{
    constexpr unsigned char kGuard = 0xA5;
    std::mt19937 random(3);
    for (int width = 0; width <= 21; ++width) {
        std::vector<QRgb> pixels(static_cast<size_t>(width));
        for (QRgb& pixel : pixels)
            pixel = static_cast<QRgb>(random());
        Samples expected;
        for (const QRgb pixel : pixels)
            expected.insert(expected.end(), {static_cast<unsigned char>(qRed(pixel)),
                                             static_cast<unsigned char>(qGreen(pixel)),
                                             static_cast<unsigned char>(qBlue(pixel))});
        for (const auto& [name, samplesOf] : {std::pair{"AfxPngRgbSamples", &AfxPngRgbSamples},
                                              std::pair{"AfxPngRgbSamplesInTurn", &AfxPngRgbSamplesInTurn}}) {
            Samples samples(expected.size() + 16, kGuard);
            samplesOf(pixels.data(), width, samples.data());
            EXPECT_EQ(
                Samples(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                expected)
                << name << " at width " << width;
            EXPECT_EQ(Samples(samples.begin() + static_cast<std::ptrdiff_t>(expected.size()), samples.end()),
                      Samples(16, kGuard))
                << name << " wrote past the row at width " << width;
        }
    }
}

struct ChecksumCase {
    const char* name;
    size_t length;
    // 0 and 255 fill every byte with it; another value asks for random bytes.
    int fill;
    unsigned long start;
};

// Lengths about the vector step of 32 bytes and the 5552 between reductions,
// bytes of 255 that make the sums largest, and a checksum continued from one
// whose sums are near the modulus.
const ChecksumCase kChecksumCases[] = {
    {"Empty", 0, -1, 1},
    {"OneByte", 1, 255, 1},
    {"OneByteShortOfAStep", 31, -1, 1},
    {"OneStep", 32, -1, 1},
    {"OneStepAndAByte", 33, -1, 1},
    {"AsMuchAsBetweenReductions", 5552, 255, 1},
    {"OneByteMoreThanBetweenReductions", 5553, 255, 1},
    {"AWhiteRowOf7680", 23041, 255, 1},
    {"ZerosContinuedFromLargeSums", 4096, 0, 0xFFF0FFF0},
    {"ManyReductionsOfRandomBytes", 1 << 20, -1, 1},
    {"RandomBytesContinuedFromLargeSums", 100'003, -1, 65520ul << 16 | 65520ul},
};

class AfxPngAdler32Test : public ::testing::TestWithParam<ChecksumCase> {};

TEST_P(AfxPngAdler32Test, IsZlibsChecksum)
{
    const ChecksumCase& c = GetParam();
    Samples bytes(c.length, static_cast<unsigned char>(c.fill));
    if (c.fill != 0 && c.fill != 255) {
        std::mt19937 random(5);
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(random());
    }
    const unsigned long expected = adler32(c.start, bytes.data(), static_cast<uInt>(bytes.size()));
    EXPECT_EQ(AfxPngAdler32(c.start, bytes.data(), bytes.size()), expected);
    EXPECT_EQ(AfxPngAdler32InTurn(c.start, bytes.data(), bytes.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, AfxPngAdler32Test, ::testing::ValuesIn(kChecksumCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
