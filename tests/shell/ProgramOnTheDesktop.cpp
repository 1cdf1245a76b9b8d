/*
 * Makes the started program's main window active before each desktop test, and finds a frame's
 * status bar among its control bars.
 */
#include "ProgramOnTheDesktop.h"

#include "DesktopWait.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/bars/CStatusBar.h>

#include <QTest>

void ProgramOnTheDesktop::SetUp()
{
    ASSERT_TRUE(run.started());
    run.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(run.window(), desktopEventBound));
}

CStatusBar* statusBarOf(CFrameWnd* frame)
{
    return dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR));
}
