/*
 * Builds a plain-text account of how the series reader takes a file. CheckSeriesFile has
 * AfxReadWhole run readAndReport, which attaches a CheckReport to the document while it opens the
 * file; the listener's callbacks append to the caller's string, and the document's totals close
 * it. Blank pieces are held back until a term, a full table or the end of the reading, so
 * flushBlankRun has to run once more before the summary. RunCheckCommand prints the result.
 */
#include "CheckCommand.h"

#include "CSinuscribeDoc.h"
#include "SeriesFileReader.h"
#include "SeriesFileWords.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/files/AfxStandardStreams.h>
#include <afx/core/files/AfxWholeRead.h>
#include <afx/core/strings/AfxQuotedName.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

std::string formatNumber(double value)
{
    // The shortest form that reads back as the same double takes at most 24 characters, so 32
    // always suffice and the error code needs no test. to_chars writes no terminating NUL, hence
    // the length taken from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// In the order of DataLine's fields: noteField uses one index for both.
const char* const kFieldNames[3] = {"amplitude", "frequency", "phase"};

// Writes what the reader makes of each piece, as it reads them.
class CheckReport : public SeriesReadListener {
public:
    explicit CheckReport(std::string& report) : m_report(report) {}

    void OnFirstPiece(const SeriesPiece& piece, bool bHeader) override
    {
        // Stays false for an empty file, which is how readAndReport recognises one.
        m_bSawAnyPiece = true;
        if (bHeader)
            line(piece, "header \"FOURIER\" matched; the rest of the line is ignored.");
        else
            line(piece, "no header: " + MissingHeaderReason(piece) + ". Nothing else in the file is read.");
        noteLongLine(piece);
        noteNul(piece);
    }

    void OnTerm(const SeriesPiece& piece, const DataLine& dataLine, int nIndex) override
    {
        // Blank pieces before this term are told first, which keeps the report in file order.
        flushBlankRun();
        ++m_nTerms;
        const SeriesTerm term = dataLine.term();
        std::string text = "term " + std::to_string(nIndex + 1) + ": amplitude " +
                           formatNumber(term.amplitude) + ", frequency " + formatNumber(term.frequency) +
                           ", phase " + formatNumber(term.phase);
        // Written as a negation so that a NaN frequency counts as constant too. An amplitude of 3
        // with frequency 0 is reported as offset 1.5.
        if (!(term.frequency > 0.0))
            text += "; frequency not above 0, so a constant term: the offset becomes " +
                    formatNumber(term.amplitude * 0.5);
        line(piece, text + ".");
        noteLongLine(piece);
        for (int i = 0; i < 3; ++i)
            noteField(piece, dataLine, i);
        noteRest(piece, dataLine);
        noteNul(piece);
    }

    void OnBlankPiece(const SeriesPiece& piece) override
    {
        // A run of blank pieces is told in one line, so that the report stays
        // small however many there are.
        if (m_nBlankRun++ > 0) {
            m_nLastBlankLine = piece.lineNumber;
            return;
        }
        m_firstBlank = piece;
        // Whatever needs the text later is worked out below, while piece.text is still valid.
        m_firstBlank.text = nullptr; // the reader's buffer moves on
        m_nLastBlankLine = piece.lineNumber;
        // A line of exactly 80 characters fills its first piece and leaves the line end alone as
        // piece 2. An ordinary empty line is piece 1 and is told as having no field.
        m_bFirstBlankIsLoneLineEnd = piece.pieceNumber > 1 && std::strcmp(piece.text, "\n") == 0;
        m_nFirstBlankTextLength = std::strlen(piece.text);
    }

    void OnMoreBlankPieces(long long nCount, long long nLastLine) override
    {
        // Counts blank pieces in bulk. The run's first piece must have come through OnBlankPiece,
        // because only that fills m_firstBlank.
        m_nBlankRun += nCount;
        m_nLastBlankLine = nLastLine;
    }

    void OnTableFull(const SeriesPiece& piece) override
    {
        flushBlankRun();
        line(piece, "the table is full with " + std::to_string(MAX_TERMS) +
                        " terms: this line and the rest of the file are ignored.");
    }

    // Tells the blank pieces not yet told; the report is complete after it.
    void flushBlankRun()
    {
        if (m_nBlankRun == 0)
            return;
        if (m_nBlankRun == 1) {
            line(m_firstBlank,
                 m_bFirstBlankIsLoneLineEnd ? "only the line end, skipped." : "no field, skipped.");
            noteLongLine(m_firstBlank);
            // The saved length is passed because m_firstBlank.text is null by now and the
            // one-argument noteNul would call strlen on it.
            noteNul(m_firstBlank, m_nFirstBlankTextLength);
        } else {
            // Several pieces can share one line: 200 spaces and a line end make pieces of 80, 80
            // and 41, told as a single "Line" with 3 pieces.
            const std::string lines = m_firstBlank.lineNumber == m_nLastBlankLine
                                          ? "Line " + std::to_string(m_nLastBlankLine)
                                          : "Lines " + std::to_string(m_firstBlank.lineNumber) + " to " +
                                                std::to_string(m_nLastBlankLine);
            m_report += lines + ": " + std::to_string(m_nBlankRun) + " pieces with no field, skipped.\n";
        }
        // Makes a second call add nothing and lets the next blank piece start a new run.
        m_nBlankRun = 0;
    }

    bool sawAnyPiece() const { return m_bSawAnyPiece; }
    int termCount() const { return m_nTerms; }

private:
    void line(const SeriesPiece& piece, const std::string& text)
    {
        m_report += "Line " + std::to_string(piece.lineNumber);
        // The piece number appears only for a split line: on later pieces, and on a first piece
        // that is full without reaching the line end.
        if (piece.pieceNumber > 1 || (!piece.endsLine && piece.length == SERIES_PIECE_LENGTH))
            m_report += ", piece " + std::to_string(piece.pieceNumber);
        m_report += ": " + text + "\n";
    }

    void note(const std::string& text) { m_report += "    " + text + "\n"; }

    void noteLongLine(const SeriesPiece& piece)
    {
        // Restricted to the first piece, so a long line gets this note once.
        if (piece.pieceNumber == 1 && !piece.endsLine && piece.length == SERIES_PIECE_LENGTH)
            note("The line is longer than 79 characters: it is read in pieces of 80, each taken as a line of "
                 "its "
                 "own.");
    }

    void noteField(const SeriesPiece& piece, const DataLine& dataLine, int nField)
    {
        const std::string name = kFieldNames[nField];
        if (nField >= dataLine.nFields) {
            note(name + " missing, read as 0.");
            return;
        }
        const DataField& field = dataLine.fields[nField];
        const std::string text = QuoteFileText(piece.text + field.start, field.length);
        // A field that is a number throughout gets no note here. For "1.5abc" with a numberLength
        // of 3 out of 6, the note gives 1.5 and says the rest is ignored.
        if (field.numberLength == 0)
            note(name + " " + text + " is no number, read as 0.");
        else if (field.numberLength < field.length)
            note(name + " " + text + " read as " + formatNumber(field.value) +
                 ", the rest of the field ignored.");
        // Tested apart from the chain above, so a field can get both a note on its ignored tail
        // and this one.
        if (field.numberLength > 0 && (field.value == HUGE_VAL || field.value == -HUGE_VAL))
            note(name + " " + text + " is beyond a double's range, read as " + formatNumber(field.value) +
                 ".");
    }

    void noteRest(const SeriesPiece& piece, const DataLine& dataLine)
    {
        // Without a third field nothing can follow it, and fields[2] would not describe this line.
        if (dataLine.nFields < 3)
            return;
        const DataField& last = dataLine.fields[2];
        const char* rest = piece.text + last.start + last.length;
        rest += std::strspn(rest, " \t\n");
        size_t restLength = std::strlen(rest);
        // restLength stops short of the terminating NUL, which matters because strchr would find a
        // NUL in any string. With "  extra \n" after the third field, "extra" is quoted.
        while (restLength > 0 && std::strchr(" \t\n", rest[restLength - 1]))
            --restLength;
        if (restLength > 0)
            note("after the third field " + QuoteFileText(rest, restLength) + " is ignored.");
    }

    void noteNul(const SeriesPiece& piece) { noteNul(piece, std::strlen(piece.text)); }

    void noteNul(const SeriesPiece& piece, size_t textLength)
    {
        // piece.length counts the bytes read, whereas strlen stops at the first NUL, so a shorter
        // text reveals one. Five characters before it give column 6, counted from the start of the
        // piece.
        if (textLength < piece.length)
            note("a NUL byte at column " + std::to_string(textLength + 1) +
                 " ends the text of this piece; what follows it up to the line end is not read.");
    }

    // Belongs to the caller and must outlive this object.
    std::string& m_report;
    bool m_bSawAnyPiece = false;
    int m_nTerms = 0;
    // Meaningful only while m_nBlankRun is above 0, and its text is never to be read.
    SeriesPiece m_firstBlank{};
    long long m_nLastBlankLine = 0;
    bool m_bFirstBlankIsLoneLineEnd = false;
    size_t m_nFirstBlankTextLength = 0;
    long long m_nBlankRun = 0;
};

std::string summaryOf(const CSinuscribeDoc& doc)
{
    std::string summary = "Summary: " + std::to_string(doc.m_nTerms) +
                          (doc.m_nTerms == 1 ? " term" : " terms") + " stored, amplitude sum " +
                          formatNumber(doc.m_dAmplitudeSum) + ", offset " + formatNumber(doc.m_dOffset) +
                          ", fundamental " + formatNumber(doc.m_dFundamental) + " Hz";
    if (doc.m_dFundamental == CLEARED_FUNDAMENTAL)
        summary += " (the cleared value: no stored frequency above 0 is smaller)";
    return summary + ".\n";
}

} // namespace

