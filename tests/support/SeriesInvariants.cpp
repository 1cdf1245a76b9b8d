#include "SeriesInvariants.h"

#include "CSinuscribeDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

// Everything here is stated from the file format's rules, apart from the
// reader: the pieces, the fields, the numbers and the summary values are
// worked out on their own, so a fault of the reader's cannot hide in them.

namespace {

// The rules' figures: the table's capacity, the longest piece a read takes
// (line feed included), and the fundamental of a series without a positive
// frequency (the largest finite single-precision value).
constexpr size_t capacity = 8192;
constexpr size_t pieceLength = 80;
constexpr double clearedFundamental = 3.4028234663852886e+38;

// The pieces the reader sees: a carriage return directly before a line feed
// vanishes, and each piece ends after a line feed or at 80 characters.
std::string nextPiece(std::string_view bytes, size_t& position)
{
    std::string piece;
    while (position < bytes.size() && piece.size() < pieceLength) {
        if (bytes[position] == '\r' && position + 1 < bytes.size() && bytes[position + 1] == '\n')
            ++position;
        piece += bytes[position++];
        if (piece.back() == '\n')
            break;
    }
    return piece;
}

// A piece's fields: its text, which a NUL ends, split at runs of space, tab
// and line feed.
std::vector<std::string> fieldsOf(const std::string& piece)
{
    std::vector<std::string> fields;
    std::string field;
    for (const char ch : piece) {
        if (ch == '\0')
            break;
        if (ch == ' ' || ch == '\t' || ch == '\n') {
            if (!field.empty())
                fields.push_back(field);
            field.clear();
        } else {
            field += ch;
        }
    }
    if (!field.empty())
        fields.push_back(field);
    return fields;
}

// The length of the longest leading part of field that forms a decimal
// number: an optional sign, digits with an optional decimal point (a digit at
// least, before or after it), an optional exponent of e or E with an optional
// sign and a digit at least. 0 when no leading part forms one.
size_t decimalNumberLength(const std::string& field)
{
    const auto digitsEnd = [&field](size_t from) {
        while (from < field.size() && field[from] >= '0' && field[from] <= '9')
            ++from;
        return from;
    };
    const auto isAt = [&field](size_t at, std::string_view characters) {
        return at < field.size() && characters.find(field[at]) != std::string_view::npos;
    };
    const size_t integerStart = isAt(0, "+-") ? 1 : 0;
    const size_t integerEnd = digitsEnd(integerStart);
    const size_t fractionEnd = isAt(integerEnd, ".") ? digitsEnd(integerEnd + 1) : integerEnd;
    const bool hasFractionDigits = fractionEnd > integerEnd + 1;
    if (integerEnd == integerStart && !hasFractionDigits)
        return 0;
    if (!isAt(fractionEnd, "eE"))
        return fractionEnd;
    const size_t exponentStart = isAt(fractionEnd + 1, "+-") ? fractionEnd + 2 : fractionEnd + 1;
    const size_t exponentEnd = digitsEnd(exponentStart);
    return exponentEnd > exponentStart ? exponentEnd : fractionEnd;
}

// A field's value: its leading decimal number as the C library converts
// decimal text, or 0 without one. A number beyond a double's range is an
// infinity of its sign.
double numberOf(const std::string& field)
{
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    const size_t length = decimalNumberLength(field);
    return length == 0 ? 0.0 : ::strtod_l(field.substr(0, length).c_str(), nullptr, cLocale);
}

// The terms the file holds: after a first piece that begins with "FOURIER",
// each later piece with a field is a term of its first three fields, a missing
// one reading as 0, up to the table's capacity.
std::vector<SeriesTerm> termsOfTheFile(std::string_view bytes)
{
    std::vector<SeriesTerm> terms;
    size_t position = 0;
    if (nextPiece(bytes, position).compare(0, 7, "FOURIER") != 0)
        return terms;
    while (position < bytes.size() && terms.size() < capacity) {
        const std::vector<std::string> fields = fieldsOf(nextPiece(bytes, position));
        if (fields.empty())
            continue;
        double values[3] = {0.0, 0.0, 0.0};
        for (size_t i = 0; i < std::min<size_t>(fields.size(), 3); ++i)
            values[i] = numberOf(fields[i]);
        terms.push_back({values[0], values[1], values[2]});
    }
    return terms;
}

bool sameDouble(double a, double b)
{
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

bool isSinusoid(const SeriesTerm& term)
{
    return term.frequency > 0.0;
}

// The sum of the absolute amplitudes of the sinusoids, added in file order.
double amplitudeSumOf(const std::vector<SeriesTerm>& terms)
{
    double sum = 0.0;
    for (const SeriesTerm& term : terms) {
        if (isSinusoid(term))
            sum += std::fabs(term.amplitude);
    }
    return sum;
}

// Half the amplitude of the last term that is no sinusoid; 0 without one.
double offsetOf(const std::vector<SeriesTerm>& terms)
{
    const auto last = std::find_if_not(terms.rbegin(), terms.rend(), isSinusoid);
    return last == terms.rend() ? 0.0 : last->amplitude * 0.5;
}

// The smallest sinusoid frequency when it is below the cleared value, which
// stays otherwise.
double fundamentalOf(const std::vector<SeriesTerm>& terms)
{
    std::optional<double> smallest;
    for (const SeriesTerm& term : terms) {
        if (isSinusoid(term) && (!smallest || term.frequency < *smallest))
            smallest = term.frequency;
    }
    return smallest && *smallest < clearedFundamental ? *smallest : clearedFundamental;
}

} // namespace

std::string CheckSeriesInvariants(const CSinuscribeDoc& doc, std::string_view bytes)
{
    std::ostringstream problem;
    if (doc.m_bLoaded != 1)
        problem << "m_bLoaded is " << doc.m_bLoaded << ", not 1";
    else if (doc.m_nTerms < 0 || static_cast<size_t>(doc.m_nTerms) > capacity)
        problem << "m_nTerms " << doc.m_nTerms << " is out of range";
    if (!problem.str().empty())
        return problem.str();

    const std::vector<SeriesTerm> terms = termsOfTheFile(bytes);
    if (static_cast<size_t>(doc.m_nTerms) != terms.size()) {
        problem << "m_nTerms is " << doc.m_nTerms << " but the file holds " << terms.size() << " terms";
        return problem.str();
    }
    for (size_t i = 0; i < terms.size(); ++i) {
        const SeriesTerm& stored = doc.m_terms[i];
        if (!sameDouble(stored.amplitude, terms[i].amplitude) ||
            !sameDouble(stored.frequency, terms[i].frequency) || !sameDouble(stored.phase, terms[i].phase)) {
            problem << "entry " << i << " is not the file's term " << i;
            return problem.str();
        }
    }
    for (size_t i = terms.size(); i < capacity; ++i) {
        const SeriesTerm& stored = doc.m_terms[i];
        if (!sameDouble(stored.amplitude, 0.0) || !sameDouble(stored.frequency, 0.0) ||
            !sameDouble(stored.phase, 0.0)) {
            problem << "entry " << i << " past m_nTerms is not zero";
            return problem.str();
        }
    }

    if (!sameDouble(doc.m_dAmplitudeSum, amplitudeSumOf(terms)))
        problem << "m_dAmplitudeSum is " << doc.m_dAmplitudeSum << ", the terms give "
                << amplitudeSumOf(terms);
    else if (!sameDouble(doc.m_dOffset, offsetOf(terms)))
        problem << "m_dOffset is " << doc.m_dOffset << ", the terms give " << offsetOf(terms);
    else if (!sameDouble(doc.m_dFundamental, fundamentalOf(terms)))
        problem << "m_dFundamental is " << doc.m_dFundamental << ", the terms give " << fundamentalOf(terms);
    return problem.str();
}
