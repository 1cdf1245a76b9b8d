#include "SeriesDataLine.h"

#include <afx/core/strings/AfxCLocale.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool isFieldBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n';
}

size_t countDigits(const char* text)
{
    size_t count = 0;
    while (isDigit(text[count]))
        ++count;
    return count;
}

// Length of the decimal number at the start of text, 0 when there is none.
size_t measureDecimalPrefix(const char* text)
{
    size_t length = 0;
    if (text[length] == '+' || text[length] == '-')
        ++length;
    const size_t integerDigits = countDigits(text + length);
    length += integerDigits;
    size_t fractionDigits = 0;
    if (text[length] == '.') {
        fractionDigits = countDigits(text + length + 1);
        if (integerDigits + fractionDigits > 0)
            length += 1 + fractionDigits;
    }
    if (integerDigits + fractionDigits == 0)
        return 0;
    if (text[length] == 'e' || text[length] == 'E') {
        size_t exponent = length + 1;
        if (text[exponent] == '+' || text[exponent] == '-')
            ++exponent;
        const size_t exponentDigits = countDigits(text + exponent);
        if (exponentDigits > 0)
            length = exponent + exponentDigits;
    }
    return length;
}

} // namespace

bool IsSeriesHeader(const char* piece)
{
    return std::strncmp(piece, "FOURIER", 7) == 0;
}

double ReadDecimalPrefix(const char* text, size_t* pLength)
{
    const size_t length = measureDecimalPrefix(text);
    if (pLength)
        *pLength = length;
    if (length == 0)
        return 0.0;
    // The prefix is plain decimal by construction. from_chars reads it as
    // strtod does, both rounding to the nearest double, in a third of the time
    // (8192 terms are some 25,000 numbers); it takes no '+' sign and gives
    // nothing out of range, where strtod gives an infinity or the nearest
    // subnormal or zero, which is what is wanted. strtod reads what from_chars
    // leaves, in the "C" locale whatever the user's is.
    const char* const first = text[0] == '+' ? text + 1 : text;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, text + length, value);
    if (error == std::errc{} && end == text + length)
        return value;
    char shortNumber[128];
    if (length < sizeof shortNumber) {
        std::memcpy(shortNumber, text, length);
        shortNumber[length] = '\0';
        return strtod_l(shortNumber, nullptr, AfxCLocale());
    }
    const std::string longNumber(text, length);
    return strtod_l(longNumber.c_str(), nullptr, AfxCLocale());
}

DataLine ReadDataLine(const char* piece)
{
    DataLine line;
    size_t position = 0;
    while (line.nFields < 3) {
        while (isFieldBlank(piece[position]))
            ++position;
        if (piece[position] == '\0')
            break;
        DataField& field = line.fields[line.nFields++];
        field.start = position;
        while (piece[position] != '\0' && !isFieldBlank(piece[position]))
            ++position;
        field.length = position - field.start;
        // A number never takes in a blank, so it cannot run past its field.
        field.value = ReadDecimalPrefix(piece + field.start, &field.numberLength);
    }
    return line;
}
