#include "StartedTestApp.h"

#include <afx/ui/app/AfxFileDialog.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString userConfigFolder()
{
    return QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME"));
}

QString nativeSettingsFileOfTheProgram()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "testpad-makers", "testpad").fileName();
}

// A program that keeps settings of its own through Qt's native format finds
// them in the user's config folder while the framework runs, before and after
// its file dialog has been shown, and the dialog leaves no file there.
TEST(FileDialogSettings, LeaveTheProgramsOwnWhereTheyAre)
{
    const QString programsFile = userConfigFolder() + "/testpad-makers/testpad.conf";
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(nativeSettingsFileOfTheProgram(), programsFile);

    const QString shownFolder = QDir::tempPath();
    {
        const AfxFileDialogPtr dialog =
            AfxMakeFileDialog(nullptr, TRUE, QFile::encodeName(shownFolder).toStdString(), {});
        dialog->show();
        dialog->reject();
    }
    EXPECT_EQ(nativeSettingsFileOfTheProgram(), programsFile);
    EXPECT_FALSE(QDir(userConfigFolder()).exists("QtProject.conf"))
        << "the dialog's state stays within the run";
}

} // namespace
