/*
 * Exercises the export of a series to PNG, SVG, PDF and CSV, from the command line to the finished
 * file. Most tests parse and run the arguments inside the test process and look at the exit code,
 * the error text and the file. Those that depend on the environment, such as no display, another
 * locale or broken fonts, start the program itself through a shell. Tables of cases drive the
 * forms, the failures, the titles and the font cases, and each test works in a temporary folder of
 * its own.
 */
#include "CSinuscribeCommandLineInfo.h"
#include "ColumnWorkers.h"

#include "CommandOutput.h"
#include "GermanLocale.h"
#include "GraphTestSupport.h"
#include "RowTestName.h"
#include "TemporaryFolder.h"

#include <afx/core/app/CAppCore.h>
#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/drawing/CPainterDC.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

const std::string kFiftyHertz = "FOURIER one term\n1 50 0\n";

struct ExportRun {
    int exitCode;
    std::string errors;
};

// The export as the program's command line reads it and runs it, in the
// program, whose application object names its messages.
ExportRun runExport(const std::vector<std::string>& arguments)
{
    const CAppCore program(nullptr, "sinuscribe");
    CSinuscribeCommandLineInfo commandLine;
    commandLine.ParseArguments(std::vector<CString>(arguments.begin(), arguments.end()));
    // Arguments that do not parse to an export end here with 2, a code that no test expects, so a
    // parsing problem cannot pass for the export's own failure, which is 1. The parser's reason
    // goes into the error text and shows up in the failed comparison.
    if (commandLine.m_nShellCommand != CCommandLineInfo::AppCommand)
        return ExportRun{2, "not an export: " + commandLine.m_strError.str()};
    ::testing::internal::CaptureStderr();
    const int exitCode = commandLine.RunAppCommand();
    return ExportRun{exitCode, ::testing::internal::GetCapturedStderr()};
}

// A line end at the close of the text adds no empty last element, and a last line without one
// still counts. The size is thus the number of lines either way, and empty text gives none.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> split;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        split.push_back(line);
    return split;
}

// As with lines, an empty field after a last comma is not returned: "1,2," gives two fields.
// Callers that index the result rely on the row having all its columns.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> split;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');)
        split.push_back(field);
    return split;
}

// std::from_chars ignores the locale and takes the longest valid prefix, so the end pointer is
// compared with the end of the text: "1.5x" would give 1.5 and still fail here.
double parsed(const std::string& text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

// The bounds are loose because a rendered SVG may blend the curve with what lies beside it. White
// fails on green and blue, black on red.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 120 && qBlue(pixel) < 120;
}

struct FormCase {
    const char* name;
    const char* out;
    // These options go between the output name and the series, which comes last on the command
    // line.
    std::vector<std::string> extra;
    std::function<void(const std::string& path)> check;
};

