/*
 * Checks dialog boxes built from templates: where their controls land, how a box closes, which
 * hooks run and when a template is refused. Most tests of a shown box go through runModal, which
 * inspects and closes it from a timer while DoModal blocks. The fixtures supply the test resources
 * and an application that offers them, which must exist before a dialog looks up its template.
 * Expected positions are worked out here from the font, apart from the framework's own conversion,
 * which has tests of its own at the end.
 */
#include "TestResources.h"

#include "AnsweringApp.h"
#include "RowTestName.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/resources/AfxStyles.h>
#include <afx/ui/dialogs/AfxDialogControls.h>
#include <afx/ui/dialogs/AfxDialogUnits.h>
#include <afx/ui/dialogs/CDialog.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Runs inspect on the modal box once it shows, then closes it with close; a
// box that never shows, or survives close, is ended after a few seconds so
// that a fault fails the test instead of hanging it.
INT_PTR runModal(CDialog& dialog, const std::function<void(QDialog*)>& inspect,
                 const std::function<void(QDialog*)>& close)
{
    // Queued before DoModal because that call blocks: the timer fires once the box's own event
    // loop runs, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no modal box is shown";
            return;
        }
        inspect(box);
        close(box);
    });
    // A local timer, so returning from this function destroys it and it cannot fire into a later
    // test. Until then it allows 5000 milliseconds.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the box did not close";
            box->done(-2);
        }
    });
    watchdog.start(5000);
    return dialog.DoModal();
}

// The base units a person would work out from the box's font: the average
// width of the 52 letters, rounded, and the line height.
QSize expectedBaseUnits(const QFont& font)
{
    // Dividing by 52.0 keeps the fraction for the rounding; an integer division would cut it off
    // first.
    const QFontMetrics metrics(font);
    const double average =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
    return QSize(static_cast<int>(std::lround(average)), metrics.height());
}

// Turns dialog units into pixels: a unit is a quarter of the base width across and an eighth of
// the base height down. With a base of 6 by 13, 50 units across give 75 pixels and 14 down give
// 22.75, rounded to 23. Position and size are rounded separately, not the right and bottom edges.
QRect pixels(int x, int y, int cx, int cy, QSize base)
{
    const auto across = [&](int units) { return static_cast<int>(std::lround(units * base.width() / 4.0)); };
    const auto down = [&](int units) { return static_cast<int>(std::lround(units * base.height() / 8.0)); };
    return QRect(across(x), down(y), across(cx), down(cy));
}

// The test program's resources, its about box among them, for one test.
template <typename Base = ::testing::Test> class WithTestResources : public Base {
protected:
    // Declared before app, whose initialiser takes the address of this set. Destruction runs the
    // other way, so the resources outlive the application that reads them.
    TestResources resources;
    CoreTestApp app{&resources.set()};
};

class AboutBoxTest : public WithTestResources<> {
protected:
    void SetUp() override
    {
        // The owner needs a known place on the screen and has to be shown before the box opens,
        // because the test compares the centres of the two.
        owner.setGeometry(100, 80, 640, 480);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        ownerWnd.AttachWidget(&owner);
    }
    // Detaches the window object while the widget still exists; both are destroyed after this.
    void TearDown() override { ownerWnd.AttachWidget(nullptr); }

    QWidget owner;
    CWnd ownerWnd;
};

TEST_F(AboutBoxTest, ShowsTheTemplatesControlsPlacedInDialogUnits)
{
    CDialog about(IDD_TESTABOUT, &ownerWnd);
    const INT_PTR result = runModal(
        about,
        [&](QDialog* box) {
            EXPECT_EQ(box->windowTitle(), "About testpad");
            EXPECT_TRUE(box->isModal());
            const QSize base = expectedBaseUnits(box->font());
            EXPECT_GT(base.width(), 3);
            EXPECT_GT(base.height(), 7);
            EXPECT_EQ(box->size(), pixels(0, 0, 235, 55, base).size());
            // The centres are whole pixels, so a small distance is allowed for rounding.
            EXPECT_LE((box->geometry().center() - owner.geometry().center()).manhattanLength(), 2)
                << "centred over the owner";

            // The controls are told apart by their index, so they must be created in the
            // template's order. A failed ASSERT in here leaves just this lambda, and runModal
            // still goes on to close the box.
            const QList<QWidget*> controls = box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            ASSERT_EQ(controls.size(), 4);
            auto* icon = qobject_cast<QLabel*>(controls[0]);
            ASSERT_NE(icon, nullptr);
            // Just the corner is compared, because the template's size of 20 by 20 units does not
            // apply to the icon.
            EXPECT_EQ(icon->pos(), pixels(11, 17, 20, 20, base).topLeft());
            EXPECT_EQ(icon->size(), QSize(32, 32)) << "an icon control takes its icon's size";
            EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));

            auto* version = qobject_cast<QLabel*>(controls[1]);
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(version->text(), "testpad Version 0.1");
            EXPECT_EQ(version->geometry(), pixels(40, 10, 119, 8, base));
            auto* copyright = qobject_cast<QLabel*>(controls[2]);
            ASSERT_NE(copyright, nullptr);
            EXPECT_EQ(copyright->text(), "A program of the framework's tests");
            EXPECT_EQ(copyright->geometry(), pixels(40, 25, 119, 8, base));

            auto* ok = qobject_cast<QPushButton*>(controls[3]);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->text(), "OK");
            EXPECT_TRUE(ok->isDefault());
            EXPECT_EQ(ok->geometry(), pixels(178, 7, 50, 14, base));
            for (QWidget* control : controls)
                EXPECT_TRUE(control->isVisible());
        },
        [](QDialog* box) { box->done(-3); });
    EXPECT_EQ(result, IDCANCEL) << "a box closed without EndDialog counts as cancelled";
}

