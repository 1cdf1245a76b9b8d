#include "AfxHeadlessSession.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/files/AfxStandardErrorCapture.h>
#include <afx/core/objects/AfxMemory.h>
#include <afx/ui/dialogs/AfxScreenFont.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unistd.h>

namespace {

// Qt keeps the arguments it was given for the application's whole life.
int applicationArgc = 1;
std::string applicationName;
char* applicationArgv[] = {nullptr, nullptr};

// What a fatal error of Qt's says, made before anything of Qt's starts, so
// that saying it takes no memory.
struct FatalErrorLine {
    // Where the line goes: standard error, even while it is captured.
    int hErrors = 2;
    // "<application name>: <failure lead>"
    std::string lead;
    // The whole line while something starts; empty once it has.
    std::string starting;
    // The line of a fatal error after the start.
    std::string afterStart;
    // The line of a start that ran out of memory.
    std::string outOfMemory;
};

FatalErrorLine fatalErrorLine;

std::string lineSaying(const char* what)
{
    return fatalErrorLine.lead + ": " + what + ".\n";
}

[[noreturn]] void endWith(const std::string& line)
{
    (void)!::write(fatalErrorLine.hErrors, line.data(), line.size());
    ::_exit(1);
}

void endOnFatalError(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        AfxReportQtErrorsOnly(type, context, message);
        return;
    }
    const std::string& line =
        fatalErrorLine.starting.empty() ? fatalErrorLine.afterStart : fatalErrorLine.starting;
    endWith(line);
}

} // namespace

void AfxReportQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", AfxGetAppName().GetString(), message.toLocal8Bit().constData());
}

AfxHeadlessSession::AfxHeadlessSession(const CString& strFailureLead, Text nText)
    : m_previousQtHandler(qInstallMessageHandler(endOnFatalError))
{
    try {
        Start(strFailureLead, nText);
    } catch (...) {
        m_application.reset();
        m_runtimeFolder.reset();
        fatalErrorLine = FatalErrorLine();
        qInstallMessageHandler(m_previousQtHandler);
        throw;
    }
}

void AfxHeadlessSession::Start(const CString& strFailureLead, Text nText)
{
    fatalErrorLine.lead = AfxGetAppName().str();
    if (!strFailureLead.IsEmpty())
        fatalErrorLine.lead += ": " + strFailureLead.str();
    fatalErrorLine.afterStart = lineSaying("Qt stopped on a fatal error");
    const char* const outOfMemory = "There is not enough memory to start Qt's offscreen platform";
    fatalErrorLine.outOfMemory = lineSaying(outOfMemory);
    if (QCoreApplication::instance())
        return;
    if (!AfxHasMemoryToSpare(AFX_TOOLKIT_START_RESERVE)) {
        m_strStartFailure = outOfMemory;
        return;
    }
    // Qt's platform plugins and the font library print their own complaints
    // while they start, a great many of them when memory runs short; they are
    // kept from the user, who gets one line.
    AfxStandardErrorCapture libraryMessages;
    fatalErrorLine.hErrors = libraryMessages.OriginalErrors();
    fatalErrorLine.starting = lineSaying("Qt's offscreen platform could not be started");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    applicationName = AfxGetAppName().str();
    applicationArgv[0] = applicationName.data();
    // Qt is not made to go on after an exception in its own start (it leaves
    // its locks held), so one ends the process at once, none of Qt's
    // destructors run.
    m_runtimeFolder.emplace();
    try {
        m_application = std::make_unique<QGuiApplication>(applicationArgc, applicationArgv);
        // The font configuration is read now, while the work has taken no
        // memory yet and its complaints are kept, whether or not the work
        // draws text: a painter asks for a font even so.
        fatalErrorLine.starting = lineSaying("the fonts could not be loaded");
        AfxLoadScreenFont();
    } catch (const std::bad_alloc&) {
        endWith(fatalErrorLine.outOfMemory);
    } catch (...) {
        endWith(fatalErrorLine.starting);
    }
    fatalErrorLine.starting.clear();
    libraryMessages.Restore();
    fatalErrorLine.hErrors = 2;
    const std::string fontError = libraryMessages.FirstLineStartingWith("Fontconfig error");
    if (!fontError.empty() && nText == Text::drawn)
        m_strStartFailure = "the font configuration could not be read (" + fontError + ")";
}

AfxHeadlessSession::~AfxHeadlessSession()
{
    m_application.reset();
    m_runtimeFolder.reset();
    fatalErrorLine = FatalErrorLine();
    qInstallMessageHandler(m_previousQtHandler);
}
