#pragma once

#include <afx/core/files/CFile.h>

#include <array>
#include <cstddef>
#include <string_view>

// A file read line by line. In text mode a carriage return directly before a
// line feed is dropped, as text files with CR LF line ends are read where they
// were written; a carriage return anywhere else is kept.
class CStdioFile : public CFile {
public:
    // How many bytes one read asks for: enough that a long file costs few
    // calls into the kernel, few enough to stay in the processor's cache.
    static constexpr UINT ReadAheadBytes = 65536;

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
    BOOL IsTextMode() const { return m_bTextMode; }

    // The bytes read ahead and not yet taken, as the file holds them: in text
    // mode too, a carriage return before a line feed is still there. Reads
    // more first when none are left; empty at the end of the file or once a
    // read has failed. A reader that passes over long runs looks at them here
    // in one go rather than a line at a time.
    std::string_view PeekBuffered();
    // Takes the first nCount of the bytes PeekBuffered showed, as if read.
    void SkipBuffered(size_t nCount);

private:
    int nextByte();
    int peekByte();

    BOOL m_bTextMode = FALSE;
    std::array<char, ReadAheadBytes> m_buffer{};
    UINT m_nBuffered = 0;
    UINT m_nPosition = 0;
    UINT m_nLastRead = 0;
};
