#include "CSinuscribeDoc.h"

#include "SeriesExporter.h"
#include "SeriesFileReader.h"
#include "SeriesFileWords.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/files/AfxIsSameFile.h>
#include <afx/core/files/CArchive.h>
#include <afx/core/files/CStdioFile.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

IMPLEMENT_DYNCREATE(CSinuscribeDoc, CDocument)

BEGIN_MESSAGE_MAP(CSinuscribeDoc, CDocument)
END_MESSAGE_MAP()

// DeleteContents runs before anything can set m_bLoaded, so it gives the other
// members their values.
CSinuscribeDoc::CSinuscribeDoc() : m_bLoaded(0) {}

CSinuscribeDoc::~CSinuscribeDoc() = default;

// The document reads its file in its own open step, so a load takes nothing
// from the archive; what it stores is the file it was read from.
void CSinuscribeDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring() && m_source.IsOpen())
        m_source.CopyInto(ar);
}

void CSinuscribeDoc::DeleteContents()
{
    for (SeriesTerm& term : m_terms)
        term = SeriesTerm{0.0, 0.0, 0.0};
    m_nTerms = 0;
    m_dAmplitudeSum = 0.0;
    m_dOffset = 0.0;
    m_dFundamental = CLEARED_FUNDAMENTAL;
    m_bLoaded = 0;
    m_strNoSeries.Empty();
    CDocument::DeleteContents();
}

BOOL CSinuscribeDoc::OnNewDocument()
{
    m_source.Close();
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

BOOL CSinuscribeDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    HoldSeries();
    if (!CDocument::OnOpenDocument(lpszPathName))
        return FALSE;

    // The framework's step has already cleared the document. Its open file is
    // read again, so the series comes from the very file it checked. Nothing
    // read before a read error is shown as the file: the document goes back
    // to what it held.
    CStdioFile file;
    CFileException error;
    if (!OpenFileAgain(lpszPathName, file, &error)) {
        RestoreHeldSeries();
        ReportOpenFailure(error);
        return FALSE;
    }
    ReadSeries(file);
    if (file.ReadFailed(error)) {
        RestoreHeldSeries();
        ReportOpenFailure(error);
        return FALSE;
    }
    m_source.Take(::fcntl(file.GetHandle(), F_DUPFD_CLOEXEC, 0), lpszPathName, file);
    file.Close();
    m_bLoaded = 1;
    return TRUE;
}

BOOL CSinuscribeDoc::TakeContentsOf(CDocument& opened)
{
    auto* pOpened = dynamic_cast<CSinuscribeDoc*>(&opened);
    if (!pOpened)
        return FALSE;
    std::copy(std::begin(pOpened->m_terms), std::end(pOpened->m_terms), std::begin(m_terms));
    m_nTerms = pOpened->m_nTerms;
    m_dAmplitudeSum = pOpened->m_dAmplitudeSum;
    m_dOffset = pOpened->m_dOffset;
    m_dFundamental = pOpened->m_dFundamental;
    m_bLoaded = pOpened->m_bLoaded;
    m_strNoSeries = pOpened->m_strNoSeries;
    m_source.TakeFrom(pOpened->m_source);
    return TRUE;
}

void CSinuscribeDoc::HoldSeries()
{
    // A document that holds no series may never have been cleared, so only a
    // loaded one's values are taken; the other is given back cleared.
    m_held.bLoaded = m_bLoaded;
    m_held.nTerms = m_bLoaded ? m_nTerms : 0;
    std::copy(m_terms, m_terms + m_held.nTerms, m_held.terms);
    if (m_bLoaded) {
        m_held.dAmplitudeSum = m_dAmplitudeSum;
        m_held.dOffset = m_dOffset;
        m_held.dFundamental = m_dFundamental;
    }
    m_held.strPathName = m_strPathName;
    m_held.strTitle = m_strTitle;
}

void CSinuscribeDoc::RestoreHeldSeries()
{
    DeleteContents();
    if (m_held.bLoaded) {
        std::copy(m_held.terms, m_held.terms + m_held.nTerms, m_terms);
        m_nTerms = m_held.nTerms;
        m_dAmplitudeSum = m_held.dAmplitudeSum;
        m_dOffset = m_held.dOffset;
        m_dFundamental = m_held.dFundamental;
        m_bLoaded = m_held.bLoaded;
    }
    m_strPathName = m_held.strPathName;
    m_strTitle = m_held.strTitle;
}

