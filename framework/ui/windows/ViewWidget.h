#pragma once

#include <QWidget>

// The widget a view is made of. It erases its whole area in white, the system
// window colour whatever the theme, and hands the painting to its view; a
// resize tells the view its new size (WM_SIZE) and repaints all of it. Its
// tooltip is the view's (OnToolHitTest), following the pointer while it shows.
class ViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit ViewWidget(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showToolTipAt(const QPoint& position, const QPoint& globalPosition);
};
