/*
 * Shows a message in a modal QMessageBox, turning the MB_ flags into Qt's icon and buttons, and
 * the button pressed back into an ID code.
 */
#include "app/AfxQtMessageBox.h"

#include "app/CAppCore.h"
#include "app/CWinApp.h"
#include "windows/CWnd.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon iconOf(UINT nType)
{
    // The icon is in bits 4 to 7 of nType and the set of buttons in bits 0 to 3, so each is masked
    // out before it is compared.
    switch (nType & 0x00F0) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int AfxQtMessageBox(const CString& caption, const CString& text, UINT nType)
{
    CWinApp* pApp = AfxGetApp();
    QWidget* owner = pApp && pApp->m_pMainWnd ? pApp->m_pMainWnd->widget() : nullptr;
    // A main window that is not on screen is not used as owner; the box then stands on its own.
    if (owner && !owner->isVisible())
        owner = nullptr;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (nType & 0x000F) {
    case MB_OKCANCEL:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MB_YESNO:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    default:
        break;
    }
    QMessageBox box(iconOf(nType), QString::fromUtf8(caption.GetString()),
                    QString::fromUtf8(text.GetString()), buttons, owner);
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}
