/*
 * Builds and runs a file dialog for opening or saving: a places list, a folder listing, a name
 * field and a list of file types. Folder changes from the buttons, lists and keys go through
 * showFolder, which reads the folder first and touches the model, history and columns after the
 * read has succeeded. A choice ends in accept, which turns the field's text into a path, opens it
 * if it is a folder, and otherwise stores it in m_selected. Names are kept both as shown text and
 * as raw bytes, so a picked file whose name is not UTF-8 can still be found.
 */
#include "AfxFileDialog.h"

#include <afx/core/files/AfxAbsolutePath.h>
#include <afx/core/files/AfxLookWithin.h>
#include <afx/core/strings/AfxQuotedName.h>
#include <afx/ui/app/AfxQtFileName.h>
#include <afx/ui/app/FolderEntriesModel.h>
#include <afx/ui/dialogs/ModalBoxActions.h>

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDevice>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStringListModel>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands at index 0 of the type list and has no entry in m_filters, so the type at index n above 0
// is m_filters[n - 1].
const char allFiles[] = "All Files (*)";
constexpr size_t foldersRemembered = 10;
// How long the dialog waits for the file system before it says that a
// folder or a name does not answer (a hung network mount).
constexpr std::chrono::milliseconds answerBound{4000};

// What the dialog keeps for the rest of the run, and no longer.
struct RunState {
    // Empty until a dialog is first accepted; startAt then falls back on the process's current
    // folder.
    std::string lastFolder;
    // The latest visited comes first, without repeats, as remember keeps it.
    std::vector<std::string> recentFolders;
    int sortColumn = FolderEntriesModel::NameColumn;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    bool bShowsHidden = false;
};

RunState& runState()
{
    // Made at the first call and shared by all the dialogs of the run, so a sort order or
    // hidden-files choice made in one carries over to the next.
    static RunState state;
    return state;
}

QString fromUtf8(const CString& text)
{
    return QString::fromUtf8(text.GetString());
}

