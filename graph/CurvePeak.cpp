#include "CurvePeak.h"

#include <algorithm>
#include <cmath>

void CurvePeak::Add(int x, const ColumnRange& range)
{
    if (!m_bStarted) {
        m_bStarted = true;
        m_bFirstNotANumber = IsExactColumn(range) && std::isnan(range.lower);
        m_dFirst = range.lower;
        m_dLargestLower = range.lower;
    }
    if (m_bFirstNotANumber)
        return;
    if (IsExactColumn(range)) {
        const double value = range.lower;
        // A value that is not a number is never larger than the peak.
        if (std::isnan(value))
            return;
        if (!m_bHasExact || m_dExactPeak < value) {
            m_bHasExact = true;
            m_dExactPeak = value;
            m_nExactPeakColumn = x;
        }
    } else if (range.upper >= m_dLargestLower) {
        m_candidates.push_back(Candidate{x, range.upper});
    }
    if (m_dLargestLower < range.lower) {
        m_dLargestLower = range.lower;
        // The candidates are kept within twice as many as the last drop left.
        if (m_candidates.size() > 2 * m_nKeptAfterLastDrop + 16)
            DropCandidatesBelowLargestLower();
    }
}

void CurvePeak::DropCandidatesBelowLargestLower()
{
    std::erase_if(m_candidates, [&](const Candidate& c) { return c.upper < m_dLargestLower; });
    m_nKeptAfterLastDrop = m_candidates.size();
}

double CurvePeak::Value(const std::function<double(int)>& exactValue) const
{
    if (!m_bStarted)
        return 0.0;
    if (m_bFirstNotANumber)
        return m_dFirst;
    // Every column outside the candidates and the exact peak lies below the
    // largest lower end, which some candidate's or the exact peak's value
    // reaches. Of those, the first column holding the largest value is the
    // one the drawing's running comparison keeps.
    bool bHasPeak = m_bHasExact;
    double peak = m_dExactPeak;
    int peakColumn = m_nExactPeakColumn;
    for (const Candidate& candidate : m_candidates) {
        if (candidate.upper < m_dLargestLower)
            continue;
        const double value = exactValue(candidate.x);
        if (!bHasPeak || peak < value || (value == peak && candidate.x < peakColumn)) {
            bHasPeak = true;
            peak = value;
            peakColumn = candidate.x;
        }
    }
    return peak;
}
