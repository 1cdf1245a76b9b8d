#pragma once

#include "commands/CCmdTarget.h"
#include "documents/AfxDocumentView.h"
#include "files/CFile.h"
#include "strings/CString.h"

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
    // Sets the path and, from its last component, the title.
    virtual void SetPathName(LPCTSTR lpszPathName);
    void ClearPathName() { m_strPathName.Empty(); }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Clears the document through DeleteContents and forgets its path.
    virtual BOOL OnNewDocument();
    // The framework's open step: checks that the file can be opened for reading
    // (a regular file; nothing waits on a pipe or device) and otherwise shows
    // 'Cannot open "<path>": <reason>.' and returns false with the document
    // untouched; then clears through DeleteContents, loads through Serialize,
    // clears the modified flag and takes the path and title.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual void DeleteContents() {}

    // Opens lpszPathName again for reading as text. When it is the file this
    // document's open step has just checked, that same open file is read again
    // from its start, so a rename, removal or change of rights in between does
    // not lose it.
    BOOL OpenFileAgain(LPCTSTR lpszPathName, CStdioFile& file, CFileException* pError);

    // Shows the framework's message for a file that could not be opened.
    static void ReportOpenFailure(const CFileException& error);

    // Writes the document to lpszPathName: an export when the name ends in
    // .png, .svg, .pdf or .csv, else a copy of the file the document was read
    // from, byte for byte. Writes go through AfxReplaceFile, so a failure
    // leaves the target as it was; it shows 'Cannot save "<path>": <reason>.'
    // and returns false. A document read from no file has nothing to save.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Saves under lpszPathName, or under a name the user gives when it is null;
    // with bReplace the document then takes a copy's name as its own.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // File Save: a document read from a file is that file already, so nothing
    // is written and the file stays as it is; one read from no file goes
    // through DoSave and so says it has nothing to save.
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
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

private:
    // True when the document was read from a file; otherwise says it has nothing to save.
    BOOL HasSomethingToSave() const;
    BOOL CopySourceTo(const CString& path, CString& reason);
    void TakeSource(int hFile, LPCTSTR lpszPathName);

    CFile m_checkedFile;
    // The file the document was read from, held open so that a copy is made of
    // the very file read, with its size and change time as they were then.
    CFile m_sourceFile;
    long long m_nSourceSize = 0;
    long long m_nSourceChangeTime = 0;
    std::vector<AfxDocumentView*> m_viewList;

    DECLARE_MESSAGE_MAP()
};