// For names as the file system gives them. Their bytes need not be UTF-8, so the result is for
// display, and the bytes are kept beside it wherever the path is needed again.
QString shown(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string currentFolder()
{
    // With a null buffer getcwd allocates the result itself, which is why it is freed here. On
    // failure path is null, the root stands in, and free does nothing.
    char* path = ::getcwd(nullptr, 0);
    std::string folder = path ? path : "/";
    std::free(path);
    return folder;
}

std::string homeFolder()
{
    // HOME counts only when it is an absolute path; unset, empty or relative, it gives way to Qt's
    // own answer.
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? std::string(home) : QFile::encodeName(QDir::homePath()).toStdString();
}

bool isFolder(const std::string& path)
{
    AfxEntryKind kind{};
    return AfxEntryKindOf(path, kind) && kind == AfxEntryKind::Folder;
}

// What is at a path the user named: nothing, an entry, a folder (a link to
// one included).
struct NamedEntry {
    bool bExists = false;
    bool bFolder = false;
};

NamedEntry lookAt(const std::string& path)
{
    struct stat status {};
    NamedEntry named;
    // lstat does not follow a link, so a link whose target is gone still counts as existing, and a
    // save under its name asks before replacing it.
    named.bExists = ::lstat(path.c_str(), &status) == 0;
    named.bFolder = named.bExists && isFolder(path);
    return named;
}

std::string parentOf(const std::string& folder)
{
    // Cutting the last part off a path ending in ".." would lead down instead of up: "/a/.." would
    // become "/a". Another ".." is added instead, giving "/a/../..".
    if (folder.size() >= 3 && folder.compare(folder.size() - 3, 3, "/..") == 0)
        return folder + "/..";
    return AfxFolderOf(CString(folder)).str();
}

std::string lastComponent(const std::string& path)
{
    // "/home/ann" gives "ann", a path without a slash comes back whole, and one ending in a slash
    // gives an empty string.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void remember(const std::string& folder)
{
    std::vector<std::string>& recent = runState().recentFolders;
    // Taking the folder out before putting it in front moves a known folder up instead of listing
    // it twice; the oldest drops off once there are more than ten.
    recent.erase(std::remove(recent.begin(), recent.end(), folder), recent.end());
    recent.insert(recent.begin(), folder);
    if (recent.size() > foldersRemembered)
        recent.resize(foldersRemembered);
}

// "The folder ... does not answer." when a look at it did not end in time.
void tellNoAnswer(QDialog& dialog, const std::string& path)
{
    QMessageBox box(QMessageBox::Warning, dialog.windowTitle(),
                    QString("%1 does not answer.").arg(fromUtf8(AfxQuotedName(path.c_str()))),
                    QMessageBox::Ok, &dialog);
    box.exec();
}

// The name typed, as bytes: from the root when it starts with a slash, from
// the home folder with "~/", else from folder. The entry picked in the list,
// while the field shows it, gives its own bytes; a part that is no UTF-8 the
// entry that reads the same.
CString pathTyped(const QString& text, const std::string& folder, const QString& pickedShown,
                  const std::string& pickedName)
{
    // The root already ends in a slash, so it becomes an empty base: "a" in "/" is then "/a", not
    // "//a".
    const std::string base = folder == "/" ? std::string() : folder;
    // The comparison drops the picked bytes as soon as the user edits the name, without anything
    // having to reset them.
    if (!pickedShown.isEmpty() && text == pickedShown)
        return CString(base + "/" + pickedName);
    // A lone "~" is the home folder itself, which accept then opens. Something like "~x" matches
    // none of the special cases and is a plain name in the folder shown.
    if (text == "~")
        return CString(homeFolder());
    if (text.startsWith("~/"))
        return AfxFileNameFromQt(text.mid(2), homeFolder());
    if (text.startsWith('/'))
        return AfxFileNameFromQt(text);
    return AfxFileNameFromQt(text, folder);
}

// "The folder ... cannot be opened: Permission denied.", errno saying why.
void tellWhyNot(QDialog& dialog, const char* deed, const std::string& folder)
{
    // Read before any other call, since making the box or its strings may overwrite errno.
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    QMessageBox box(QMessageBox::Warning, dialog.windowTitle(),
                    QString("The folder %1 cannot be %2: %3.")
                        .arg(fromUtf8(AfxQuotedName(folder.c_str())), QString(deed), reason),
                    QMessageBox::Ok, &dialog);
    box.exec();
}

// Room for the detail view's columns at the dialog's font: the places beside
// it, a name of some length, and the size, type and date of a file whole.
QSize roomForColumns(const QDialog& dialog)
{
    constexpr int charactersAcross = 118;
    constexpr int linesDown = 30;
    const QFontMetrics metrics(dialog.font());
    QSize size(metrics.averageCharWidth() * charactersAcross, metrics.lineSpacing() * linesDown);
    // The layout's own needs come first and the screen's limit last, so that the dialog stays
    // within nine tenths of the screen: at most 1728 by 972 of an available 1920 by 1080.
    size = size.expandedTo(dialog.sizeHint());
    if (const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    return size;
}

QPushButton* toolButton(QWidget* parent, const char* objectName, QStyle::StandardPixmap icon,
                        const QString& tip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setIcon(parent->style()->standardIcon(icon, nullptr, parent));
    button->setToolTip(tip);
    // The button has an icon and no text, so the tip also serves as the name a screen reader
    // speaks.
    button->setAccessibleName(tip);
    // Push buttons in a dialog are auto-default unless told otherwise; with the focus on this one,
    // it would become the dialog's default in place of the accept button.
    button->setAutoDefault(false);
    button->setFlat(true);
    return button;
}

} // namespace

QString AfxFilterEntry(const AfxFileFilter& filter)
{
    return fromUtf8(filter.name) + " (" + fromUtf8(filter.patterns) + ")";
}

// Replaces what follows the last dot of the last path part, or appends when there is no such dot.
// With ".bmp", "a.tar.gz" becomes "a.tar.bmp" and "dir.d/name" becomes "dir.d/name.bmp". A leading
// dot starts no extension, so ".notes" becomes ".notes.bmp".
QString AfxNameWithExtension(const QString& name, const QString& extension)
{
    const qsizetype nameStart = name.lastIndexOf('/') + 1;
    const qsizetype dot = name.lastIndexOf('.');
    const QString stem = dot > nameStart ? name.left(dot) : name;
    return stem + extension;
}

// The order matters: connectWidgets needs the widgets, and startAt needs both, since it fills the
// model and relies on the name field's signal to enable the accept button.
AfxFileDialog::AfxFileDialog(QWidget* owner, BOOL bOpenFileDialog, const CString& start,
                             const std::vector<AfxFileFilter>& filters)
    : QDialog(owner), m_bOpen(bOpenFileDialog != FALSE), m_filters(filters)
{
    setWindowTitle(m_bOpen ? "Open" : "Save As");
    setSizeGripEnabled(true);
    makeWidgets();
    connectWidgets();
    AfxOfferOnlyModalBoxActions(this);
    resize(roomForColumns(*this));
    startAt(start);
}

AfxFileDialog::~AfxFileDialog() = default;

void AfxFileDialog::makeWidgets()
{
    m_pEntries = new FolderEntriesModel(this);
    m_pEntries->setShowsHidden(runState().bShowsHidden);

    m_pLookIn = new QComboBox(this);
    m_pLookIn->setObjectName("lookInCombo");
    m_pLookIn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keeps the combo from adding entries of its own; fillLookIn alone decides what it lists.
    m_pLookIn->setInsertPolicy(QComboBox::NoInsert);
    m_pBack = toolButton(this, "backButton", QStyle::SP_ArrowBack, "Back");
    m_pForward = toolButton(this, "forwardButton", QStyle::SP_ArrowForward, "Forward");
    m_pUp = toolButton(this, "toParentButton", QStyle::SP_FileDialogToParent, "Parent Directory");
    m_pNewFolder = toolButton(this, "newFolderButton", QStyle::SP_FileDialogNewFolder, "Create New Folder");
    auto* lookInLabel = new QLabel("Look &in:", this);
    lookInLabel->setBuddy(m_pLookIn);

    m_pPlaces = new QListWidget(this);
    m_pPlaces->setObjectName("sidebar");
    m_pPlaces->setAccessibleName("Places");
    const std::string home = homeFolder();
    for (const auto& [label, path] :
         {std::pair{QString("Computer"), std::string("/")}, std::pair{shown(lastComponent(home)), home}}) {
        auto* item = new QListWidgetItem(
            style()->standardIcon(path == "/" ? QStyle::SP_ComputerIcon : QStyle::SP_DirHomeIcon), label,
            m_pPlaces);
        // The path is stored as bytes, apart from the label, and the click and Enter handlers read
        // it back from here.
        item->setData(Qt::UserRole, QByteArray::fromStdString(path));
        item->setToolTip(shown(path));
    }

    m_pView = new QTreeView(this);
    m_pView->setObjectName("treeView");
    m_pView->setAccessibleName("Files");
    m_pView->setModel(m_pEntries);
    m_pView->setRootIsDecorated(false);
    m_pView->setItemsExpandable(false);
    m_pView->setUniformRowHeights(true);
    m_pView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setContextMenuPolicy(Qt::CustomContextMenu);
    // fitNameColumn hands the spare width to the name; a stretched last section would take it for
    // the last column instead.
    m_pView->header()->setStretchLastSection(false);
    // Turning sorting on sorts at once by the header's own indicator, so the order remembered for
    // the run is applied after it.
    m_pView->setSortingEnabled(true);
    m_pView->sortByColumn(runState().sortColumn, runState().sortOrder);
    // Key presses are caught on the view, and changes of the inner width on its viewport, so
    // eventFilter has to watch both.
    m_pView->installEventFilter(this);
    m_pView->viewport()->installEventFilter(this);

    auto* splitter = new QSplitter(this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_pPlaces);
    splitter->addWidget(m_pView);
    // The files' side takes the extra width when the dialog grows; the places keep theirs.
    splitter->setStretchFactor(1, 1);
    const int placesWidth = fontMetrics().averageCharWidth() * 18;
    splitter->setSizes({placesWidth, placesWidth * 5});

    m_pName = new QLineEdit(this);
    m_pName->setObjectName("fileNameEdit");
    // showFolder and typeChosen cast the completer's model back to QStringListModel without a
    // check, so a model of another kind here needs both changed.
    m_pName->setCompleter(new QCompleter(new QStringListModel(this), this));
    m_pName->completer()->popup()->installEventFilter(this);
    auto* nameLabel = new QLabel("File &name:", this);
    nameLabel->setBuddy(m_pName);
    m_pTypes = new QComboBox(this);
    m_pTypes->setObjectName("fileTypeCombo");
    // This entry goes in before the filters; typeChosen and showFolder subtract one from the index
    // to find the filter.
    m_pTypes->addItem(allFiles);
    for (const AfxFileFilter& filter : m_filters)
        m_pTypes->addItem(AfxFilterEntry(filter));
    auto* typesLabel = new QLabel("Files of type:", this);
    typesLabel->setBuddy(m_pTypes);
    m_pAccept = new QPushButton(m_bOpen ? "&Open" : "&Save", this);
    m_pAccept->setObjectName("acceptButton");
    m_pAccept->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cancelButton");
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_pLookIn);
    top->addWidget(m_pBack);
    top->addWidget(m_pForward);
    top->addWidget(m_pUp);
    top->addWidget(m_pNewFolder);
    grid->addWidget(lookInLabel, 0, 0);
    grid->addLayout(top, 0, 1, 1, 2);
    grid->addWidget(splitter, 1, 0, 1, 3);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(m_pName, 2, 1);
    grid->addWidget(m_pAccept, 2, 2);
    grid->addWidget(typesLabel, 3, 0);
    grid->addWidget(m_pTypes, 3, 1);
    grid->addWidget(cancel, 3, 2);
    // The tab order follows the rows as they are laid out, not the order in which the widgets were
    // made.
    QWidget* const order[] = {m_pLookIn, m_pBack, m_pForward, m_pUp,     m_pPlaces,
                              m_pView,   m_pName, m_pTypes,   m_pAccept, cancel};
    for (size_t index = 1; index < std::size(order); ++index)
        setTabOrder(order[index - 1], order[index]);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AfxFileDialog::connectWidgets()
{
    connect(m_pBack, &QPushButton::clicked, this, &AfxFileDialog::goBack);
    connect(m_pForward, &QPushButton::clicked, this, &AfxFileDialog::goForward);
    connect(m_pUp, &QPushButton::clicked, this, &AfxFileDialog::goUp);
    connect(m_pNewFolder, &QPushButton::clicked, this, &AfxFileDialog::makeFolder);
    connect(m_pAccept, &QPushButton::clicked, this, &AfxFileDialog::accept);
    // activated is sent for the user's choices and not for setCurrentIndex, so fillLookIn can
    // rebuild this list without setting off another folder change.
    connect(m_pLookIn, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const QByteArray path = m_pLookIn->itemData(index).toByteArray();
        // The separator carries no path and is passed over, as is the folder already shown.
        if (!path.isEmpty() && path.toStdString() != folder())
            showFolder(path.toStdString());
    });
    connect(m_pPlaces, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        showFolder(item->data(Qt::UserRole).toByteArray().toStdString());
    });
    m_pPlaces->installEventFilter(this);
    connect(m_pPlaces, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        showFolder(item->data(Qt::UserRole).toByteArray().toStdString());
    });
    connect(m_pView, &QAbstractItemView::activated, this, &AfxFileDialog::activate);
    // The view makes its selection model in setModel, so this connection has to come after
    // makeWidgets; giving the view another model later would leave it listening to the old
    // selection.
    connect(m_pView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { pick(current); });
    connect(m_pView->header(), &QHeaderView::sortIndicatorChanged, this, [](int column, Qt::SortOrder order) {
        runState().sortColumn = column;
        runState().sortOrder = order;
    });
    connect(m_pView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* hidden = menu.addAction("Show &hidden files");
        hidden->setCheckable(true);
        hidden->setChecked(m_pEntries->showsHidden());
        // exec returns null when the menu is dismissed. When the entry is chosen it has already
        // been toggled, so isChecked gives the new state.
        if (menu.exec(m_pView->viewport()->mapToGlobal(at)) == hidden) {
            runState().bShowsHidden = hidden->isChecked();
            m_pEntries->setShowsHidden(hidden->isChecked());
            measureColumns();
        }
    });
    connect(m_pName, &QLineEdit::textChanged, this, &AfxFileDialog::updateAcceptButton);
    // Sent for changes made in code as well, so selectNameFilter reaches typeChosen too.
    // Connecting after the list is filled keeps the first addItem from calling it.
    connect(m_pTypes, qOverload<int>(&QComboBox::currentIndexChanged), this, &AfxFileDialog::typeChosen);
    auto* toParent = new QAction(this);
    toParent->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Up)});
    connect(toParent, &QAction::triggered, this, &AfxFileDialog::goUp);
    auto* back = new QAction(this);
    back->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left)});
    connect(back, &QAction::triggered, this, &AfxFileDialog::goBack);
    auto* forward = new QAction(this);
    forward->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Right)});
    connect(forward, &QAction::triggered, this, &AfxFileDialog::goForward);
    auto* reread = new QAction(this);
    reread->setShortcuts(QKeySequence::Refresh);
    // Showing the same folder again reads it from the disk anew and leaves the history as it is.
    connect(reread, &QAction::triggered, this, [this] { showFolder(folder()); });
    addActions({toParent, back, forward, reread});
    updateAcceptButton();
}

