#pragma once

#include "ColumnRange.h"
#include "SeriesEvaluation.h"
#include "SeriesSourceFile.h"
#include "SeriesTerm.h"

#include <afx/core/documents/CDocument.h>

#include <cstdint>
#include <span>

class CDC;
class PreparedColumns;
class SeriesReadListener;

inline constexpr int MAX_TERMS = 8192;

// The one document: a truncated Fourier series read from a series data file.
// The term table is part of the object, so opening a file allocates nothing.
class CSinuscribeDoc : public CDocument {
    DECLARE_DYNCREATE(CSinuscribeDoc)
public:
    CSinuscribeDoc();
    ~CSinuscribeDoc() override;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Takes the series another document has just read, and its source file.
    BOOL TakeContentsOf(CDocument& opened) override;
    // A series with no term shows nothing but its axis.
    BOOL HasContents() const override { return m_nTerms > 0; }

    // The document writes nothing of its own; its save rules:
    // File Save of a document read from a file writes nothing, for the file
    // already is the document, unless the file's name has gone: then it is
    // written again, a copy of the file read. Save As writes the export its name's extension
    // picks (SeriesExporter), or else a byte-for-byte copy of the file the
    // document was read from, through the framework's save and Serialize,
    // refused when that file has changed since; the copy is then the
    // document's file. A document read from no file has nothing to save, says
    // so, and asks for no name.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // A series file is never emptied by a save: a copy that came out empty
    // leaves the target as it was.
    BOOL CanReplaceWith(const CFile& stored, CString& reason) override;
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    BOOL DoFileSave() override;

    // The value of the series at t seconds, offset included.
    double Evaluate(double t) const;
    // values[i] becomes Evaluate((firstColumn + i) * dt), bit for bit, for all
    // the columns at once, shared out over the column workers (CurrentColumnWorkers):
    // the repaint's way of evaluating.
    void EvaluateColumns(double dt, int firstColumn, std::span<double> values) const;
    // The same, and ready is told of the columns in order, a run at a time, as
    // soon as they are evaluated: a repaint draws while the rest are evaluated.
    void EvaluateColumns(double dt, int firstColumn, std::span<double> values,
                         const ColumnsReady& ready) const;
    // ranges[i] becomes a range around Evaluate((firstColumn + i) * dt) for all
    // the columns at once, by rotation (CurrentSeriesRotation) where that
    // gives ranges no wider than widestRange, exactly otherwise (each range
    // then the value twice), shared out over the column workers; ready is
    // told of the columns in order, a run at a time, as soon as they are done.
    // The repaint's way of evaluating: a row is certain where both ends of a
    // range give it.
    void EncloseColumns(double dt, int firstColumn, std::span<ColumnRange> ranges, double widestRange,
                        const ColumnsReady& ready) const;
    // Paints one period of the series onto pDC; nothing while no file is loaded.
    // Columns in pPrepared made for this very drawing are taken instead of
    // evaluating them again.
    // Returns the heading's A, the largest value drawn (0 when nothing is).
    double DrawGraph(CDC* pDC, PreparedColumns* pPrepared = nullptr);
    // Why the file read last gave no series, in the check command's words,
    // naming the file by its title: "wave.txt is empty: no header, no terms".
    // Empty while the document holds terms or no file.
    CString GetNoSeriesNote() const;
    // The same without the title: "is empty: no header, no terms".
    CString GetNoSeriesReason() const;
    // A listener told of every piece as the document's own reading of its
    // file tells the document (null for none): the check command reports
    // from the very reading the document stores from, and needs no second.
    void SetReadListener(SeriesReadListener* pListener) { m_pReadListener = pListener; }

    SeriesTerm m_terms[MAX_TERMS];
    std::int32_t m_nTerms;
    double m_dAmplitudeSum;
    double m_dOffset;
    double m_dFundamental;
    std::int32_t m_bLoaded;

private:
    void ReadSeries(CStdioFile& file);
    // Keeps what the document shows before an open step clears it, and gives
    // it back when the new file cannot be read to its end.
    void HoldSeries();
    void RestoreHeldSeries();
    void StoreTerm(const SeriesTerm& term);
    // True when the document was read from a file; otherwise says it has nothing to save.
    BOOL HasSomethingToSave() const;
    // The application's writer of the export path names; empty when there is none.
    AfxFileFiller ExportWriterFor(const CString& path);

    SeriesSourceFile m_source;
    SeriesReadListener* m_pReadListener = nullptr;
    // What GetNoSeriesNote says after the file's title, as the reading found it.
    CString m_strNoSeries;

    struct HeldSeries {
        SeriesTerm terms[MAX_TERMS];
        std::int32_t nTerms = 0;
        double dAmplitudeSum = 0.0;
        double dOffset = 0.0;
        double dFundamental = 0.0;
        std::int32_t bLoaded = 0;
        CString strPathName;
        CString strTitle;
    };
    HeldSeries m_held;

    DECLARE_MESSAGE_MAP()
};

// The fundamental of a document with no positive frequency: the largest finite
// single-precision value, held in a double.
inline constexpr double CLEARED_FUNDAMENTAL = 3.4028234663852886e+38;
