#pragma once

#include <afx/core/commands/CCmdTarget.h>
#include <afx/core/strings/CString.h>
#include <afx/ui/windows/AfxWin.h>

class CDocument;
class CFrameWnd;

// Ties a document class to the frame and view classes that show it and to the
// resource id of the frame's menu, keys, icon and document string.
class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the document string, in their order.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    ~CDocTemplate() override;

    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    // Makes (or renews) the document and opens lpszPathName into it, or starts
    // it empty when that is null; null when that fails.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    // The framework's name for a document that has never been saved.
    virtual void SetDefaultTitle(CDocument* pDocument);
    virtual void CloseAllDocuments(BOOL bEndSession) = 0;
    // Asks each document with changes whether to save them (SaveModified);
    // false when the user keeps one as it is.
    virtual BOOL SaveAllModified() = 0;
    // Whether a document has changes that are not saved.
    virtual BOOL HasModifiedDocument() const = 0;

    CDocument* CreateNewDocument();
    // Null on failure; the frame has then deleted itself.
    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

protected:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);

    virtual void AddDocument(CDocument* pDoc) = 0;

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};
