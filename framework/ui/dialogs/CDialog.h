#pragma once

#include <afx/ui/dialogs/CDataExchange.h>
#include <afx/ui/windows/CWnd.h>

#include <QSize>

#include <cstdint>

using INT_PTR = std::intptr_t;

class QDialog;

// A modal dialog box made from a dialog template. OK and Cancel reach OnOK and
// OnCancel through the message map, from the buttons with those ids, from Enter
// (the default button) and Escape, and from the close box.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // Without a parent the owner is the application's main window while it is
    // shown, otherwise the active window.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Shows the box modally over its owner and returns the result given to
    // EndDialog; -1 when the template is missing or holds a control the layer
    // cannot make.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Moves data between the controls and the members through DoDataExchange;
    // bSaveAndValidate TRUE reads the controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Converts a rectangle in the template's dialog units to pixels of this box.
    void MapDialogRect(LPRECT lpRect) const;

protected:
    // Called once the controls exist, before the box shows; fills the controls.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    QDialog* m_dialog = nullptr;
    QSize m_baseUnits;
    int m_nModalResult = -1;
};
