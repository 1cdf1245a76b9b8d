/*
 * Builds the parts of one document type from run-time class descriptions: the document first, then
 * a frame that learns of the document, the view class and this template through a create context,
 * then the first update of that frame. Derived templates decide the order of these calls and take
 * the new document in AddDocument.
 */
#include "CDocTemplate.h"

#include <afx/core/documents/CDocument.h>
#include <afx/core/resources/AfxResources.h>
#include <afx/ui/windows/CFrameWnd.h>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

namespace {

// The framework's own name for a document that has no name of its own yet.
constexpr char untitledName[] = "Untitled";

} // namespace

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    AfxLoadString(nIDResource, m_strDocStrings);
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    // The index is the field's position counted from 0, so docName, which is 1, reads the second
    // field.
    return AfxExtractSubString(rString, m_strDocStrings, index);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    // The default name serves both when the string has no such field and when the field is empty.
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = untitledName;
    pDocument->SetTitle(title);
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* pDocument = dynamic_cast<CDocument*>(pObject);
    if (!pDocument) {
        // An object of a class not derived from CDocument is deleted here, as nothing else holds
        // it; deleting null does nothing.
        delete pObject;
        return nullptr;
    }
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (!pFrame) {
        delete pObject;
        return nullptr;
    }
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}
