/*
 * Renders the program's artwork to picture files through the same loaders the program uses. The
 * main function builds a sheet with the toolbar on top and the icons below it on a light and a
 * dark row, saves it, and then optionally photographs the about box. The Qt application must exist
 * before any widget, and the resource set is handed to the CAppCore object before anything is
 * loaded by id. Exit code 2 means wrong usage, 1 a failed load or write.
 */
#include "SinuscribeResources.h"
#include "resource.h"
#include <afx/core/app/CAppCore.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/ui/dialogs/CDialog.h>
#include <afx/ui/windows/AfxImages.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

// Shows the about box as the program does and saves a picture of it.
bool saveAboutBox(const QString& path)
{
    CDialog about(IDD_ABOUT);
    bool saved = false;
    // Queued before DoModal, which does not return until the box closes; the timer fires inside
    // the dialog's own event loop, when the box is the active modal widget. The captured locals
    // are still alive then, because DoModal is running in this function.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            saved = box->grab().save(path);
            // Ends the modal loop, so no one has to press OK.
            box->done(IDOK);
        }
    });
    about.DoModal();
    return saved;
}

} // namespace

// Draws the toolbar and both icons through the layer's loaders, as the program
// shows them, into a PNG for a person to judge, and the about box into a
// second one. Run it once with QT_SCALE_FACTOR=2 to see the high-density images.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: artwork_preview OUT.png [ABOUT.png]\n");
        return 2;
    }
    CAppCore app(&SinuscribeResources());

    QWidget sheet;
    auto* layout = new QVBoxLayout(&sheet);
    auto* toolBar = new QToolBar;
    toolBar->setIconSize(QSize(16, 15));
    const auto buttons = AfxLoadToolBarButtons(IDR_MAINWINDOW);
    if (!buttons) {
        std::fprintf(stderr, "artwork_preview: the toolbar cannot be loaded\n");
        return 1;
    }
    for (const AfxToolBarButton& button : *buttons) {
        // An id of 0 marks a separator, which has no icon or action.
        if (button.nID == 0) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = toolBar->addAction(button.icon, QString());
        // Cut, copy and paste are disabled so that the sheet also shows how grayed buttons look.
        const bool hasHandler =
            button.nID != ID_EDIT_CUT && button.nID != ID_EDIT_COPY && button.nID != ID_EDIT_PASTE;
        action->setEnabled(hasHandler);
    }
    layout->addWidget(toolBar);

    for (const QColor background : {QColor(Qt::white), QColor(64, 64, 64)}) {
        auto* row = new QWidget;
        // A plain child widget does not paint its palette's window colour unless this is set, and
        // both rows would look alike.
        row->setAutoFillBackground(true);
        QPalette palette = row->palette();
        palette.setColor(QPalette::Window, background);
        row->setPalette(palette);
        auto* rowLayout = new QHBoxLayout(row);
        for (const UINT nIcon : {IDR_MAINWINDOW, IDI_DOCUMENT}) {
            const QIcon icon = AfxLoadIcon(nIcon);
            // Two icons at three sizes give six pictures in each row.
            for (const int size : {16, 32, 48}) {
                auto* label = new QLabel;
                label->setPixmap(icon.pixmap(QSize(size, size)));
                rowLayout->addWidget(label);
            }
        }
        // Takes up the spare width, so the icons stay together at the left.
        rowLayout->addStretch();
        layout->addWidget(row);
    }

    sheet.show();
    const QPixmap picture = sheet.grab();
    if (!picture.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "artwork_preview: cannot write \"%s\"\n", argv[1]);
        return 1;
    }
    // Reached only once the sheet is saved, so a failure here still leaves the first picture on
    // disk.
    if (argc == 3 && !saveAboutBox(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "artwork_preview: cannot write \"%s\"\n", argv[2]);
        return 1;
    }
    return 0;
}