void PrintTo(const FormCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExportFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(ExportFormTest, WritesTheFormItsNameSaysAndPrintsNothing)
{
    TemporaryFolder folder;
    const std::string series = folder.write("wave.txt", kFiftyHertz);
    const std::string out = folder.pathOf(GetParam().out);
    std::vector<std::string> arguments{"--export", out};
    arguments.insert(arguments.end(), GetParam().extra.begin(), GetParam().extra.end());
    arguments.push_back(series);

    const ExportRun run = runExport(arguments);
    // Success must be silent: the exit code is 0 and nothing at all is written to standard error.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    GetParam().check(out);
    // Nothing but the series and the export is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// Each check reads the file back with an independent reader or as plain text. The name "wave.PNG"
// shows that the case of the extension does not matter, and the two size cases use odd sides so
// that a swapped or rounded side is noticed.
INSTANTIATE_TEST_SUITE_P(
    Forms, ExportFormTest,
    ::testing::Values(FormCase{"PngOfTheDefaultSize",
                               "wave.png",
                               {},
                               [](const std::string& path) {
                                   const QImage image(QString::fromStdString(path), "png");
                                   EXPECT_EQ(image.size(), QSize(640, 480));
                               }},
                      FormCase{"PngOfTheSizeGiven",
                               "wave.PNG",
                               {"--size", "321x123"},
                               [](const std::string& path) {
                                   EXPECT_EQ(QImage(QString::fromStdString(path), "png").size(),
                                             QSize(321, 123));
                               }},
                      FormCase{"PngAtAScale",
                               "wave.png",
                               {"--size", "321x123", "--scale", "1.5"},
                               [](const std::string& path) {
                                   // 481.5 by 184.5 pixels, rounded; the axis row M = 62 spans
                                   // the device rows from floor(1.5 * 62 + 0.5) = 93 up to 95.
                                   const QImage image(QString::fromStdString(path), "png");
                                   // Both sides end in a half and are rounded up: 321 * 1.5 =
                                   // 481.5 gives 482, and 123 * 1.5 = 184.5 gives 185.
                                   ASSERT_EQ(image.size(), QSize(482, 185));
                                   const int x = 450; // unit 300: no tick, no text, the curve far off
                                   EXPECT_EQ(image.pixel(x, 92), qRgb(255, 255, 255));
                                   EXPECT_EQ(image.pixel(x, 93), qRgb(0, 0, 0));
                                   EXPECT_EQ(image.pixel(x, 94), qRgb(0, 0, 0));
                                   EXPECT_EQ(image.pixel(x, 95), qRgb(255, 255, 255));
                               }},
                      FormCase{"Svg",
                               "wave.svg",
                               {"--size", "300x200"},
                               [](const std::string& path) {
                                   QSvgRenderer svg(QString::fromStdString(path));
                                   ASSERT_TRUE(svg.isValid());
                                   EXPECT_EQ(svg.viewBox(), QRect(0, 0, 300, 200));
                               }},
                      FormCase{"PdfOfOnePage",
                               "wave.pdf",
                               {},
                               [](const std::string& path) {
                                   const std::string pdf = readWholeFile(path);
                                   // A call of rfind with position 0 can match only at the start,
                                   // so this tests a prefix without searching the whole file. The
                                   // same idiom is used for messages and table rows below.
                                   EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
                                   EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
                                   // The pattern stops after the digits of the width, so a
                                   // fraction after 595 and whatever height follows are accepted.
                                   EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos);
                               }},
                      FormCase{"CsvOfTheSizeGiven",
                               "wave.csv",
                               {"--size", "400x300"},
                               [](const std::string& path) {
                                   const std::vector<std::string> table = lines(readWholeFile(path));
                                   // The table has a header and one row for each column from 0 to
                                   // 400, both ends included: 1 + 401 = 402 lines.
                                   ASSERT_EQ(table.size(), 402u);
                                   EXPECT_EQ(table[0], "column,time,value,row");
                                   // A sine starts at 0, which lies on the middle row, 300 / 2 =
                                   // 150. Rows count downwards, so the rising curve has the
                                   // smaller row 148 in the next column.
                                   EXPECT_EQ(table[1], "0,0,0,150");
                                   EXPECT_EQ(fields(table[2])[3], "148");
                                   EXPECT_EQ(fields(table[401])[0], "400");
                               }}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// The forms of one file and size agree with each other and with what the
// window's device context draws.
TEST(ExportAgreementTest, FormsOfOneSizeShowTheSameGraphAsTheWindow)
{
    TemporaryFolder folder;
    const std::string contents = "FOURIER\n0.4 0 0\n1 3 0\n0.5 9 1\n0.25 15 -1\n";
    const std::string series = folder.write("wave.txt", contents);
    for (const char* name : {"wave.png", "wave.svg", "wave.csv"})
        ASSERT_EQ(runExport({"--export", folder.pathOf(name), "--size", "320x240", series}).exitCode, 0)
            << name;

    const auto doc = OpenSeries(contents);
    QImage window(320, 240, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background has to be filled before anything is
    // drawn. The inner block ends the painter before the image is compared.
    window.fill(Qt::white);
    {
        QPainter painter(&window);
        painter.setFont(AfxScreenFont());
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        doc->DrawGraph(&dc);
    }
    // QImage equality also compares the pixel format, so the loaded file is brought to the format
    // of the image drawn here.
    const QImage png = QImage(QString::fromStdString(folder.pathOf("wave.png")), "png")
                           .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(png, window);

    // The table's rows are the rows the curve is drawn at, its values those
    // the series has at its times, each read back exactly.
    RecordingDC recording(320, 240);
    // The same document is drawn again into a recorder, which yields the curve's points as numbers
    // instead of pixels. The x-th point belongs to column x of the table.
    doc->DrawGraph(recording.dc());
    const std::vector<CPoint> points = CurvePoints(recording.operations());
    const std::vector<std::string> table = lines(readWholeFile(folder.pathOf("wave.csv")));
    ASSERT_EQ(table.size(), points.size() + 1);
    for (size_t x = 0; x < points.size(); ++x) {
        const std::vector<std::string> row = fields(table[x + 1]);
        ASSERT_EQ(row.size(), 4u);
        EXPECT_EQ(row[0], std::to_string(x));
        // The comparison is exact, without a tolerance: the time and the value must be written
        // with enough digits to read back as the same doubles, and evaluating the series at that
        // time must give the very same result.
        EXPECT_EQ(parsed(row[2]), doc->Evaluate(parsed(row[1]))) << "column " << x;
        EXPECT_EQ(row[3], std::to_string(points[x].y)) << "column " << x;
    }

    // The SVG, rendered, is red where the image's curve shows red.
    QImage svg(320, 240, QImage::Format_RGB32);
    svg.fill(Qt::white);
    {
        QPainter painter(&svg);
        QSvgRenderer(QString::fromStdString(folder.pathOf("wave.svg"))).render(&painter);
    }
    int redColumns = 0;
    for (int x = 0; x < 320; ++x) {
        const int y = static_cast<int>(points[static_cast<size_t>(x)].y);
        // A point above or below the image has no pixel to compare, and where the PNG is not pure
        // red the curve is hidden or drawn otherwise. Such columns are skipped and not counted.
        if (y < 0 || y >= 240 || png.pixel(x, y) != qRgb(255, 0, 0))
            continue;
        ++redColumns;
        EXPECT_TRUE(isRed(svg.pixel(x, y))) << "column " << x << ", row " << y;
    }
    // Without a minimum, a picture in which nearly all columns were skipped would pass. The white
    // pixel checked next rules out an SVG that is red all over.
    EXPECT_GT(redColumns, 250);
    EXPECT_EQ(svg.pixel(200, 200), qRgb(255, 255, 255));
}

struct FailureCase {
    const char* name;
    // The arguments after the program's name; "OUT" and "FILE" stand for a
    // path in the test's folder (OUT holding "old" before the run) and a series
    // file there, "FOLDER" at the start of one for the folder.
    std::vector<std::string> arguments;
    // Text that must follow "sinuscribe: " at the start of the error line. It may stop early, and
    // the words OUT and FOLDER in it are replaced by the real paths before the comparison.
    std::string message;
    // Name, relative to the test's folder, of the file that holds "old" before the run. A case
    // that spells its output as "FOLDER/wave.bmp" must repeat "wave.bmp" here, or the wrong file
    // is watched.
    const char* out = "wave.png";
    // Runs after the test's files are written and just before the export, so a limit it sets
    // cannot spoil the preparation.
    std::function<void()> prepare = nullptr;
};

// A limit on file size fails a write part way, as a full disk does.
void limitFileSize()
{
    // Only the soft limit is low, so it can be raised again afterwards. It counts bytes per file
    // and holds for the whole process. A write beyond it also raises SIGXFSZ, which ends a process
    // by default, so the "File too large" error is seen only where that signal is ignored or
    // handled.
    rlimit small{1024, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &small);
}

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Saves the process's file size limit before each case and puts it back afterwards, even when a
// failed assertion leaves the test early. Otherwise one case's limit would carry over to the tests
// that run after it.
class ExportFailureTest : public ::testing::TestWithParam<FailureCase> {
protected:
    ExportFailureTest() { ::getrlimit(RLIMIT_FSIZE, &m_fileSizeLimit); }
    ~ExportFailureTest() override { ::setrlimit(RLIMIT_FSIZE, &m_fileSizeLimit); }

    rlimit m_fileSizeLimit{};
};

TEST_P(ExportFailureTest, SaysWhyAndLeavesOutAsItWas)
{
    TemporaryFolder folder;
    const std::string series = folder.write("wave.txt", kFiftyHertz);
    const std::string out = folder.pathOf(GetParam().out);
    // A name with a slash, such as "missing/wave.png", lies in a folder that must not exist, so no
    // old file is written for it and the checks on what is left are skipped.
    const bool outInFolder = std::string(GetParam().out).find('/') == std::string::npos;
    if (outInFolder)
        folder.write(GetParam().out, "old");
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        // Six is the length of "FOLDER": "FOLDER/wave.bmp" becomes the folder's path followed by
        // "/wave.bmp". OUT and FILE are replaced only when they are the whole argument.
        if (argument.rfind("FOLDER", 0) == 0)
            arguments.push_back(folder.path() + argument.substr(6));
        else
            arguments.push_back(argument == "OUT" ? out : argument == "FILE" ? series : argument);
    }
    if (GetParam().prepare)
        GetParam().prepare();

    // The limit is lifted straight after the run, before the results are read and reported, so
    // that it touches nothing but the export.
    const ExportRun run = runExport(arguments);
    ::setrlimit(RLIMIT_FSIZE, &m_fileSizeLimit);
    EXPECT_EQ(run.exitCode, 1);
    std::string message = GetParam().message;
    for (const auto& [name, path] :
         {std::pair<std::string, std::string>{"OUT", out}, {"FOLDER", folder.path()}}) {
        // Each search begins again at the start of the message, so the loop ends only because the
        // inserted path does not contain the word it replaces.
        for (size_t at = message.find(name); at != std::string::npos; at = message.find(name))
            message.replace(at, name.size(), path);
    }
    EXPECT_EQ(run.errors.rfind("sinuscribe: " + message, 0), 0u) << run.errors;
    // The comparison above covers only the start of the text, so this makes sure that no second
    // line follows.
    EXPECT_EQ(lines(run.errors).size(), 1u) << run.errors;
    EXPECT_EQ(readWholeFile(folder.pathOf("wave.txt")), kFiftyHertz);
    if (outInFolder) {
        EXPECT_EQ(readWholeFile(out), "old");
        // The series and the old output are the two entries expected. A third would be a partial
        // or temporary file that the failed export did not remove.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2)
            << "a file left behind";
    }
}

// The size cases step just outside the allowed range, with 0 below 1 and 8193 above 8192, and the
// scale cases do the same with 0.4 and 4.5. Later cases give only the start of a message whose
// full wording an earlier case has checked. The four write failures differ only in the extension
// of the output, so each writer meets the file size limit.
INSTANTIATE_TEST_SUITE_P(
    Failures, ExportFailureTest,
    ::testing::Values(
        FailureCase{"UnreadableFile",
                    {"--export", "OUT", "FOLDER/missing.txt"},
                    "Cannot open \"FOLDER/missing.txt\": No such file or directory."},
        FailureCase{"UnknownExtension",
                    {"--export", "FOLDER/wave.bmp", "FILE"},
                    "Cannot export to \"FOLDER/wave.bmp\": the name must end in .png, .svg, .pdf or .csv.",
                    "wave.bmp"},
        FailureCase{"SizeWithoutHeight",
                    {"--export", "OUT", "--size", "640", "FILE"},
                    "Cannot export to \"OUT\": the size \"640\" is not WxH with each side from 1 to 8192."},
        FailureCase{"SizeOfZero",
                    {"--export", "OUT", "--size", "0x480", "FILE"},
                    "Cannot export to \"OUT\": the size \"0x480\""},
        FailureCase{"SizeTooLarge",
                    {"--export", "OUT", "--size", "640x8193", "FILE"},
                    "Cannot export to \"OUT\": the size \"640x8193\""},
        FailureCase{"SizeNegative",
                    {"--export", "OUT", "--size", "-640x480", "FILE"},
                    "Cannot export to \"OUT\": the size \"-640x480\""},
        FailureCase{"SizeWithJunk",
                    {"--export", "OUT", "--size", "640x480px", "FILE"},
                    "Cannot export to \"OUT\": the size \"640x480px\""},
        FailureCase{"SizeForAPage",
                    {"--export", "FOLDER/wave.pdf", "--size", "640x480", "FILE"},
                    "Cannot export to \"FOLDER/wave.pdf\": a PDF is the printed page",
                    "wave.pdf"},
        FailureCase{"ScaleForAnSvg",
                    {"--export", "FOLDER/wave.svg", "--scale", "2", "FILE"},
                    "Cannot export to \"FOLDER/wave.svg\": only a PNG image is drawn on a screen's pixels",
                    "wave.svg"},
        FailureCase{"ScaleTooSmall",
                    {"--export", "OUT", "--scale", "0.4", "FILE"},
                    "Cannot export to \"OUT\": the scale \"0.4\" is not a number from 0.5 to 4."},
        FailureCase{"ScaleTooLarge",
                    {"--export", "OUT", "--scale", "4.5", "FILE"},
                    "Cannot export to \"OUT\": the scale \"4.5\""},
        FailureCase{"ScaleNotANumber",
                    {"--export", "OUT", "--scale", "nan", "FILE"},
                    "Cannot export to \"OUT\": the scale \"nan\""},
        FailureCase{"ScaleWithJunk",
                    {"--export", "OUT", "--scale", "2x", "FILE"},
                    "Cannot export to \"OUT\": the scale \"2x\""},
        FailureCase{"OutInAMissingFolder",
                    {"--export", "FOLDER/missing/wave.png", "FILE"},
                    "Cannot export to \"FOLDER/missing/wave.png\": No such file or directory.",
                    "missing/wave.png"},
        FailureCase{"PngWriteFailsPartWay",
                    {"--export", "OUT", "FILE"},
                    "Cannot export to \"OUT\": File too large.",
                    "wave.png",
                    limitFileSize},
        FailureCase{"SvgWriteFailsPartWay",
                    {"--export", "OUT", "FILE"},
                    "Cannot export to \"OUT\": File too large.",
                    "wave.svg",
                    limitFileSize},
        FailureCase{"PdfWriteFailsPartWay",
                    {"--export", "OUT", "FILE"},
                    "Cannot export to \"OUT\": File too large.",
                    "wave.pdf",
                    limitFileSize},
        FailureCase{"CsvWriteFailsPartWay",
                    {"--export", "OUT", "FILE"},
                    "Cannot export to \"OUT\": File too large.",
                    "wave.csv",
                    limitFileSize}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A scale of 1 is the screen of normal density: the image is the one drawn
// without a scale, byte for byte.
TEST(ExportScaleTest, AtOneIsTheImageDrawnWithoutAScale)
{
    TemporaryFolder folder;
    const std::string series = folder.write("wave.txt", kFiftyHertz);
    ASSERT_EQ(runExport({"--export", folder.pathOf("plain.png"), "--size", "300x200", series}).exitCode, 0);
    ASSERT_EQ(runExport({"--export", folder.pathOf("one.png"), "--size", "300x200", "--scale", "1", series})
                  .exitCode,
              0);
    EXPECT_EQ(readWholeFile(folder.pathOf("one.png")), readWholeFile(folder.pathOf("plain.png")));
}

// This plain test does not use the fixture class of the same name, so it neither saves nor
// restores the file size limit. The cases above are registered under the prefix "Failures/", which
// keeps the two suites apart.
TEST(ExportFailureTest, RefusesToReplaceTheSeriesFileItReads)
{
    TemporaryFolder folder;
    // The series is named .csv so that its name is valid as an export too, and the refusal can
    // come only from both paths being the same file.
    const std::string series = folder.write("wave.csv", kFiftyHertz);
    const ExportRun run = runExport({"--export", series, series});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors,
              "sinuscribe: Cannot export to \"" + series + "\": it is the series file being exported.\n");
    EXPECT_EQ(readWholeFile(series), kFiftyHertz);
}

TEST(ExportFailureTest, RefusesAFolderThatIsNamedLikeAnExport)
{
    TemporaryFolder folder;
    const std::string series = folder.write("wave.txt", kFiftyHertz);
    // The name passes the check of the extension, so the refusal must come from what the path is.
    std::filesystem::create_directory(folder.pathOf("graph.png"));
    const ExportRun run = runExport({"--export", folder.pathOf("graph.png"), series});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "sinuscribe: Cannot export to \"" + folder.pathOf("graph.png") +
                              "\": It is a folder, not a file.\n");
}

// The program itself, where no display exists and the platform asked for
// would need one: the export picks the offscreen platform by itself.
std::string programCommand(const std::string& environment, const std::string& out, const std::string& series,
                           const std::string& errors)
{
    // The extra environment follows the fixed settings, unquoted, so it may hold several
    // assignments, and a later one wins over an earlier one of the same name. Paths stand in
    // single quotes for the shell, so they may contain spaces but no apostrophe.
    return "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " + environment + " '" +
           std::string(SINUSCRIBE_PROGRAM) + "' --export '" + out + "' '" + series + "' 2>'" + errors + "'";
}

struct TitledNameRow {
    const char* name;
    const char* fileName;
    // The title as a reader of the file sees it.
    const char* title;
};

void PrintTo(const TitledNameRow& row, std::ostream* os)
{
    *os << row.name;
}

// The SVG's title element as an XML parser reads the file; empty with the
// parser's complaint when it is no XML.
std::string svgTitleOf(const std::string& path, std::string& complaint)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        complaint = "cannot read " + path;
        return {};
    }
    QXmlStreamReader xml(&file);
    std::string title;
    // The loop also stops at the first error, since atEnd is then true. The complaint is taken
    // afterwards, and a well-formed file leaves the caller's string untouched.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("title"))
            title = xml.readElementText().toStdString();
    }
    if (xml.hasError())
        complaint = xml.errorString().toStdString();
    return title;
}