namespace {

// One reading of the file, by the document, which tells the report of each
// piece as it stores them: the report and the summary tell of the very same
// bytes. False with the framework's message when the file cannot be read.
bool readAndReport(LPCTSTR lpszPathName, CSinuscribeDoc& doc, std::string& report)
{
    // Assigns rather than appends, so a repeated reading starts a fresh report.
    report = "File " + QuoteFileText(lpszPathName, std::strlen(lpszPathName)) + "\n";
    CheckReport checkReport(report);
    doc.OnNewDocument();
    doc.SetReadListener(&checkReport);
    const BOOL bOpened = doc.OnOpenDocument(lpszPathName);
    // The document outlives checkReport, so it must not keep a pointer to it.
    doc.SetReadListener(nullptr);
    if (!bOpened) {
        report.clear();
        return false;
    }
    // Blank pieces at the end of the file have no later term to flush them.
    checkReport.flushBlankRun();
    if (!checkReport.sawAnyPiece())
        report += "The file is empty: no header, no terms.\n";
    report += summaryOf(doc);
    return true;
}

} // namespace

int CheckSeriesFile(LPCTSTR lpszPathName, std::string& report)
{
    const auto doc = std::make_unique<CSinuscribeDoc>();
    // The reading is of one state of the file, or the check says it could not tell.
    switch (AfxReadWhole(lpszPathName, [&] { return readAndReport(lpszPathName, *doc, report); })) {
    case AfxReadOutcome::Whole:
        return 0;
    case AfxReadOutcome::KeptChanging:
        AfxMessageBox(AfxKeptChangingMessage(lpszPathName), MB_ICONEXCLAMATION);
        break;
    case AfxReadOutcome::Failed:
        break;
    }
    // A reading of a file that kept changing may have left a full report behind; on status 1 the
    // caller gets an empty string instead.
    report.clear();
    return 1;
}

int RunCheckCommand(LPCTSTR lpszPathName)
{
    // Covers the building of the report as well as the reading, since both allocate.
    try {
        std::string report;
        const int status = CheckSeriesFile(lpszPathName, report);
        AfxWriteStandardOutput(report);
        return status;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "sinuscribe: Cannot check %s: There is not enough memory to read it.\n",
                     AfxQuotedName(lpszPathName).GetString());
        return 1;
    }
}
