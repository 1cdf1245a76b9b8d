/*
 * Asks for a file name with Qt's save dialog and puts the choice in path.
 */
#include "app/AfxQtSaveFileDialog.h"

#include "app/CWinApp.h"
#include "windows/CWnd.h"

#include <QFileDialog>

BOOL AfxQtSaveFileNamePrompt(CString& path)
{
    const CWinApp* pApp = AfxGetApp();
    QWidget* owner = pApp && pApp->m_pMainWnd ? pApp->m_pMainWnd->widget() : nullptr;
    const QString chosen =
        QFileDialog::getSaveFileName(owner, "Save As", QString::fromUtf8(path.GetString()), "All Files (*)");
    // An empty name means the dialog was cancelled; path keeps its old value.
    if (chosen.isEmpty())
        return FALSE;
    path = CString(chosen.toStdString());
    return TRUE;
}