// Settles the first folder and name. An existing folder is opened with no name; "/tmp/a.bmp", when
// it is not a folder, gives "/tmp" and "a.bmp". Without a start the last accepted folder serves,
// and if the folder found is empty or gone, the current one.
void AfxFileDialog::startAt(const CString& start)
{
    struct Start {
        std::string folder;
        std::string name;
    };
    // The look works on copies of the start and the last folder, so it needs nothing of the dialog
    // while it runs.
    const std::optional<Start> found =
        AfxLookWithin<Start>(answerBound, [wanted = start.str(), last = runState().lastFolder] {
            Start at{last, {}};
            if (!wanted.empty()) {
                const std::string path = AfxAbsolutePath(wanted.c_str()).str();
                if (isFolder(path)) {
                    at.folder = path;
                } else {
                    at.folder = AfxFolderOf(CString(path)).str();
                    at.name = lastComponent(path);
                }
            }
            if (at.folder.empty() || !isFolder(at.folder))
                at.folder = currentFolder();
            return at;
        });
    if (!found)
        tellNoAnswer(*this, start.str());
    const Start at = found.value_or(Start{"/", {}});
    // showFolder has already told the user why when it fails, so the root is tried without another
    // message here.
    if (!showFolder(at.folder))
        showFolder("/");
    const QString name = shown(at.name);
    // The start's name counts as picked, so that accepting it unchanged uses its exact bytes even
    // where the shown text cannot stand for them.
    m_pickedShown = name;
    m_pickedName = at.name;
    m_back.clear();
    m_pName->setText(name);
    m_pName->selectAll();
    // Where there is no keyboard a focused name field is of no use, and Qt
    // 6.4's Wayland client fails on a null input device as it draws the
    // field's text cursor on a compositor without a seat.
    if (AfxHasKeyboard())
        m_pName->setFocus();
}

