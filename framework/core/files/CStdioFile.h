#pragma once

#include <afx/core/files/CFile.h>

#include <array>

// A file read line by line. In text mode a carriage return directly before a
// line feed is dropped, as text files with CR LF line ends are read where they
// were written; a carriage return anywhere else is kept.
class CStdioFile : public CFile {
public:
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;

    // Reads up to and including the next line feed, but never more than nMax - 1
    // characters, and ends the text with a zero; the next call goes on where this
    // one stopped. Returns lpsz, or null when the file is at its end.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // How many characters the last ReadString stored, NUL bytes among them
    // included, the terminating zero not.
    UINT GetLastReadLength() const { return m_nLastRead; }

    // Makes an attached descriptor read as text or as binary from here on.
    void SetTextMode(BOOL bText) { m_bTextMode = bText; }

private:
    int nextByte();
    int peekByte();

    BOOL m_bTextMode = FALSE;
    std::array<char, 8192> m_buffer{};
    UINT m_nBuffered = 0;
    UINT m_nPosition = 0;
    UINT m_nLastRead = 0;
};
