#include "GraphTestSupport.h"

#include "GraphLayout.h"
#include "RowTestName.h"
#include "SeriesEnclosure.h"
#include "SeriesRotation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Terms up to 1e9 Hz over a fundamental of 1 Hz.
std::string FrequenciesUpToABillion()
{
    std::string series = "FOURIER\n";
    char line[128];
    for (int i = 0; i < 24; ++i) {
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", 1.0 / (i + 1),
                      std::round(std::pow(1e9, i / 23.0)), 0.1 * i);
        series += line;
    }
    return series;
}

// Cosines of harmonics: the curve is even about the middle of the period, so
// its largest value comes twice, at two columns alike to the last few bits.
std::string Cosines(int count)
{
    std::string series = "FOURIER\n";
    for (int k = 1; k <= count; ++k)
        series += std::to_string(1.0 / k) + " " + std::to_string(k) + " 1.5707963267948966\n";
    return series;
}

// Gives doc the amplitude sum that puts column x's value within a few units in
// the last place of the boundary between two rows, and returns how far off it
// is in those units.
double PutColumnOnARowBoundary(CSinuscribeDoc& doc, int width, int height, int x)
{
    const CRect area(0, 0, width, height);
    GraphLayout layout = GraphLayout::Of(area, doc);
    const double value = doc.Evaluate(layout.TimeOf(x));
    const double fromAxis = value - doc.m_dOffset;
    // A boundary: the scaled value plus a half is a whole number there, other
    // than 0, which truncation toward zero does not separate from its neighbours.
    double boundary = std::round(fromAxis * layout.rowsPerUnit + 0.5);
    if (boundary == 0.0)
        boundary = fromAxis < 0.0 ? -1.0 : 1.0;
    doc.m_dAmplitudeSum = layout.axisRow / ((boundary - 0.5) / fromAxis);
    layout = GraphLayout::Of(area, doc);
    const double scaled = fromAxis * layout.rowsPerUnit + 0.5;
    return std::fabs(scaled - boundary) / std::fabs(std::nextafter(boundary, 2 * boundary) - boundary);
}

struct DrawingCase {
    const char* name;
    std::function<std::string()> series;
    int width;
    int height;
    // A column to put on a row boundary, or -1.
    int boundaryColumn = -1;
};

void PrintTo(const DrawingCase& row, std::ostream* out)
{
    *out << row.name;
}

class RotatedDrawing : public ::testing::TestWithParam<DrawingCase> {};

struct Drawing {
    std::vector<std::string> operations;
    std::uint64_t peakBits;
    bool operator==(const Drawing&) const = default;
};

void PrintTo(const Drawing& drawing, std::ostream* out)
{
    *out << drawing.operations.size() << " operations, A of bits " << std::hex << drawing.peakBits;
}

Drawing DrawnWith(SeriesRotation rotation, CSinuscribeDoc& doc, int width, int height)
{
    const SeriesRotationInUse inUse(rotation);
    RecordingDC recording(width, height);
    const double peak = doc.DrawGraph(recording.dc());
    return Drawing{recording.descriptions(), std::bit_cast<std::uint64_t>(peak)};
}

// The graph drawn with the rotation is the graph drawn without it, operation
// for operation: every curve point, and the heading's A, whose every bit
// DrawGraph returns.
TEST_P(RotatedDrawing, IsTheDrawingOfTheExactPath)
{
    const DrawingCase& c = GetParam();
    if (WidestSupportedRotation() == SeriesRotation::Off)
        GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    const auto doc = OpenSeries(c.series());
    if (c.boundaryColumn >= 0) {
        ASSERT_LE(PutColumnOnARowBoundary(*doc, c.width, c.height, c.boundaryColumn), 8.0);
        const GraphLayout layout = GraphLayout::Of(CRect(0, 0, c.width, c.height), *doc);
        ColumnRange range{};
        const SeriesRotationInUse rotation(WidestSupportedRotation());
        layout.EncloseColumns(*doc, c.boundaryColumn, std::span<ColumnRange>(&range, 1), [](int, int) {});
        ASSERT_FALSE(layout.CertainRowOf(range)) << "the column's range must span the boundary";
    }
    const Drawing exact = DrawnWith(SeriesRotation::Off, *doc, c.width, c.height);
    for (const SeriesRotation rotation : {SeriesRotation::Vectors256, SeriesRotation::Vectors512}) {
        if (rotation <= WidestSupportedRotation()) {
            EXPECT_EQ(DrawnWith(rotation, *doc, c.width, c.height), exact)
                << (rotation == SeriesRotation::Vectors512 ? "512" : "256") << "-bit vectors";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Series, RotatedDrawing,
    ::testing::Values(
        DrawingCase{"OnePixel", [] { return RandomSeries(1, 40); }, 1, 1},
        DrawingCase{"TwoByOne", [] { return RandomSeries(2, 40); }, 2, 1},
        DrawingCase{"OddWidth", [] { return RandomSeries(3, 40); }, 7, 5},
        DrawingCase{"OneTerm", [] { return RandomSeries(4, 1); }, 401, 300},
        DrawingCase{"FewHundredColumns", [] { return RandomSeries(5, 300); }, 401, 300},
        DrawingCase{"FullCapacity1920x1080", [] { return RandomSeries(6, 8192); }, 1920, 1080},
        DrawingCase{"ManyTerms3840x2160", [] { return RandomSeries(7, 300); }, 3840, 2160},
        DrawingCase{"AmplitudesFrom1eMinus300To1e300", [] { return RandomSeries(8, 60, 300.0); }, 801, 600},
        DrawingCase{"FrequenciesUpTo1e9", FrequenciesUpToABillion, 1001, 700},
        DrawingCase{"PhasesOf1e6", [] { return RandomSeries(9, 50, 0.0, 1e6); }, 999, 500},
        DrawingCase{"LargestValueTwice", [] { return Cosines(64); }, 1000, 800},
        DrawingCase{"ValueOnARowBoundary", [] { return RandomSeries(10, 64); }, 640, 480, 17},
        DrawingCase{"FullCapacityOnARowBoundary", [] { return RandomSeries(11, 8192); }, 640, 480, 333},
        DrawingCase{"HugeAmplitudesOnARowBoundary", [] { return RandomSeries(12, 60, 300.0); }, 641, 481,
                    100},
        DrawingCase{"TallGraphOnARowBoundary", [] { return RandomSeries(13, 200); }, 300, 20000, 150}),
    RowTestName<DrawingCase>);

} // namespace
