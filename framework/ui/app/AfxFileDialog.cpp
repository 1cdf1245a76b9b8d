#include "AfxFileDialog.h"

#include <afx/ui/app/AfxFileDialogSettings.h>
#include <afx/ui/dialogs/ModalBoxActions.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace {

const char allFiles[] = "All Files (*)";

QString fromUtf8(const CString& text)
{
    return QString::fromUtf8(text.GetString());
}

// Qt's dialog, which reads its state again when it makes its widgets only as
// it shows.
class RunFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void setVisible(bool visible) override
    {
        const AfxFileDialogSettings settings;
        QFileDialog::setVisible(visible);
    }
};

// Room for the detail view's columns at the dialog's font: the places beside
// it, a name of some length, and the size, type and date of a file whole. Qt's
// own first size cuts the size column short ("832…tes").
QSize roomForColumns(const QFileDialog& dialog)
{
    constexpr int charactersAcross = 118;
    constexpr int linesDown = 30;
    const QFontMetrics metrics(dialog.font());
    QSize size(metrics.averageCharWidth() * charactersAcross, metrics.lineSpacing() * linesDown);
    size = size.expandedTo(dialog.sizeHint());
    if (const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    return size;
}

// Each column of the detail view but the name wide enough for what it shows
// of the folder's files, and the name the rest of the view: Qt's own widths
// cut the size, type and date short. The user may resize them afterwards.
void fitColumns(QTreeView* view)
{
    QHeaderView* header = view->header();
    if (!header || header->count() < 2)
        return;
    int others = 0;
    for (int column = 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int width = std::max({header->sectionSize(column), header->sectionSizeHint(column),
                                    static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column)});
        header->resizeSection(column, width);
        others += width;
    }
    header->resizeSection(0, std::max(header->sectionSize(0), view->viewport()->width() - others));
}

} // namespace

void AfxFileDialogDeleter::operator()(QFileDialog* dialog) const
{
    const AfxFileDialogSettings settings;
    delete dialog;
}

QString AfxFilterEntry(const AfxFileFilter& filter)
{
    return fromUtf8(filter.name) + " (" + fromUtf8(filter.patterns) + ")";
}

QString AfxNameWithExtension(const QString& name, const QString& extension)
{
    const qsizetype nameStart = name.lastIndexOf('/') + 1;
    const qsizetype dot = name.lastIndexOf('.');
    const QString stem = dot > nameStart ? name.left(dot) : name;
    return stem + extension;
}

AfxFileDialogPtr AfxMakeFileDialog(QWidget* owner, BOOL bOpenFileDialog, const QString& start,
                                   const std::vector<AfxFileFilter>& filters)
{
    const AfxFileDialogSettings settings;
    AfxFileDialogPtr dialog(new RunFileDialog(owner, bOpenFileDialog ? "Open" : "Save As", start));
    // Qt's own dialog in every desktop's theme: a platform's dialog (GTK's) takes
    // none of the hints a modal box gives the window manager, and Save As needs
    // Qt's name field to follow the list of types.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    AfxOfferOnlyModalBoxActions(dialog.get());
    dialog->resize(roomForColumns(*dialog));
    auto* details = dialog->findChild<QTreeView*>("treeView");
    auto* files = dialog->findChild<QFileSystemModel*>();
    if (details && files)
        QObject::connect(files, &QFileSystemModel::directoryLoaded, details,
                         [details] { fitColumns(details); });
    QStringList entries{allFiles};
    for (const AfxFileFilter& filter : filters)
        entries << AfxFilterEntry(filter);
    if (bOpenFileDialog) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    }
    dialog->setNameFilters(entries);
    dialog->selectNameFilter(allFiles);
    if (bOpenFileDialog)
        return dialog;

    QFileDialog* saveAs = dialog.get();
    QObject::connect(saveAs, &QFileDialog::filterSelected, saveAs, [saveAs, filters](const QString& entry) {
        auto* nameField = saveAs->findChild<QLineEdit*>("fileNameEdit");
        for (const AfxFileFilter& filter : filters) {
            if (AfxFilterEntry(filter) != entry || filter.extension.IsEmpty())
                continue;
            if (nameField && !nameField->text().isEmpty())
                nameField->setText(AfxNameWithExtension(nameField->text(), fromUtf8(filter.extension)));
            return;
        }
    });
    return dialog;
}
