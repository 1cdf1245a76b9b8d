#include "FrameWindow.h"

#include <afx/ui/app/AfxQtFileName.h>
#include <afx/ui/windows/AfxFrameEvents.h>
#include <afx/ui/windows/CFrameWnd.h>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWindow>

namespace {

CFrameWnd* frameOf(const QWidget* widget)
{
    return dynamic_cast<CFrameWnd*>(CWnd::FromWidget(widget));
}

} // namespace

FrameWindow::FrameWindow()
{
    // Bars docked at the top and bottom span the whole width, as the frame lays them out.
    setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    setDockOptions(QMainWindow::AnimatedDocks);
    setAcceptDrops(true);
}

void FrameWindow::setOuterSize(const QSize& size, bool bWidthGiven, bool bHeightGiven)
{
    m_outerSize = size;
    m_bWidthGiven = bWidthGiven;
    m_bHeightGiven = bHeightGiven;
    m_outerSizeFitted = bWidthGiven && bHeightGiven;
    resize(size);
}

void FrameWindow::fitOuterSize()
{
    if (m_outerSizeFitted || !windowHandle() || !isVisible())
        return;
    const QMargins margins = windowHandle()->frameMargins();
    if (margins.isNull())
        return;
    m_outerSizeFitted = true;
    resize(m_bWidthGiven ? width() : m_outerSize.width() - margins.left() - margins.right(),
           m_bHeightGiven ? height() : m_outerSize.height() - margins.top() - margins.bottom());
}

bool FrameWindow::event(QEvent* event)
{
    const bool result = QMainWindow::event(event);
    if (AfxMayHaveFramedWindow(event->type()))
        fitOuterSize();
    return result;
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The frame decides: closing destroys the window, and with the main window the run ends.
    event->ignore();
    if (CFrameWnd* pFrame = frameOf(this))
        pFrame->SendMessage(WM_CLOSE);
}

void FrameWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AfxLocalFilesOf(*event->mimeData()).empty())
        event->acceptProposedAction();
}

void FrameWindow::dropEvent(QDropEvent* event)
{
    std::vector<CString> files = AfxLocalFilesOf(*event->mimeData());
    if (files.empty())
        return;
    event->acceptProposedAction();
    // The files open once the drop is over, so a message about one of them does
    // not hold the application that dragged them.
    QMetaObject::invokeMethod(
        this,
        [this, files = std::move(files)] {
            if (CFrameWnd* pFrame = frameOf(this))
                pFrame->OnDropFiles(files);
        },
        Qt::QueuedConnection);
}
