/*
 * Checks how a file name selects an export form and what the chosen writer puts on disk. A path
 * goes either to FindGraphExportForm, which yields an entry of the form table or null, or to
 * GraphExportWriterFor, which yields a callable that writes the document to a path given later.
 * Name matching is tested over a list of paths, and the output by reading the files back.
 */
#include "GraphExport.h"

#include "GraphTestSupport.h"
#include "TemporaryFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(GraphExportTest, WriterForSaveAsTakesTheFormFromTheNameAndWritesTheTemporaryFile)
{
    // Both writers write to the same path without an extension, so the form can come only from the
    // name given when the writer was made. The table must also replace the image written before
    // it.
    const auto doc = OpenSeries("FOURIER\n1 50 0\n");
    TemporaryFolder folder;
    const CString written(folder.pathOf("written"));
    CString reason;
    const AfxFileFiller writePng = GraphExportWriterFor(*doc, CString(folder.pathOf("wave.png")));
    ASSERT_TRUE(writePng);
    ASSERT_TRUE(writePng(written, reason)) << reason.str();
    // The format is passed explicitly because the file's name has no extension to tell it.
    EXPECT_EQ(QImage(QString::fromStdString(written.str()), "png").size(),
              QSize(DEFAULT_EXPORT_WIDTH, DEFAULT_EXPORT_HEIGHT))
        << "a document no view shows is exported at the default size";
    const AfxFileFiller writeCsv = GraphExportWriterFor(*doc, CString(folder.pathOf("wave.Csv")));
    ASSERT_TRUE(writeCsv);
    ASSERT_TRUE(writeCsv(written, reason)) << reason.str();
    // Column 0 has time 0 and value 0, so its row, 240, is the axis row at the default height. The
    // mixed case of wave.Csv also shows that case is ignored.
    EXPECT_EQ(readWholeFile(written.str()).rfind("column,time,value,row\n0,0,0,240\n", 0), 0u);

    // A name of no known form gives an empty function, so a caller has to test the writer before
    // calling it.
    EXPECT_FALSE(GraphExportWriterFor(*doc, CString(folder.pathOf("wave.txt"))));
}

TEST(GraphExportTest, TableOfAnEmptyDocumentIsItsHeader)
{
    CSinuscribeDoc doc;
    doc.OnNewDocument();
    TemporaryFolder folder;
    CString reason;
    const GraphExportForm* pTable = FindGraphExportForm("empty.csv");
    ASSERT_NE(pTable, nullptr);
    // The size would give 11 columns, yet a document without a series gets no lines for them.
    ASSERT_TRUE(pTable->write(doc, folder.pathOf("empty.csv").c_str(), CSize(10, 10), reason));
    EXPECT_EQ(readWholeFile(folder.pathOf("empty.csv")), "column,time,value,row\n");
}

struct FormNameRow {
    const char* name;
    const char* path;
    // The extension of the form the path picks, or null for none.
    const char* extension;
};

void PrintTo(const FormNameRow& row, std::ostream* os)
{
    *os << row.name;
}

class GraphExportFormName : public ::testing::TestWithParam<FormNameRow> {};

TEST_P(GraphExportFormName, PicksTheFormByTheLastExtension)
{
    const GraphExportForm* pForm = FindGraphExportForm(GetParam().path);
    // A row without an extension ends here, because the checks below read through the pointer.
    if (!GetParam().extension) {
        EXPECT_EQ(pForm, nullptr);
        return;
    }
    ASSERT_NE(pForm, nullptr);
    // Compares the text, not the pointers, and expects the table's lower-case spelling even when
    // the path says SvG.
    EXPECT_STREQ(pForm->extension, GetParam().extension);
}

// In wave.csv.txt the last extension decides, so the earlier .csv does not count. In
// wave.png/graph the point belongs to the folder, so a search for the last point must not reach
// back past the slash.
INSTANTIATE_TEST_SUITE_P(Names, GraphExportFormName,
                         ::testing::Values(FormNameRow{"Image", "out/wave.png", ".png"},
                                           FormNameRow{"AnyCase", "wave.SvG", ".svg"},
                                           FormNameRow{"Page", "wave.pdf", ".pdf"},
                                           FormNameRow{"Table", "wave.csv", ".csv"},
                                           FormNameRow{"LastExtensionCounts", "wave.csv.txt", nullptr},
                                           FormNameRow{"NoExtension", "wave", nullptr},
                                           FormNameRow{"DotInAFolderName", "wave.png/graph", nullptr},
                                           FormNameRow{"OtherForm", "wave.bmp", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GraphExportTest, MessagesNameEveryFormOfTheTable)
{
    // The order of the forms and the "or" before the last are part of the expected text, so a form
    // added to the table changes this line too.
    EXPECT_EQ(GraphExportExtensions(), CString(".png, .svg, .pdf or .csv"));
    // Only the printed page is laid out on its paper rather than in a size the caller gives.
    for (const GraphExportForm& form : GraphExportForms())
        EXPECT_EQ(form.bSized, std::string(form.extension) != ".pdf") << form.extension;
}

} // namespace
