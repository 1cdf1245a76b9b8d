#include "TemporaryFolder.h"

#include <afx/ui/app/AfxFileDialog.h>
#include <afx/ui/app/FolderEntriesModel.h>

#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct ExtensionRow {
    const char* name;
    const char* fileName;
    const char* extension;
    const char* expected;
};

void PrintTo(const ExtensionRow& row, std::ostream* os)
{
    *os << row.name;
}

class NameWithExtension : public ::testing::TestWithParam<ExtensionRow> {};

TEST_P(NameWithExtension, ReplacesTheLastExtensionOrAddsOne)
{
    EXPECT_EQ(AfxNameWithExtension(GetParam().fileName, GetParam().extension), GetParam().expected);
}

// A dot starts an extension only inside the last path part and not as its first character. So
// "my.data/wave" gains ".pdf", ".wave" becomes ".wave.csv", and "wave.v2.txt" loses just ".txt".
INSTANTIATE_TEST_SUITE_P(
    Names, NameWithExtension,
    ::testing::Values(ExtensionRow{"OneExtension", "wave.txt", ".png", "wave.png"},
                      ExtensionRow{"NoExtension", "wave", ".png", "wave.png"},
                      ExtensionRow{"TwoDots", "wave.v2.txt", ".svg", "wave.v2.svg"},
                      ExtensionRow{"LeadingDotIsTheName", ".wave", ".csv", ".wave.csv"},
                      ExtensionRow{"DotInTheFolderOnly", "my.data/wave", ".pdf", "my.data/wave.pdf"},
                      ExtensionRow{"AlreadyThatExtension", "wave.png", ".png", "wave.png"}),
    [](const auto& info) { return std::string(info.param.name); });

const std::vector<AfxFileFilter> forms = {
    {"PNG image", "*.png", ".png"},
    {"SVG drawing", "*.svg", ".svg"},
};

TEST(FileDialog, ListsAllFilesFirstAndChosenThenTheTypesGiven)
{
    for (const BOOL bOpen : {TRUE, FALSE}) {
        const auto dialog = AfxMakeFileDialog(nullptr, bOpen, "wave.txt", forms);
        EXPECT_EQ(dialog->nameFilters(),
                  (QStringList{"All Files (*)", "PNG image (*.png)", "SVG drawing (*.svg)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "All Files (*)");
        EXPECT_EQ(dialog->isOpenDialog(), bOpen != FALSE);
        EXPECT_EQ(dialog->windowTitle(), bOpen ? "Open" : "Save As");
    }
}

TEST(FileDialog, PickingATypeInSaveAsGivesTheNameItsExtension)
{
    const auto dialog = AfxMakeFileDialog(nullptr, FALSE, "wave.txt", forms);
    auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameField, nullptr);
    nameField->setText("wave.txt");

    dialog->selectNameFilter("SVG drawing (*.svg)");
    EXPECT_EQ(nameField->text(), "wave.svg");
    dialog->selectNameFilter("PNG image (*.png)");
    EXPECT_EQ(nameField->text(), "wave.png");
    dialog->selectNameFilter("All Files (*)");
    EXPECT_EQ(nameField->text(), "wave.png") << "All Files leaves the name as it is";
}

// A folder holding what a shell lists there: names that are no UTF-8 (two
// that read the same), a pipe, a link that leads nowhere, a link to a
// device, a folder named in Latin-1 with a file inside.
class FolderOfEveryKind : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("caf\xE9.txt", "FOURIER\n1 50 0\n");
        folder.write("caf\xE8.txt", "FOURIER\n1 60 0\n");
        folder.write("caf\xC3\xA9.txt", "FOURIER\n1 70 0\n");
        ASSERT_EQ(::mkfifo(folder.pathOf("pipe").c_str(), 0600), 0);
        ASSERT_EQ(::symlink("nowhere", folder.pathOf("dangling").c_str()), 0);
        ASSERT_EQ(::symlink("/dev/null", folder.pathOf("null").c_str()), 0);
        ASSERT_EQ(::mkdir(folder.pathOf(latin1Folder).c_str(), 0700), 0);
        folder.write(std::string(latin1Folder) + "/caf\xE9 R&D.txt", "FOURIER\n1 80 0\n");
    }

    static FolderEntriesModel& entriesOf(AfxFileDialog& dialog)
    {
        return *static_cast<FolderEntriesModel*>(dialog.findChild<QTreeView*>("treeView")->model());
    }

    static constexpr const char* latin1Folder = "d\xE9p\xF4t";
    TemporaryFolder folder;
};

