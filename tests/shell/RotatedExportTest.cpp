/*
 * Exports a generated series with the rotation off, then again with each vector width the
 * processor supports, and requires identical bytes. Exported runs one export in-process through
 * the command line parser and returns the file's contents, or a fixed text on failure. The
 * parameter rows vary the form, the size, the scale, the number of terms and the spread of
 * amplitudes.
 */
#include "CSinuscribeCommandLineInfo.h"
#include "SeriesRotation.h"

#include "GraphTestSupport.h"
#include "RowTestName.h"
#include "TemporaryFolder.h"

#include <afx/core/app/CAppCore.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The file the export writes with the rotation as given, the PDF's creation
// time left out: the one part of it that changes from run to run.
std::string Exported(SeriesRotation rotation, const std::vector<std::string>& options, const std::string& out,
                     const std::string& series)
{
    // A local of this function, so it lives until the export has run and the file has been read.
    const SeriesRotationInUse inUse(rotation);
    const CAppCore program(nullptr, "sinuscribe");
    std::vector<CString> arguments{"--export", out};
    // The options go between the output name and the series, as in: --export a.png --size 1x1
    // series.txt.
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(series);
    CSinuscribeCommandLineInfo commandLine;
    commandLine.ParseArguments(arguments);
    if (commandLine.RunAppCommand() != 0)
        return "the export failed";
    // The pattern runs from "/CreationDate (" to the first closing bracket, so the date goes and
    // the rest stays comparable.
    return std::regex_replace(readWholeFile(out), std::regex("/CreationDate \\([^)]*\\)"), "");
}

// One export to compare. No option names the form, so only the ending of file tells PNG, SVG, PDF
// and CSV apart.
struct ExportCase {
    const char* name;
    const char* file;
    std::vector<std::string> options;
    int terms;
    double largestExponent;
};

void PrintTo(const ExportCase& row, std::ostream* out)
{
    *out << row.name;
}

class RotatedExport : public ::testing::TestWithParam<ExportCase> {};

// Every form of export is the same file, byte for byte, with the rotation and
// without it: the drawings' pixels and vectors, the printed page, the table.
TEST_P(RotatedExport, IsTheExportOfTheExactPath)
{
    const ExportCase& c = GetParam();
    if (WidestSupportedRotation() == SeriesRotation::Off)
        GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    TemporaryFolder folder;
    const std::string series = folder.write("series.txt", RandomSeries(7, c.terms, c.largestExponent));
    const std::string out = folder.pathOf(c.file);
    // Each run writes to the same path, so the reference is kept as a string before the next
    // export replaces the file.
    const std::string exact = Exported(SeriesRotation::Off, c.options, out, series);
    // Without this check two failed exports would return the same text and pass as equal.
    ASSERT_NE(exact, "the export failed");
    for (const SeriesRotation rotation : {SeriesRotation::Vectors256, SeriesRotation::Vectors512}) {
        // Relies on the enumerators being ordered by width: where Vectors256 is the widest, the
        // 512-bit pass is left out.
        if (rotation <= WidestSupportedRotation()) {
            // The comparison is made inside EXPECT_TRUE, so a mismatch doesn't print two whole
            // binary files.
            EXPECT_TRUE(Exported(rotation, c.options, out, series) == exact)
                << (rotation == SeriesRotation::Vectors512 ? "512" : "256") << "-bit vectors";
        }
    }
}

// The sizes run from a single pixel through odd widths, which don't divide evenly into vectors, to
// 1920x1080 with 8192 terms.
INSTANTIATE_TEST_SUITE_P(
    Forms, RotatedExport,
    ::testing::Values(
        ExportCase{"PngOnePixel", "a.png", {"--size", "1x1"}, 300, 0.0},
        ExportCase{"PngTwoByOne", "a.png", {"--size", "2x1"}, 300, 0.0},
        ExportCase{"PngOddSize", "a.png", {"--size", "641x481"}, 300, 0.0},
        ExportCase{"PngFullCapacity", "a.png", {"--size", "1920x1080"}, 8192, 0.0},
        ExportCase{"PngScaledByOneAndAHalf", "a.png", {"--size", "640x480", "--scale", "1.5"}, 300, 300.0},
        ExportCase{"PngScaledByFour", "a.png", {"--size", "640x480", "--scale", "4"}, 300, 0.0},
        ExportCase{"SvgHugeAndTinyAmplitudes", "a.svg", {"--size", "1920x1080"}, 300, 300.0},
        ExportCase{"SvgOddSize", "a.svg", {"--size", "999x333"}, 300, 0.0},
        ExportCase{"PdfPrintedPageFullCapacity", "a.pdf", {}, 8192, 0.0},
        ExportCase{"CsvFullCapacity", "a.csv", {"--size", "1920x1080"}, 8192, 0.0}),
    RowTestName<ExportCase>);

} // namespace