QStringList AfxFileDialog::nameFilters() const
{
    QStringList entries;
    for (int index = 0; index < m_pTypes->count(); ++index)
        entries << m_pTypes->itemText(index);
    return entries;
}

QString AfxFileDialog::selectedNameFilter() const
{
    return m_pTypes->currentText();
}

void AfxFileDialog::selectNameFilter(const QString& entry)
{
    // An entry not in the list leaves the current type as it is.
    if (const int index = m_pTypes->findText(entry); index >= 0)
        m_pTypes->setCurrentIndex(index);
}

const std::string& AfxFileDialog::folder() const
{
    return m_pEntries->folder();
}

bool AfxFileDialog::setFolder(const std::string& folder)
{
    // showFolder and the climb to the parents work on the path's slashes, so a relative path is
    // made absolute first.
    return showFolder(AfxAbsolutePath(CString(folder)).str());
}

// Shows the folder at path, which should be absolute. When it does not answer or cannot be read,
// the user is told, false is returned, and the folder shown, the history and the lists stay as
// they were.
bool AfxFileDialog::showFolder(const std::string& path)
{
    struct Listing {
        bool bListed = false;
        int error = 0;
        std::vector<AfxFolderEntry> entries;
    };
    std::optional<Listing> listing = AfxLookWithin<Listing>(answerBound, [path] {
        Listing listed;
        listed.bListed = AfxReadFolderEntries(path, listed.entries);
        // Kept with the result, because errno belongs to the thread and later calls may change it;
        // it is put back below for tellWhyNot to read.
        listed.error = errno;
        return listed;
    });
    if (!listing) {
        tellNoAnswer(*this, path);
        return false;
    }
    if (!listing->bListed) {
        errno = listing->error;
        tellWhyNot(*this, "opened", path);
        return false;
    }
    std::vector<AfxFolderEntry> entries = std::move(listing->entries);
    // The first folder has none before it, and a reread is no move; neither adds to the history. A
    // real move drops the forward list, which goBack and goForward therefore restore themselves.
    if (!folder().empty() && folder() != path) {
        m_back.push_back(folder());
        m_forward.clear();
    }
    m_pEntries->setFolder(path, std::move(entries));
    m_pEntries->setPatterns(
        m_pTypes->currentIndex() <= 0
            ? QString("*")
            : fromUtf8(m_filters[static_cast<size_t>(m_pTypes->currentIndex() - 1)].patterns));
    // Comes before fillLookIn, which lists the remembered folders.
    remember(path);
    fillLookIn();
    // Taken after the patterns are set, so that the completions offer the names the view shows.
    static_cast<QStringListModel*>(m_pName->completer()->model())->setStringList(m_pEntries->shownNames());
    m_pBack->setEnabled(!m_back.empty());
    m_pForward->setEnabled(!m_forward.empty());
    m_pUp->setEnabled(path != "/");
    measureColumns();
    return true;
}

