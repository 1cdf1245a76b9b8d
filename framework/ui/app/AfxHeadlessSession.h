#pragma once

#include <afx/core/strings/CString.h>
#include <afx/ui/app/AfxRuntimeFolder.h>

#include <QtGlobal>

#include <memory>
#include <optional>

class QGuiApplication;

// What work with no window needs (the export from the command line): while
// the session lives there is a Qt application, on the offscreen platform when
// the session makes it, so no display is asked for, and in a runtime folder
// that leaves nothing behind where one can be had (AfxRuntimeFolder);
// framework messages go to standard error only, never to a box; and of Qt's
// own messages only errors are shown. Make it before anything of Qt's.
//
// A start that fails ends in one line on standard error, never in an abort or
// in the libraries' own stream of complaints: a fatal error of Qt's (a
// platform that cannot load) ends the process at once with status 1 and
// "<application name>: <failure lead>: <what could not start>."; too little
// memory to start in (AFX_TOOLKIT_START_RESERVE) or, for work that draws
// text, a font configuration that cannot be read leaves the session
// unstarted, with the reason for the caller to give.
class AfxHeadlessSession {
public:
    // Whether the work draws text. Work without text starts where no font
    // configuration can be read (a file manager's sandbox has none): the
    // font library's complaint is kept from the user, and the session starts.
    enum class Text { drawn, none };

    // strFailureLead begins the line of a fatal error after the application's
    // name: "Cannot export to \"wave.png\"".
    explicit AfxHeadlessSession(const CString& strFailureLead = CString(), Text nText = Text::drawn);
    ~AfxHeadlessSession();
    AfxHeadlessSession(const AfxHeadlessSession&) = delete;
    AfxHeadlessSession& operator=(const AfxHeadlessSession&) = delete;

    BOOL IsStarted() const { return m_strStartFailure.IsEmpty(); }
    // Why the session could not start, in words; empty once it has.
    const CString& GetStartFailure() const { return m_strStartFailure; }

private:
    void Start(const CString& strFailureLead, Text nText);

    // Named before the application the session makes, and given back after it.
    std::optional<AfxRuntimeFolder> m_runtimeFolder;
    std::unique_ptr<QGuiApplication> m_application;
    QtMessageHandler m_previousQtHandler;
    CString m_strStartFailure;
};

// Qt's notes about the machine (no runtime folder, no session bus) are no
// concern of a command that prints nothing but its reason; its errors still
// reach standard error, as "<application name>: text". A Qt message handler.
void AfxReportQtErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message);
