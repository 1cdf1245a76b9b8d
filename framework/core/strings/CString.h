#pragma once

#include <afx/core/objects/AfxTypes.h>

#include <string>
#include <string_view>

// A UTF-8 string with the framework's printf-style Format. Formatting never
// depends on the user's locale: "%.4f" of one half is "0.5000" everywhere.
class CString {
public:
    CString() = default;
    CString(LPCTSTR lpsz) : m_text(lpsz ? lpsz : "") {}
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}

    void Format(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));

    // Replaces the text with the string resource nID; false, and the text
    // unchanged, when the string table has no such string.
    BOOL LoadString(UINT nID);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    LPCTSTR GetString() const { return m_text.c_str(); }
    operator LPCTSTR() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    int Find(TCHAR ch, int nStart = 0) const;
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    // Lowers the letters A to Z, whatever the locale.
    CString& MakeLower();

    CString& operator+=(const CString& other);
    friend CString operator+(const CString& left, const CString& right);
    friend bool operator==(const CString& left, const CString& right) = default;

private:
    std::string m_text;
};

// The iSubString-th field of lpszFullString, the fields separated by chSep
// (the first is 0); false, and rString empty, when there are fewer fields.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep = '\n');

// Formats with printf conversions in the "C" locale, whatever the process's locale is.
std::string AfxFormatInCLocale(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 1, 2)));
