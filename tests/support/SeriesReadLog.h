#pragma once

#include "SeriesFileReader.h"

#include <afx/core/objects/AfxTypes.h>

#include <string>

// What the reader tells of the file at path, opened as the document opens it,
// in words: each piece it reports, with its place, its bytes and what it made
// of them. A run of pieces with no field is one entry (its first piece, how
// many, the line of the last), however the reader told of it, so that the
// two ways of scanning give the same log exactly when they told of the same
// pieces. "" when the file cannot be opened. nMostPerRead, when not 0, is the
// most one read of the file gives, as a file system that answers in short
// reads does, so that the read-ahead bytes end at other places.
std::string LogOfSeriesRead(const std::string& path, SeriesScan scan, int nCapacity, UINT nMostPerRead = 0);

// The same log, of what any reading tells it: FlushBlankRun ends it.
class SeriesReadLogger : public SeriesReadListener {
public:
    explicit SeriesReadLogger(std::string& log) : m_log(log) {}

    void OnFirstPiece(const SeriesPiece& piece, bool bHeader) override;
    void OnTerm(const SeriesPiece& piece, const DataLine& line, int nIndex) override;
    void OnBlankPiece(const SeriesPiece& piece) override;
    void OnMoreBlankPieces(long long nCount, long long nLastLine) override;
    void OnTableFull(const SeriesPiece& piece) override;
    void FlushBlankRun();

private:
    std::string& m_log;
    std::string m_firstBlank;
    long long m_nBlankRun = 0;
    long long m_nLastBlankLine = 0;
};
