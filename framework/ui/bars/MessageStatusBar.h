#pragma once

#include <QStatusBar>

// The status bar's widget. The message it shows over the message pane (a
// command's prompt, or a frame's message text) is elided in the middle when
// it is longer than the room the indicator panes leave it, and the whole
// message is then the bar's tooltip. The frame's message stands: a prompt
// shows over it for a while, and it comes back when the prompt goes. A
// prompt is the user's while they point at its item, so a frame's message
// given meanwhile waits under it.
class MessageStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MessageStatusBar(QWidget* parent);

    // The frame's message: name, a blank and said, or said alone without a
    // name, until the next one; empty texts take it away. A message with a
    // name too long for the pane has its name cut short in the middle first,
    // then, when said alone is too long, the end of what is said.
    void showStandingMessage(const QString& name, const QString& said);
    // Takes the frame's message away when it is still name and said, whether
    // it shows or waits under a prompt; one given since stays.
    void takeBackStandingMessage(const QString& name, const QString& said);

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
    QString standingText() const;
    // True while a prompt shows over the frame's message, or in its place.
    bool promptShows() const;
    QString elidedAboutName(int width) const;
    void updateToolTip();

    QString m_standingName;
    QString m_standingSaid;
};
