#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <sys/personality.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

struct LimitedRun {
    bool bSignalled;
    int status; // the exit status, or the signal's number
    std::string errors;
};

// The machine's fonts with a cache of the run's own, made by its first run:
// the font library, short of memory, takes the fonts it cannot read for none
// and writes that into its cache, which must never be one another test reads.
std::string privateFontConfiguration(const TemporaryFolder& folder)
{
    const std::string cache = folder.pathOf("font-cache");
    return folder.write("fonts.conf",
                        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                        "<fontconfig>\n<cachedir>" +
                            cache +
                            "</cachedir>\n<include>" SINUSCRIBE_FONT_FOLDERS "</include>\n</fontconfig>\n");
}

// The program under a limit on its address space, with no display and the
// test's own font cache.
LimitedRun runWithin(size_t limit, const std::vector<std::string>& arguments, const std::string& errorsPath,
                     const std::string& fontConfiguration)
{
    ChildSetup setup;
    setup.command = {SINUSCRIBE_PROGRAM};
    setup.command.insert(setup.command.end(), arguments.begin(), arguments.end());
    setup.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    setup.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                         {"FONTCONFIG_FILE", fontConfiguration},
                         {"XDG_CACHE_HOME", std::filesystem::path(fontConfiguration).parent_path().string()}};
    setup.output = "/dev/null";
    setup.errors = errorsPath;
    setup.limits = {{RLIMIT_AS, limit}, {RLIMIT_CORE, 0}};
    // The same layout of memory every run, so that a limit means the same
    // each time and the least space measured holds for the sweep.
    setup.inChild = [] { ::personality(ADDR_NO_RANDOMIZE); };
    const ChildEnd end = RunChild(setup);
    return LimitedRun{end.bSignalled, end.code, readWholeFile(errorsPath)};
}

constexpr size_t kKiB = 1024;
constexpr size_t kMiB = 1024 * kKiB;

// The least address space, to 64 KiB, in which `--version` ends well: it does
// nothing beyond what the loader does before any of the program's own code
// runs (mapping the libraries and running their initialisers), and below it
// the loader fails, which nothing of ours can help.
size_t leastSpaceToLoad(const std::string& errorsPath, const std::string& fontConfiguration)
{
    const std::vector<std::string> arguments = {"--version"};
    size_t failing = 0;
    size_t working = 2048 * kMiB;
    if (runWithin(working, arguments, errorsPath, fontConfiguration).status != 0)
        return 0;
    while (working - failing > 64 * kKiB) {
        const size_t middle = (failing + working) / 2 / (64 * kKiB) * (64 * kKiB);
        const LimitedRun run = runWithin(middle, arguments, errorsPath, fontConfiguration);
        (!run.bSignalled && run.status == 0 ? working : failing) = middle;
    }
    return working;
}

std::string fullSeries()
{
    std::string series = "FOURIER every term\n";
    for (int k = 1; k <= 8192; ++k)
        series += "0.001 " + std::to_string(k) + " 0.5\n";
    return series;
}

// Enough terms for a busy curve and a long report, few enough to draw fast.
std::string busySeries()
{
    std::string series = "FOURIER busy\n";
    for (int k = 1; k <= 64; ++k)
        series += "0.01 " + std::to_string(k) + " 0.5\n";
    return series;
}

struct MemoryCase {
    const char* name;
    // The arguments; OUT stands for the file written, FILE for a series of
    // 64 terms, FULL for one of 8192.
    std::vector<std::string> arguments;
    // The extension of OUT, which picks the form.
    const char* out;
    // Whether the command needs far more than the program's start (a large
    // image, a page at 1200 dots per inch), so that the sweep must meet
    // failures of the work itself.
    bool bNeedsMuchMore;
    // The words that begin the one line of a run that runs out.
    std::string failure;
    // The steps of the sweep, and how far above the least memory it goes at
    // least: just above it the program's own start meets the limit (the
    // application, main's columns, the column workers), where a step of 16
    // KiB finds what one of 256 KiB steps over.
    size_t step = 256 * kKiB;
    size_t span = 0;
};

// What the one line of a run that fails may say: that the memory ran out, or
// which part of the toolkit could not start.
bool namesAReason(const std::string& line)
{
    for (const char* reason : {"not enough memory", "Qt's offscreen platform could not be started",
                               "the font configuration could not be read", "the fonts could not be loaded"}) {
        if (line.find(reason) != std::string::npos)
            return true;
    }
    return false;
}