// Goes to the last folder of m_back. showFolder treats this as an ordinary move, adding to m_back
// and clearing m_forward, so both are copied first and put back after. With A and B behind and C
// shown, B is shown, A stays behind and C becomes the next forward.
void AfxFileDialog::goBack()
{
    if (m_back.empty())
        return;
    const std::string target = m_back.back();
    const std::string here = folder();
    m_back.pop_back();
    std::vector<std::string> forward = m_forward;
    std::vector<std::string> back = m_back;
    if (showFolder(target)) {
        m_back = back;
        m_forward = forward;
        m_forward.push_back(here);
        m_pBack->setEnabled(!m_back.empty());
        m_pForward->setEnabled(true);
    } else {
        // The target could not be shown, so it returns to the history and Back can try it again.
        m_back.push_back(target);
    }
}

void AfxFileDialog::goForward()
{
    if (m_forward.empty())
        return;
    const std::string target = m_forward.back();
    std::vector<std::string> forward = m_forward;
    forward.pop_back();
    if (showFolder(target)) {
        // Only the forward list needs restoring, now without the folder just shown; showFolder
        // itself has put the folder left behind onto m_back, as a step forward needs.
        m_forward = forward;
        m_pForward->setEnabled(!m_forward.empty());
    }
}

void AfxFileDialog::goUp()
{
    if (folder() != "/")
        showFolder(parentOf(folder()));
}