class ExportOfANamedSeries : public ::testing::TestWithParam<TitledNameRow> {};

TEST_P(ExportOfANamedSeries, TheSvgIsWellFormedXmlTitledByTheName)
{
    TemporaryFolder folder;
    const std::string series = folder.write(GetParam().fileName, kFiftyHertz);
    const std::string out = folder.pathOf("wave.svg");
    ASSERT_EQ(runExport({"--export", out, series}).exitCode, 0);
    std::string complaint;
    const std::string title = svgTitleOf(out, complaint);
    EXPECT_EQ(complaint, "");
    EXPECT_EQ(title, GetParam().title);
}

// XML 1.0 forbids the control characters 0x01 and 0x1B even when escaped, so each becomes U+FFFD,
// the bytes EF BF BD, while 0x7F is allowed and stays. The lone byte E9 is not valid UTF-8 and is
// replaced in the same way. The name "&amp;.txt" must come back unchanged, which requires its
// ampersand to be escaped although it already looks like an entity.
INSTANTIATE_TEST_SUITE_P(
    Names, ExportOfANamedSeries,
    ::testing::Values(TitledNameRow{"AnAmpersand", "R&D wave.txt", "R&D wave.txt"},
                      TitledNameRow{"MarkupCharacters", "<b>wave<\\b> > 1.txt", "<b>wave<\\b> > 1.txt"},
                      TitledNameRow{"QuotesAndApostrophes", "\"wave\" 'one'.txt", "\"wave\" 'one'.txt"},
                      TitledNameRow{"ControlCharacters", "wave\x01\x1b[2J\x7f.txt",
                                    "wave\xEF\xBF\xBD\xEF\xBF\xBD[2J\x7f.txt"},
                      TitledNameRow{"ALatin1Byte", "caf\xE9.txt", "caf\xEF\xBF\xBD.txt"},
                      TitledNameRow{"AnEntityName", "&amp;.txt", "&amp;.txt"}),
    RowTestName<TitledNameRow>);

