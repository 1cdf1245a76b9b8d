#include "SeriesReadLog.h"

#include <afx/core/files/CStdioFile.h>

#include <cstdio>

namespace {

class LoggingListener : public SeriesReadListener {
public:
    explicit LoggingListener(std::string& log) : m_log(log) {}

    void OnFirstPiece(const SeriesPiece& piece, bool bHeader) override
    {
        m_log += "first " + placeOf(piece) + (bHeader ? " header\n" : " no header\n");
    }

    void OnTerm(const SeriesPiece& piece, const DataLine& line, int nIndex) override
    {
        flushBlankRun();
        char values[128];
        std::snprintf(values, sizeof values, " %d fields: %a %a %a", line.nFields, line.fields[0].value,
                      line.fields[1].value, line.fields[2].value);
        m_log += "term " + std::to_string(nIndex) + " " + placeOf(piece) + values + "\n";
    }

    void OnBlankPiece(const SeriesPiece& piece) override
    {
        if (m_nBlankRun++ == 0)
            m_firstBlank = placeOf(piece);
        m_nLastBlankLine = piece.lineNumber;
    }

    void OnMoreBlankPieces(long long nCount, long long nLastLine) override
    {
        m_nBlankRun += nCount;
        m_nLastBlankLine = nLastLine;
    }

    void OnTableFull(const SeriesPiece& piece) override
    {
        flushBlankRun();
        m_log += "table full " + placeOf(piece) + "\n";
    }

    void flushBlankRun()
    {
        if (m_nBlankRun > 0)
            m_log += "blank " + m_firstBlank + " and " + std::to_string(m_nBlankRun - 1) + " more to line " +
                     std::to_string(m_nLastBlankLine) + "\n";
        m_nBlankRun = 0;
    }

private:
    static std::string placeOf(const SeriesPiece& piece)
    {
        return "line " + std::to_string(piece.lineNumber) + " piece " + std::to_string(piece.pieceNumber) +
               (piece.endsLine ? " ends it" : "") + " [" + std::string(piece.text, piece.length) + "]";
    }

    std::string& m_log;
    std::string m_firstBlank;
    long long m_nBlankRun = 0;
    long long m_nLastBlankLine = 0;
};

} // namespace

std::string LogOfSeriesRead(const std::string& path, SeriesScan scan, int nCapacity)
{
    CStdioFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText))
        return {};
    std::string log;
    LoggingListener listener(log);
    ReadSeriesFile(file, listener, nCapacity, scan);
    listener.flushBlankRun();
    return log;
}
