#pragma once

#include <QMainWindow>
#include <QSize>

// The widget a frame window is made of: menu bar, dock areas for the bars, the
// view in the middle, the status bar below. It hands closing and dropped files
// to its frame, and it keeps the size the frame asked for as the outer size,
// window manager's frame included.
class FrameWindow : public QMainWindow {
    Q_OBJECT
public:
    FrameWindow();

    // The size the window should have with the window manager's frame. The frame's
    // extents are known only once the window manager has framed the window, so the
    // inner size is adjusted to them as soon as they are. A side given otherwise
    // (on the command line, as a size without the frame) keeps that size.
    void setOuterSize(const QSize& size, bool bWidthGiven = false, bool bHeightGiven = false);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void fitOuterSize();

    QSize m_outerSize;
    bool m_outerSizeFitted = true;
    bool m_bWidthGiven = false;
    bool m_bHeightGiven = false;
};
