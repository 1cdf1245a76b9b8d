#include "app/AfxToolkitSettings.h"

#include <QSettings>
#include <QTemporaryDir>

void AfxKeepToolkitSettingsInTheRun()
{
    // Qt's settings are of the native format, the application's of the INI
    // format, so only Qt's move. The folder is removed at the program's exit.
    static QTemporaryDir runFolder;
    if (runFolder.isValid())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, runFolder.path());
}
