/*
 * Words the reason a first piece is no header: the checks run in turn and the first that holds
 * decides.
 */
#include "SeriesFileWords.h"

#include <afx/core/strings/AfxQuotedName.h>

#include <cstring>
#include <strings.h>

std::string QuoteFileText(const char* text, std::size_t length)
{
    return AfxQuotedText(std::string_view(text, length), '"', true).str();
}

std::string MissingHeaderReason(const SeriesPiece& piece)
{
    const char* text = piece.text;
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0)
        return "it begins with a byte-order mark";
    if (text[0] == ' ' || text[0] == '\t')
        return "it begins with a blank";
    std::size_t lineLength = std::strlen(text);
    // The line end does not count, so "FOUR\r\n" has length 4 and is quoted without it.
    while (lineLength > 0 && (text[lineLength - 1] == '\n' || text[lineLength - 1] == '\r'))
        --lineLength;
    if (lineLength < 7)
        return "it has fewer than seven characters, " + QuoteFileText(text, lineLength);
    // At least seven characters are left here, so quoting 7 stays within the text.
    if (strncasecmp(text, "FOURIER", 7) == 0)
        return "the keyword must be upper case, not " + QuoteFileText(text, 7);
    return "it does not begin with FOURIER but " + QuoteFileText(text, 7);
}
