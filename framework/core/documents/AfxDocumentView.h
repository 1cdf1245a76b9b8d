#pragma once

#include <afx/core/objects/AfxTypes.h>

class CDocument;
class CObject;

// What a document knows of a view that shows it: the document tells the view
// when it takes it on or lets it go, and when its contents have changed. The
// window side's CView is one; the core needs nothing more of it.
class AfxDocumentView {
public:
    // The document that now shows in this view, or null when it let the view go.
    virtual void OnDocumentAttached(CDocument* pDocument) = 0;
    // From UpdateAllViews: the document changed, through pSender or elsewhere (null).
    virtual void OnDocumentUpdated(AfxDocumentView* pSender, LPARAM lHint, CObject* pHint) = 0;

protected:
    ~AfxDocumentView() = default;
};