// The PDF's title as poppler reads it.
std::string pdfTitleOf(const std::string& path)
{
    for (const std::string& line : lines(CommandOutput("pdfinfo -enc UTF-8 '" + path + "'"))) {
        // The label is six characters long and pdfinfo pads it with spaces, so the title starts at
        // the first character from index 6 on that is not a space.
        if (line.rfind("Title:", 0) == 0)
            return line.substr(line.find_first_not_of(' ', 6));
    }
    return "(no title)";
}

TEST(ExportOfANamedSeries, ThePdfKeepsTheNameWithItsParenthesesAndBackslashes)
{
    TemporaryFolder folder;
    // Parentheses delimit a literal string in a PDF and a backslash starts an escape in it, so a
    // title written without care for them would be cut short or altered.
    const char name[] = "R&D (draft) \\ <wave>.txt";
    const std::string series = folder.write(name, kFiftyHertz);
    const std::string out = folder.pathOf("wave.pdf");
    ASSERT_EQ(runExport({"--export", out, series}).exitCode, 0);
    EXPECT_EQ(pdfTitleOf(out), name);
}

TEST(ExportProgramTest, RunsWithNoDisplay)
{
    TemporaryFolder folder;
    const std::string series = folder.write("wave.txt", kFiftyHertz);
    // std::system returns a wait status, and 0 means that the shell and the program both ended
    // normally with exit code 0.
    EXPECT_EQ(
        std::system(programCommand("", folder.pathOf("wave.png"), series, folder.pathOf("errors")).c_str()),
        0);
    EXPECT_EQ(readWholeFile(folder.pathOf("errors")), "");
    EXPECT_EQ(QImage(QString::fromStdString(folder.pathOf("wave.png")), "png").size(), QSize(640, 480));
}

