/*
 * Turns the reader's callbacks into lines of text. Terms and the full table are logged at once,
 * while blank pieces are only counted and held back until FlushBlankRun writes them as one entry.
 * Each callback that can follow a blank run therefore flushes first, which keeps the log in file
 * order.
 */
#include "SeriesReadLog.h"

#include <afx/core/files/CStdioFile.h>

#include <cstdio>

namespace {

// A file whose reads give at most a number of bytes each.
class ShortReadFile : public CStdioFile {
public:
    explicit ShortReadFile(UINT nMostPerRead) : m_nMostPerRead(nMostPerRead) {}

    UINT Read(void* lpBuf, UINT nCount) override
    {
        // A limit of 0 passes the count through unchanged.
        return CStdioFile::Read(lpBuf,
                                m_nMostPerRead > 0 && nCount > m_nMostPerRead ? m_nMostPerRead : nCount);
    }

private:
    UINT m_nMostPerRead;
};

std::string placeOf(const SeriesPiece& piece)
{
    // The length is given so that a NUL among the piece's bytes does not cut the text short.
    return "line " + std::to_string(piece.lineNumber) + " piece " + std::to_string(piece.pieceNumber) +
           (piece.endsLine ? " ends it" : "") + " [" + std::string(piece.text, piece.length) + "]";
}

} // namespace

void SeriesReadLogger::OnFirstPiece(const SeriesPiece& piece, bool bHeader)
{
    m_log += "first " + placeOf(piece) + (bHeader ? " header\n" : " no header\n");
}

void SeriesReadLogger::OnTerm(const SeriesPiece& piece, const DataLine& line, int nIndex)
{
    FlushBlankRun();
    char values[128];
    // Hexadecimal floating point shows a double exactly, so values differing in the last bit give
    // different logs.
    std::snprintf(values, sizeof values, " %d fields: %a %a %a", line.nFields, line.fields[0].value,
                  line.fields[1].value, line.fields[2].value);
    m_log += "term " + std::to_string(nIndex) + " " + placeOf(piece) + values + "\n";
}

void SeriesReadLogger::OnBlankPiece(const SeriesPiece& piece)
{
    // Only the first piece of a run has its place kept; later ones move the last line on.
    if (m_nBlankRun++ == 0)
        m_firstBlank = placeOf(piece);
    m_nLastBlankLine = piece.lineNumber;
}

void SeriesReadLogger::OnMoreBlankPieces(long long nCount, long long nLastLine)
{
    m_nBlankRun += nCount;
    m_nLastBlankLine = nLastLine;
}

void SeriesReadLogger::OnTableFull(const SeriesPiece& piece)
{
    FlushBlankRun();
    m_log += "table full " + placeOf(piece) + "\n";
}

void SeriesReadLogger::FlushBlankRun()
{
    if (m_nBlankRun > 0)
        m_log += "blank " + m_firstBlank + " and " + std::to_string(m_nBlankRun - 1) + " more to line " +
                 std::to_string(m_nLastBlankLine) + "\n";
    m_nBlankRun = 0;
}

std::string LogOfSeriesRead(const std::string& path, SeriesScan scan, int nCapacity, UINT nMostPerRead)
{
    ShortReadFile file(nMostPerRead);
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText))
        return {};
    std::string log;
    SeriesReadLogger listener(log);
    ReadSeriesFile(file, listener, nCapacity, scan);
    // Blank pieces at the end of the file have no later term to flush them.
    listener.FlushBlankRun();
    return log;
}
