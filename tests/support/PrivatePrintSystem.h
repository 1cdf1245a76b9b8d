#pragma once

#include "TemporaryFolder.h"

#include <QProcess>

#include <string>

// A print system of the test's own: CUPS' scheduler on a private
// configuration, spool and logs in a temporary folder, listening only on a
// socket there (no port, nothing of the machine's own CUPS), with one queue
// that is also its default. The queue has the PDF printer's driver (the
// cups-pdf package's PPD), so a job goes through the real filter chain, and a
// file device, so its pages land as PostScript in the same folder. The
// scheduler is stopped when the object goes.
class PrivatePrintSystem {
public:
    // Whether CUPS' scheduler, its administration tool and the PDF printer's
    // driver are installed.
    static bool installed();

    explicit PrivatePrintSystem(const std::string& queue);
    ~PrivatePrintSystem();
    PrivatePrintSystem(const PrivatePrintSystem&) = delete;
    PrivatePrintSystem& operator=(const PrivatePrintSystem&) = delete;

    // The scheduler answers and the queue accepts jobs.
    bool started() const { return m_started; }
    // For CUPS_SERVER: the scheduler's socket.
    std::string server() const { return m_folder.pathOf("cups.sock"); }
    // Where the queue's pages land.
    std::string output() const { return m_folder.pathOf("out/pages.ps"); }
    // Waits until the queue has no job left and its output is written; false
    // if that does not come within the bound.
    bool jobsDone() const;
    // The scheduler's error log, to say why something failed.
    std::string log() const;

private:
    bool answers(const QStringList& lpstatArguments, const QByteArray& expected) const;

    TemporaryFolder m_folder;
    QProcess m_scheduler;
    bool m_started = false;
};
