#pragma once

#include <afx/core/commands/CCmdTarget.h>
#include <afx/core/documents/AfxDocumentView.h>
#include <afx/core/files/AfxReplaceFile.h>
#include <afx/core/files/CFile.h>
#include <afx/core/strings/CString.h>

#include <vector>

class CStdioFile;

// A document: its contents, the file it came from, its title and modified flag.
class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override = default;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and, from its last component, the title; with bAddToMRU
    // the file then heads the application's recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    // Asked before the document's contents are replaced or closed. A document
    // with changes asks 'Save changes to <title>?': Yes saves as File Save does
    // (Save As for a document that has no file yet) and goes on only when the
    // save succeeded, No goes on without saving, Cancel keeps everything as it
    // is. True to go on; a document without changes goes on at once.
    virtual BOOL SaveModified();

    // Clears the document through DeleteContents and forgets its path.
    virtual BOOL OnNewDocument();
    // The framework's open step: checks that the file can be opened for reading
    // (a regular file; nothing waits on a pipe or device) and otherwise shows
    // 'Cannot open "<path>": <reason>.' and returns false with the document
    // untouched; then clears through DeleteContents, loads through Serialize,
    // clears the modified flag and takes the path and title. A read error
    // while loading fails the open with the system's reason.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual void DeleteContents() {}
    // The open step, run until it has read one state of the file
    // (AfxReadWhole); a file that kept changing while it was read is told with
    // the framework's line for it, and the open fails.
    BOOL OpenDocumentWhole(LPCTSTR lpszPathName);

    // Takes the contents of opened, a document of the same class whose open
    // step has just read this document's file on another thread, so that the
    // file is read again without holding up the window; path, title and
    // modified flag stay. False when the document cannot (the default): its
    // file is then read again by its own open step.
    virtual BOOL TakeContentsOf(CDocument& opened);
    // False when what the open step read holds nothing a view would show, as a
    // file caught between being emptied and written again would.
    virtual BOOL HasContents() const { return TRUE; }

    // Opens lpszPathName again for reading as text. When it is the file this
    // document's open step has just checked, that same open file is read again
    // from its start, so a rename, removal or change of rights in between does
    // not lose it.
    BOOL OpenFileAgain(LPCTSTR lpszPathName, CStdioFile& file, CFileException* pError);

    // Shows the framework's message for a file that could not be opened.
    static void ReportOpenFailure(const CFileException& error);
    // Shows the framework's message for a file that could not be saved:
    // 'Cannot save "<path>": <reason>.'
    static void ReportSaveFailure(const CFileException& error);
    // Shows the framework's message for a document with nothing to save.
    static void ReportNothingToSave();

    // The framework's save: stores the document through Serialize into a new
    // file beside lpszPathName, which then takes the target's place (see
    // AfxReplaceFile), and clears the modified flag. A failure leaves the
    // target as it was, shows 'Cannot save "<path>": <reason>.' and returns
    // false: a write that failed, a store that Serialize failed (CArchive::Fail),
    // and a store that CanReplaceWith refuses.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Whether what Serialize stored, all of it in the open file stored,
    // may take the target's place; when not, reason says why. The framework
    // takes every store, an empty one too.
    virtual BOOL CanReplaceWith(const CFile& stored, CString& reason);
    // Saves under lpszPathName, or under a name the user gives when it is null
    // (the application's file-name prompt); with bReplace the document then
    // takes that name as its own.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // File Save: saves under the document's own name, or asks for one when it
    // has none.
    virtual BOOL DoFileSave();

    void OnFileSave();
    void OnFileSaveAs();

    // The views showing this document (the window side's CViews), each told
    // as it comes and goes.
    void AddView(AfxDocumentView* pView);
    void RemoveView(AfxDocumentView* pView);
    // Tells every view but pSender that the document changed (a CView's OnUpdate).
    void UpdateAllViews(AfxDocumentView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    const std::vector<AfxDocumentView*>& GetViews() const { return m_viewList; }

protected:
    // Asks the application for the name to save under, starting from path;
    // false when the user cancels.
    BOOL PromptForSaveName(CString& path) const;
    // Writes lpszPathName through AfxReplaceFile with fill; on failure shows
    // the framework's 'Cannot save' message and returns false.
    BOOL ReplaceFileWith(LPCTSTR lpszPathName, const AfxFileFiller& fill);

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

private:
    // Stores the document through Serialize into the file at temporaryPath.
    BOOL StoreTo(const CString& temporaryPath, CString& reason);

    CFile m_checkedFile;
    std::vector<AfxDocumentView*> m_viewList;

    DECLARE_MESSAGE_MAP()
};
