/*
 * Builds the Open and Save As dialogs with their type lists, and lets a chosen type change the
 * extension of the name being saved. An AfxFileDialogSettings object is held around the dialog's
 * making, showing and deletion. The filter text links the list to its handler: AfxFilterEntry
 * writes each entry and later recognises the chosen one.
 */
#include "AfxFileDialog.h"

#include <afx/ui/app/AfxFileDialogSettings.h>
#include <afx/ui/dialogs/ModalBoxActions.h>

#include <QFileDialog>
#include <QLineEdit>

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
        // Declared first, so that it lasts until the base call, which may make the widgets, has
        // returned.
        const AfxFileDialogSettings settings;
        QFileDialog::setVisible(visible);
    }
};

} // namespace

void AfxFileDialogDeleter::operator()(QFileDialog* dialog) const
{
    // Must still be alive while the dialog's destructor runs.
    const AfxFileDialogSettings settings;
    delete dialog;
}

QString AfxFilterEntry(const AfxFileFilter& filter)
{
    // The name "Text" and patterns "*.txt" give "Text (*.txt)". The save handler compares whole
    // entries, so both uses must go through this function.
    return fromUtf8(filter.name) + " (" + fromUtf8(filter.patterns) + ")";
}

QString AfxNameWithExtension(const QString& name, const QString& extension)
{
    const qsizetype nameStart = name.lastIndexOf('/') + 1;
    const qsizetype dot = name.lastIndexOf('.');
    // Only a dot inside the last path part, and not its first character, starts an extension. With
    // ".txt", "a.d/notes" becomes "a.d/notes.txt", ".profile" becomes ".profile.txt" and
    // "notes.md" becomes "notes.txt".
    const QString stem = dot > nameStart ? name.left(dot) : name;
    return stem + extension;
}

AfxFileDialogPtr AfxMakeFileDialog(QWidget* owner, BOOL bOpenFileDialog, const QString& start,
                                   const std::vector<AfxFileFilter>& filters)
{
    // Declared before the dialog, so it covers the whole setup.
    const AfxFileDialogSettings settings;
    AfxFileDialogPtr dialog(new RunFileDialog(owner, bOpenFileDialog ? "Open" : "Save As", start));
    AfxOfferOnlyModalBoxActions(dialog.get());
    QStringList entries{allFiles};
    for (const AfxFileFilter& filter : filters)
        entries << AfxFilterEntry(filter);
    if (bOpenFileDialog) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        // Qt's own dialog, whose name field the type list can change.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    }
    dialog->setNameFilters(entries);
    dialog->selectNameFilter(allFiles);
    // Opening needs an existing file, so its name is not rewritten.
    if (bOpenFileDialog)
        return dialog;

    QFileDialog* saveAs = dialog.get();
    // The handler outlives this call, so it copies the filters. It takes a plain pointer because
    // the dialog, also the connection's context, owns the handler.
    QObject::connect(saveAs, &QFileDialog::filterSelected, saveAs, [saveAs, filters](const QString& entry) {
        // Found by the object name Qt gives the field in its own dialog; without it the name stays
        // as typed.
        auto* nameField = saveAs->findChild<QLineEdit*>("fileNameEdit");
        for (const AfxFileFilter& filter : filters) {
            // A type without an extension leaves the name alone, and so does the all-files entry
            // unless a filter repeats its text.
            if (AfxFilterEntry(filter) != entry || filter.extension.IsEmpty())
                continue;
            // An empty field stays empty instead of turning into a bare ".txt".
            if (nameField && !nameField->text().isEmpty())
                nameField->setText(AfxNameWithExtension(nameField->text(), fromUtf8(filter.extension)));
            return;
        }
    });
    return dialog;
}
