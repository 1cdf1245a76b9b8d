/*
 * Turns the text of an INI file into a vector of lines, each holding its raw text beside the
 * unescaped group and key parsed from it. The constructor splits the text and tags every line with
 * the group in force; Value searches those tags and decodes the raw value only when asked;
 * SetValue replaces, inserts or erases lines, and Text joins them again. The helpers for keys,
 * headers and values come in pairs, one escaping and one unescaping, so a change to one side needs
 * its match in the other.
 */
#include "AfxProfileText.h"

#include <algorithm>
#include <cstdint>

namespace {

// Escapes in keys are written in upper case, those in values in lower case; isHexDigit and
// hexValue take either when reading.
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kLowerHexDigits[] = "0123456789abcdef";
// QSettings keeps keys outside any group under this header, and a group of
// this very name under "%General".
constexpr std::string_view kRootHeader = "General";
constexpr std::string_view kByteArrayPrefix = "@ByteArray(";

bool isHexDigit(uint32_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// The caller has checked ch with isHexDigit: whatever is neither 0-9 nor a-f is reckoned from 'A'.
int hexValue(uint32_t ch)
{
    if (ch >= '0' && ch <= '9')
        return static_cast<int>(ch - '0');
    if (ch >= 'a' && ch <= 'f')
        return static_cast<int>(ch - 'a' + 10);
    return static_cast<int>(ch - 'A' + 10);
}

std::string lowerHex(uint32_t value)
{
    std::string digits;
    // The body runs before the test so that 0 gives "0" rather than nothing; 0x1f puts down 'f'
    // first and then '1' in front of it.
    do {
        digits.insert(digits.begin(), kLowerHexDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return digits;
}

// The code points of UTF-8 text; a byte that starts no valid sequence stands
// for U+FFFD, as Qt decodes it.
std::vector<uint32_t> codePointsOf(std::string_view text)
{
    std::vector<uint32_t> points;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Keeps the payload bits of the lead byte. For a length of 0 the result is meaningless,
        // but bValid is then false and it is dropped.
        uint32_t point = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
        // The whole sequence must fit before the loop below reads its continuation bytes, or a
        // sequence cut off at the end would be read past the text.
        bool bValid = length > 0 && at + static_cast<size_t>(length) <= text.size();
        for (int i = 1; bValid && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
            bValid = (next & 0xC0) == 0x80;
            // Each continuation byte brings six bits: E2 82 AC starts as 2, becomes 0x82 and ends
            // as 0x20AC.
            point = point << 6 | (next & 0x3F);
        }
        if (!bValid) {
            points.push_back(0xFFFD);
            // Skips one byte, not the length the lead announced, so that what follows is decoded
            // for itself: C3 41 gives U+FFFD and then 'A'.
            ++at;
            continue;
        }
        points.push_back(point);
        at += static_cast<size_t>(length);
    }
    return points;
}

// Picks the shortest form for the point, which isValidUtf8 relies on: U+00E9 becomes C3 (0xC0 | 3)
// and A9 (0x80 | 0x29).
void appendUtf8(std::string& out, uint32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Decodes and encodes again, and compares. A stray FF comes back as EF BF BD and an overlong C0 80
// as a single 00, so both fail, while a genuine U+FFFD in the text comes back as its own three
// bytes and passes.
bool isValidUtf8(std::string_view bytes)
{
    std::string again;
    for (const uint32_t point : codePointsOf(bytes))
        appendUtf8(again, point);
    return again == bytes;
}

// Qt escapes a key or group name by UTF-16 units: letters, digits, '_', '-'
// and '.' stay, '/' becomes '\', others become %XX or %UXXXX.
std::string escapedKey(std::string_view key)
{
    std::vector<uint32_t> units;
    for (const uint32_t point : codePointsOf(key)) {
        if (point >= 0x10000) {
            // A point beyond 16 bits is split into a surrogate pair: U+1F600 less 0x10000 is
            // 0xF600, giving 0xD83D and 0xDE00, written "%UD83D%UDE00".
            units.push_back(0xD800 + ((point - 0x10000) >> 10));
            units.push_back(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            units.push_back(point);
        }
    }
    std::string out;
    for (const uint32_t ch : units) {
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                   ch == '_' || ch == '-' || ch == '.') {
            out += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHexDigits[ch / 16];
            out += kHexDigits[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(ch >> shift) & 0xF];
        }
    }
    return out;
}

// Undoes escapedKey by gathering UTF-16 units first and joining surrogate pairs afterwards, since
// the two halves of a pair arrive as separate escapes. A '%' with no valid escape after it is kept
// as it stands.
std::string unescapedKey(std::string_view text)
{
    std::vector<uint32_t> units;
    for (size_t at = 0; at < text.size();) {
        const char ch = text[at];
        // Checks the length before looking at the digits, so an escape cut off at the end of the
        // text is refused rather than read beyond it.
        const auto hexRun = [&](size_t from, size_t count) {
            return from + count <= text.size() &&
                   std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                               text.begin() + static_cast<std::ptrdiff_t>(from + count),
                               [](char digit) { return isHexDigit(static_cast<unsigned char>(digit)); });
        };
        if (ch == '%' && at + 1 < text.size() && text[at + 1] == 'U' && hexRun(at + 2, 4)) {
            uint32_t unit = 0;
            for (size_t i = 0; i < 4; ++i)
                unit =
                    unit << 4 | static_cast<uint32_t>(hexValue(static_cast<unsigned char>(text[at + 2 + i])));
            units.push_back(unit);
            at += 6;
        } else if (ch == '%' && hexRun(at + 1, 2)) {
            units.push_back(static_cast<uint32_t>(hexValue(static_cast<unsigned char>(text[at + 1])) * 16 +
                                                  hexValue(static_cast<unsigned char>(text[at + 2]))));
            at += 3;
        } else if (ch == '\\') {
            units.push_back('/');
            ++at;
        } else {
            const auto lead = static_cast<unsigned char>(ch);
            size_t length = 1;
            // Takes the lead byte together with all its continuation bytes, so that an unescaped
            // non-ASCII character reaches codePointsOf whole instead of as separate invalid bytes.
            if (lead >= 0x80)
                while (at + length < text.size() &&
                       (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
                    ++length;
            for (const uint32_t point : codePointsOf(text.substr(at, length)))
                units.push_back(point);
            at += length;
        }
    }
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t point = units[i];
        if (point >= 0xD800 && point < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // The reverse of the split in escapedKey: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
            // 0x200, which is U+1F600. The extra step of i passes over the second half.
            point = 0x10000 + ((point - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, point);
    }
    return out;
}

std::string headerOf(std::string_view group)
{
    if (group.empty())
        return "[" + std::string(kRootHeader) + "]";
    // Without the '%' a group of this name would be read back as the root. A group really called
    // "%General" does not clash with it, as escapedKey writes its '%' as "%25".
    if (group == kRootHeader)
        return "[%" + std::string(kRootHeader) + "]";
    return "[" + escapedKey(group) + "]";
}

std::string groupOfHeader(std::string_view name)
{
    // Both special names are compared before any unescaping, so that only the literal spelling in
    // the file counts as special.
    if (name == kRootHeader)
        return {};
    if (name == "%" + std::string(kRootHeader))
        return std::string(kRootHeader);
    return unescapedKey(name);
}

// Qt's escaping of a value: as text its other characters are written as
// UTF-8, as a byte array every byte from 0x7F on is escaped; either way a
// hexadecimal digit after an escape in hexadecimal is escaped too, and a
// value with ';', ',' or '=' in it or a space at an end is quoted.
std::string escapedValue(const std::vector<uint32_t>& chars, bool bText)
{
    std::string out;
    bool bNeedsQuotes = false;
    bool bEscapeNextIfDigit = false;
    for (const uint32_t ch : chars) {
        if (ch == ';' || ch == ',' || ch == '=')
            bNeedsQuotes = true;
        if (bEscapeNextIfDigit && isHexDigit(ch)) {
            // The flag stays set here, because a digit after this escape would be swallowed by it
            // just the same: a zero byte followed by "12" is written \0\x31\x32, where \0 and a
            // bare 1 would be read as the octal \01.
            out += "\\x" + lowerHex(ch);
            continue;
        }
        bEscapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            bEscapeNextIfDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += static_cast<char>(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && !bText)) {
                out += "\\x" + lowerHex(ch);
                bEscapeNextIfDigit = true;
            } else if (bText) {
                appendUtf8(out, ch);
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    // decodedChars drops bare spaces at the ends and stops at a bare ';', so these values survive
    // only inside quotes.
    if (bNeedsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

std::string encodedValue(const std::string& bytes)
{
    if (isValidUtf8(bytes)) {
        std::vector<uint32_t> chars = codePointsOf(bytes);
        // A leading '@' is doubled so that text is not taken for one of Qt's typed values: the
        // text "@ByteArray(x)" is stored as "@@ByteArray(x)" and decodedValue takes one '@' off
        // again.
        if (!chars.empty() && chars.front() == '@')
            chars.insert(chars.begin(), '@');
        return escapedValue(chars, true);
    }
    // Each byte becomes one character from 0 to 0xFF, so the single byte FF is written as
    // @ByteArray(\xff).
    std::vector<uint32_t> chars;
    for (const char ch : kByteArrayPrefix)
        chars.push_back(static_cast<unsigned char>(ch));
    for (const char byte : bytes)
        chars.push_back(static_cast<unsigned char>(byte));
    chars.push_back(')');
    return escapedValue(chars, false);
}

// A value as Qt reads it: quotes group, backslash escapes (C's, with \x and
// octal taking every digit that follows), a ';' outside quotes starts a
// comment, and the spaces around an unquoted value go.
std::vector<uint32_t> decodedChars(std::string_view raw)
{
    const std::vector<uint32_t> in = codePointsOf(raw);
    std::vector<uint32_t> out;
    // The length of out up to the last character that must stay. Unquoted blanks are added without
    // moving it, so blanks inside a value are kept and those at its end are cut by the resize
    // below: "a b  " leaves "a b".
    size_t lastKept = 0;
    bool bInQuotes = false;
    for (size_t at = 0; at < in.size();) {
        const uint32_t ch = in[at++];
        if (ch == '"') {
            bInQuotes = !bInQuotes;
            // A quote also fixes what came before it, so the space in a "b" stays.
            lastKept = out.size();
            continue;
        }
        if (ch == ';' && !bInQuotes)
            break;
        // A backslash that is the very last character has nothing to escape and falls through to
        // be kept as itself.
        if (ch == '\\' && at < in.size()) {
            const uint32_t escape = in[at++];
            switch (escape) {
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case 'x': {
                uint32_t value = 0;
                // Takes as many digits as follow and keeps the low 16 bits; this is why
                // escapedValue escapes a digit that comes after such an escape.
                while (at < in.size() && isHexDigit(in[at]))
                    value = (value << 4 | static_cast<uint32_t>(hexValue(in[at++]))) & 0xFFFF;
                out.push_back(value);
                break;
            }
            default:
                if (escape >= '0' && escape <= '7') {
                    uint32_t value = escape - '0';
                    while (at < in.size() && in[at] >= '0' && in[at] <= '7')
                        value = (value << 3 | (in[at++] - '0')) & 0xFFFF;
                    out.push_back(value);
                } else {
                    // Any other escaped character stands for itself, which covers \" and \\.
                    out.push_back(escape);
                }
            }
            lastKept = out.size();
            continue;
        }
        if (!bInQuotes && (ch == ' ' || ch == '\t')) {
            // Blanks before the first character kept are dropped at once; later ones wait for
            // lastKept to decide.
            if (!out.empty())
                out.push_back(ch);
            continue;
        }
        out.push_back(ch);
        lastKept = out.size();
    }
    out.resize(lastKept);
    return out;
}

bool startsWith(const std::vector<uint32_t>& chars, std::string_view prefix)
{
    return chars.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), chars.begin(),
                      [](char expected, uint32_t ch) { return static_cast<unsigned char>(expected) == ch; });
}

std::optional<std::string> decodedValue(std::string_view raw)
{
    // The forms are tried in order: the byte array first, then the doubled '@', then any other
    // typed value. Something like "@name" with no closing parenthesis is plain text.
    std::vector<uint32_t> chars = decodedChars(raw);
    std::string bytes;
    if (startsWith(chars, kByteArrayPrefix) && chars.back() == ')') {
        // Latin-1, as Qt turns the characters back into bytes.
        for (size_t i = kByteArrayPrefix.size(); i + 1 < chars.size(); ++i)
            bytes += static_cast<char>(chars[i] <= 0xFF ? chars[i] : '?');
        return bytes;
    }
    if (startsWith(chars, "@@")) {
        chars.erase(chars.begin());
    } else if (!chars.empty() && chars.front() == '@' && chars.back() == ')') {
        // Another of Qt's types (@Variant, @Rect, @Invalid...): not a string.
        return std::nullopt;
    }
    for (const uint32_t ch : chars)
        appendUtf8(bytes, ch);
    return bytes;
}

// The result is a view into text, so it must not outlive the characters it was given.
std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Whether a line ends in a backslash that is not itself escaped: Qt then
// reads the next line as part of the same value.
bool continuesOnNextLine(std::string_view line)
{
    size_t backslashes = 0;
    while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

} // namespace

AfxProfileText::AfxProfileText(std::string_view text)
{
    // Starts as the empty, root group, so entries above the first header belong to it just as
    // those under [General] do.
    std::string group;
    size_t at = 0;
    while (at < text.size()) {
        Line line;
        bool bFirst = true;
        // Gathers one logical line from as many physical ones as backslashes join, with '\n' kept
        // between them so that Text writes the same breaks. A '\r' at a line's end is dropped, so
        // CRLF comes out as LF.
        do {
            // With no further newline find gives npos, which min turns into the end of the text.
            // The step to end + 1 may then pass the end, hence the test of at before going round.
            const size_t end = std::min(text.find('\n', at), text.size());
            std::string_view physical = text.substr(at, end - at);
            if (!physical.empty() && physical.back() == '\r')
                physical.remove_suffix(1);
            if (!bFirst)
                line.text += '\n';
            line.text += physical;
            bFirst = false;
            at = end + 1;
        } while (continuesOnNextLine(line.text) && at < text.size());

        const std::string_view content = trimmed(line.text);
        if (content.empty() || content.front() == ';') {
            line.group = group;
        } else if (content.front() == '[') {
            const size_t close = content.rfind(']');
            // With the closing bracket missing, the rest of the line is the name: "[Name]" and
            // "[Name" both give the four characters after the bracket.
            group = groupOfHeader(
                content.substr(1, (close == std::string_view::npos ? content.size() : close) - 1));
            line.group = group;
            line.bHeader = true;
        } else {
            line.group = group;
            // The first '=' always separates, since escapedKey writes one inside a key as %3D. A
            // line without any keeps an empty key: Value passes over it, yet Text still writes it.
            const size_t equals = content.find('=');
            if (equals != std::string_view::npos)
                line.key = unescapedKey(trimmed(content.substr(0, equals)));
        }
        m_lines.push_back(std::move(line));
    }
}

std::optional<std::string> AfxProfileText::Value(std::string_view group, std::string_view key) const
{
    // Goes from the bottom up, so of several entries for one key the last wins, even when its
    // group appears under more than one header.
    for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line) {
        if (!line->bHeader && !line->key.empty() && line->group == group && line->key == key) {
            const std::string_view content = trimmed(line->text);
            std::string raw(content.substr(content.find('=') + 1));
            // A value continued on the next line is read as one.
            for (size_t cut = raw.find("\\\n"); cut != std::string::npos; cut = raw.find("\\\n", cut))
                raw.erase(cut, 2);
            return decodedValue(raw);
        }
    }
    return std::nullopt;
}

void AfxProfileText::SetValue(std::string_view group, std::string_view key,
                              const std::optional<std::string>& value)
{
    const auto isEntry = [&](const Line& line) {
        return !line.bHeader && line.group == group && line.key == key;
    };
    const auto last = std::find_if(m_lines.rbegin(), m_lines.rend(), isEntry);
    if (value && last != m_lines.rend()) {
        // The last of the key's entries, the one read, takes the value; any
        // earlier ones go.
        last->text = escapedKey(key) + "=" + encodedValue(*value);
        // The base of a reverse iterator lies one past its element, hence the prev: for an entry
        // at index 5 the base is at 6.
        const size_t keptIndex = static_cast<size_t>(std::distance(m_lines.begin(), std::prev(last.base())));
        std::vector<Line> lines;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            // The kept index is tested first, as the updated line still counts as an entry of this
            // key.
            if (i == keptIndex || !isEntry(m_lines[i]))
                lines.push_back(std::move(m_lines[i]));
        }
        m_lines = std::move(lines);
        return;
    }
    if (!value) {
        m_lines.erase(std::remove_if(m_lines.begin(), m_lines.end(), isEntry), m_lines.end());
        // A header left with nothing but blank lines under it goes with them.
        for (size_t i = 0; i < m_lines.size(); ++i) {
            if (!m_lines[i].bHeader || m_lines[i].group != group)
                continue;
            size_t end = i + 1;
            while (end < m_lines.size() && !m_lines[end].bHeader && trimmed(m_lines[end].text).empty())
                ++end;
            // Something other than a blank line, such as another key or a comment, stands under
            // the header, so the group stays.
            if (end < m_lines.size() && !m_lines[end].bHeader)
                continue;
            size_t begin = i;
            // When the header was the last in the file, the blank lines above it go too, so the
            // text does not end in them; otherwise they remain to set off the next header.
            if (end == m_lines.size())
                while (begin > 0 && trimmed(m_lines[begin - 1].text).empty())
                    --begin;
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(begin),
                          m_lines.begin() + static_cast<std::ptrdiff_t>(end));
            i = begin;
        }
        return;
    }
    Line entry{escapedKey(key) + "=" + encodedValue(*value), std::string(group), std::string(key), false};
    // After the group's last entry or its header, where it has one.
    for (size_t i = m_lines.size(); i-- > 0;) {
        // Searching from the end puts the entry straight after the group's last key, ahead of any
        // blank lines or comments that trail it.
        if (m_lines[i].group == group && (m_lines[i].bHeader || !m_lines[i].key.empty())) {
            m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(entry));
            return;
        }
    }
    // A new group is set off by one blank line, unless the file is empty or already ends in a
    // blank one.
    if (!m_lines.empty() && !trimmed(m_lines.back().text).empty())
        m_lines.push_back(Line{"", m_lines.back().group, "", false});
    m_lines.push_back(Line{headerOf(group), std::string(group), "", true});
    m_lines.push_back(std::move(entry));
}

std::string AfxProfileText::Text() const
{
    // Every line gets a newline, so a text whose last line had none gains one.
    std::string text;
    for (const Line& line : m_lines)
        text += line.text + "\n";
    return text;
}
