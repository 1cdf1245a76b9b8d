#include "AfxFileDialogSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The folder the user's settings of the native format are in now: Qt has no
// getter, but a settings object's file name says it. Nothing is written.
QString nativeUserFolder()
{
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, "afx-settings-folder");
    return QFileInfo(probe.fileName()).path();
}

} // namespace

AfxFileDialogSettings::AfxFileDialogSettings()
{
    static QTemporaryDir runFolder;
    if (!runFolder.isValid())
        return;
    m_previousFolder = nativeUserFolder();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, runFolder.path());
    m_bMoved = true;
}

AfxFileDialogSettings::~AfxFileDialogSettings()
{
    if (m_bMoved)
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_previousFolder);
}
