#include "SeriesFileReader.h"

#include "SeriesBlankPieces.h"

#include <afx/core/files/CStdioFile.h>

namespace {

// Reads the pieces in turn and knows the line and place of each.
class PieceReader {
public:
    explicit PieceReader(CStdioFile& file) : m_file(file) {}

    bool next()
    {
        if (m_bLineEnded) {
            ++m_nLine;
            m_nPiece = 0;
        }
        if (!m_file.ReadString(m_text, sizeof m_text))
            return false;
        const size_t length = m_file.GetLastReadLength();
        m_bLineEnded = m_text[length - 1] == '\n';
        m_piece = SeriesPiece{m_text, length, m_nLine, ++m_nPiece, m_bLineEnded};
        return true;
    }

    const SeriesPiece& piece() const { return m_piece; }

    // Passes over the whole lines of blank pieces that follow, as far as the
    // file's read-ahead bytes show them, telling listener of each run.
    void skipBlankLines(SeriesReadListener& listener)
    {
        for (;;) {
            const std::string_view ahead = m_file.PeekBuffered();
            const BlankPieceRun run = MeasureBlankPieces(ahead, m_file.IsTextMode());
            if (run.nPieces == 0)
                return;
            m_file.SkipBuffered(run.nLength);
            // The run begins on the next line when the last piece ended one,
            // and ends with a line feed.
            const long long lastLine = (m_bLineEnded ? m_nLine + 1 : m_nLine) + run.nLines - 1;
            m_nLine = lastLine;
            m_bLineEnded = true;
            listener.OnMoreBlankPieces(run.nPieces, lastLine);
            // Bytes left over are a line the run did not finish: the next
            // piece is read as any other.
            if (run.nLength < ahead.size())
                return;
        }
    }

private:
    CStdioFile& m_file;
    char m_text[SERIES_PIECE_LENGTH + 1];
    SeriesPiece m_piece{};
    long long m_nLine = 0;
    long long m_nPiece = 0;
    bool m_bLineEnded = true;
};

} // namespace

void ReadSeriesFile(CStdioFile& file, SeriesReadListener& listener, int nCapacity, SeriesScan scan)
{
    PieceReader reader(file);
    if (!reader.next())
        return;
    const bool bHeader = IsSeriesHeader(reader.piece().text);
    listener.OnFirstPiece(reader.piece(), bHeader);
    if (!bHeader)
        return;

    int nStored = 0;
    while (reader.next()) {
        if (nStored >= nCapacity) {
            listener.OnTableFull(reader.piece());
            return;
        }
        const DataLine line = ReadDataLine(reader.piece().text);
        // A piece with no field at all (a blank line, the lone line end left by
        // a line of exactly 80 characters) is no term; storing it would reset
        // the constant term to zero.
        if (line.nFields == 0) {
            listener.OnBlankPiece(reader.piece());
            if (scan == SeriesScan::wholeBlankLines)
                reader.skipBlankLines(listener);
            continue;
        }
        listener.OnTerm(reader.piece(), line, nStored++);
    }
}
