#include "app/AfxHeadlessSession.h"

#include "app/CAppCore.h"
#include "dialogs/AfxScreenFont.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace {

// Qt keeps the arguments it was given for the application's whole life.
int applicationArgc = 1;
std::string applicationName;
char* applicationArgv[] = {nullptr, nullptr};

} // namespace

void AfxReportQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", AfxGetAppName().GetString(), message.toLocal8Bit().constData());
}

AfxHeadlessSession::AfxHeadlessSession() : m_previousQtHandler(qInstallMessageHandler(AfxReportQtErrorsOnly))
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    applicationName = AfxGetAppName().str();
    applicationArgv[0] = applicationName.data();
    m_application = std::make_unique<QGuiApplication>(applicationArgc, applicationArgv);
    // The font configuration is read now, while the work has taken no memory
    // yet, whether or not the work draws text.
    AfxLoadScreenFont();
}

AfxHeadlessSession::~AfxHeadlessSession()
{
    m_application.reset();
    qInstallMessageHandler(m_previousQtHandler);
}