void PrintTo(const MemoryCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutOfMemoryTest : public ::testing::TestWithParam<MemoryCase> {};

// From the least memory in which the program gets past its loader up to where
// the command succeeds, in the row's steps, every run either succeeds or says
// in one line that there was not enough memory or what could not start: no
// crash, no abort, no library's own messages, nothing left beside OUT.
TEST_P(OutOfMemoryTest, EveryLimitEndsInSuccessOrOneLine)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a limit on the address space";
#endif
    TemporaryFolder folder;
    TemporaryFolder outFolder;
    const std::string series = folder.write("busy.txt", busySeries());
    const std::string full = folder.write("full.txt", fullSeries());
    const std::string errors = folder.pathOf("errors");
    const std::string out = outFolder.pathOf("graph." + std::string(GetParam().out));
    const auto substituted = [&](const std::vector<std::string>& words) {
        std::vector<std::string> arguments;
        arguments.reserve(words.size());
        for (const std::string& word : words)
            arguments.push_back(word == "OUT" ? out : word == "FILE" ? series : word == "FULL" ? full : word);
        return arguments;
    };
    const std::vector<std::string> arguments = substituted(GetParam().arguments);
    const std::string fonts = privateFontConfiguration(folder);
    const size_t least = leastSpaceToLoad(errors, fonts);
    ASSERT_GT(least, 0u) << "--version fails even without a limit";

    int successes = 0;
    int failures = 0;
    for (size_t limit = least;
         (successes < 4 || limit < least + GetParam().span) && limit < least + 512 * kMiB;
         limit += GetParam().step) {
        const LimitedRun run = runWithin(limit, arguments, errors, fonts);
        const std::string at = "at " + std::to_string(limit / kKiB) + " KiB: ";
        ASSERT_FALSE(run.bSignalled) << at << "ended by signal " << run.status << "; " << run.errors;
        if (run.status == 0) {
            ++successes;
            EXPECT_EQ(run.errors, "") << at;
        } else {
            ++failures;
            EXPECT_EQ(run.status, 1) << at << run.errors;
            EXPECT_EQ(run.errors.rfind(GetParam().failure, 0), 0u) << at << run.errors;
            EXPECT_TRUE(namesAReason(run.errors)) << at << run.errors;
            EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << at << run.errors;
        }
        const std::vector<std::string> left = namesIn(outFolder.path());
        EXPECT_TRUE(left.empty() || (run.status == 0 && left.size() == 1)) << at << left.size() << " files";
        ::unlink(out.c_str());
    }
    EXPECT_GE(successes, 4) << "the command never succeeded";
    if (GetParam().bNeedsMuchMore) {
        EXPECT_GT(failures, 0) << "no limit was tight enough to fail it";
    }
}

const char* const kExportFailure = "sinuscribe: Cannot export to \"";

INSTANTIATE_TEST_SUITE_P(
    Forms, OutOfMemoryTest,
    ::testing::Values(
        MemoryCase{
            "PngImage", {"--export", "OUT", "--size", "2048x2048", "FILE"}, "png", true, kExportFailure},
        MemoryCase{
            "SvgDrawing", {"--export", "OUT", "--size", "8192x1024", "FILE"}, "svg", false, kExportFailure},
        MemoryCase{"PdfPage", {"--export", "OUT", "FILE"}, "pdf", true, kExportFailure},
        MemoryCase{
            "CsvTable", {"--export", "OUT", "--size", "8192x512", "FILE"}, "csv", false, kExportFailure},
        MemoryCase{"CheckReport", {"--check", "FULL"}, "txt", false, "sinuscribe: Cannot check \""},
        MemoryCase{"VersionAtTheStart", {"--version"}, "txt", false, "sinuscribe: ", 16 * kKiB, 2 * kMiB},
        MemoryCase{"HelpAtTheStart", {"--help"}, "txt", false, "sinuscribe: ", 16 * kKiB, 2 * kMiB},
        MemoryCase{"CheckAtTheStart", {"--check", "FILE"}, "txt", false, "sinuscribe: ", 16 * kKiB, 2 * kMiB},
        MemoryCase{"TableAtTheStart",
                   {"--export", "OUT", "FILE"},
                   "csv",
                   false,
                   "sinuscribe: ",
                   16 * kKiB,
                   2 * kMiB}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