struct EntryRow {
    const char* name;
    const char* entry;
    const char* type;
    // Whether its size shows: a pipe's or a device's says nothing of what
    // reading it gives.
    bool bSized;
};

void PrintTo(const EntryRow& row, std::ostream* os)
{
    *os << row.name;
}

class EveryEntry : public FolderOfEveryKind, public ::testing::WithParamInterface<EntryRow> {};

// Each entry shows under All Files with what it is; picked and opened, a
// file's name comes back as its bytes, and a folder opens in the dialog.
TEST_P(EveryEntry, IsListedAndPickingItGivesItsBytes)
{
    const auto dialog = AfxMakeFileDialog(nullptr, TRUE, folder.path().c_str(), {});
    ASSERT_EQ(dialog->folder(), folder.path());
    FolderEntriesModel& entries = entriesOf(*dialog);
    EXPECT_EQ(entries.rowCount(), 7) << "every entry of the folder";
    const int row = entries.rowOf(GetParam().entry);
    ASSERT_GE(row, 0) << "not listed";
    EXPECT_EQ(entries.index(row, FolderEntriesModel::NameColumn).data().toString(),
              QFile::decodeName(GetParam().entry));
    EXPECT_EQ(entries.index(row, FolderEntriesModel::TypeColumn).data().toString(), GetParam().type);
    EXPECT_EQ(!entries.index(row, FolderEntriesModel::SizeColumn).data().toString().isEmpty(),
              GetParam().bSized);

    auto* view = dialog->findChild<QTreeView*>("treeView");
    view->setCurrentIndex(entries.index(row, FolderEntriesModel::NameColumn));
    QTest::keyClick(view, Qt::Key_Return);
    if (std::string(GetParam().type) == "Folder") {
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << "still open";
        EXPECT_EQ(dialog->folder(), folder.pathOf(GetParam().entry));
        EXPECT_EQ(entries.rowOf("caf\xE9 R&D.txt"), 0);
    } else {
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->selectedFile().str(), folder.pathOf(GetParam().entry));
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, EveryEntry,
                         ::testing::Values(EntryRow{"Latin1Name", "caf\xE9.txt", "txt File", true},
                                           EntryRow{"AnotherThatReadsTheSame", "caf\xE8.txt", "txt File",
                                                    true},
                                           EntryRow{"Utf8Name", "caf\xC3\xA9.txt", "txt File", true},
                                           EntryRow{"Pipe", "pipe", "Pipe", false},
                                           EntryRow{"DanglingLink", "dangling", "Link to nothing", false},
                                           EntryRow{"LinkToADevice", "null", "Device", false},
                                           EntryRow{"Latin1Folder", "d\xE9p\xF4t", "Folder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypedRow {
    const char* name;
    BOOL bOpen;
    // Where the dialog starts, within the folder.
    const char* start;
    QString typed;
    // What the dialog hands back, within the folder; empty when it stays open.
    const char* chosen;
    // The folder it shows then, within the folder.
    const char* shownFolder;
};

void PrintTo(const TypedRow& row, std::ostream* os)
{
    *os << row.name;
}

class TypedName : public FolderOfEveryKind, public ::testing::WithParamInterface<TypedRow> {};

// A name typed as the list shows it, U+FFFD for a byte that is no UTF-8,
// gives the bytes of the one entry that reads so; Open takes any name that
// is no folder, for the program's own open step to answer.
TEST_P(TypedName, GivesTheBytesOfWhatItNames)
{
    const TypedRow& row = GetParam();
    const auto dialog = AfxMakeFileDialog(nullptr, row.bOpen, folder.pathOf(row.start).c_str(), {});
    auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
    dialog->show();
    nameField->setText(row.typed.startsWith('/') ? QFile::decodeName(folder.path().c_str()) + row.typed
                                                 : row.typed);
    QTest::keyClick(nameField, Qt::Key_Return);
    if (*row.chosen) {
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->selectedFile().str(), folder.pathOf(row.chosen));
    } else {
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << "still open";
    }
    EXPECT_EQ(dialog->folder(), *row.shownFolder ? folder.pathOf(row.shownFolder) : folder.path());
}

const QString latin1FolderRead =
    QString("d") + QChar::ReplacementCharacter + "p" + QChar::ReplacementCharacter + "t";
const QString latin1FileRead = QString("caf") + QChar::ReplacementCharacter + " R&D.txt";

INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    ::testing::Values(TypedRow{"InTheFolderShown", TRUE, "d\xE9p\xF4t", latin1FileRead,
                               "d\xE9p\xF4t/caf\xE9 R&D.txt", "d\xE9p\xF4t"},
                      TypedRow{"ThroughAFolderShown", TRUE, "", latin1FolderRead + "/" + latin1FileRead,
                               "d\xE9p\xF4t/caf\xE9 R&D.txt", ""},
                      TypedRow{"FromTheRoot", TRUE, "", "/" + latin1FolderRead + "/" + latin1FileRead,
                               "d\xE9p\xF4t/caf\xE9 R&D.txt", ""},
                      TypedRow{"AFolderOpensInTheDialog", TRUE, "", latin1FolderRead, "", "d\xE9p\xF4t"},
                      TypedRow{"NoSuchFileIsLeftToTheOpenStep", TRUE, "", "nothing.txt", "nothing.txt", ""},
                      TypedRow{"ANewNameInALatin1Folder", FALSE, "d\xE9p\xF4t", "wave.png",
                               "d\xE9p\xF4t/wave.png", "d\xE9p\xF4t"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompletedRow {
    const char* name;
    QString keys;
    // Down arrows pressed in the list of completions before Enter.
    int downs;
    const char* chosen;
    const char* shownFolder;
};

void PrintTo(const CompletedRow& row, std::ostream* os)
{
    *os << row.name;
}

class NameWhileCompletionsShow : public FolderOfEveryKind,
                                 public ::testing::WithParamInterface<CompletedRow> {};

// Enter while the list of completions shows under the name field does what
// it does without the list: it opens the name typed, or the completion moved
// to, and is not spent on closing the list.
TEST_P(NameWhileCompletionsShow, EnterOpensWhatIsNamed)
{
    const CompletedRow& row = GetParam();
    const auto dialog = AfxMakeFileDialog(nullptr, TRUE, folder.path().c_str(), {});
    auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    nameField->setFocus();
    for (const QChar typed : row.keys)
        QTest::sendKeyEvent(QTest::Click, nameField, Qt::Key_unknown, QString(typed), Qt::NoModifier);
    QWidget* completions = nameField->completer()->popup();
    ASSERT_TRUE(completions->isVisible()) << "the completions show";
    for (int down = 0; down < row.downs; ++down)
        QTest::keyClick(completions, Qt::Key_Down);
    QTest::keyClick(completions, Qt::Key_Return);
    EXPECT_FALSE(completions->isVisible());
    if (*row.chosen) {
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->selectedFile().str(), folder.pathOf(row.chosen));
    } else {
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << "still open";
        EXPECT_EQ(dialog->folder(), folder.pathOf(row.shownFolder));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NameWhileCompletionsShow,
                         ::testing::Values(CompletedRow{"AFileTypedWhole", "pipe", 0, "pipe", ""},
                                           CompletedRow{"ACompletionMovedTo", "pi", 1, "pipe", ""},
                                           CompletedRow{"AFolderTypedWhole", latin1FolderRead, 0, "",
                                                        "d\xE9p\xF4t"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Answers each box that opens over a dialog while it lives, and keeps what
// each said.
class BoxAnswers {
public:
    explicit BoxAnswers(const std::function<void(QDialog&)>& answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || qobject_cast<AfxFileDialog*>(box))
                return;
            const auto* message = qobject_cast<QMessageBox*>(box);
            const auto* input = qobject_cast<QInputDialog*>(box);
            m_texts.push_back(message ? message->text() : input ? input->labelText() : QString());
            answer(*box);
        });
        m_timer.start(10);
    }
    const std::vector<QString>& texts() const { return m_texts; }

private:
    QTimer m_timer;
    std::vector<QString> m_texts;
};

// Save As names an entry that is there only once the user says so, and then
// by its bytes; the type picked after it changes its extension byte for byte.
TEST_F(FolderOfEveryKind, SaveAsOverAnEntryAsksAndKeepsItsBytes)
{
    const auto dialog = AfxMakeFileDialog(nullptr, FALSE, folder.path().c_str(), forms);
    FolderEntriesModel& entries = entriesOf(*dialog);
    auto* view = dialog->findChild<QTreeView*>("treeView");
    view->setCurrentIndex(entries.index(entries.rowOf("caf\xE9.txt"), FolderEntriesModel::NameColumn));

    int answers = 0;
    const BoxAnswers boxes(
        [&](QDialog& box) { box.done(++answers == 1 ? QMessageBox::No : QMessageBox::Yes); });
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << "No keeps the dialog open";
    dialog->accept();
    ASSERT_EQ(boxes.texts().size(), 2u);
    EXPECT_TRUE(boxes.texts()[0].contains("already exists")) << boxes.texts()[0].toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->selectedFile().str(), folder.pathOf("caf\xE9.txt"));

    const auto asImage = AfxMakeFileDialog(nullptr, FALSE, folder.pathOf("caf\xE9.txt").c_str(), forms);
    asImage->selectNameFilter("PNG image (*.png)");
    asImage->accept();
    EXPECT_EQ(asImage->result(), QDialog::Accepted) << "no such entry, so no question";
    EXPECT_EQ(asImage->selectedFile().str(), folder.pathOf("caf\xE9.png"));
}

// A folder that cannot be listed gets a message that says why, and the
// dialog stays where it was; a folder made in it shows picked.
TEST_F(FolderOfEveryKind, SaysWhyAFolderCannotBeOpenedAndMakesANewOne)
{
    const auto dialog = AfxMakeFileDialog(nullptr, FALSE, folder.path().c_str(), forms);
    {
        const BoxAnswers boxes([](QDialog& box) { box.accept(); });
        EXPECT_FALSE(dialog->setFolder(folder.pathOf("gone")));
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_EQ(boxes.texts()[0].toStdString(), "The folder \"" + folder.pathOf("gone") +
                                                      "\" cannot be opened: No such file or directory.");
        EXPECT_EQ(dialog->folder(), folder.path());
    }
    const BoxAnswers boxes([](QDialog& box) {
        if (auto* input = qobject_cast<QInputDialog*>(&box)) {
            input->setTextValue("results");
            input->accept();
        }
    });
    dialog->findChild<QPushButton*>("newFolderButton")->click();
    struct stat status {};
    ASSERT_EQ(::stat(folder.pathOf("results").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    const FolderEntriesModel& entries = entriesOf(*dialog);
    EXPECT_EQ(dialog->findChild<QTreeView*>("treeView")->currentIndex().row(), entries.rowOf("results"));
}

// Enter on a folder in the list, or on a place, opens it in Save As and
// saves nothing there, though the name field holds a name.
TEST_F(FolderOfEveryKind, EnterOnAFolderOrAPlaceOpensItAndSavesNothing)
{
    const auto dialog = AfxMakeFileDialog(nullptr, FALSE, folder.pathOf("wave.txt").c_str(), forms);
    dialog->show();
    ASSERT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "wave.txt");
    FolderEntriesModel& entries = entriesOf(*dialog);
    auto* view = dialog->findChild<QTreeView*>("treeView");
    view->setFocus();
    view->setCurrentIndex(entries.index(entries.rowOf(latin1Folder), FolderEntriesModel::NameColumn));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(dialog->folder(), folder.pathOf(latin1Folder));
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << "still open";

    auto* places = dialog->findChild<QListWidget*>("sidebar");
    places->setFocus();
    places->setCurrentRow(0);
    QTest::keyClick(places, Qt::Key_Return);
    EXPECT_EQ(dialog->folder(), "/");
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << "still open";
    EXPECT_TRUE(dialog->selectedFile().IsEmpty());
}

// FileDialogOverAHungMount runs this where AFX_HUNG_FOLDER is a mount whose
// server never answers, as a hung network mount: each look at it gets a
// message that it does not answer, in bounded time, and the dialog stays
// where it was or, started there, starts at the root.
TEST(HungFolder, GetsAMessageAndHoldsNothing)
{
    const char* hung = std::getenv("AFX_HUNG_FOLDER");
    if (!hung)
        GTEST_SKIP() << "needs a hung mount, as FileDialogOverAHungMount gives";
    const std::string hungFile = std::string(hung) + "/wave.txt";
    TemporaryFolder folder;
    const BoxAnswers boxes([](QDialog& box) { box.accept(); });

    const auto dialog = AfxMakeFileDialog(nullptr, TRUE, folder.path().c_str(), {});
    EXPECT_FALSE(dialog->setFolder(hung));
    EXPECT_EQ(dialog->folder(), folder.path());
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(hungFile));
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << "still open";
    const auto startedThere = AfxMakeFileDialog(nullptr, FALSE, hungFile.c_str(), {});
    EXPECT_EQ(startedThere->folder(), "/");

    const std::vector<QString> expected{"\"" + QString(hung) + "\" does not answer.",
                                        "\"" + QString::fromStdString(hungFile) + "\" does not answer.",
                                        "\"" + QString::fromStdString(hungFile) + "\" does not answer."};
    EXPECT_EQ(boxes.texts(), expected);
}

} // namespace
