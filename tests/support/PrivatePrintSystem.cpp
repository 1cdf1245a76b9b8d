/*
 * Sets up a CUPS scheduler in a temporary folder, gives it one queue and stops it again. The
 * constructor's order matters: folders, configuration files, scheduler process, polling with
 * lpstat until it answers, then lpadmin for the queue. A tool that fails leaves m_started false,
 * so callers ask started() before printing.
 */
#include "PrivatePrintSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <filesystem>

namespace {

const char scheduler[] = "/usr/sbin/cupsd";
const char administration[] = "/usr/sbin/lpadmin";
const char pdfPrinterDriver[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";

// How often, 50 ms apart, a condition of the scheduler is asked before the
// test gives up on it.
constexpr int tries = 400;

// False when the program cannot start, crashes, takes over 30 seconds or exits with a nonzero
// code; in the last case output is still filled.
bool runs(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitCode() == 0;
}

void writeFile(const std::string& path, const std::string& contents)
{
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly))
        file.write(contents.data(), static_cast<qint64>(contents.size()));
}

} // namespace

bool PrivatePrintSystem::installed()
{
    return QFileInfo(scheduler).isExecutable() && QFileInfo(administration).isExecutable() &&
           QFileInfo::exists(pdfPrinterDriver);
}

PrivatePrintSystem::PrivatePrintSystem(const std::string& queue)
{
    namespace fs = std::filesystem;
    const std::string root = m_folder.path();
    for (const char* folder : {"conf", "spool", "spool/tmp", "cache", "state", "log", "out"})
        fs::create_directories(m_folder.pathOf(folder));
    // The filters run as the scheduler's user, which must reach the folder
    // and write the queue's pages.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(m_folder.pathOf("out"), fs::perms::all);

    writeFile(m_folder.pathOf("conf/cupsd.conf"),
              "Listen " + server() +
                  "\n"
                  "LogLevel info\n"
                  "Browsing No\n"
                  "WebInterface No\n"
                  "DefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                  "  </Limit>\n</Policy>\n");
    // FileDevice Yes permits a queue with a file: address, which CUPS refuses by default.
    writeFile(m_folder.pathOf("conf/cups-files.conf"),
              "ServerRoot " + m_folder.pathOf("conf") + "\nRequestRoot " + m_folder.pathOf("spool") +
                  "\nTempDir " + m_folder.pathOf("spool/tmp") + "\nCacheDir " + m_folder.pathOf("cache") +
                  "\nStateDir " + m_folder.pathOf("state") + "\nPrintcap " +
                  m_folder.pathOf("state/printcap") + "\nErrorLog " + m_folder.pathOf("log/error_log") +
                  "\nAccessLog " + m_folder.pathOf("log/access_log") + "\nPageLog " +
                  m_folder.pathOf("log/page_log") + "\nFileDevice Yes\n");

    // -f keeps cupsd in the foreground, so m_scheduler stays the scheduler's own process and the
    // destructor can stop it.
    m_scheduler.start(scheduler, {"-f", "-c", QString::fromStdString(m_folder.pathOf("conf/cupsd.conf")),
                                  "-s", QString::fromStdString(m_folder.pathOf("conf/cups-files.conf"))});
    if (!m_scheduler.waitForStarted())
        return;
    bool running = false;
    // A started process may not be listening yet. The sleeps between the 400 tries add up to at
    // most 20 seconds.
    for (int i = 0; i < tries && !running && m_scheduler.state() == QProcess::Running; ++i) {
        running = answers({"-r"}, "scheduler is running");
        if (!running)
            QThread::msleep(50);
    }
    const QString host = QString::fromStdString(server());
    // The queue must exist before it can become the default. -E has to follow -p: there it enables
    // the queue and makes it accept jobs, while ahead of it it would ask for encryption.
    m_started =
        running &&
        runs(administration, {"-h", host, "-p", QString::fromStdString(queue), "-E", "-v",
                              QString::fromStdString("file://" + output()), "-P", pdfPrinterDriver}) &&
        runs(administration, {"-h", host, "-d", QString::fromStdString(queue)});
}

PrivatePrintSystem::~PrivatePrintSystem()
{
    if (m_scheduler.state() == QProcess::NotRunning)
        return;
    m_scheduler.terminate();
    // The scheduler gets 10 seconds to exit in order before it is killed; the last wait then
    // collects the killed process.
    if (!m_scheduler.waitForFinished(10000))
        m_scheduler.kill();
    m_scheduler.waitForFinished();
}

// An empty expected text means that lpstat may print nothing but white space; otherwise its output
// must contain the text.
bool PrivatePrintSystem::answers(const QStringList& lpstatArguments, const QByteArray& expected) const
{
    QByteArray output;
    return runs("lpstat", QStringList{"-h", QString::fromStdString(server())} + lpstatArguments, &output) &&
           (expected.isEmpty() ? output.trimmed().isEmpty() : output.contains(expected));
}

bool PrivatePrintSystem::jobsDone() const
{
    for (int i = 0; i < tries; ++i) {
        // Both halves are needed: the job list is also empty before a job arrives, and a file with
        // content may still be growing.
        if (QFileInfo(QString::fromStdString(output())).size() > 0 && answers({"-o"}, QByteArray()))
            return true;
        QThread::msleep(50);
    }
    return false;
}

std::string PrivatePrintSystem::log() const
{
    return readWholeFile(m_folder.pathOf("log/error_log"));
}
