/*
 * Runs RasterizeLine over a table of lines and compares the pixels it yields with the expected
 * ones, in drawing order. The rows cover the directions, slopes, clipping and coordinates at the
 * limits of int.
 */
#include <afx/ui/drawing/LineRasterizer.h>

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

namespace {

struct LineCase {
    const char* name;
    CPoint from;
    CPoint to;
    CRect clip;
    std::vector<CPoint> pixels;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineRasterizerTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRasterizerTest, GivesThePixelsWithoutTheEndPoint)
{
    std::vector<CPoint> pixels;
    RasterizeLine(GetParam().from, GetParam().to, GetParam().clip, pixels);
    // The sizes must agree before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(pixels.size(), GetParam().pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(pixels[i].x, GetParam().pixels[i].x) << "pixel " << i;
        EXPECT_EQ(pixels[i].y, GetParam().pixels[i].y) << "pixel " << i;
    }
}

// Right and bottom are outside a CRect, so this holds the pixels 0 to 9 each way.
const CRect kTen(0, 0, 10, 10);

// The longer axis sets the number of pixels and the other coordinate is rounded: from (0, 0) to
// (1, 5) there are five rows, with x at 0, 0.2, 0.4, 0.6 and 0.8, giving 0, 0, 0, 1, 1. Clipping
// removes pixels without shifting the rest. In the last row the distance is 4294967295, more than
// an int holds, yet just three pixels lie in the clip.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineRasterizerTest,
    ::testing::Values(
        LineCase{"Rightward", {1, 2}, {4, 2}, kTen, {{1, 2}, {2, 2}, {3, 2}}},
        LineCase{"Leftward", {4, 2}, {1, 2}, kTen, {{4, 2}, {3, 2}, {2, 2}}},
        LineCase{"Downward", {3, 0}, {3, 3}, kTen, {{3, 0}, {3, 1}, {3, 2}}},
        LineCase{"Upward", {3, 6}, {3, 3}, kTen, {{3, 6}, {3, 5}, {3, 4}}},
        LineCase{"Diagonal", {0, 0}, {3, 3}, kTen, {{0, 0}, {1, 1}, {2, 2}}},
        LineCase{"OneColumnSteep", {0, 0}, {1, 5}, kTen, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
        LineCase{"OneColumnShallow", {0, 4}, {1, 5}, kTen, {{0, 4}}},
        LineCase{"NoLength", {5, 5}, {5, 5}, kTen, {}},
        LineCase{"ClippedAtBothEnds", {-3, 1}, {13, 1}, CRect(0, 0, 3, 3), {{0, 1}, {1, 1}, {2, 1}}},
        LineCase{"ClipLeftTopInRightBottomOut", {2, 4}, {2, 0}, CRect(2, 1, 3, 4), {{2, 3}, {2, 2}, {2, 1}}},
        LineCase{"FarOutsideEverywhere", {-2000000000, 50}, {2000000000, 50}, kTen, {}},
        LineCase{"AcrossTheWholeIntRange",
                 {INT_MIN, INT_MIN},
                 {INT_MAX, INT_MAX},
                 CRect(0, 0, 3, 3),
                 {{0, 0}, {1, 1}, {2, 2}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

} // namespace
