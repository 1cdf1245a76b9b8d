/*
 * Starts a test application and checks its control bars as a user meets them: the toolbar docked,
 * floating, wrapped and closed, the View menu's toggles, and the status bar's panes. The tests
 * reach the bars through the frame, and let Qt handle its events or lay out again before they read
 * a geometry. Tests that float the toolbar or turn the application's layout direction put that
 * back at their end. The last group takes one resource away and expects that no window comes up.
 */
#include "StartedTestApp.h"
#include "WaitUntil.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/bars/ToolBarDock.h>
#include <afx/ui/menus/CommandActions.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The toolbar's items left to right: a command id per button, 0 per separator.
std::vector<UINT> shownItems(ToolBarDock* dock)
{
    std::vector<UINT> items;
    QWidget* buttons = dock->widget();
    for (int i = 0; i < buttons->layout()->count(); ++i) {
        QWidget* item = buttons->layout()->itemAt(i)->widget();
        // The cast gives null for an item that is not a tool button, which is how a separator is
        // recognised.
        auto* button = qobject_cast<QToolButton*>(item);
        items.push_back(button ? CommandActions::commandOf(button->defaultAction()) : 0);
    }
    return items;
}

// Gives null when no button carries the command; the tests use the result unchecked, so they ask
// for ids that the test toolbar has.
QToolButton* buttonFor(ToolBarDock* dock, UINT nID)
{
    for (QToolButton* button : dock->widget()->findChildren<QToolButton*>()) {
        if (CommandActions::commandOf(button->defaultAction()) == nID)
            return button;
    }
    return nullptr;
}

TEST(ToolBar, ShowsTheResourcesButtonsWithTheirTipsAndFollowsTheRoute)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    // Idle work gets its turn before the enabled states are read.
    run.idle();
    ToolBarDock* dock = run.frame()->m_toolBar.dock();
    EXPECT_EQ(shownItems(dock), (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, 0, ID_EDIT_CUT, ID_APP_ABOUT}));
    QToolButton* open = buttonFor(dock, ID_FILE_OPEN);
    EXPECT_EQ(open->toolTip(), "Open");
    EXPECT_EQ(open->statusTip(), "Open an existing document");
    EXPECT_TRUE(open->autoRaise()) << "flat buttons";
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(buttonFor(dock, ID_EDIT_CUT)->isEnabled()) << "no map takes Cut";
    EXPECT_FALSE(buttonFor(dock, ID_APP_ABOUT)->isEnabled()) << "the test application has no About";
    EXPECT_EQ(run.frame()->frameWindow()->dockWidgetArea(dock), Qt::TopDockWidgetArea);
    EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_TRUE(dock->features().testFlag(QDockWidget::DockWidgetFloatable));
}

TEST(ToolBar, FloatingItWrapsItsButtonsIntoRowsOfTheWidthGiven)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    ToolBarDock* dock = run.frame()->m_toolBar.dock();
    dock->setFloating(true);
    QApplication::processEvents();
    // Too narrow for the buttons in one row, and high enough for several rows.
    dock->resize(40, 200);
    QApplication::processEvents();
    // Redoes an outdated layout now, so that the positions read below belong to the new width.
    dock->widget()->layout()->activate();
    const QPoint newTopLeft = buttonFor(dock, ID_FILE_NEW)->geometry().topLeft();
    const QPoint aboutTopLeft = buttonFor(dock, ID_APP_ABOUT)->geometry().topLeft();
    // New is the first button and About the last, so About standing lower means that the row was
    // broken between them.
    EXPECT_GT(aboutTopLeft.y(), newTopLeft.y()) << "narrow, the buttons wrap";
    dock->setFloating(false);
}

TEST(ToolBar, TornOffItFloatsAtTheSizeOfItsButtons)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    // A wide frame sets the docked width, over 500, well apart from the width of the buttons,
    // under 300. A bar that kept its docked width when torn off would fail the checks below.
    run.frame()->widget()->resize(640, 480);
    QApplication::processEvents();
    ToolBarDock* dock = run.frame()->m_toolBar.dock();
    ASSERT_GT(dock->width(), 500) << "docked along the top, the bar spans the window";
    dock->setFloating(true);
    QApplication::processEvents();
    EXPECT_EQ(dock->size(), dock->sizeHint());
    EXPECT_LT(dock->width(), 300);
    dock->setFloating(false);
}

// Finds the menu by its title, ampersand included, and gives null when the menu bar has none.
QMenu* viewMenuOf(StartedTestApp& run)
{
    for (QAction* action : run.frame()->frameWindow()->menuBar()->actions()) {
        if (action->text() == "&View")
            return action->menu();
    }
    return nullptr;
}

