#include <afx/ui/writers/AfxPngScanlines.h>

#include <gtest/gtest.h>

#include <string>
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

} // namespace
