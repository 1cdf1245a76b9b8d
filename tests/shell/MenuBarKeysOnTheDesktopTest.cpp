/*
 * Sends real key presses through the desktop to the running program and checks which menu title
 * the bar marks and whether its menu opens. The keys arrive asynchronously, so each expected state
 * is polled for, never read just once. A title counts as marked only if the bar both reports it as
 * active and paints it so. Every row ends with Escape, which must bring the bar back to rest.
 */
#include "DesktopInput.h"
#include "DesktopWait.h"
#include "ProgramOnTheDesktop.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MenuBarKeysRow {
    const char* name;
    // As xdotool names them.
    std::vector<const char*> keys;
    const char* menuTitle;
    // False asks for a title that is highlighted while its menu stays closed.
    bool opened;
};

void PrintTo(const MenuBarKeysRow& row, std::ostream* os)
{
    *os << row.name;
}

QAction* titleOf(QMenuBar* bar, const char* text)
{
    // The text is compared with its ampersand, so a row must say "&File" and not "File".
    for (QAction* action : bar->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Whether the bar draws the menu's title on the highlight, as a user sees it:
// the highlight's colour fills a good part of the title's place.
bool drawnHighlighted(QMenuBar* bar, QAction* title)
{
    const QImage image = bar->grab(bar->actionGeometry(title)).toImage();
    const QColor highlight = bar->palette().color(QPalette::Active, QPalette::Highlight);
    int highlighted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            highlighted += image.pixelColor(x, y) == highlight ? 1 : 0;
    }
    // The letters cover part of the highlight, so a quarter is enough: a title of 40 by 20 pixels
    // has 800, and more than 200 of them must match exactly.
    return highlighted > image.width() * image.height() / 4;
}

class MenuBarKeys : public ProgramOnTheDesktop, public ::testing::WithParamInterface<MenuBarKeysRow> {};

TEST_P(MenuBarKeys, HighlightTheirMenuAndOpenItWhenTheyShould)
{
    const MenuBarKeysRow& row = GetParam();
    QMenuBar* bar = static_cast<QMainWindow*>(run.window())->menuBar();
    QAction* title = titleOf(bar, row.menuTitle);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(desktopWaitUntil([&] { return bar->isVisible(); }));
    ASSERT_FALSE(drawnHighlighted(bar, title)) << "no menu is highlighted before the keys";

    // Each key goes out in a call of its own, in the row's order, so Alt_L and Right are two
    // presses and not one combination.
    for (const char* key : row.keys)
        ASSERT_TRUE(pressKeys({key}));

    // All three conditions must hold in the same look, since the active title can change before
    // the menu shows or the bar is repainted.
    EXPECT_TRUE(desktopWaitUntil([&] {
        return bar->activeAction() == title && title->menu()->isVisible() == row.opened &&
               drawnHighlighted(bar, title);
    })) << "on: "
        << (bar->activeAction() ? bar->activeAction()->text().toStdString() : "nothing")
        << (title->menu()->isVisible() ? ", open" : ", closed");
    // Escape closes the open menu and leaves the bar's keyboard mode.
    if (row.opened) {
        ASSERT_TRUE(pressKeys({"Escape"}));
        ASSERT_TRUE(desktopWaitUntil([&] { return !title->menu()->isVisible(); }));
    }
    // A row that opened its menu needs this second Escape, as the first only closed the menu; the
    // wait above keeps the two apart.
    ASSERT_TRUE(pressKeys({"Escape"}));
    EXPECT_TRUE(desktopWaitUntil([&] { return !bar->activeAction() && !drawnHighlighted(bar, title); }))
        << "on: " << (bar->activeAction() ? bar->activeAction()->text().toStdString() : "nothing")
        << (drawnHighlighted(bar, title) ? ", highlighted" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, MenuBarKeys,
    ::testing::Values(MenuBarKeysRow{"F10OpensTheFileMenu", {"F10"}, "&File", true},
                      MenuBarKeysRow{"AltAloneHighlightsTheFileMenu", {"Alt_L"}, "&File", false},
                      MenuBarKeysRow{
                          "AltThenRightHighlightsTheEditMenu", {"Alt_L", "Right"}, "&Edit", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