// A folder made in the one shown, under the name the user gives, then picked.
void AfxFileDialog::makeFolder()
{
    bool bGiven = false;
    const QString name = QInputDialog::getText(this, "Create New Folder", "Folder name:", QLineEdit::Normal,
                                               "New Folder", &bGiven);
    // Cancelling and an empty name both end here without a message.
    if (!bGiven || name.isEmpty())
        return;
    struct Made {
        CString path;
        int error = 0;
    };
    const std::optional<Made> made = AfxLookWithin<Made>(answerBound, [name, folder = folder()] {
        Made folderMade{AfxFileNameFromQt(name, folder), 0};
        // The process's umask takes its bits off 0777. An entry already there makes mkdir fail,
        // and its reason is told below.
        if (::mkdir(folderMade.path.GetString(), 0777) != 0)
            folderMade.error = errno;
        return folderMade;
    });
    if (!made) {
        tellNoAnswer(*this, folder());
        return;
    }
    const CString& path = made->path;
    if (made->error != 0) {
        errno = made->error;
        tellWhyNot(*this, "made", path.str());
        return;
    }
    // Rereads the folder so that the new one has a row to select. Making that row current calls
    // pick, which ignores folders, so a name already in the field stays.
    showFolder(folder());
    if (const int row = m_pEntries->rowOf(lastComponent(path.str())); row >= 0)
        m_pView->setCurrentIndex(m_pEntries->index(row, FolderEntriesModel::NameColumn));
}

