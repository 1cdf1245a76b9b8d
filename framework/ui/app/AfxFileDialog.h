#pragma once

#include <afx/core/objects/AfxTypes.h>
#include <afx/core/strings/CString.h>

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class FolderEntriesModel;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

// One entry of a file dialog's list of types after All Files: its name and
// the patterns it shows ("*.txt"), and for Save As the extension a name takes
// when the user picks it (".png"; empty leaves the name as it is).
struct AfxFileFilter {
    CString name;
    CString patterns;
    CString extension;
};

// The framework's Open and Save As dialog. It lists a folder as the system
// does, every entry whatever its name's bytes or its kind (pipes, devices,
// links that lead nowhere), and hands back the chosen name as bytes: a name
// that is no UTF-8, in a folder whose name is none either, comes back as it
// is on disk. Open takes any name that is no folder and leaves the checks to
// the program's own open step; Save As asks before it names an entry that
// is there. The folder, the folders visited, the sort order and whether
// hidden entries show are kept for the rest of the run.
class AfxFileDialog : public QDialog {
    Q_OBJECT

public:
    AfxFileDialog(QWidget* owner, BOOL bOpenFileDialog, const CString& start,
                  const std::vector<AfxFileFilter>& filters);
    ~AfxFileDialog() override;

    bool isOpenDialog() const { return m_bOpen; }
    QStringList nameFilters() const;
    QString selectedNameFilter() const;
    void selectNameFilter(const QString& entry);
    // The folder listed, as bytes.
    const std::string& folder() const;
    // Lists folder; false, after a message, when it cannot be listed.
    bool setFolder(const std::string& folder);
    // The name chosen, as bytes, once the dialog is accepted.
    const CString& selectedFile() const { return m_selected; }

    void accept() override;

signals:
    // The entry of the list of types the user picked.
    void filterSelected(const QString& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWidgets();
    void connectWidgets();
    void startAt(const CString& start);
    bool showFolder(const std::string& folder);
    void goBack();
    void goForward();
    void goUp();
    void makeFolder();
    void activate(const QModelIndex& index);
    void pick(const QModelIndex& index);
    void fillLookIn();
    void measureColumns();
    void fitNameColumn();
    void typeChosen(int index);
    void updateAcceptButton();
    bool mayReplace(const CString& path);

    bool m_bOpen;
    std::vector<AfxFileFilter> m_filters;
    FolderEntriesModel* m_pEntries = nullptr;
    QComboBox* m_pLookIn = nullptr;
    QPushButton* m_pBack = nullptr;
    QPushButton* m_pForward = nullptr;
    QPushButton* m_pUp = nullptr;
    QPushButton* m_pNewFolder = nullptr;
    QListWidget* m_pPlaces = nullptr;
    QTreeView* m_pView = nullptr;
    QLineEdit* m_pName = nullptr;
    QComboBox* m_pTypes = nullptr;
    QPushButton* m_pAccept = nullptr;
    std::vector<std::string> m_back;
    std::vector<std::string> m_forward;
    // The entry picked in the list, whose bytes the name shown stands for.
    QString m_pickedShown;
    std::string m_pickedName;
    CString m_selected;
    int m_otherColumnsWidth = 0;
};

using AfxFileDialogPtr = std::unique_ptr<AfxFileDialog>;

// An Open or Save As dialog starting at start (a folder, or a file's name),
// whose list of types has All Files first, chosen at the start, then the
// filters given. In Save As, picking a type with an extension gives the name
// that extension.
AfxFileDialogPtr AfxMakeFileDialog(QWidget* owner, BOOL bOpenFileDialog, const CString& start,
                                   const std::vector<AfxFileFilter>& filters);

// Whether the platform has a keyboard (a compositor without a seat has none);
// only then does a dialog start with its name field focused.
bool AfxHasKeyboard();

// The entry of the list for a filter, "Name (patterns)".
QString AfxFilterEntry(const AfxFileFilter& filter);

// name with its extension, the part after its last dot (not a leading one),
// replaced by extension, or extension added where it has none.
QString AfxNameWithExtension(const QString& name, const QString& extension);
