#include "CSinuscribeApp.h"

#include <afx/ui/app/AfxFileDialog.h>

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(FileTypes, OpenListsSeriesFilesAfterAllFiles)
{
    const auto dialog = AfxMakeFileDialog(nullptr, TRUE, "", theApp.GetFileFilters(TRUE));
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"All Files (*)", "Series files (*.txt)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), "All Files (*)");
}

// All Files, chosen at the start, saves a copy of the series file; each export
// form follows with its name and extension.
TEST(FileTypes, SaveAsListsEachExportFormAfterAllFiles)
{
    const auto dialog = AfxMakeFileDialog(nullptr, FALSE, "wave.txt", theApp.GetFileFilters(FALSE));
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"All Files (*)", "PNG image (*.png)", "SVG drawing (*.svg)",
                                                  "PDF page (*.pdf)", "CSV table (*.csv)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), "All Files (*)");

    auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameField, nullptr);
    nameField->setText("wave.txt");
    dialog->selectNameFilter("PDF page (*.pdf)");
    EXPECT_EQ(nameField->text(), "wave.pdf");
}

} // namespace