// Qt's application takes the user's locale for the C library; neither the
// series read nor the numbers written may follow it.
TEST(ExportProgramTest, WritesTheSameTableUnderAnyLocale)
{
    TemporaryFolder folder;
    ASSERT_EQ(GermanLocaleProblem(), "");
    // The fractions matter here: a German locale writes 2,5 for 2.5, which would cut the numbers
    // short on reading and add columns to the comma-separated table on writing.
    const std::string series = folder.write("wave.txt", "FOURIER\n1.5 0 0\n0.25 2.5 0.5\n");
    const std::string errors = folder.pathOf("errors");
    ASSERT_EQ(std::system(programCommand("LC_ALL=C", folder.pathOf("c.csv"), series, errors).c_str()), 0);
    ASSERT_EQ(std::system(programCommand(std::string("LC_ALL=") + germanLocale, folder.pathOf("de.csv"),
                                         series, errors)
                              .c_str()),
              0);
    const std::string table = readWholeFile(folder.pathOf("c.csv"));
    EXPECT_EQ(readWholeFile(folder.pathOf("de.csv")), table);
    // Index 2 is column 1, after the header and column 0. Its time is one period of 2.5 Hz shared
    // among 641 columns, 0.4 / 641 = 0.000624. Its value is the offset 1.5 / 2 = 0.75 plus 0.25 *
    // sin(2 * pi * 2.5 * 0.000624 + 0.5), about 0.122, which makes 0.872.
    EXPECT_EQ(lines(table)[2].rfind("1,0.0006240249609984399,0.8720011436435686,", 0), 0u) << lines(table)[2];
}