// The folders from the one shown up to the root, then those visited in the run.
void AfxFileDialog::fillLookIn()
{
    m_pLookIn->clear();
    for (std::string path = folder();; path = parentOf(path)) {
        m_pLookIn->addItem(style()->standardIcon(QStyle::SP_DirIcon), shown(path),
                           QByteArray::fromStdString(path));
        // The climb normally ends at the root. For a path ending in "/.." the parent only grows
        // longer, so the count stops it after 65 entries; a path without a slash has nowhere to
        // climb to.
        if (path == "/" || path.find('/') == std::string::npos || m_pLookIn->count() > 64)
            break;
    }
    m_pLookIn->insertSeparator(m_pLookIn->count());
    for (const std::string& recent : runState().recentFolders) {
        if (recent != folder())
            m_pLookIn->addItem(style()->standardIcon(QStyle::SP_DirIcon), shown(recent),
                               QByteArray::fromStdString(recent));
    }
    // Index 0 is the folder shown, the first one added above.
    m_pLookIn->setCurrentIndex(0);
}

void AfxFileDialog::activate(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const AfxFolderEntry& entry = m_pEntries->entryAt(index.row());
    if (entry.kind == AfxEntryKind::Folder) {
        const std::string base = folder() == "/" ? std::string() : folder();
        showFolder(base + "/" + entry.name);
        return;
    }
    // Picked again even if the row is already current, since the user may have typed another name
    // since.
    pick(index);
    accept();
}

void AfxFileDialog::pick(const QModelIndex& index)
{
    // Folders are passed over, so moving through them keeps the name typed for a save.
    if (!index.isValid() || m_pEntries->entryAt(index.row()).kind == AfxEntryKind::Folder)
        return;
    const AfxFolderEntry& entry = m_pEntries->entryAt(index.row());
    m_pickedShown = entry.shownName;
    m_pickedName = entry.name;
    m_pName->setText(entry.shownName);
}

// Each column but the name as wide as the widest of its cells or its title,
// so that no size, type or date is cut.
void AfxFileDialog::measureColumns()
{
    QHeaderView* header = m_pView->header();
    QStyleOptionViewItem option;
    option.initFrom(m_pView);
    option.font = m_pView->font();
    // Kept in a member so that fitNameColumn can follow a change of width without measuring all
    // the rows again.
    m_otherColumnsWidth = 0;
    for (int column = FolderEntriesModel::SizeColumn; column < FolderEntriesModel::ColumnCount; ++column) {
        int width = header->sectionSizeHint(column);
        for (int row = 0; row < m_pEntries->rowCount(); ++row)
            width = std::max(
                width, m_pView->itemDelegate()->sizeHint(option, m_pEntries->index(row, column)).width());
        header->resizeSection(column, width);
        m_otherColumnsWidth += width;
    }
    fitNameColumn();
}

// The name the rest of the view's inner width, so that no scroll bar runs
// across while the name has room. It runs again whenever that width changes,
// as when a scroll bar comes or goes.
void AfxFileDialog::fitNameColumn()
{
    // With an inner width of 700 and 300 taken by the other columns, the name gets 400. It does
    // not shrink below 16 average characters; past that the view scrolls sideways.
    const int nameMinimum = fontMetrics().averageCharWidth() * 16;
    m_pView->header()->resizeSection(
        FolderEntriesModel::NameColumn,
        std::max(nameMinimum, m_pView->viewport()->width() - m_otherColumnsWidth));
}

// Applies the chosen type's patterns to the view and the completions. When saving, it also gives a
// name already typed the type's extension, so "a.txt" becomes "a.bmp" for a type whose extension
// is ".bmp".
void AfxFileDialog::typeChosen(int index)
{
    const QString entry = m_pTypes->itemText(index);
    const AfxFileFilter* filter = index > 0 ? &m_filters[static_cast<size_t>(index - 1)] : nullptr;
    m_pEntries->setPatterns(filter ? fromUtf8(filter->patterns) : QString("*"));
    static_cast<QStringListModel*>(m_pName->completer()->model())->setStringList(m_pEntries->shownNames());
    measureColumns();
    if (!m_bOpen && filter && !filter->extension.IsEmpty() && !m_pName->text().isEmpty()) {
        const QString extension = fromUtf8(filter->extension);
        // A picked name keeps its bytes: the extension replaced byte for byte.
        if (!m_pickedShown.isEmpty() && m_pName->text() == m_pickedShown) {
            // Latin-1 maps each byte to one character and back, so the text function can work on
            // raw bytes without changing those it keeps. The shown name gets the same change, so
            // it still equals the field's text and the name still counts as picked.
            m_pickedName = AfxNameWithExtension(QString::fromLatin1(m_pickedName),
                                                QString::fromLatin1(extension.toUtf8()))
                               .toLatin1()
                               .toStdString();
            m_pickedShown = AfxNameWithExtension(m_pickedShown, extension);
        }
        m_pName->setText(AfxNameWithExtension(m_pName->text(), extension));
    }
    emit filterSelected(entry);
}

