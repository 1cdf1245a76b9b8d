#include "StartedProgram.h"

#include "CSinuscribeDoc.h"
#include "SinuscribeResources.h"
#include "StartUpRun.h"
#include "TemporaryFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

// An environment variable set for one test, and put back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

struct StyleRow {
    const char* name;
    std::vector<std::string> options;
    // What the run shows, as seenIn writes it.
    const char* seen;
};

void PrintTo(const StyleRow& row, std::ostream* os)
{
    *os << row.name;
}

// The style, the layout direction and the document of a program started on
// these arguments and a two-term file after them.
std::string seenIn(const std::vector<std::string>& options)
{
    TemporaryFolder folder;
    const std::string path = folder.write("wave.txt", "FOURIER\n1 50 0\n2 100 0\n");
    std::vector<std::string> arguments = options;
    arguments.push_back(path);
    ProgramUnderTest app{SinuscribeResources()};
    if (!startUp(app, arguments))
        return "no start";
    auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    auto* doc = frame ? dynamic_cast<CSinuscribeDoc*>(frame->GetActiveDocument()) : nullptr;
    const bool opened = doc && doc->m_nTerms == 2 && doc->GetPathName() == CString(path);
    std::string seen = "style " + QApplication::style()->name().toStdString() +
                       (QGuiApplication::layoutDirection() == Qt::RightToLeft ? ", right to left" : "") +
                       (opened ? ", the file open" : ", the file not open");
    endRun(app);
    return seen;
}

class ToolkitOptionsOnTheDesktop : public ::testing::TestWithParam<StyleRow> {};

// The program makes its own QApplication, as at a real start, from Qt's
// options on its command line; each row runs in a process of its own, since
// Qt keeps a style from one application to the next. The environment asks
// for the Windows style, so that only the option can give Fusion.
TEST_P(ToolkitOptionsOnTheDesktop, ReachQtAndTheFileStillOpens)
{
    const StyleRow& row = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScopedVariable styleOverride("QT_STYLE_OVERRIDE", "windows");
    EXPECT_EXIT(
        {
            std::fprintf(stderr, "seen: %s.\n", seenIn(row.options).c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), std::string("seen: ") + row.seen + "\\.");
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ToolkitOptionsOnTheDesktop,
    ::testing::Values(StyleRow{"NoOption", {}, "style windows, the file open"},
                      StyleRow{"StyleAndItsValue", {"-style", "fusion"}, "style fusion, the file open"},
                      StyleRow{
                          "TwoDashesAndAnAttachedValue", {"--style=fusion"}, "style fusion, the file open"},
                      StyleRow{"Reverse", {"-reverse"}, "style windows, right to left, the file open"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GeometryRow {
    const char* name;
    std::vector<std::string> options;
    // What the window comes to, as placeOf writes it, a regular expression.
    const char* seen;
};

void PrintTo(const GeometryRow& row, std::ostream* os)
{
    *os << row.name;
}

std::string placeOf(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    return "inner " + std::to_string(window.width()) + "x" + std::to_string(window.height()) + ", outer " +
           std::to_string(outer.width()) + "x" + std::to_string(outer.height()) + " at " +
           std::to_string(outer.x()) + "," + std::to_string(outer.y());
}

// Where the main window of a program started on these arguments comes to
// rest once the window manager has framed it: the wait ends as soon as it is
// where the row expects, or after a bound.
std::string placeOfWindowOn(const std::vector<std::string>& options, const std::regex& expected)
{
    ProgramUnderTest app{SinuscribeResources()};
    if (!startUp(app, options))
        return "no start";
    const QWidget* window = app.m_pMainWnd->widget();
    const QDeadlineTimer deadline(30000);
    const auto framed = [&] {
        return window->windowHandle() && !window->windowHandle()->frameMargins().isNull();
    };
    while (!deadline.hasExpired() && !(framed() && std::regex_search(placeOf(*window), expected)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 25);
    std::string seen = framed() ? placeOf(*window) : "not framed";
    endRun(app);
    return seen;
}

class GeometryOption : public ::testing::TestWithParam<GeometryRow> {};

// Qt's geometry options size the window as Qt sizes it, without the window
// manager's frame, and place its frame; without a size the window keeps its
// own first outer size of 640 by 480.
TEST_P(GeometryOption, GivesTheWindowItsSizeAndPlace)
{
    const GeometryRow& row = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::fprintf(stderr, "seen: %s.\n", placeOfWindowOn(row.options, std::regex(row.seen)).c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), std::string("seen: .*") + row.seen + ".*\\.");
}

INSTANTIATE_TEST_SUITE_P(
    Geometries, GeometryOption,
    ::testing::Values(
        GeometryRow{"None", {}, "outer 640x480 at"},
        GeometryRow{"SizeAndPlace", {"-geometry", "800x600+30+40"}, "inner 800x600, .* at 30,40"},
        GeometryRow{"SizeOnly", {"-geometry", "700x500"}, "inner 700x500,"},
        GeometryRow{"TwoDashes", {"--geometry", "720x540"}, "inner 720x540,"},
        GeometryRow{"QtsOwnName", {"-qwindowgeometry", "760x520+50+60"}, "inner 760x520, .* at 50,60"},
        GeometryRow{"PlaceOnly", {"-geometry", "+70+80"}, "outer 640x480 at 70,80"},
        GeometryRow{"LastOneWins", {"-geometry", "700x500", "-geometry", "820x560"}, "inner 820x560,"}),
    [](const auto& info) { return std::string(info.param.name); });

// A platform on the command line is a place for the window as much as a
// display is: with neither DISPLAY nor WAYLAND_DISPLAY the window opens.
TEST(ToolkitOptionsWithoutADisplay, APlatformOptionOpensTheWindow)
{
    const ScopedVariable noDisplay("DISPLAY", nullptr);
    const ScopedVariable noWayland("WAYLAND_DISPLAY", nullptr);
    const ScopedVariable noPlatform("QT_QPA_PLATFORM", nullptr);
    ProgramUnderTest app{SinuscribeResources()};
    ASSERT_TRUE(startUp(app, {"-platform", "offscreen"}));
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_NE(app.m_pMainWnd, nullptr);
    endRun(app);
}

} // namespace
