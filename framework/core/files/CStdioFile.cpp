/*
 * Reads a file through one buffer, whose bytes from m_nPosition up to m_nBuffered are still to be
 * taken. The buffer is refilled in peekByte alone, and only once it is used up. ReadString,
 * PeekBuffered and SkipBuffered move the same position, so calls to them can be mixed without
 * losing or repeating bytes.
 */
#include "CStdioFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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
    // Going through unsigned char keeps a byte 0xFF at 255, apart from EOF, which is negative.
    return static_cast<unsigned char>(m_buffer[m_nPosition]);
}

int CStdioFile::nextByte()
{
    const int byte = peekByte();
    if (byte != EOF)
        ++m_nPosition;
    return byte;
}

std::string_view CStdioFile::PeekBuffered()
{
    if (peekByte() == EOF)
        return {};
    return std::string_view(m_buffer.data() + m_nPosition, m_nBuffered - m_nPosition);
}

void CStdioFile::SkipBuffered(size_t nCount)
{
    // A count beyond what is buffered is cut down, so the position cannot pass m_nBuffered.
    m_nPosition += static_cast<UINT>(std::min<size_t>(nCount, m_nBuffered - m_nPosition));
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    m_nLastRead = 0;
    if (nMax == 0)
        return nullptr;
    // Whole runs of the buffer are copied at once up to the next line feed or
    // carriage return, so a long file of blank pieces reads at memory speed.
    UINT nRead = 0;
    // One place is kept back for the terminating zero.
    while (nRead + 1 < nMax && peekByte() != EOF) {
        const char* run = m_buffer.data() + m_nPosition;
        UINT runLength = std::min(m_nBuffered - m_nPosition, nMax - 1 - nRead);
        if (const void* lineFeed = std::memchr(run, '\n', runLength))
            runLength = static_cast<UINT>(static_cast<const char*>(lineFeed) - run) + 1;
        // In text mode "ab\r\n" takes two turns: the run is cut to "ab", then an empty run starts
        // at the carriage return and the pair is stored as one line feed, giving 3 characters.
        if (m_bTextMode) {
            if (const void* carriageReturn = std::memchr(run, '\r', runLength))
                runLength = static_cast<UINT>(static_cast<const char*>(carriageReturn) - run);
        }
        std::memcpy(lpsz + nRead, run, runLength);
        nRead += runLength;
        m_nPosition += runLength;
        if (nRead > 0 && lpsz[nRead - 1] == '\n')
            break;
        if (runLength == 0) {
            // A carriage return in text mode: dropped when a line feed follows.
            nextByte();
            // This peek may refill the buffer, so a pair split between two reads is still joined;
            // at the end of the file the carriage return is kept.
            const bool lineEnd = peekByte() == '\n';
            lpsz[nRead++] = static_cast<char>(lineEnd ? nextByte() : '\r');
            if (lineEnd)
                break;
        }
    }
    lpsz[nRead] = '\0';
    m_nLastRead = nRead;
    return nRead == 0 ? nullptr : lpsz;
}
