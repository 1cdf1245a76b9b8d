/*
 * Builds a quoted copy of a text in one pass, deciding at each position whether to keep a
 * character or escape a byte. Printable ASCII is kept directly, and higher bytes must first pass
 * as a whole UTF-8 character. What fails is written as an escape.
 */
#include "AfxQuotedName.h"

#include <cstdio>
#include <string>

namespace {

void appendEscaped(std::string& quoted, unsigned char ch)
{
    if (ch == '\t') {
        quoted += "\\t";
    } else if (ch == '\r') {
        quoted += "\\r";
    } else {
        char escaped[8];
        // Four characters and the terminator fit the buffer: byte 0x1B gives \x1B.
        std::snprintf(escaped, sizeof escaped, "\\x%02X", ch);
        quoted += escaped;
    }
}

// The length of the UTF-8 sequence of a character that is no control at the
// start of text, or 0 when none starts there.
size_t printableUtf8Length(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t codePoint = 0;
    // C0 and C1 could only start overlong forms, and leads above F4 only values past 0x10FFFF, so
    // no branch takes them.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the following bytes without a bounds check.
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Indexed by sequence length, this rejects overlong forms: E0 9F BF decodes to 0x7FF, below
    // the 0x800 that three bytes require.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool bControl = codePoint < 0xA0;
    const bool bSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < least[length] || bControl || bSurrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

CString AfxQuotedText(std::string_view text, char chQuote, bool bAsciiOnly)
{
    std::string quoted(1, chQuote);
    for (size_t i = 0; i < text.size();) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        // DEL, 0x7F, is left out here and so gets escaped.
        if (ch >= 0x20 && ch < 0x7F) {
            quoted += static_cast<char>(ch);
            ++i;
            continue;
        }
        const size_t length = ch >= 0x80 && !bAsciiOnly ? printableUtf8Length(text.substr(i)) : 0;
        if (length > 0) {
            quoted.append(text.substr(i, length));
            i += length;
        } else {
            appendEscaped(quoted, ch);
            // Moves on by one byte only, so a valid character right after a broken sequence is
            // still recognised: E2 82 41 gives \xE2\x82A.
            ++i;
        }
    }
    quoted += chQuote;
    return CString(quoted);
}

CString AfxQuotedName(LPCTSTR lpszName)
{
    return AfxQuotedText(lpszName ? lpszName : "");
}
