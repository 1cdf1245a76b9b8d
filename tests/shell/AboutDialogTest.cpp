/*
 * Opens the About box through the program's own command and checks its contents and the ways to
 * close it. The shared helper queues an inspection before it sends the command, because the
 * command returns only when the box has closed. Each inspection must therefore close the box
 * itself.
 */
#include "StartedProgram.h"

#include <afx/core/resources/AfxRes.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the About command; while the box is up, inspect looks at it and closes it.
void withAboutBox(const StartedProgram& run, const std::function<void(QDialog*)>& inspect)
{
    bool inspected = false;
    // The zero timeout fires in the box's nested event loop. A failed ASSERT leaves only this
    // lambda, not the test, and the flag shows whether an inspection was reached at all.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspected = true;
        inspect(box);
    });
    run.frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_TRUE(inspected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is closed";
}

TEST(AboutBox, ShowsTheIconTheTwoLinesAndOkOverTheMainWindow)
{
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    withAboutBox(run, [&](QDialog* box) {
        EXPECT_EQ(box->windowTitle(), "About sinuscribe");
        EXPECT_TRUE(box->isModal());
        QStringList texts;
        bool hasIcon = false;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull())
                hasIcon = true;
            else
                texts << label->text();
        }
        EXPECT_TRUE(hasIcon);
        EXPECT_TRUE(texts.contains("sinuscribe Version 1.0"));
        // Labels with a pixmap were left out above, so this counts text labels alone.
        EXPECT_EQ(texts.size(), 2);
        QPushButton* ok = box->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->isDefault());
        const QPoint boxCentre = box->frameGeometry().center();
        const QPoint windowCentre = run.window()->frameGeometry().center();
        EXPECT_LE((boxCentre - windowCentre).manhattanLength(), 4) << "centred over the main window";
        QTest::mouseClick(ok, Qt::LeftButton);
    });
}

TEST(AboutBox, EscapeAndEnterCloseIt)
{
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    // The same program runs both rounds, so the box must also open a second time.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        withAboutBox(run, [key](QDialog* box) { QTest::keyClick(box, key); });
        EXPECT_TRUE(run.window()->isVisible());
    }
}

} // namespace
