#pragma once

#include <QtGlobal>

#include <memory>

class QGuiApplication;

// What work with no window needs (the export from the command line): while
// the session lives there is a Qt application, on the offscreen platform when
// the session makes it, so no display is asked for; framework messages go to
// standard error only, never to a box; and of Qt's own messages only errors
// are shown. Make it before anything of Qt's.
class AfxHeadlessSession {
public:
    AfxHeadlessSession();
    ~AfxHeadlessSession();
    AfxHeadlessSession(const AfxHeadlessSession&) = delete;
    AfxHeadlessSession& operator=(const AfxHeadlessSession&) = delete;

private:
    std::unique_ptr<QGuiApplication> m_application;
    QtMessageHandler m_previousQtHandler;
};

// Qt's notes about the machine (no runtime folder, no session bus) are no
// concern of a command that prints nothing but its reason; its errors still
// reach standard error, as "<application name>: text". A Qt message handler.
void AfxReportQtErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message);