// The image's bands are encoded on the column workers, in bands that do not
// depend on how many there are: the file is the same, byte for byte, on any
// number of threads.
TEST(ExportImageTest, IsTheSameOnAnyNumberOfThreads)
{
    TemporaryFolder folder;
    std::string busy = "FOURIER busy\n";
    for (int k = 1; k <= 200; ++k)
        busy += "0.01 " + std::to_string(k) + " 0.5\n";
    const std::string series = folder.write("busy.txt", busy);
    std::string first;
    for (int threads : {1, 2, 4, AffinityProcessorCount()}) {
        ColumnWorkers workers(threads);
        // Declared after the workers, so it is destroyed before them at the end of each round and
        // never refers to workers that are gone.
        const ColumnWorkersInUse inUse(workers);
        const std::string out = folder.pathOf("busy-" + std::to_string(threads) + ".png");
        ASSERT_EQ(runExport({"--export", out, "--size", "1920x1080", series}).exitCode, 0);
        const std::string png = readWholeFile(out);
        if (first.empty())
            first = png;
        // The first round, with one thread, sets the reference. Comparing inside EXPECT_TRUE keeps
        // a failure from printing two whole images as text.
        EXPECT_TRUE(png == first) << threads << " threads";
    }
    EXPECT_EQ(QImage(QString::fromStdString(folder.pathOf("busy-1.png")), "png").size(), QSize(1920, 1080));
}

