/*
 * Hands the document's stored terms, offset and active sine method to the free series functions,
 * which do all the arithmetic. The sine method, the column workers and, for enclosures, the
 * rotation are looked up anew at each call.
 */
#include "CSinuscribeDoc.h"

#include "ColumnWorkers.h"
#include "SeriesEnclosure.h"
#include "SeriesEvaluation.h"

namespace {

std::span<const SeriesTerm> StoredTerms(const CSinuscribeDoc& doc)
{
    // A count of zero or less gives an empty span; converted directly, a negative one would become
    // a huge size. The span only views the document's terms.
    return {doc.m_terms, static_cast<std::size_t>(doc.m_nTerms > 0 ? doc.m_nTerms : 0)};
}

} // namespace

double CSinuscribeDoc::Evaluate(double t) const
{
    return EvaluateSeries(StoredTerms(*this), m_dOffset, t, ActiveSineMethod());
}

void CSinuscribeDoc::EvaluateColumns(double dt, int firstColumn, std::span<double> values) const
{
    EvaluateSeriesColumns(StoredTerms(*this), m_dOffset, dt, firstColumn, values, ActiveSineMethod(),
                          CurrentColumnWorkers());
}

void CSinuscribeDoc::EvaluateColumns(double dt, int firstColumn, std::span<double> values,
                                     const ColumnsReady& ready) const
{
    EvaluateSeriesColumns(StoredTerms(*this), m_dOffset, dt, firstColumn, values, ActiveSineMethod(),
                          CurrentColumnWorkers(), ready);
}

void CSinuscribeDoc::EncloseColumns(double dt, int firstColumn, std::span<ColumnRange> ranges,
                                    double widestRange, const ColumnsReady& ready) const
{
    EncloseSeriesColumns(StoredTerms(*this), m_dOffset, dt, firstColumn, ranges, widestRange,
                         ActiveSineMethod(), CurrentSeriesRotation(), CurrentColumnWorkers(), ready);
}
