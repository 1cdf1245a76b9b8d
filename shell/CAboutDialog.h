#pragma once

#include <afx/ui/dialogs/CDialog.h>

// The about box: the main icon, the program's name and version, a copyright line, OK.
class CAboutDialog : public CDialog {
public:
    CAboutDialog();
    ~CAboutDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
