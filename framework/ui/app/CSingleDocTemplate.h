#pragma once

#include <afx/ui/app/CDocTemplate.h>

#include <memory>

class DocumentFileFollower;

// A template with one document, one frame and one view for the whole run: every
// New and Open reuses the same document object, shown in the same frame.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // Destroys the frame and deletes the document.
    void CloseAllDocuments(BOOL bEndSession) override;
    BOOL SaveAllModified() override;
    BOOL HasModifiedDocument() const override;

protected:
    void AddDocument(CDocument* pDoc) override;

private:
    std::unique_ptr<CDocument> m_pOnlyDoc;
    // Keeps the document in step with its file, when the application wants that.
    std::unique_ptr<DocumentFileFollower> m_pFollower;
};
