#include "CSinuscribeDoc.h"

#include <cmath>

namespace {

constexpr double TWO_PI = 6.283185307179586;

} // namespace

double CSinuscribeDoc::Evaluate(double t) const
{
    double sum = 0.0;
    for (int i = 0; i < m_nTerms; ++i) {
        const SeriesTerm& term = m_terms[i];
        if (!(term.frequency > 0.0))
            continue;
        const double cycles = t * term.frequency;
        const double angle = cycles * TWO_PI + term.phase;
        sum += term.amplitude * std::sin(angle);
    }
    return sum + m_dOffset;
}
