#include "SeriesInvariants.h"

#include "CSinuscribeDoc.h"
#include "SeriesDataLine.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// The pieces the reader sees: a carriage return directly before a line feed
// vanishes, and each piece ends after a line feed or at 80 characters.
std::string nextPiece(std::string_view bytes, size_t& position)
{
    std::string piece;
    while (position < bytes.size() && piece.size() < 80) {
        if (bytes[position] == '\r' && position + 1 < bytes.size() && bytes[position + 1] == '\n')
            ++position;
        piece += bytes[position++];
        if (piece.back() == '\n')
            break;
    }
    return piece;
}

// A piece holds a field when its text, up to a NUL, has anything but blanks.
bool holdsField(const std::string& piece)
{
    for (char ch : piece) {
        if (ch == '\0')
            return false;
        if (ch != ' ' && ch != '\t' && ch != '\n')
            return true;
    }
    return false;
}

// The terms the file's pieces give, split into pieces here on their own; the
// fields of each piece are read by the reader's own ReadDataLine.
std::vector<SeriesTerm> expectedTerms(std::string_view bytes)
{
    std::vector<SeriesTerm> terms;
    size_t position = 0;
    const std::string header = nextPiece(bytes, position);
    if (std::strncmp(header.c_str(), "FOURIER", 7) != 0)
        return terms;
    while (position < bytes.size() && terms.size() < MAX_TERMS) {
        const std::string piece = nextPiece(bytes, position);
        if (holdsField(piece))
            terms.push_back(ReadDataLine(piece.c_str()).term());
    }
    return terms;
}

bool sameDouble(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

std::string CheckSeriesInvariants(const CSinuscribeDoc& doc, std::string_view bytes)
{
    std::ostringstream problem;
    if (doc.m_bLoaded != 1)
        problem << "m_bLoaded is " << doc.m_bLoaded << ", not 1";
    else if (doc.m_nTerms < 0 || doc.m_nTerms > MAX_TERMS)
        problem << "m_nTerms " << doc.m_nTerms << " is out of range";
    if (!problem.str().empty())
        return problem.str();

    const std::vector<SeriesTerm> expected = expectedTerms(bytes);
    if (doc.m_nTerms != static_cast<int>(expected.size())) {
        problem << "m_nTerms is " << doc.m_nTerms << " but the file has " << expected.size()
                << " pieces with a field";
        return problem.str();
    }
    for (int i = 0; i < doc.m_nTerms; ++i) {
        const SeriesTerm& term = doc.m_terms[i];
        const SeriesTerm& want = expected[static_cast<size_t>(i)];
        if (!sameDouble(term.amplitude, want.amplitude) || !sameDouble(term.frequency, want.frequency) ||
            !sameDouble(term.phase, want.phase)) {
            problem << "entry " << i << " is not what piece " << i << " with a field reads as";
            return problem.str();
        }
    }

    for (int i = doc.m_nTerms; i < MAX_TERMS; ++i) {
        const SeriesTerm& term = doc.m_terms[i];
        if (term.amplitude != 0.0 || term.frequency != 0.0 || term.phase != 0.0 ||
            std::signbit(term.amplitude) || std::signbit(term.frequency) || std::signbit(term.phase)) {
            problem << "entry " << i << " past m_nTerms is not zero";
            return problem.str();
        }
    }

    double amplitudeSum = 0.0;
    double offset = 0.0;
    double fundamental = CLEARED_FUNDAMENTAL;
    for (int i = 0; i < doc.m_nTerms; ++i) {
        const SeriesTerm& term = doc.m_terms[i];
        if (std::isnan(term.amplitude) || std::isnan(term.frequency) || std::isnan(term.phase)) {
            problem << "entry " << i << " holds a NaN, which no decimal number reads as";
            return problem.str();
        }
        if (term.frequency > 0.0) {
            amplitudeSum += std::fabs(term.amplitude);
            fundamental = std::fmin(fundamental, term.frequency);
        } else {
            offset = term.amplitude * 0.5;
        }
    }
    if (!sameDouble(doc.m_dAmplitudeSum, amplitudeSum))
        problem << "m_dAmplitudeSum is " << doc.m_dAmplitudeSum << ", the entries give " << amplitudeSum;
    else if (!sameDouble(doc.m_dOffset, offset))
        problem << "m_dOffset is " << doc.m_dOffset << ", the entries give " << offset;
    else if (!sameDouble(doc.m_dFundamental, fundamental))
        problem << "m_dFundamental is " << doc.m_dFundamental << ", the entries give " << fundamental;
    return problem.str();
}