// Floating, the bar's caption has a close button, which hides the bar as the
// View menu's item does: the item's check mark goes.
TEST(ToolBar, FloatingItsCaptionsCloseButtonHidesItAndTheViewItemFollows)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    ToolBarDock* dock = run.frame()->m_toolBar.dock();
    auto* close = dock->findChild<QAbstractButton*>("close");
    ASSERT_NE(close, nullptr);
    // isVisibleTo asks whether the button would show if the dock did, so the answer does not
    // depend on the windows above the dock.
    EXPECT_FALSE(close->isVisibleTo(dock)) << "docked, the bar has a grip and no caption";
    dock->setFloating(true);
    QApplication::processEvents();
    ASSERT_TRUE(close->isVisibleTo(dock));
    EXPECT_TRUE(dock->titleBarWidget()->rect().contains(close->geometry())) << "inside the caption";

    QTest::mouseClick(close, Qt::LeftButton);

    EXPECT_TRUE(dock->isHidden());
    QMenu* view = viewMenuOf(run);
    ASSERT_NE(view, nullptr);
    // Stands for opening the menu. The check mark is brought up to date at that moment, so it is
    // read after the signal.
    emit view->aboutToShow();
    EXPECT_FALSE(run.frame()->commandActions().action(ID_VIEW_TOOLBAR)->isChecked());
    run.frame()->commandActions().action(ID_VIEW_TOOLBAR)->trigger();
    EXPECT_TRUE(dock->isVisible());
    // Hiding the bar must not dock it: the menu's item brings it back floating.
    EXPECT_TRUE(dock->isFloating()) << "shown again where it was";
    dock->setFloating(false);
}

// At every width a floating bar may take, a separator stands between two
// buttons of one row, or is left out: no row begins or ends with one.
TEST(ToolBar, WrappedNoRowBeginsOrEndsWithASeparator)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    ToolBarDock* dock = run.frame()->m_toolBar.dock();
    dock->setFloating(true);
    QApplication::processEvents();
    QLayout* layout = dock->widget()->layout();
    // The width at which everything stands in one row, and so the last width worth trying.
    const int oneRow = layout->sizeHint().width();
    int leftOut = 0;
    for (int width = layout->minimumSize().width(); width <= oneRow; ++width) {
        SCOPED_TRACE(width);
        // The layout is placed directly rather than by resizing the window, so each width is tried
        // to the pixel, with the height that the rows need at that width.
        layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width)));
        std::vector<QRect> buttons;
        std::vector<QRect> separators;
        for (int i = 0; i < layout->count(); ++i) {
            QWidget* item = layout->itemAt(i)->widget();
            (qobject_cast<QToolButton*>(item) ? buttons : separators).push_back(item->geometry());
        }
        for (const QRect& separator : separators) {
            // A separator that was left out shows as an empty rectangle and has no neighbours to
            // check.
            if (separator.isEmpty()) {
                ++leftOut;
                continue;
            }
            // Tells whether a button in the separator's row ends or begins at x. QRect::right() is
            // the last pixel inside, hence the + 1: a button 24 wide at 0 has right() 23 and
            // touches a separator whose left edge is 24.
            const auto beside = [&](int x) {
                return std::any_of(buttons.begin(), buttons.end(), [&](const QRect& button) {
                    return button.top() == separator.top() && (button.right() + 1 == x || button.left() == x);
                });
            };
            EXPECT_TRUE(beside(separator.left())) << "a button before it in its row";
            EXPECT_TRUE(beside(separator.right() + 1)) << "a button after it in its row";
        }
    }
    // Makes sure the loop met the case it is about; if no width left a separator out, the checks
    // above would prove little.
    EXPECT_GT(leftOut, 0) << "some width puts the separator at a row's end";
    dock->setFloating(false);
}

// Right to left (-reverse), the buttons run from the bar's right edge.
TEST(ToolBar, RightToLeftItsButtonsRunFromTheRight)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    // The direction belongs to the whole application, so it is set back below, once the positions
    // have been taken and before they are judged.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ToolBarDock* dock = run.frame()->m_toolBar.dock();
    // The buttons are placed again for the new direction before their positions are read.
    dock->widget()->layout()->activate();
    const QRect newButton = buttonFor(dock, ID_FILE_NEW)->geometry();
    const QRect openButton = buttonFor(dock, ID_FILE_OPEN)->geometry();
    const int buttonsWidth = dock->widget()->width();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_GT(newButton.left(), openButton.right()) << "New first, at the right";
    EXPECT_GT(newButton.left(), buttonsWidth / 2);
}

// Right to left, the docked bar's grip stands at its right end, beside the
// first button, and dragged by it the bar floats off the edge.
TEST(ToolBar, RightToLeftItsGripIsAtTheRightAndDragsTheBar)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ToolBarDock* dock = run.frame()->m_toolBar.dock();
    QWidget* grip = dock->titleBarWidget();
    // The new direction reaches the dock's layout through events, so the test waits for the grip
    // to move rather than reading it at once.
    ASSERT_TRUE(waitUntil([&] { return grip->x() > dock->widget()->x(); }))
        << "the grip right of the buttons";
    // right() is the last pixel inside, so a grip that ends with the bar has right() equal to the
    // width less 1.
    EXPECT_EQ(grip->geometry().right(), dock->width() - 1) << "at the bar's right end";
    EXPECT_EQ(dock->widget()->geometry().right() + 1, grip->x()) << "the buttons beside it";
    EXPECT_EQ(dock->widget()->x(), 0);
    // The first button, next to the grip.
    EXPECT_TRUE(waitUntil([&] {
        // The grip's width serves as the allowance: the first button may stand off the right edge
        // by less than that.
        return buttonFor(dock, ID_FILE_NEW)->geometry().right() > dock->widget()->width() - grip->width();
    }));

    const QPoint held = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, {}, held);
    // The drag goes left and down, away from the top edge, in two moves before the release. The
    // points are relative to the grip, starting from its centre.
    QTest::mouseMove(grip, held + QPoint(-40, 80));
    QTest::mouseMove(grip, held + QPoint(-80, 160));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, held + QPoint(-80, 160));
    // Kept in a variable so that the bar is docked and the direction set back before the result is
    // judged.
    const bool floated = dock->isFloating();
    dock->setFloating(false);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_TRUE(floated) << "the grip at the right starts a drag";
}

