/*
 * Writes to standard error while it is captured, by the C stream and by the bare descriptor, then
 * checks that nothing leaked and that the wanted line is found. Google Test's own capture lies
 * around the one under test and shows what gets past it.
 */
#include <afx/core/files/AfxStandardErrorCapture.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

void writeErrors(const std::string& text)
{
    // Goes straight to descriptor 2, past the C library, so a capture that only swapped the stderr
    // stream would miss it.
    ASSERT_EQ(::write(2, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

struct CapturedCase {
    const char* name;
    std::string written;
    std::string expected;
};

void PrintTo(const CapturedCase& c, std::ostream* out)
{
    *out << c.name;
}

class AfxStandardErrorCaptureTest : public ::testing::TestWithParam<CapturedCase> {};

// What is written meanwhile never reaches standard error; the first line that
// begins with the prefix is found among it, and standard error is itself
// again afterwards.
TEST_P(AfxStandardErrorCaptureTest, KeepsWhatIsWrittenAndFindsTheFirstLineThatBeginsSo)
{
    ::testing::internal::CaptureStderr();
    std::string found;
    {
        AfxStandardErrorCapture capture;
        std::fputs("from the C library's stream\n", stderr);
        writeErrors(GetParam().written);
        // Restored by hand before the next write, which must get through. The search comes later
        // still, so the captured text must outlive the restoring.
        capture.Restore();
        writeErrors("after\n");
        found = capture.FirstLineStartingWith("Fontconfig error");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
    EXPECT_EQ(found, GetParam().expected);
}

// The found line comes without its line feed and may lack one in the input. The last row puts
// 10000 bytes before it, so a search limited to a small first block would miss it.
INSTANTIATE_TEST_SUITE_P(
    Lines, AfxStandardErrorCaptureTest,
    ::testing::Values(
        CapturedCase{"Nothing", "", ""},
        CapturedCase{"OnlyWarnings", "Fontconfig warning: a\nFontconfig warning: b\n", ""},
        CapturedCase{"FirstOfSeveral",
                     "Fontconfig warning: a\nFontconfig error: line 3: b\nFontconfig error: c\n",
                     "Fontconfig error: line 3: b"},
        CapturedCase{"NotAtTheLineStart", "note: Fontconfig error: a\n", ""},
        CapturedCase{"LastLineWithoutItsEnd", "x\nFontconfig error: end", "Fontconfig error: end"},
        CapturedCase{"BeyondTheFirstRead", std::string(10000, 'x') + "\nFontconfig error: far\n",
                     "Fontconfig error: far"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
