#include "GraphExport.h"

#include "GraphTestSupport.h"
#include "TemporaryFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GraphExportTest, WriterForSaveAsTakesTheFormFromTheNameAndWritesTheTemporaryFile)
{
    const auto doc = OpenSeries("FOURIER\n1 50 0\n");
    TemporaryFolder folder;
    const CString written(folder.pathOf("written"));
    CString reason;
    ASSERT_TRUE(WriteGraphExportOfDocument(*doc, CString(folder.pathOf("wave.png")), written, reason))
        << reason.str();
    EXPECT_EQ(QImage(QString::fromStdString(written.str()), "png").size(), QSize(640, 480));
    ASSERT_TRUE(WriteGraphExportOfDocument(*doc, CString(folder.pathOf("wave.Csv")), written, reason))
        << reason.str();
    EXPECT_EQ(readWholeFile(written.str()).rfind("column,time,value,row\n0,0,0,240\n", 0), 0u);

    EXPECT_FALSE(WriteGraphExportOfDocument(*doc, CString(folder.pathOf("wave.txt")), written, reason));
    EXPECT_EQ(reason, CString("The name must end in .png, .svg, .pdf or .csv"));
    CDocument other;
    EXPECT_FALSE(WriteGraphExportOfDocument(other, CString(folder.pathOf("other.png")), written, reason));
    EXPECT_EQ(reason, CString("This document has no graph to export"));
}

TEST(GraphExportTest, TableOfAnEmptyDocumentIsItsHeader)
{
    CSinuscribeDoc doc;
    doc.OnNewDocument();
    TemporaryFolder folder;
    CString reason;
    ASSERT_TRUE(WriteGraphExport(doc, folder.pathOf("empty.csv").c_str(), GraphExportForm::csv, CSize(10, 10),
                                 reason));
    EXPECT_EQ(readWholeFile(folder.pathOf("empty.csv")), "column,time,value,row\n");
}

} // namespace
