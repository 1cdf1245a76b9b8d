#include "DesktopInput.h"
#include "DesktopWait.h"
#include "ProgramOnTheDesktop.h"
#include "resource.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/bars/CToolBar.h>
#include <afx/ui/bars/ToolBarDock.h>
#include <afx/ui/menus/CommandActions.h>
#include <afx/ui/windows/AfxImages.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QRubberBand>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct CaptionDragRow {
    const char* name;
    // Where the caption is let go: a point of the view, as fractions of its
    // width and height, or, with none, beside the main window on the desktop.
    bool ontoTheView;
    double across;
    double down;
    // Where the bar is then: floating, or docked on that edge.
    bool floating;
    Qt::DockWidgetArea area;
};

void PrintTo(const CaptionDragRow& row, std::ostream* os)
{
    *os << row.name;
}

class FloatingToolBarCaption : public ProgramOnTheDesktop,
                               public ::testing::WithParamInterface<CaptionDragRow> {};

// A floating bar has a caption above its buttons, thicker than the grip it has
// when docked; dragged by it, the bar moves with the pointer, and let go on an
// edge of the view it docks there.
TEST_P(FloatingToolBarCaption, DragsTheBarAndDocksItOnAnEdge)
{
    const CaptionDragRow& row = GetParam();
    auto* window = static_cast<QMainWindow*>(run.window());
    ToolBarDock* dock = dynamic_cast<CToolBar*>(run.frame()->GetControlBar(AFX_IDW_TOOLBAR))->dock();
    QWidget* caption = dock->titleBarWidget();
    ASSERT_TRUE(desktopWaitUntil([&] { return dock->isVisible() && caption->isVisible(); }));
    const int gripThickness = caption->width();
    dock->setFloating(true);
    ASSERT_TRUE(desktopWaitUntil(
        [&] { return dock->isVisible() && dock->size() == dock->sizeHint() && caption->isVisible(); }));
    EXPECT_GE(caption->height(), caption->fontMetrics().height()) << "the caption holds a line of text";
    EXPECT_GT(caption->height(), gripThickness) << "the caption is more than the grip";
    EXPECT_EQ(caption->width(), dock->widget()->width()) << "the caption spans the bar";
    EXPECT_LT(caption->y(), dock->widget()->y()) << "the caption lies above the buttons";

    const QPoint from = caption->mapToGlobal(caption->rect().center());
    const QWidget* view = window->centralWidget();
    const QPoint to = row.ontoTheView ? view->mapToGlobal(QPoint(static_cast<int>(view->width() * row.across),
                                                                 static_cast<int>(view->height() * row.down)))
                                      : window->frameGeometry().topRight() + QPoint(120, 100);
    const QPoint barBefore = dock->frameGeometry().topLeft();
    ASSERT_TRUE(dragFromTo(from, to));

    if (row.floating) {
        EXPECT_TRUE(desktopWaitUntil([&] {
            return dock->frameGeometry().topLeft() == barBefore + (to - from);
        })) << "the bar is at "
            << dock->x() << "," << dock->y() << ", moved from " << barBefore.x() << "," << barBefore.y()
            << " by " << (to - from).x() << "," << (to - from).y();
        EXPECT_TRUE(dock->isFloating());
    } else {
        EXPECT_TRUE(desktopWaitUntil([&] {
            return !dock->isFloating() && window->dockWidgetArea(dock) == row.area && dock->isVisible();
        })) << (dock->isFloating() ? "floating" : "docked on another edge");
    }
    dock->setFloating(false);
}

INSTANTIATE_TEST_SUITE_P(
    ToolBar, FloatingToolBarCaption,
    ::testing::Values(CaptionDragRow{"MovedBesideTheWindow", false, 0, 0, true, Qt::NoDockWidgetArea},
                      CaptionDragRow{"DockedOnTheLeftEdge", true, 0.02, 0.5, false, Qt::LeftDockWidgetArea},
                      CaptionDragRow{"DockedOnTheRightEdge", true, 0.98, 0.5, false, Qt::RightDockWidgetArea},
                      CaptionDragRow{"DockedOnTheBottomEdge", true, 0.5, 0.97, false,
                                     Qt::BottomDockWidgetArea}),
    [](const auto& info) { return std::string(info.param.name); });