struct BrokenFontsCase {
    const char* name;
    const char* out;
    // A drawing needs the fonts; a table needs neither them nor Qt's platform.
    bool bDrawn;
};

void PrintTo(const BrokenFontsCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExportWithBrokenFontsTest : public ::testing::TestWithParam<BrokenFontsCase> {};

// A font configuration that includes a file the font library cannot parse: a
// drawing ends in one line that says so and writes nothing, where the library
// would print its own complaints and the drawing go on; a table is written as
// ever, without a word.
TEST_P(ExportWithBrokenFontsTest, ADrawingSaysSoInOneLineAndATableIsWritten)
{
    TemporaryFolder folder;
    const std::string series = folder.write("wave.txt", kFiftyHertz);
    // The closing tag does not match the opening one, so this file is not well-formed XML. The
    // main configuration below is valid and pulls it in without ignore_missing, which places the
    // error in the included file, whose path the message must name.
    const std::string broken =
        folder.write("broken.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>x</di>\n");
    const std::string fonts = folder.write(
        "fonts.conf",
        "<?xml version=\"1.0\"?>\n<fontconfig>\n<include ignore_missing=\"yes\">/etc/fonts/conf.d"
        "</include>\n<dir>/usr/share/fonts</dir>\n<include>" +
            broken + "</include>\n</fontconfig>\n");
    const std::string out = folder.pathOf(GetParam().out);
    const std::string errorsPath = folder.pathOf("errors");
    // The cache directory is moved into the test's folder, so font caches built during the run do
    // not land in the user's own.
    const int status =
        std::system(programCommand("FONTCONFIG_FILE='" + fonts + "' XDG_CACHE_HOME='" + folder.path() + "'",
                                   out, series, errorsPath)
                        .c_str());
    const std::string errors = readWholeFile(errorsPath);
    if (!GetParam().bDrawn) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(errors, "");
        // The default width is 640, so the table has its header and the columns 0 to 640, which
        // makes 642 lines.
        EXPECT_EQ(lines(readWholeFile(out)).size(), 642u);
        return;
    }
    // The status from std::system also encodes how the process ended, so the exit code has to be
    // extracted before it is compared with 1.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string lead = "sinuscribe: Cannot export to \"" + out +
                             "\": the font configuration could not be read (Fontconfig error: \"" + broken +
                             "\"";
    EXPECT_EQ(errors.rfind(lead, 0), 0u) << errors;
    // The first line end is also the last character, so there is exactly one line. Empty text
    // would pass this comparison, as both sides wrap to the same value, but it has already failed
    // the prefix check above.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    EXPECT_FALSE(std::filesystem::exists(out));
}

INSTANTIATE_TEST_SUITE_P(Forms, ExportWithBrokenFontsTest,
                         ::testing::Values(BrokenFontsCase{"Table", "wave.csv", false},
                                           BrokenFontsCase{"Image", "wave.png", true},
                                           BrokenFontsCase{"SvgDrawing", "wave.svg", true},
                                           BrokenFontsCase{"PdfPage", "wave.pdf", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
