#include "StartedProgram.h"

#include "DesktopWait.h"
#include "MessageRecorder.h"
#include "PdfPages.h"
#include "TemporaryFolder.h"

#include <afx/core/resources/AfxRes.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct DialogRow {
    const char* name;
    UINT nCommand;
    const char* title;
    const char* acceptButton;
    // Pressed once the dialog is active, as xdotool names it.
    const char* key;
    // The pages printed to the current printer's PDF file.
    int nPrintedPages;
};

void PrintTo(const DialogRow& row, std::ostream* os)
{
    *os << row.name;
}

class PrintDialogOnTheDesktop : public ::testing::TestWithParam<DialogRow> {};

// Qt's own print dialog, which the offscreen platform cannot show, opened by
// the command and answered with a key pressed on the X server: Escape cancels
// and nothing is printed or said; Return prints to the file the current
// printer names, "Print to File (PDF)" being all the tests' print system offers.
TEST_P(PrintDialogOnTheDesktop, AnswersWithAKey)
{
    TemporaryFolder folder;
    StartedProgram run({folder.write("sine.txt", "FOURIER\n1 50 0\n")});
    ASSERT_TRUE(run.started());
    run.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(run.window(), desktopEventBound));
    MessageRecorder messages;
    const std::string pdf = folder.pathOf("printed.pdf");
    QPrinter& printer = run.app().printing().currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    const QPageLayout layoutBefore = printer.pageLayout();

    QString title;
    QString acceptButton;
    bool keyPressed = false;
    bool gaveUp = false;
    // Watches for the dialog while it runs; one that never becomes active is
    // given up on, so the test fails rather than hangs.
    QTimer watcher;
    const QDeadlineTimer deadline(desktopEventBound);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (deadline.hasExpired() && dialog) {
            gaveUp = true;
            dialog->reject();
            return;
        }
        if (!dialog || !dialog->isActiveWindow() || keyPressed)
            return;
        title = dialog->windowTitle();
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            acceptButton = buttons->button(QDialogButtonBox::Ok)->text();
        keyPressed = true;
        QProcess::execute("xdotool", {"key", GetParam().key});
    });
    watcher.start(50);
    run.frame()->SendMessage(WM_COMMAND, GetParam().nCommand);
    watcher.stop();

    EXPECT_TRUE(keyPressed) << "the dialog was shown and active";
    EXPECT_FALSE(gaveUp) << "the key closed the dialog, not the watcher";
    EXPECT_EQ(title.toStdString(), GetParam().title);
    EXPECT_EQ(acceptButton.toStdString(), GetParam().acceptButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the key closed the dialog";
    if (GetParam().nPrintedPages == 0)
        EXPECT_FALSE(std::filesystem::exists(pdf)) << "nothing was printed";
    else
        EXPECT_EQ(PdfPageCount(pdf), GetParam().nPrintedPages);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(printer.outputFileName().toStdString(), pdf) << "the current printer is as it was";
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(layoutBefore));
}

INSTANTIATE_TEST_SUITE_P(
    PrintAndPrintSetup, PrintDialogOnTheDesktop,
    ::testing::Values(DialogRow{"PrintCancelled", ID_FILE_PRINT, "Print", "&Print", "Escape", 0},
                      DialogRow{"PrintAccepted", ID_FILE_PRINT, "Print", "&Print", "Return", 1},
                      DialogRow{"PrintSetupCancelled", ID_FILE_PRINT_SETUP, "Print Setup", "OK", "Escape", 0},
                      DialogRow{"PrintSetupAccepted", ID_FILE_PRINT_SETUP, "Print Setup", "OK", "Return", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
