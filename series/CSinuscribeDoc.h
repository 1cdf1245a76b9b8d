#pragma once

#include "SeriesEvaluation.h"
#include "SeriesTerm.h"

#include "documents/CDocument.h"

#include <cstdint>
#include <span>

class CDC;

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
    // Paints one period of the series onto pDC; nothing while no file is loaded.
    void DrawGraph(CDC* pDC);

    SeriesTerm m_terms[MAX_TERMS];
    std::int32_t m_nTerms;
    double m_dAmplitudeSum;
    double m_dOffset;
    double m_dFundamental;
    std::int32_t m_bLoaded;

private:
    void ReadSeries(CStdioFile& file);
    void StoreTerm(const SeriesTerm& term);

    DECLARE_MESSAGE_MAP()
};

// The fundamental of a document with no positive frequency: the largest finite
// single-precision value, held in a double.
inline constexpr double CLEARED_FUNDAMENTAL = 3.4028234663852886e+38;
