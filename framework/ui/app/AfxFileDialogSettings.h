#pragma once

#include <QString>

// Qt's file dialog keeps state of its own (its history, last folder, sidebar
// and column layout) in Qt's settings file for the user, of the native format,
// which it reads when it is made or shown and writes when it goes. While an
// AfxFileDialogSettings lives, those settings are read and written in a
// folder of the run's own, removed at the program's exit, so within a run the
// dialog opens where it was last left and no state of it outlasts the run.
// The folder they were in before comes back when it goes; every other
// setting, the application's own of whatever format included, stays where it is.
class AfxFileDialogSettings {
public:
    AfxFileDialogSettings();
    ~AfxFileDialogSettings();
    AfxFileDialogSettings(const AfxFileDialogSettings&) = delete;
    AfxFileDialogSettings& operator=(const AfxFileDialogSettings&) = delete;

private:
    QString m_previousFolder;
    bool m_bMoved = false;
};