TEST(ViewMenu, TogglesHideAndShowTheBarsWithCheckMarks)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    QMenu* view = nullptr;
    for (QAction* action : run.frame()->frameWindow()->menuBar()->actions()) {
        if (action->text() == "&View")
            view = action->menu();
    }
    ASSERT_NE(view, nullptr);
    CommandActions& actions = run.frame()->commandActions();
    // Both bars go through one round: shown and checked, hidden and unchecked, shown and checked
    // again. The signal before each look at the check mark stands for opening the menu.
    for (UINT nID : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        SCOPED_TRACE(nID);
        QWidget* bar = run.frame()->GetControlBar(nID)->widget();
        emit view->aboutToShow();
        EXPECT_TRUE(actions.action(nID)->isChecked());
        actions.action(nID)->trigger();
        EXPECT_TRUE(bar->isHidden());
        emit view->aboutToShow();
        EXPECT_FALSE(actions.action(nID)->isChecked());
        actions.action(nID)->trigger();
        EXPECT_TRUE(bar->isVisible());
        emit view->aboutToShow();
        EXPECT_TRUE(actions.action(nID)->isChecked());
    }
    // Hidden and shown again, the toolbar is still docked at the top.
    EXPECT_EQ(run.frame()->frameWindow()->dockWidgetArea(run.frame()->m_toolBar.dock()),
              Qt::TopDockWidgetArea);
}

TEST(StatusBar, ShowsReadyAndIndicatorPanesAsWideAsTheirTexts)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    run.idle();
    CStatusBar& bar = run.frame()->m_statusBar;
    // Pane 0 holds the message, and the other three are the lock-key indicators.
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetPaneText(0), CString("Ready"));
    // The checks below take labels[i] as pane i, so they rely on the labels being found in the
    // order of the panes.
    const QList<QLabel*> labels = bar.statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(bar.GetPaneText(i), CString()) << "offscreen there is no lock-key state";
        QLabel* pane = labels[i];
        // The panes are empty here, so the width is measured from the text each would show: the
        // space is reserved beforehand. The checks below allow up to 20 pixels around it.
        const int textWidth = pane->fontMetrics().horizontalAdvance(i == 1 ? "CAP" : i == 2 ? "NUM" : "SCRL");
        EXPECT_GE(pane->width(), textWidth);
        EXPECT_LE(pane->width(), textWidth + 20);
    }
    // QStatusBar hides its ordinary widgets while a temporary message is shown, so the Ready pane
    // gives way and comes back once the message is cleared.
    bar.statusBar()->showMessage("Open an existing document");
    EXPECT_TRUE(labels[0]->isHidden());
    bar.statusBar()->clearMessage();
    EXPECT_FALSE(labels[0]->isHidden()) << "Ready is back once the prompt goes";
}

struct MissingResourceCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    AfxResourceSet (*reduce)(TestResources&);
};

void PrintTo(const MissingResourceCase& row, std::ostream* os)
{
    *os << row.name;
}

class MissingResource : public ::testing::TestWithParam<MissingResourceCase> {};

TEST_P(MissingResource, MakesTheFrameFailSoNoWindowIsCreated)
{
    TestResources resources;
    const AfxResourceSet reduced = GetParam().reduce(resources);
    // The application is given the address of reduced, so both reduced and run are locals here and
    // reduced, declared first, outlives run.
    StartedTestApp run({}, &reduced);
    EXPECT_FALSE(run.started());
    EXPECT_EQ(run.app().m_pMainWnd, nullptr);
    // The main window pointer alone would not show a frame left behind half made, so the frame
    // windows are counted too.
    EXPECT_EQ(frameWindowCount(), 0);
}

// Each row takes away a single resource, so a start that fails points to that one.
INSTANTIATE_TEST_SUITE_P(
    OnCreate, MissingResource,
    ::testing::Values(
        MissingResourceCase{"ToolBar", [](TestResources& r) { return r.withoutToolBar(); }},
        MissingResourceCase{"ToolBarBitmap", [](TestResources& r) { return r.withoutBitmap(); }},
        MissingResourceCase{"CapsIndicatorText",
                            [](TestResources& r) { return r.withoutString(ID_INDICATOR_CAPS); }},
        MissingResourceCase{"ScrollIndicatorText",
                            [](TestResources& r) { return r.withoutString(ID_INDICATOR_SCRL); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
