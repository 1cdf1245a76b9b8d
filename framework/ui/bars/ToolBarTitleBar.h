#pragma once

#include <QWidget>

class QDockWidget;
class QAbstractButton;

// What a toolbar is dragged by, in the title bar's place of its dock widget:
// docked, a grip along the bar's leading edge (or nothing, for a bar without
// one); floating, a thin caption with the bar's title across the top of its
// small window, drawn active while the bar or its frame is, and a close button
// at its end that hides the bar as the frame's command does. Mouse presses
// pass to the dock widget, which drags the bar by either.
class ToolBarTitleBar : public QWidget {
public:
    ToolBarTitleBar(QDockWidget* dock, bool grip);

    // The caption's colour, which the floating bar's border takes too.
    QColor captionColor() const;
    // The colour of the caption's title and its close button's cross.
    QColor captionTextColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Shows the close button while the bar floats, at the caption's end.
    void followPlace();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isCaption() const;
    bool isActive() const;

    QRect closeButtonRect() const;

    QDockWidget* m_dock;
    bool m_grip;
    QAbstractButton* m_closeButton;
};
