/*
 * Implements the string's formatting, searching and slicing, together with field extraction. Both
 * formatting entry points pass their arguments to formatArguments, which measures, allocates and
 * then writes. Positions and lengths count bytes, not characters, so a slice may fall inside a
 * UTF-8 sequence. Slices clamp their bounds instead of failing.
 */
#include "CString.h"

#include <afx/core/resources/AfxResources.h>
#include <afx/core/strings/AfxCLocale.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

std::string formatArguments(LPCTSTR lpszFormat, va_list arguments)
{
    // uselocale switches only this thread, and only for the length of the call.
    const locale_t previous = uselocale(AfxCLocale());
    va_list measuring;
    // The measuring call uses up its argument list, so it gets a copy and the original stays fresh
    // for the writing call.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, lpszFormat, measuring);
    va_end(measuring);
    std::string text;
    // Zero means empty output and a negative value an error; both return an empty string.
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        // The extra byte is for the terminator, which lands on the string's own.
        std::vsnprintf(text.data(), text.size() + 1, lpszFormat, arguments);
    }
    // Every path comes through here, so the thread gets its earlier locale back.
    uselocale(previous);
    return text;
}

} // namespace

std::string AfxFormatInCLocale(LPCTSTR lpszFormat, ...)
{
    va_list arguments;
    va_start(arguments, lpszFormat);
    std::string text = formatArguments(lpszFormat, arguments);
    va_end(arguments);
    return text;
}

void CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list arguments;
    va_start(arguments, lpszFormat);
    // The result is complete before it replaces the text, so an argument may point into this same
    // string.
    m_text = formatArguments(lpszFormat, arguments);
    va_end(arguments);
}

int CString::Find(TCHAR ch, int nStart) const
{
    // A start at the very end already counts as not found.
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const size_t position = m_text.find(ch, static_cast<size_t>(nStart));
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

CString CString::Left(int nCount) const
{
    return CString(m_text.substr(0, static_cast<size_t>(std::clamp(nCount, 0, GetLength()))));
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const int first = std::clamp(nFirst, 0, GetLength());
    // Limited by what remains after first: Mid(3, 10) of a five-byte text gives its last two
    // bytes.
    const int count = std::clamp(nCount, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString& CString::MakeLower()
{
    for (char& ch : m_text) {
        // Bytes of multi-byte UTF-8 characters lie above this range and stay unchanged.
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString operator+(const CString& left, const CString& right)
{
    CString result(left);
    result += right;
    return result;
}

BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep)
{
    const std::string_view all = lpszFullString ? lpszFullString : "";
    size_t start = 0;
    for (int field = 0; field < iSubString; ++field) {
        // Each round steps over one separator, so field 0, or a negative index, needs none and
        // starts at the beginning.
        const size_t separator = all.find(chSep, start);
        if (separator == std::string_view::npos) {
            rString.Empty();
            return FALSE;
        }
        start = separator + 1;
    }
    // For the last field find returns npos; the count is then larger than the rest, and substr
    // stops at the end. The copy is made before rString changes, so rString may hold the source
    // text.
    rString = CString(all.substr(start, all.find(chSep, start) - start));
    return TRUE;
}

BOOL CString::LoadString(UINT nID)
{
    return AfxLoadString(nID, *this);
}