void AfxFileDialog::updateAcceptButton()
{
    m_pAccept->setEnabled(!m_pName->text().isEmpty());
}

// Whether the user lets the save take the place of what is at path.
bool AfxFileDialog::mayReplace(const CString& path)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QString("%1 already exists.\nDo you want to replace it?")
                        .arg(fromUtf8(AfxQuotedName(lastComponent(path.str()).c_str()))),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    // No is the default, and any result other than Yes, closing the box included, refuses the
    // save.
    return box.exec() == QMessageBox::Yes;
}

// Resolves the name and either opens it as a folder or closes the dialog with it as the result. A
// missing answer, a folder or a refused replacement leaves the dialog open.
void AfxFileDialog::accept()
{
    // The disabled button does not cover this case: eventFilter calls accept directly, even with
    // an empty field.
    if (m_pName->text().isEmpty())
        return;
    struct Named {
        CString path;
        NamedEntry entry;
    };
    // The conversion to a path is part of the bounded look too, together with the check of what is
    // there. The texts are copied in, so the look does not read the widgets.
    const std::optional<Named> named =
        AfxLookWithin<Named>(answerBound, [text = m_pName->text(), folder = folder(),
                                           pickedShown = m_pickedShown, picked = m_pickedName] {
            Named typed{pathTyped(text, folder, pickedShown, picked), {}};
            typed.entry = lookAt(typed.path.str());
            return typed;
        });
    if (!named) {
        tellNoAnswer(*this, QFile::encodeName(m_pName->text()).toStdString());
        return;
    }
    const CString& path = named->path;
    if (named->entry.bFolder) {
        // The name is cleared only once the folder is shown; if it cannot be opened, the text
        // stays for the user to correct.
        if (showFolder(AfxAbsolutePath(path).str()))
            m_pName->clear();
        return;
    }
    if (!m_bOpen && named->entry.bExists && !mayReplace(path))
        return;
    m_selected = path;
    // Set only here, so a cancelled dialog does not change where the next one starts.
    runState().lastFolder = folder();
    QDialog::accept();
}

// Enter on an entry or a place opens it, Backspace goes up a folder, inside
// the lists; the default button would otherwise take the key too, and save
// under the name in the field in the folder just opened. Enter in the name
// field's completions takes the one moved to and goes on as Enter in the
// field does: the completer alone would only close its list, so a name typed
// whole needed Enter twice. The view's inner width changing fits the columns
// to it again.
bool AfxFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The view gets this filter before makeWidgets creates the name field, so events can arrive
    // while there is no m_pName to ask for a completer.
    if (m_pName && watched == m_pName->completer()->popup() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries the keypad modifier, which is masked out so that both
        // Enter keys work; with any other modifier the key goes on to the list.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            auto* completions = m_pName->completer()->popup();
            const QModelIndex completion = completions->currentIndex();
            if (completion.isValid())
                m_pName->setText(completion.data().toString());
            completions->hide();
            accept();
            return true;
        }
        return false;
    }
    if (watched == m_pView->viewport() && event->type() == QEvent::Resize) {
        fitNameColumn();
        return false;
    }
    if ((watched == m_pView || watched == m_pPlaces) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Alt, Ctrl or Shift are left alone, so Alt+Up and the other shortcuts still
        // work from inside the lists.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_pView)
                activate(m_pView->currentIndex());
            else if (const QListWidgetItem* place = m_pPlaces->currentItem())
                showFolder(place->data(Qt::UserRole).toByteArray().toStdString());
            // Returning true ends the key here even when no row is current, so it does not get to
            // the default button.
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            goUp();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// True when Qt knows of at least one keyboard; startAt asks before it gives the name field the
// focus.
bool AfxHasKeyboard()
{
    const QList<const QInputDevice*> devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* device) {
        return device->type() == QInputDevice::DeviceType::Keyboard;
    });
}

AfxFileDialogPtr AfxMakeFileDialog(QWidget* owner, BOOL bOpenFileDialog, const CString& start,
                                   const std::vector<AfxFileFilter>& filters)
{
    return std::make_unique<AfxFileDialog>(owner, bOpenFileDialog, start, filters);
}
