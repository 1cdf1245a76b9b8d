/*
 * Reads a file line by line through a buffer that peekByte refills and nextByte steps through;
 * opening and closing both empty it.
 */
#include "CStdioFile.h"

#include <cstdio>

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_nBuffered = m_nPosition = 0;
    m_bTextMode = (nOpenFlags & typeText) != 0;
    return CFile::Open(lpszFileName, nOpenFlags, pError);
}

void CStdioFile::Close()
{
    m_nBuffered = m_nPosition = 0;
    CFile::Close();
}

int CStdioFile::peekByte()
{
    if (m_nPosition == m_nBuffered) {
        m_nBuffered = Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        m_nPosition = 0;
        if (m_nBuffered == 0)
            return EOF;
    }
    return static_cast<unsigned char>(m_buffer[m_nPosition]);
}

int CStdioFile::nextByte()
{
    const int byte = peekByte();
    if (byte != EOF)
        ++m_nPosition;
    return byte;
}

// nMax counts the terminator: with 4, "abcdef" gives "abc" and the next call goes on at "d".
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (nMax == 0)
        return nullptr;
    UINT nRead = 0;
    while (nRead + 1 < nMax) {
        int byte = nextByte();
        if (byte == EOF)
            break;
        // Peeking may refill the buffer, so a pair split across two reads still becomes one '\n';
        // a lone '\r' is kept.
        if (byte == '\r' && m_bTextMode && peekByte() == '\n')
            byte = nextByte();
        lpsz[nRead++] = static_cast<char>(byte);
        if (byte == '\n')
            break;
    }
    lpsz[nRead] = '\0';
    return nRead == 0 ? nullptr : lpsz;
}
