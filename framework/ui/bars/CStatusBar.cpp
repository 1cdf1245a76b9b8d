/*
 * Puts a row of text panes into the frame window's status bar and switches its indicators on and
 * off. Create() accepts only a frame window that already has its widget, and SetIndicators() then
 * builds one label per id, so it has to follow Create(). Each pane keeps its text apart from its
 * label, which lets an indicator be blanked and shown again. On an update, OnUpdateCmdUI() sends a
 * StatusPaneCmdUI for each indicator along the command route, and a handler's Enable() comes back
 * through SetPaneOn().
 */
#include "CStatusBar.h"

#include <afx/ui/bars/MessageStatusBar.h>

#include <afx/core/commands/CCmdUI.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxResources.h>
#include <afx/ui/windows/CFrameWnd.h>
#include <afx/ui/windows/FrameWindow.h>

#include <QLabel>
#include <QSizeGrip>
#include <QStatusBar>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// The state of one indicator pane while the route is asked about it: enabled
// shows the pane's text, disabled blanks it.
class StatusPaneCmdUI : public CCmdUI {
public:
    StatusPaneCmdUI(UINT nID, CStatusBar& bar, int nIndex) : CCmdUI(nID), m_bar(bar), m_nIndex(nIndex) {}
    // The pane is reached by index, so the bar's panes must not be replaced while an update is
    // running.
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_bar.SetPaneOn(m_nIndex, bOn);
    }

private:
    CStatusBar& m_bar;
    int m_nIndex;
};

// What a screen reader calls an indicator pane; its text is only shown while on.
QString indicatorName(UINT nID)
{
    // An id not listed here gets an empty accessible name.
    switch (nID) {
    case ID_INDICATOR_CAPS:
        return "Caps Lock";
    case ID_INDICATOR_NUM:
        return "Num Lock";
    case ID_INDICATOR_SCRL:
        return "Scroll Lock";
    default:
        return QString();
    }
}

QLabel* makePaneLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(3, 0, 3, 0);
    return label;
}

} // namespace

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The casts to CFrameWnd below and in PlaceWidget() are unchecked and rely on this test.
    if (!pParentWnd || !pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) || !pParentWnd->widget())
        return FALSE;
    if (!CWnd::Create(nullptr, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    NameAfterItsMenuItem(static_cast<CFrameWnd*>(pParentWnd));
    return TRUE;
}

QWidget* CStatusBar::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget)
{
    auto* bar = new MessageStatusBar(parentWidget);
    bar->setSizeGripEnabled(true);
    // Screen readers announce every part of the bar by its name.
    if (auto* grip = bar->findChild<QSizeGrip*>())
        grip->setAccessibleName("Size grip");
    return bar;
}

void CStatusBar::PlaceWidget(const CREATESTRUCT&)
{
    static_cast<CFrameWnd*>(GetParent())->frameWindow()->setStatusBar(statusBar());
}

QStatusBar* CStatusBar::statusBar() const
{
    // The cast holds because CreateWidget() makes the widget. Callers test the result for null, as
    // there may be no widget yet.
    return static_cast<QStatusBar*>(widget());
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!statusBar() || nIDCount < 0)
        return FALSE;
    // Gathered apart from m_panes, so that an id without a string returns FALSE with the old panes
    // still in place.
    std::vector<Pane> panes;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane{lpIDArray[i], CString(), nullptr};
        // A separator has no string of its own and takes the idle message. If that is missing the
        // pane is just empty, whereas an indicator without text refuses the whole call.
        const UINT nTextID = pane.nID == ID_SEPARATOR ? AFX_IDS_IDLEMESSAGE : pane.nID;
        if (!AfxLoadString(nTextID, pane.text) && pane.nID != ID_SEPARATOR)
            return FALSE;
        panes.push_back(pane);
    }

    for (const Pane& pane : m_panes) {
        // removeWidget() only takes the label out of the bar and hides it; deleting it is left to
        // the caller.
        statusBar()->removeWidget(pane.label);
        delete pane.label;
    }
    m_panes = std::move(panes);
    bool messagePaneMade = false;
    for (Pane& pane : m_panes) {
        pane.label = makePaneLabel(statusBar());
        pane.label->setText(QString::fromUtf8(pane.text.GetString()));
        // Only the first separator becomes the message pane. A later one falls through and gets a
        // framed pane of fixed width among the indicators.
        if (pane.nID == ID_SEPARATOR && !messagePaneMade) {
            // The message pane takes the width the indicators leave. The bar hides
            // it while it shows a prompt, and it is back as soon as the prompt goes.
            pane.label->setFrameStyle(QFrame::NoFrame);
            statusBar()->addWidget(pane.label, 1);
            messagePaneMade = true;
            continue;
        }
        // Measured while the label holds its full text, then fixed, so blanking the pane does not
        // shift its neighbours. Text 30 pixels wide with margins of 3 and a frame of 1 gives 30 +
        // 3 + 3 + 2 = 38.
        const int width = pane.label->fontMetrics().horizontalAdvance(pane.label->text());
        const QMargins margins = pane.label->contentsMargins();
        pane.label->setFixedWidth(width + margins.left() + margins.right() + 2 * pane.label->frameWidth());
        pane.label->setAccessibleName(indicatorName(pane.nID));
        pane.label->setAccessibleDescription("off");
        statusBar()->addPermanentWidget(pane.label);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    // Reads the label, so an indicator that is off gives an empty string. A bad index, negative
    // ones included, makes at() throw.
    return CString(m_panes.at(static_cast<size_t>(nIndex)).label->text().toStdString());
}

void CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText)
{
    Pane& pane = m_panes.at(static_cast<size_t>(nIndex));
    // Stored as well as shown, so that a later SetPaneOn() brings back the new text.
    pane.text = lpszNewText;
    pane.label->setText(QString::fromUtf8(lpszNewText));
}

void CStatusBar::SetPaneOn(int nIndex, BOOL bOn)
{
    Pane& pane = m_panes.at(static_cast<size_t>(nIndex));
    // Switching off clears only the label; pane.text stays for the next time it is on.
    const QString shown = bOn ? QString::fromUtf8(pane.text.GetString()) : QString();
    if (pane.label->text() != shown) {
        pane.label->setText(shown);
        pane.label->setAccessibleDescription(bOn ? "on" : "off");
    }
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    for (int i = 0; i < GetCount(); ++i) {
        // Separators are no commands, so the route is not asked about them.
        if (m_panes[static_cast<size_t>(i)].nID == ID_SEPARATOR)
            continue;
        StatusPaneCmdUI state(m_panes[static_cast<size_t>(i)].nID, *this, i);
        // Always passes FALSE, whatever the caller gave as its second argument.
        state.DoUpdate(pTarget, FALSE);
    }
}
