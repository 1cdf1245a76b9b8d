#pragma once

#include <QStatusBar>

// The status bar's widget. The message it shows over the message pane (a
// command's prompt, or a frame's message text) is elided in the middle when
// it is longer than the room the indicator panes leave it, and the whole
// message is then the bar's tooltip.
class MessageStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MessageStatusBar(QWidget* parent);

    // The message as it is drawn now: whole, elided, or empty when none shows.
    QString shownMessage() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the message is drawn: from the left edge to the first indicator pane.
    QRect messageRect() const;
    void updateToolTip();
};
