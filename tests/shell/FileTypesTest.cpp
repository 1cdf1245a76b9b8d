#include "CSinuscribeApp.h"

#include "app/AfxFileDialog.h"

#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

TEST(FileTypes, OpenListsSeriesFilesAfterAllFiles)
{
    const auto dialog = AfxMakeFileDialog(nullptr, TRUE, "", theApp.GetFileFilters(TRUE));
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"All Files (*)", "Series files (*.txt)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), "All Files (*)");
}

} // namespace
