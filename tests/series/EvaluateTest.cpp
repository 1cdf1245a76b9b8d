/*
 * Checks the value that CSinuscribeDoc::Evaluate gives for a series at a time. Table rows compare
 * it with an expected number to within 1e-13, while a separate test repeats the arithmetic step by
 * step and demands the identical double. Both fill m_terms, m_nTerms and m_dOffset by hand, so no
 * file is read and the offset is not derived from the terms.
 */
#include "CSinuscribeDoc.h"
#include "SeriesEvaluation.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct EvaluateCase {
    const char* name;
    std::vector<SeriesTerm> terms;
    double offset;
    double t;
    double expected;
};

void PrintTo(const EvaluateCase& row, std::ostream* os)
{
    *os << row.name;
}

class EvaluateTest : public ::testing::TestWithParam<EvaluateCase> {};

TEST_P(EvaluateTest, MatchesTheSeriesValue)
{
    const EvaluateCase& c = GetParam();
    auto doc = std::make_unique<CSinuscribeDoc>();
    doc->DeleteContents();
    for (const SeriesTerm& term : c.terms)
        doc->m_terms[doc->m_nTerms++] = term;
    doc->m_dOffset = c.offset;
    // NaN is near no number, so this also fails when a term that should be skipped lets a NaN into
    // the sum.
    EXPECT_NEAR(doc->Evaluate(c.t), c.expected, 1e-13);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// With offset 0.5 at time 0.25 the terms give 0, 4 and -2 * sin(3 * pi / 2 + 1.5) = 0.1415, in all
// 4.6415: the zero-frequency term counts only through the offset.
const std::vector<SeriesTerm> kExampleFile = {{1, 0, 0}, {4, 1, 0}, {-2, 3, 1.5}};

INSTANTIATE_TEST_SUITE_P(
    Values, EvaluateTest,
    ::testing::Values(EvaluateCase{"NoTerms", {}, 0.0, 12.5, 0.0},
                      EvaluateCase{"NoTermsGivesOffset", {}, -1.25, 3.0, -1.25},
                      EvaluateCase{"OnlyZeroFrequencyIgnoresNaNTime", {{4, 0, 0}}, 2.0, kNaN, 2.0},
                      EvaluateCase{"SineAtZero", {{2, 1, 0}}, 0.0, 0.0, 0.0},
                      EvaluateCase{"SineAtQuarter", {{2, 1, 0}}, 0.0, 0.25, 2.0},
                      EvaluateCase{"SineAtNegativeQuarter", {{2, 1, 0}}, 0.0, -0.25, -2.0},
                      EvaluateCase{"PhaseAtZero", {{1, 1, 1.5}}, 0.0, 0.0, 0.99749498660405},
                      EvaluateCase{"ExampleFileAtZero", kExampleFile, 0.5, 0.0, -1.49498997320811},
                      EvaluateCase{"ExampleFileAtQuarter", kExampleFile, 0.5, 0.25, 4.64147440333541},
                      EvaluateCase{"NegativeFrequencySkipped", {{2, -1, 0.7}}, 1.0, 0.3, 1.0},
                      EvaluateCase{"NaNFrequencySkipped", {{2, kNaN, 0.7}}, 1.0, 0.3, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EvaluateArithmetic, FollowsTheSpecifiedOrderOfOperations)
{
    auto doc = std::make_unique<CSinuscribeDoc>();
    doc->DeleteContents();
    doc->m_terms[0] = {0.7, 123.456, -2.5};
    doc->m_terms[1] = {-1.3, 7.0001, 0.1};
    doc->m_nTerms = 2;
    doc->m_dOffset = 0.25;
    const double t = 0.0123456789;
    double sum = 0.0;
    for (int i = 0; i < 2; ++i) {
        // volatile has each step stored as a rounded double, so no multiply and add can fuse into
        // one rounding and change the last bit, which EXPECT_EQ would notice.
        volatile double angle = t * doc->m_terms[i].frequency;
        angle = angle * 6.283185307179586;
        angle = angle + doc->m_terms[i].phase;
        volatile double product = doc->m_terms[i].amplitude * SeriesSine(angle, ActiveSineMethod());
        sum = sum + product;
    }
    EXPECT_EQ(doc->Evaluate(t), sum + 0.25);
}

} // namespace
