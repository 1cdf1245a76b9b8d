#include "CSinuscribeDoc.h"

#include "SeriesDataLine.h"

#include "framework/CStdioFile.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CSinuscribeDoc, CDocument)

BEGIN_MESSAGE_MAP(CSinuscribeDoc, CDocument)
END_MESSAGE_MAP()

// DeleteContents runs before anything can set m_bLoaded, so it gives the other
// members their values.
CSinuscribeDoc::CSinuscribeDoc() : m_bLoaded(0) {}

CSinuscribeDoc::~CSinuscribeDoc() = default;

// The document writes nothing of its own and takes nothing from the framework's archive.
void CSinuscribeDoc::Serialize(CArchive&) {}

void CSinuscribeDoc::DeleteContents()
{
    for (SeriesTerm& term : m_terms)
        term = SeriesTerm{0.0, 0.0, 0.0};
    m_nTerms = 0;
    m_dAmplitudeSum = 0.0;
    m_dOffset = 0.0;
    m_dFundamental = CLEARED_FUNDAMENTAL;
    m_bLoaded = 0;
    CDocument::DeleteContents();
}

BOOL CSinuscribeDoc::OnNewDocument()
{
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

BOOL CSinuscribeDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (!CDocument::OnOpenDocument(lpszPathName))
        return FALSE;

    // The framework's step has already cleared the document. Its open file is
    // read again, so the series comes from the very file it checked.
    CStdioFile file;
    CFileException error;
    if (!OpenFileAgain(lpszPathName, file, &error)) {
        ReportOpenFailure(error);
        return FALSE;
    }
    ReadSeries(file);
    file.Close();
    m_bLoaded = 1;
    return TRUE;
}

void CSinuscribeDoc::ReadSeries(CStdioFile& file)
{
    char piece[SERIES_PIECE_LENGTH + 1];
    if (!file.ReadString(piece, sizeof piece) || !IsSeriesHeader(piece))
        return;

    m_nTerms = 0;
    m_dAmplitudeSum = 0.0;
    while (file.ReadString(piece, sizeof piece)) {
        if (m_nTerms >= MAX_TERMS)
            break;
        const DataLine line = ReadDataLine(piece);
        // A piece with no field at all (a blank line, the lone line end left by
        // a line of exactly 80 characters) is no term; storing it would reset
        // the constant term to zero.
        if (line.nFields == 0)
            continue;
        StoreTerm(line.term());
    }
}

void CSinuscribeDoc::StoreTerm(const SeriesTerm& term)
{
    m_terms[m_nTerms] = term;
    if (term.frequency > 0.0) {
        m_dAmplitudeSum += std::fabs(term.amplitude);
        if (term.frequency < m_dFundamental)
            m_dFundamental = term.frequency;
    } else {
        m_dOffset = term.amplitude * 0.5;
    }
    ++m_nTerms;
}