void CSinuscribeDoc::ReadSeries(CStdioFile& file)
{
    // Stores what the reading tells, and tells the document's read listener too.
    class TermStore : public SeriesReadListener {
    public:
        TermStore(CSinuscribeDoc& doc, SeriesReadListener* pAlso) : m_doc(doc), m_pAlso(pAlso) {}

        void OnFirstPiece(const SeriesPiece& piece, bool bHeader) override
        {
            if (bHeader) {
                m_doc.m_nTerms = 0;
                m_doc.m_dAmplitudeSum = 0.0;
                m_doc.m_strNoSeries = "has the FOURIER header but no terms";
            } else {
                m_doc.m_strNoSeries =
                    "has no header: " + MissingHeaderReason(piece) + ", so no terms were read";
            }
            if (m_pAlso)
                m_pAlso->OnFirstPiece(piece, bHeader);
        }
        void OnTerm(const SeriesPiece& piece, const DataLine& line, int nIndex) override
        {
            m_doc.StoreTerm(line.term());
            if (m_pAlso)
                m_pAlso->OnTerm(piece, line, nIndex);
        }
        void OnBlankPiece(const SeriesPiece& piece) override
        {
            if (m_pAlso)
                m_pAlso->OnBlankPiece(piece);
        }
        void OnMoreBlankPieces(long long nCount, long long nLastLine) override
        {
            if (m_pAlso)
                m_pAlso->OnMoreBlankPieces(nCount, nLastLine);
        }
        void OnTableFull(const SeriesPiece& piece) override
        {
            if (m_pAlso)
                m_pAlso->OnTableFull(piece);
        }

    private:
        CSinuscribeDoc& m_doc;
        SeriesReadListener* m_pAlso;
    };

    m_strNoSeries = "is empty: no header, no terms";
    TermStore store(*this, m_pReadListener);
    ReadSeriesFile(file, store, MAX_TERMS);
    if (m_nTerms > 0)
        m_strNoSeries.Empty();
}

CString CSinuscribeDoc::GetNoSeriesNote() const
{
    const CString reason = GetNoSeriesReason();
    return reason.IsEmpty() ? reason : GetTitle() + " " + reason;
}

CString CSinuscribeDoc::GetNoSeriesReason() const
{
    return m_bLoaded ? m_strNoSeries : CString();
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

BOOL CSinuscribeDoc::HasSomethingToSave() const
{
    if (m_source.IsOpen())
        return TRUE;
    ReportNothingToSave();
    return FALSE;
}

AfxFileFiller CSinuscribeDoc::ExportWriterFor(const CString& path)
{
    auto* pExporter = dynamic_cast<SeriesExporter*>(AfxGetAppCore());
    return pExporter ? pExporter->ExportWriterFor(*this, path) : AfxFileFiller();
}

BOOL CSinuscribeDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!HasSomethingToSave())
        return FALSE;
    if (const AfxFileFiller writeExport = ExportWriterFor(lpszPathName)) {
        // The file read, or the file now under the document's name, by any
        // name or link: its export would take the place of the series.
        if (m_source.IsNamedBy(lpszPathName) ||
            (!GetPathName().IsEmpty() && AfxIsSameFile(GetPathName(), lpszPathName))) {
            CFileException error;
            error.SetReason(SERIES_FILE_EXPORT_REFUSAL, lpszPathName);
            ReportSaveFailure(error);
            return FALSE;
        }
        return ReplaceFileWith(lpszPathName, writeExport);
    }
    return CDocument::OnSaveDocument(lpszPathName);
}

BOOL CSinuscribeDoc::CanReplaceWith(const CFile& stored, CString& reason)
{
    struct stat status {};
    if (::fstat(stored.GetHandle(), &status) == 0 && status.st_size > 0)
        return TRUE;
    reason = "The document stored nothing, so the file is left as it was";
    return FALSE;
}

BOOL CSinuscribeDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    if (!HasSomethingToSave())
        return FALSE;
    CString path = lpszPathName ? CString(lpszPathName) : GetPathName();
    if (!lpszPathName && !PromptForSaveName(path))
        return FALSE;
    // An export is only a picture of the document; a copy is its file from now on.
    const BOOL bTakesName = bReplace && !ExportWriterFor(path);
    if (!CDocument::DoSave(path, bTakesName))
        return FALSE;
    if (bTakesName)
        m_source.OpenCopy(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CSinuscribeDoc::DoFileSave()
{
    if (!m_source.IsOpen())
        return DoSave(nullptr);
    // The file read is held open, so when its name has gone since (removed,
    // or its folder with it), the save writes it there again from what was
    // read, or says why it cannot. A name that still leads to a file is left
    // as it is.
    struct stat status {};
    if (!GetPathName().IsEmpty() && ::stat(GetPathName(), &status) != 0)
        return DoSave(GetPathName());
    SetModifiedFlag(FALSE);
    return TRUE;
}