struct GripDragRow {
    const char* name;
    Qt::LayoutDirection direction;
    // The edge the bar is docked on when its grip is taken: a row along the
    // top with the grip at its leading end, or a column down the left with
    // the grip on top.
    Qt::DockWidgetArea area;
};

void PrintTo(const GripDragRow& row, std::ostream* os)
{
    *os << row.name;
}

class DockedToolBarGrip : public ProgramOnTheDesktop, public ::testing::WithParamInterface<GripDragRow> {
protected:
    void TearDown() override { QApplication::setLayoutDirection(Qt::LeftToRight); }
};

// Dragged by its grip off the edge, the docked bar floats under the pointer,
// held where its grip was taken: as far from the bar's left end as it was
// while docked or, right to left, from its right end.
TEST_P(DockedToolBarGrip, FloatsHeldWhereTheGripWasTaken)
{
    const GripDragRow& row = GetParam();
    QApplication::setLayoutDirection(row.direction);
    const bool rightToLeft = row.direction == Qt::RightToLeft;
    auto* window = static_cast<QMainWindow*>(run.window());
    ToolBarDock* dock = dynamic_cast<CToolBar*>(run.frame()->GetControlBar(AFX_IDW_TOOLBAR))->dock();
    QWidget* grip = dock->titleBarWidget();
    if (row.area != Qt::TopDockWidgetArea)
        window->addDockWidget(row.area, dock);
    const bool column = row.area == Qt::LeftDockWidgetArea;
    ASSERT_TRUE(desktopWaitUntil([&] {
        const QWidget* buttons = dock->widget();
        return dock->isVisible() && grip->isVisible() && window->dockWidgetArea(dock) == row.area &&
               (column ? grip->y() < buttons->y() : (grip->x() > buttons->x()) == rightToLeft);
    })) << "the grip is not at the bar's leading end";
    const QRect docked(dock->mapToGlobal(QPoint(0, 0)), dock->size());
    const QPoint from = grip->mapToGlobal(grip->rect().center());
    const QPoint to = window->frameGeometry().bottomLeft() + QPoint(window->width() / 2, 80);
    // How far the grip was taken from the bar's leading end and its top.
    const int along = rightToLeft ? docked.right() - from.x() : from.x() - docked.left();
    const int down = from.y() - docked.top();
    // Scaled, the pointer's place on the X server is a logical pixel rounded
    // either way.
    const int slack = dock->devicePixelRatioF() > 1 ? 1 : 0;
    const auto near = [slack](int held, int taken) { return std::abs(held - taken) <= slack; };

    ASSERT_TRUE(pressAndMove(from, to));
    const auto heldAlong = [&] {
        const QRect floating = dock->frameGeometry();
        return rightToLeft ? floating.right() - to.x() : to.x() - floating.left();
    };
    EXPECT_TRUE(desktopWaitUntil([&] {
        return dock->isFloating() && dock->size() == dock->sizeHint() && near(heldAlong(), along) &&
               near(to.y() - dock->frameGeometry().top(), down);
    })) << (dock->isFloating() ? "" : "docked; ")
        << "held " << heldAlong() << " from the leading end and " << to.y() - dock->frameGeometry().top()
        << " from the top, taken " << along << " and " << down;
    ASSERT_TRUE(releaseButton());
    ASSERT_TRUE(desktopWaitUntil([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
    EXPECT_TRUE(desktopWaitUntil([&] { return dock->isFloating() && near(heldAlong(), along); }))
        << "let go, the bar moved to " << dock->x() << "," << dock->y();
    dock->setFloating(false);
}

INSTANTIATE_TEST_SUITE_P(
    ToolBar, DockedToolBarGrip,
    ::testing::Values(GripDragRow{"LeftToRight", Qt::LeftToRight, Qt::TopDockWidgetArea},
                      GripDragRow{"RightToLeft", Qt::RightToLeft, Qt::TopDockWidgetArea},
                      GripDragRow{"LeftToRightFromTheLeftEdge", Qt::LeftToRight, Qt::LeftDockWidgetArea},
                      GripDragRow{"RightToLeftFromTheLeftEdge", Qt::RightToLeft, Qt::LeftDockWidgetArea}),
    [](const auto& info) { return std::string(info.param.name); });

struct DropPreviewRow {
    const char* name;
    // Where the caption is held, as fractions of the view's width and height.
    double across;
    double down;
    Qt::DockWidgetArea area;
};

void PrintTo(const DropPreviewRow& row, std::ostream* os)
{
    *os << row.name;
}

class ToolBarDropPreview : public ProgramOnTheDesktop,
                           public ::testing::WithParamInterface<DropPreviewRow> {};

// Held by its caption over an edge, the floating bar is previewed there as
// thick as it is once docked on that edge: as wide on a side edge, as high on
// the bottom one, however wide its floating window is.
TEST_P(ToolBarDropPreview, IsAsThickAsTheDockedBar)
{
    const DropPreviewRow& row = GetParam();
    auto* window = static_cast<QMainWindow*>(run.window());
    ToolBarDock* dock = dynamic_cast<CToolBar*>(run.frame()->GetControlBar(AFX_IDW_TOOLBAR))->dock();
    QWidget* caption = dock->titleBarWidget();
    ASSERT_TRUE(desktopWaitUntil([&] { return dock->isVisible() && caption->isVisible(); }));
    dock->setFloating(true);
    ASSERT_TRUE(desktopWaitUntil(
        [&] { return dock->isVisible() && dock->size() == dock->sizeHint() && caption->isVisible(); }));
    const bool sideEdge = row.area == Qt::LeftDockWidgetArea || row.area == Qt::RightDockWidgetArea;
    const auto thickness = [&](QSize size) { return sideEdge ? size.width() : size.height(); };
    const int floatingThickness = thickness(dock->size());

    const QWidget* view = window->centralWidget();
    const QPoint to = view->mapToGlobal(
        QPoint(static_cast<int>(view->width() * row.across), static_cast<int>(view->height() * row.down)));
    ASSERT_TRUE(pressAndMove(caption->mapToGlobal(caption->rect().center()), to));
    const auto preview = [&]() -> const QRubberBand* {
        for (const QRubberBand* band : window->findChildren<QRubberBand*>())
            if (band->isVisible())
                return band;
        return nullptr;
    };
    EXPECT_TRUE(desktopWaitUntil([&] { return preview() != nullptr; })) << "no preview on the edge";
    const QRect previewed = preview() ? preview()->geometry() : QRect();
    ASSERT_TRUE(releaseButton());

    ASSERT_TRUE(
        desktopWaitUntil([&] { return !dock->isFloating() && window->dockWidgetArea(dock) == row.area; }));
    ASSERT_TRUE(desktopWaitUntil([&] { return dock->geometry() == previewed; }))
        << "previewed " << previewed.width() << "x" << previewed.height() << " at " << previewed.x() << ","
        << previewed.y() << ", docked " << dock->width() << "x" << dock->height() << " at " << dock->x()
        << "," << dock->y();
    EXPECT_LT(thickness(previewed.size()), floatingThickness)
        << "the floating window is thicker than the docked bar";
    dock->setFloating(false);
}

INSTANTIATE_TEST_SUITE_P(
    ToolBar, ToolBarDropPreview,
    ::testing::Values(DropPreviewRow{"OnTheLeftEdge", 0.02, 0.5, Qt::LeftDockWidgetArea},
                      DropPreviewRow{"OnTheRightEdge", 0.98, 0.5, Qt::RightDockWidgetArea},
                      DropPreviewRow{"OnTheBottomEdge", 0.5, 0.97, Qt::BottomDockWidgetArea}),
    [](const auto& info) { return std::string(info.param.name); });

// The floating bar's caption ends in a close button: clicked with the
// pointer, it hides the bar, and the View menu's Toolbar item loses its check.
TEST_F(ProgramOnTheDesktop, TheFloatingToolBarsCloseButtonHidesIt)
{
    ToolBarDock* dock = dynamic_cast<CToolBar*>(run.frame()->GetControlBar(AFX_IDW_TOOLBAR))->dock();
    dock->setFloating(true);
    auto* close = dock->findChild<QAbstractButton*>("close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(desktopWaitUntil(
        [&] { return dock->isVisible() && dock->size() == dock->sizeHint() && close->isVisible(); }));
    EXPECT_GE(close->width(), close->fontMetrics().height()) << "a target as tall as the caption's text";

    ASSERT_TRUE(clickAt(close->mapToGlobal(close->rect().center())));

    EXPECT_TRUE(desktopWaitUntil([&] { return dock->isHidden(); }));
    // Off every window, so that no later test starts with a button under it.
    ASSERT_TRUE(movePointerTo(run.window()->screen()->geometry().bottomRight()));
    QMenu* view = run.openPopup("&View");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(itemOf(view, ID_VIEW_TOOLBAR)->isChecked());
    run.frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(desktopWaitUntil([&] { return dock->isVisible() && dock->isFloating(); }));
    dock->setFloating(false);
}

// Whether every drawn pixel of icon lies at some place of shown, pixel for pixel.
bool showsWhole(const QImage& shown, const QImage& icon)
{
    for (int top = 0; top + icon.height() <= shown.height(); ++top) {
        for (int left = 0; left + icon.width() <= shown.width(); ++left) {
            bool same = true;
            for (int y = 0; y < icon.height() && same; ++y) {
                for (int x = 0; x < icon.width() && same; ++x) {
                    const QRgb drawn = icon.pixel(x, y);
                    same = qAlpha(drawn) == 0 || shown.pixel(left + x, top + y) == drawn;
                }
            }
            if (same)
                return true;
        }
    }
    return false;
}

// On the screen each button shows its image drawn for the screen's density,
// pixel for pixel: the 1x image at scale 1, the 2x image at scale 2.
TEST_F(ProgramOnTheDesktop, ToolBarButtonsShowTheirImagesForTheScreensDensity)
{
    ToolBarDock* dock = dynamic_cast<CToolBar*>(run.frame()->GetControlBar(AFX_IDW_TOOLBAR))->dock();
    ASSERT_TRUE(desktopWaitUntil([&] { return dock->isVisible(); }));
    const qreal scale = dock->devicePixelRatioF();
    const QImage strip = scale >= 2 ? AfxLoadBitmapAtTwice(IDR_MAINWINDOW) : AfxLoadBitmap(IDR_MAINWINDOW);
    ASSERT_FALSE(strip.isNull());
    const QSize size = QSize(16, 15) * (scale >= 2 ? 2 : 1);
    int nImage = 0;
    for (QToolButton* button : dock->findChildren<QToolButton*>()) {
        if (!button->defaultAction() || !button->isEnabled())
            continue;
        const UINT nID = CommandActions::commandOf(button->defaultAction());
        const int index = nID == ID_FILE_NEW ? 0 : nID == ID_FILE_OPEN ? 1 : nID == ID_FILE_SAVE ? 2 : -1;
        if (index < 0)
            continue;
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(showsWhole(shown, AfxToolBarButtonImage(strip, index, size))) << "button " << nID;
        ++nImage;
    }
    EXPECT_EQ(nImage, 3) << "New, Open and Save";
}

} // namespace