// One way for a user to close the box, and the result DoModal must then return.
struct ClosingRow {
    const char* name;
    std::function<void(QDialog*)> close;
    INT_PTR result;
};

void PrintTo(const ClosingRow& row, std::ostream* os)
{
    *os << row.name;
}

class AboutBoxClosingTest : public WithTestResources<::testing::TestWithParam<ClosingRow>> {};

TEST_P(AboutBoxClosingTest, Closes)
{
    CDialog about(IDD_TESTABOUT);
    EXPECT_EQ(runModal(
                  about, [](QDialog*) {}, GetParam().close),
              GetParam().result);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// QTest sends a key straight to the widget it is given, so this picks the one that would get it
// from the keyboard: the child with the focus, or the box itself if none has it.
QWidget* focusOrBox(QDialog* box)
{
    return box->focusWidget() ? box->focusWidget() : box;
}

// The box has a single push button, so findChild without a name finds OK. Enter must count as OK,
// while Escape and the window's close command both count as Cancel.
INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxClosingTest,
    ::testing::Values(
        ClosingRow{"OkButton",
                   [](QDialog* box) { QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton); },
                   IDOK},
        ClosingRow{"Enter", [](QDialog* box) { QTest::keyClick(focusOrBox(box), Qt::Key_Return); }, IDOK},
        ClosingRow{"Escape", [](QDialog* box) { QTest::keyClick(focusOrBox(box), Qt::Key_Escape); },
                   IDCANCEL},
        ClosingRow{"CloseBox", [](QDialog* box) { box->close(); }, IDCANCEL}),
    RowTestName<ClosingRow>);

// A dialog of a program's kind: it overrides the hooks and counts the calls.
class CRecordingDialog : public CDialog {
public:
    CRecordingDialog() : CDialog(IDD_TESTABOUT) {}

    int m_nLoads = 0;
    int m_nSaves = 0;
    // Makes the first OK fail. OnOK clears it, so the second one goes through.
    bool m_bRefuseOK = true;

protected:
    // The same hook serves both directions: m_bSaveAndValidate is set when the controls are read
    // back and clear when they are filled.
    void DoDataExchange(CDataExchange* pDX) override { ++(pDX->m_bSaveAndValidate ? m_nSaves : m_nLoads); }
    void OnOK() override
    {
        if (m_bRefuseOK) {
            m_bRefuseOK = false;
            return;
        }
        // The base class reads the controls back and ends the box. Returning earlier skips both,
        // which is why two clicks on OK count as one save.
        CDialog::OnOK();
    }
};

class DialogHooksTest : public WithTestResources<> {};

