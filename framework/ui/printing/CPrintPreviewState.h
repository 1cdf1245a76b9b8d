#pragma once

#include <afx/core/objects/AfxTypes.h>

#include <QPointer>

#include <vector>

class CView;
class QWidget;

// What the frame changes for the print preview and puts back afterwards.
struct CPrintPreviewState {
    // The preview window that takes the view's place; set before the preview starts.
    CView* pPreviewView = nullptr;
    CView* pViewActiveOld = nullptr;
    QPointer<QWidget> viewWidget;
    // The control bars the preview hid, by id.
    std::vector<UINT> hiddenBars;
};
