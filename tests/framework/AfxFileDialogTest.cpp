/*
 * Checks how the file dialog helpers treat names and types: replacing a name's extension, listing
 * the filters, and rewriting the typed name when a type is picked. The dialogs are made but not
 * shown.
 */
#include <afx/ui/app/AfxFileDialog.h>

#include <QFileDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <ostream>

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
        // Each filter's label and pattern are joined, "PNG image" and "*.png" giving "PNG image
        // (*.png)".
        EXPECT_EQ(dialog->nameFilters(),
                  (QStringList{"All Files (*)", "PNG image (*.png)", "SVG drawing (*.svg)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "All Files (*)");
        EXPECT_EQ(dialog->acceptMode(), bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    }
}

TEST(FileDialog, PickingATypeInSaveAsGivesTheNameItsExtension)
{
    const auto dialog = AfxMakeFileDialog(nullptr, FALSE, "wave.txt", forms);
    // This is the object name of the name field in Qt's own dialog; a native dialog would have no
    // such child.
    auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameField, nullptr);
    nameField->setText("wave.txt");

    // Emitting the signal stands in for the user's pick. The picks build on each other: the second
    // one starts from "wave.svg".
    emit dialog->filterSelected("SVG drawing (*.svg)");
    EXPECT_EQ(nameField->text(), "wave.svg");
    emit dialog->filterSelected("PNG image (*.png)");
    EXPECT_EQ(nameField->text(), "wave.png");
    emit dialog->filterSelected("All Files (*)");
    EXPECT_EQ(nameField->text(), "wave.png") << "All Files leaves the name as it is";
}

} // namespace
