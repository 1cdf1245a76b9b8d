/*
 * Runs a template as a modal window. DoModal builds the window and its controls, attaches it to
 * this object, lets OnInitDialog fill it and blocks in exec. Button clicks come back through
 * OnCmdMsg and the message map to OnOK or OnCancel, which call EndDialog; that stores the result
 * and ends exec. The base units are set while the window is built, so MapDialogRect depends on
 * DoModal having got that far.
 */
#include "CDialog.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/resources/AfxStyles.h>
#include <afx/ui/app/CWinApp.h>
#include <afx/ui/dialogs/AfxDialogControls.h>
#include <afx/ui/dialogs/AfxDialogUnits.h>
#include <afx/ui/dialogs/ModalDialogWindow.h>

#include <QApplication>

#include <memory>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    const AfxDialogResource* pTemplate = AfxFindDialog(m_nIDTemplate);
    if (!pTemplate)
        return -1;
    QWidget* owner = m_pParentWnd ? m_pParentWnd->widget() : nullptr;
    // Without a parent the box belongs to the application's main window, as
    // long as it is shown, whichever window has the focus at the moment.
    if (CWinApp* pApp = AfxGetApp();
        !owner && pApp && pApp->m_pMainWnd && pApp->m_pMainWnd->IsWindowVisible())
        owner = pApp->m_pMainWnd->widget();
    if (!owner)
        owner = QApplication::activeWindow();
    auto onCommand = [this](int nID) { OnCmdMsg(static_cast<UINT>(nID), CN_COMMAND, nullptr, nullptr); };
    auto dialog = std::make_unique<ModalDialogWindow>(owner, onCommand);
    dialog->setWindowTitle(QString::fromUtf8(pTemplate->lpszCaption ? pTemplate->lpszCaption : ""));
    dialog->setFont(AfxDialogFont(*pTemplate));
    m_baseUnits = AfxDialogBaseUnits(dialog->font());
    // On failure the unique_ptr destroys the window with the controls made so far; nothing has
    // been attached yet.
    if (!AfxCreateDialogControls(dialog.get(), *pTemplate, m_baseUnits, onCommand))
        return -1;
    const QRect frame =
        AfxDialogUnitsToPixels(pTemplate->x, pTemplate->y, pTemplate->cx, pTemplate->cy, m_baseUnits);
    dialog->setFixedSize(frame.size());
    // Position (0, 0) centres the box over its owner; another position counts
    // from the owner's client area.
    const bool centred = (pTemplate->dwStyle & DS_CENTER) || frame.topLeft().isNull() || !owner;
    if (centred)
        dialog->centreOverOwner();
    else
        dialog->move(owner->mapToGlobal(frame.topLeft()));

    // Attached before OnInitDialog, so that an override finds the window and its controls in
    // place.
    m_dialog = dialog.get();
    AttachWidget(m_dialog);
    // The result if exec ends without a call to EndDialog.
    m_nModalResult = IDCANCEL;
    OnInitDialog();
    dialog->exec();
    // Detached before the unique_ptr destroys the window on return, so no pointer to it is left
    // behind.
    AttachWidget(nullptr);
    m_dialog = nullptr;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // With no box open the number is just stored, and the next DoModal replaces it.
    m_nModalResult = nResult;
    if (m_dialog)
        m_dialog->done(nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    const QRect pixels = AfxDialogUnitsToPixels(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                                                lpRect->bottom - lpRect->top, m_baseUnits);
    // A RECT's right and bottom lie one past the last pixel, while QRect::right() is the last
    // pixel itself, so they are rebuilt from the size. At base width 6, left 4 and right 12 become
    // 6 and 6 + 12 = 18, where right() would give 17.
    lpRect->left = pixels.left();
    lpRect->top = pixels.top();
    lpRect->right = pixels.left() + pixels.width();
    lpRect->bottom = pixels.top() + pixels.height();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // The controls are read while they still exist, so the members hold the input after DoModal
    // returns.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Does nothing by default, so a dialog without data members can still go through UpdateData.
void CDialog::DoDataExchange(CDataExchange*) {}