TEST_F(DialogHooksTest, OverridesReachTheCommandsAndTheDataExchange)
{
    CRecordingDialog dialog;
    const INT_PTR result = runModal(
        dialog, [](QDialog*) {},
        [](QDialog* box) {
            auto* ok = box->findChild<QPushButton*>();
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_TRUE(box->isVisible()) << "the override kept the box open";
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nLoads, 1) << "OnInitDialog fills the controls";
    EXPECT_EQ(dialog.m_nSaves, 1) << "OK reads them back";
}

TEST_F(DialogHooksTest, MissingTemplateFailsWithoutShowingAnything)
{
    // The set has no dialog under this id, so DoModal returns -1 without entering an event loop
    // and no timer is needed to close anything.
    CDialog dialog(IDR_TESTWINDOW);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(DialogTemplate, UnknownControlKindFailsTheBox)
{
    // One control of a kind the framework does not build is enough to fail the whole box; it is
    // not shown with the control left out.
    const AfxDialogItem items[] = {{"EDIT", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, 5, ""}};
    const AfxDialogResource dialogs[] = {{100, WS_POPUP | WS_CAPTION, 0, 0, 50, 20, "x", nullptr, 0, items}};
    AfxResourceSet withEdit;
    withEdit.dialogs = dialogs;
    const CoreTestApp app(&withEdit);
    CDialog dialog(100);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(DialogFont, TemplateFontWhenInstalledSystemFontOtherwise)
{
    // This case needs the DejaVu Sans font on the machine that runs the tests. The two after it,
    // an unknown family and a template that names no font, must both give Qt's font for dialogs.
    const AfxDialogResource dejaVu{1, WS_POPUP | DS_SETFONT, 0, 0, 10, 10, "", "DejaVu Sans", 8, {}};
    const QFont font = AfxDialogFont(dejaVu);
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSize(), 8);

    const AfxDialogResource missing{1, WS_POPUP | DS_SETFONT, 0, 0, 10, 10, "", "No Such Font Family", 8, {}};
    EXPECT_EQ(AfxDialogFont(missing), QApplication::font("QDialog"));
    const AfxDialogResource unnamed{1, WS_POPUP, 0, 0, 10, 10, "", nullptr, 0, {}};
    EXPECT_EQ(AfxDialogFont(unnamed), QApplication::font("QDialog"));
}

TEST(DialogUnits, BaseUnitsAreTheRoundedAverageLetterWidthAndTheLineHeight)
{
    // Several sizes are tried because the average width is rounded, and a cut-off fraction might
    // not show at a single size.
    for (const int pointSize : {7, 8, 9, 10, 11, 12, 14, 16}) {
        const QFont font("DejaVu Sans", pointSize);
        EXPECT_EQ(AfxDialogBaseUnits(font), expectedBaseUnits(font)) << pointSize << " points";
    }
}

TEST(DialogTemplate, OnlyTheDefaultPushButtonIsTheDefault)
{
    // Two push buttons that differ in style, and a static that lacks WS_VISIBLE and SS_NOPREFIX.
    // In the static, "&&" stands for one ampersand and a single "&" marks a mnemonic, so "Fish &&
    // &Chips" must read "Fish & Chips".
    const AfxDialogItem items[] = {
        {"BUTTON", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 40, 14, 3, "&Other"},
        {"BUTTON", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 0, 40, 14, IDOK, "OK"},
        {"STATIC", WS_CHILD | SS_LEFT, 0, 20, 40, 8, -1, "Fish && &Chips"},
    };
    const AfxDialogResource resource{1, WS_POPUP, 0, 0, 100, 30, "", nullptr, 0, items};
    QWidget box;
    std::vector<int> clicked;
    // The callback gets the id of the button that was clicked, so the list at the end, 3 and then
    // IDOK, shows that each button reports its own.
    ASSERT_TRUE(
        AfxCreateDialogControls(&box, resource, QSize(6, 13), [&](int nID) { clicked.push_back(nID); }));
    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_FALSE(buttons[0]->isDefault());
    EXPECT_TRUE(buttons[1]->isDefault());
    EXPECT_EQ(buttons[0]->text(), "&Other") << "a button's mnemonic stays for Qt";
    auto* label = box.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Fish & Chips") << "a static without SS_NOPREFIX reads its mnemonics";
    EXPECT_TRUE(label->isHidden()) << "not WS_VISIBLE";
    buttons[0]->click();
    buttons[1]->click();
    EXPECT_EQ(clicked, (std::vector<int>{3, IDOK}));
}

TEST(DialogUnits, ScaleByAQuarterAcrossAndAnEighthDown)
{
    // Across, 4 * 6 / 4 = 6 and 50 * 6 / 4 = 75. Down, 8 * 13 / 8 = 13 and 14 * 13 / 8 = 22.75,
    // which rounds to 23.
    EXPECT_EQ(AfxDialogUnitsToPixels(4, 8, 50, 14, QSize(6, 13)), QRect(6, 13, 75, 23));
    // The exact values are 1.75, 1.875, 5.25 and 5.625, so this row has fractions that round up
    // and one that rounds down.
    EXPECT_EQ(AfxDialogUnitsToPixels(1, 1, 3, 3, QSize(7, 15)), QRect(2, 2, 5, 6)) << "rounded to nearest";
}

} // namespace
