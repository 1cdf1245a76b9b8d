#include "CSinuscribeDoc.h"

#include "SeriesFileReader.h"

#include "files/CStdioFile.h"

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
    class TermStore : public SeriesReadListener {
    public:
        explicit TermStore(CSinuscribeDoc& doc) : m_doc(doc) {}

        void OnFirstPiece(const SeriesPiece&, bool bHeader) override
        {
            if (bHeader) {
                m_doc.m_nTerms = 0;
                m_doc.m_dAmplitudeSum = 0.0;
            }
        }
        void OnTerm(const SeriesPiece&, const DataLine& line, int) override { m_doc.StoreTerm(line.term()); }

    private:
        CSinuscribeDoc& m_doc;
    };

    TermStore store(*this);
    ReadSeriesFile(file, store, MAX_TERMS);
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
