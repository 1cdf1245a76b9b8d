/*
 * Opens files that are malformed, huge, unreadable or changed during the open, and checks what the
 * document then holds. Odd contents must open without a message and yield the terms their pieces
 * hold, while a path that cannot be read must fail with one message and leave the earlier series
 * in place. Both groups share a fixture whose recorder gathers the messages of a whole test. The
 * last group changes the file from within Serialize, just before the reading.
 * CheckSeriesInvariants takes the document together with the bytes it should stand for.
 */
#include "CSinuscribeDoc.h"

#include "AnsweringApp.h"
#include "SeriesInvariants.h"
#include "TemporaryFolder.h"
#include "WithoutRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr long long kGigabyte = 1LL << 30;

// The series every refused open must leave in place.
const std::string kKnownSeries = "FOURIER known\n4 1 0.5\n2 0 0\n";

// Empty when the document still holds kKnownSeries, read from knownPath.
std::string differenceFromKnownSeries(const CSinuscribeDoc& doc, const std::string& knownPath)
{
    if (doc.GetPathName() != CString(knownPath))
        return "the path changed to " + doc.GetPathName().str();
    if (doc.m_nTerms != 2 || doc.m_dAmplitudeSum != 4.0 || doc.m_dOffset != 1.0 ||
        doc.m_dFundamental != 1.0 || doc.m_bLoaded != 1 || doc.m_terms[0].phase != 0.5)
        return "the series changed";
    return CheckSeriesInvariants(doc, kKnownSeries);
}

// Empty when opening path fails with the one message 'Cannot open "path": reason.'
// and the document keeps the series it held.
std::string describeRefusal(CSinuscribeDoc& doc, const MessageRecorder& messages, const std::string& path,
                            const std::string& reason, const std::string& knownPath)
{
    if (doc.OnOpenDocument(path.c_str()))
        return "the open succeeded";
    const std::string expected = "Cannot open \"" + path + "\": " + reason + ".";
    // The recorder counts from the start of the test, so a message from opening the known series
    // would fail here too.
    if (messages.messages().size() != 1)
        return std::to_string(messages.messages().size()) + " messages instead of one";
    if (messages.messages()[0].text != expected)
        return "the message is '" + messages.messages()[0].text + "', not '" + expected + "'";
    return differenceFromKnownSeries(doc, knownPath);
}

// Test functions call the helpers in sequence on one document. An ASSERT that fails inside a
// helper leaves only that helper, so the calling test still runs its remaining checks.
class HostileFileTest : public ::testing::Test {
protected:
    HostileFileTest() : doc(std::make_unique<CSinuscribeDoc>()) { doc->OnNewDocument(); }

    // Opens the bytes as a file and checks what every successful open must give.
    void openAndCheck(const std::string& contents)
    {
        ASSERT_TRUE(doc->OnOpenDocument(folder.write("hostile.txt", contents).c_str()));
        EXPECT_EQ(CheckSeriesInvariants(*doc, contents), "");
        EXPECT_TRUE(messages.messages().empty());
    }

    std::string openKnownSeries()
    {
        std::string path = folder.write("known.txt", kKnownSeries);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // compiles only in functions returning void.
        EXPECT_TRUE(doc->OnOpenDocument(path.c_str()));
        return path;
    }

    // A file of a gigabyte whose bytes past head are a hole, so NUL bytes.
    std::string writeSparseGigabyte(const std::string& head)
    {
        std::string path = folder.write("gigabyte.txt", head);
        // truncate also lengthens a file: it sets the size to 2^30 bytes without writing any, so
        // on a file system with sparse files the gigabyte takes hardly any disk space.
        EXPECT_EQ(::truncate(path.c_str(), kGigabyte), 0);
        return path;
    }

    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    // Declared last, so the document is created after the application object and the recorder, and
    // destroyed before them and the folder.
    std::unique_ptr<CSinuscribeDoc> doc;
};

// Gives 256 * repeats bytes, the values 0 to 255 in rising order each time. The NULs stay in the
// string because it keeps its own length.
std::string allByteValues(int repeats)
{
    std::string bytes;
    for (int r = 0; r < repeats; ++r)
        for (int value = 0; value < 256; ++value)
            bytes += static_cast<char>(value);
    return bytes;
}

// Each run of the 256 byte values holds one line feed, byte 10. Bytes 11 to
// 255 hold none: they make three full pieces of 80 and five bytes more, which
// the next run's bytes 0 to 10 end (or the end of the file), its NUL ending
// their text. So a run gives four pieces with a field; the first run's bytes 0
// to 10, which a NUL begins, give none.
constexpr int byteRuns = 4;
// Integer division gives 245 / 80 = 3 full pieces, and the 1 stands for the five bytes left over.
// Four runs of four pieces make the 16 terms the row expects. The added 1 is right only while the
// division leaves a remainder.
constexpr int fieldPiecesPerRun = (256 - 11) / 80 + 1;

// One file to open and the least the document must then show. The contents are a std::string, so
// NUL bytes can be part of them, and check is a plain function pointer, so its lambdas cannot
// capture anything.
struct ContentsCase {
    const char* name;
    std::string contents;
    int nTerms;
    // What else the row must show beyond the count and the invariants; may be null.
    void (*check)(const CSinuscribeDoc& doc);
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const ContentsCase& c, std::ostream* out)
{
    *out << c.name;
}

// The fixture derives from plain Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class HostileContentsTest : public HostileFileTest, public ::testing::WithParamInterface<ContentsCase> {};

TEST_P(HostileContentsTest, OpensWithWhatThePiecesHold)
{
    openAndCheck(GetParam().contents);
    EXPECT_EQ(doc->m_nTerms, GetParam().nTerms);
    if (GetParam().check)
        GetParam().check(*doc);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. In rows with a NUL the length passed beside the literal matters: without
// it the string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Contents, HostileContentsTest,
    ::testing::Values(
        ContentsCase{"BinaryWithoutHeader", allByteValues(4), 0, nullptr},
        // Among the bytes are digits between blanks and line feeds: whatever
        // pieces hold a field are stored; the invariants say which.
        ContentsCase{"BinaryAfterHeader", "FOURIER\n" + allByteValues(byteRuns),
                     (byteRuns * fieldPiecesPerRun), nullptr},
        ContentsCase{"NulEndsTheTextOfItsPiece", std::string("FOURIER\n1 2\0 5 6\n3 4 0\n", 22), 2,
                     [](const CSinuscribeDoc& d) {
                         EXPECT_EQ(d.m_terms[0].frequency, 2.0);
                         EXPECT_EQ(d.m_terms[0].phase, 0.0) << "the 5 after the NUL is not read";
                         EXPECT_EQ(d.m_terms[1].amplitude, 3.0);
                     }},
        ContentsCase{"PieceStartingWithNulIsBlank", std::string("FOURIER\n\0 5 6 7\n2 0 0\n", 22), 1,
                     [](const CSinuscribeDoc& d) { EXPECT_EQ(d.m_dOffset, 1.0); }},
        ContentsCase{"MegabyteLineOfDigitsFillsTheTable", "FOURIER\n" + std::string(1 << 20, '7') + "\n",
                     MAX_TERMS,
                     [](const CSinuscribeDoc& d) {
                         // The line is read in pieces of 80 characters, each giving the amplitude
                         // 777...7 of 80 digits, about 7.8e79, and no frequency, so zero. The
                         // offset is half of one such amplitude, not of the sum of them all.
                         EXPECT_EQ(d.m_terms[MAX_TERMS - 1].amplitude, 7.7777777777777777e79);
                         EXPECT_EQ(d.m_dOffset, 7.7777777777777777e79 * 0.5);
                     }},
        ContentsCase{"MegabyteLineOfBlanksIsSkipped", "FOURIER\n" + std::string(1 << 20, ' ') + "\n4 1 0\n",
                     1, [](const CSinuscribeDoc& d) { EXPECT_EQ(d.m_dAmplitudeSum, 4.0); }},
        ContentsCase{"HeaderOnly", "FOURIER series with no terms\r\n", 0, nullptr},
        ContentsCase{"HeaderThenOnlyBlankLines", "FOURIER\n\n   \n\t\r\n\n", 0, nullptr},
        // Line ends of lone carriage returns make the whole file one line: its
        // header, whose rest is ignored.
        ContentsCase{"LoneCarriageReturnsMakeOneLine", "FOURIER\r1 2 3\r4 5 6\r", 0, nullptr},
        ContentsCase{"LoneCarriageReturnInsideAField", "FOURIER\n1 2\r3 9\n", 1,
                     [](const CSinuscribeDoc& d) {
                         // A carriage return does not part fields here: 2\r3 is one field that
                         // reads as its leading 2, and the phase comes from the next field, 9.
                         // Were it a blank, the phase would be 3.
                         EXPECT_EQ(d.m_terms[0].frequency, 2.0);
                         EXPECT_EQ(d.m_terms[0].phase, 9.0);
                     }},
        ContentsCase{"CarriageReturnBeforeTheLineEnd", "FOURIER\n1 2 3\r\r\n", 1,
                     [](const CSinuscribeDoc& d) { EXPECT_EQ(d.m_terms[0].phase, 3.0); }},
        ContentsCase{"LargestDoubleAndBeyond", "FOURIER\n1.7976931348623157e308 1 0\n1e309 2 0\n", 2,
                     [](const CSinuscribeDoc& d) {
                         // The largest double must come through exactly, while 1e309 becomes
                         // infinity and takes the amplitude sum with it. The fundamental depends
                         // on the frequencies, so it stays 1.
                         EXPECT_EQ(d.m_terms[0].amplitude, 1.7976931348623157e308);
                         EXPECT_EQ(d.m_terms[1].amplitude, kInf);
                         EXPECT_EQ(d.m_dAmplitudeSum, kInf);
                         EXPECT_EQ(d.m_dFundamental, 1.0);
                     }},
        ContentsCase{"NegativeBeyondRangeOffset", "FOURIER\n-1e400 0 0\n", 1,
                     [](const CSinuscribeDoc& d) { EXPECT_EQ(d.m_dOffset, -kInf); }},
        ContentsCase{"FrequencyBeyondRangeKeepsTheClearedFundamental", "FOURIER\n1 1e400 0\n", 1,
                     [](const CSinuscribeDoc& d) {
                         EXPECT_EQ(d.m_terms[0].frequency, kInf);
                         EXPECT_EQ(d.m_dFundamental, CLEARED_FUNDAMENTAL);
                     }},
        ContentsCase{"TooSmallReadsAsZeroOrSubnormal", "FOURIER\n1e-400 4.9406564584124654e-324 -1e-400\n", 1,
                     [](const CSinuscribeDoc& d) {
                         // 1e-400 is below the smallest subnormal and becomes 0, while the
                         // smallest subnormal itself survives and, being above zero, still counts
                         // as the fundamental. The phase is checked by its sign bit because -0.0
                         // == 0.0 holds.
                         EXPECT_EQ(d.m_terms[0].amplitude, 0.0);
                         EXPECT_EQ(d.m_terms[0].frequency, std::numeric_limits<double>::denorm_min());
                         EXPECT_TRUE(std::signbit(d.m_terms[0].phase));
                         EXPECT_EQ(d.m_dFundamental, std::numeric_limits<double>::denorm_min());
                     }},
        ContentsCase{"EveryFieldANanWord", "FOURIER\nnan nan nan\nNaN NAN -nan\n+nan(1) nan(0x7ff) NaN\n", 3,
                     [](const CSinuscribeDoc& d) {
                         // The words give no number, so each field counts as 0, yet the three
                         // lines are still stored as terms. A NaN getting through would fail these
                         // comparisons, since it equals nothing.
                         EXPECT_EQ(d.m_dOffset, 0.0);
                         EXPECT_EQ(d.m_dAmplitudeSum, 0.0);
                         EXPECT_EQ(d.m_dFundamental, CLEARED_FUNDAMENTAL);
                     }},
        ContentsCase{"InfinityAndHexadecimalWords", "FOURIER\n4 inf 0\n0x10 1 infinity\n", 2,
                     [](const CSinuscribeDoc& d) {
                         // The word inf gives no number, unlike 1e400, which reads as infinity.
                         // The first term thus has frequency 0 and sets the offset to 4 * 0.5 = 2.
                         EXPECT_EQ(d.m_terms[0].frequency, 0.0);
                         EXPECT_EQ(d.m_dOffset, 2.0);
                         EXPECT_EQ(d.m_terms[1].amplitude, 0.0) << "0x10 reads as its leading 0";
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileFileTest, GigabyteOfNulBytesAfterTheHeaderOpensEmpty)
{
    // Every piece of the hole is blank and skipped, so the reader goes through
    // the whole gigabyte in its one line buffer.
    ASSERT_TRUE(doc->OnOpenDocument(writeSparseGigabyte("FOURIER\n").c_str()));
    // Only the fields are checked, as CheckSeriesInvariants would need the whole gigabyte as a
    // string in memory.
    EXPECT_EQ(doc->m_nTerms, 0);
    EXPECT_EQ(doc->m_bLoaded, 1);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(HostileFileTest, GigabyteWithoutHeaderOpensEmpty)
{
    // With an empty head the file starts in the hole, so its first line holds no header. That is
    // no reason to refuse: the open succeeds with no terms and the document counts as loaded.
    ASSERT_TRUE(doc->OnOpenDocument(writeSparseGigabyte("").c_str()));
    EXPECT_EQ(doc->m_nTerms, 0);
    EXPECT_EQ(doc->m_bLoaded, 1);
}

TEST_F(HostileFileTest, GigabyteOfDataStopsAtTheTableLimit)
{
    std::string head = "FOURIER\n";
    // Ten lines more than the table holds, the line for i having frequency i. Starting at 1 keeps
    // zero out, since a zero-frequency term would be missing from the amplitude sum.
    for (int i = 1; i <= MAX_TERMS + 10; ++i)
        head += "1 " + std::to_string(i) + " 0\n";
    ASSERT_TRUE(doc->OnOpenDocument(writeSparseGigabyte(head).c_str()));
    EXPECT_EQ(doc->m_nTerms, MAX_TERMS);
    EXPECT_EQ(doc->m_dAmplitudeSum, static_cast<double>(MAX_TERMS));
    // The last slot holds the frequency MAX_TERMS, which shows that the first lines were kept and
    // the ten extra ones dropped, not written over earlier terms.
    EXPECT_EQ(doc->m_terms[MAX_TERMS - 1].frequency, static_cast<double>(MAX_TERMS));
}

// makePath runs inside the test, once the temporary folder exists, and creates whatever the path
// needs. The reason is given without its full stop, which describeRefusal adds.
struct RefusedCase {
    const char* name;
    std::string (*makePath)(const TemporaryFolder& folder);
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedFileTest : public HostileFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, SaysWhyAndKeepsTheSeriesShown)
{
    // The known series must be open before the refused path is tried, as it is what the document
    // has to keep.
    const std::string knownPath = openKnownSeries();
    const std::string path = GetParam().makePath(folder);
    EXPECT_EQ(describeRefusal(*doc, messages, path, GetParam().reason, knownPath), "");
}

// Reasons such as "Not a directory" are the C library's error texts on Linux, and the device and
// /proc paths need Linux as well. The name of 300 characters exceeds the 255 bytes that common
// file systems there allow.
INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"Folder", [](const TemporaryFolder& f) { return f.path(); },
                    "It is a folder, not a file"},
        RefusedCase{"FifoWithNoWriter",
                    [](const TemporaryFolder& f) {
                        std::string path = f.pathOf("pipe");
                        // Opening a pipe for reading normally waits until someone opens it for
                        // writing. Nobody does here, so a plain blocking open would hang the test
                        // instead of failing it.
                        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                        return path;
                    },
                    "It is a pipe, not a file"},
        RefusedCase{"EndlessDevice", [](const TemporaryFolder&) { return std::string("/dev/zero"); },
                    "It is a device, not a file"},
        RefusedCase{"RandomDevice", [](const TemporaryFolder&) { return std::string("/dev/urandom"); },
                    "It is a device, not a file"},
        RefusedCase{"Socket",
                    [](const TemporaryFolder& f) {
                        std::string path = f.pathOf("socket");
                        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
                        sockaddr_un address{};
                        address.sun_family = AF_UNIX;
                        // The copy adds no terminator; the zeroed address supplies it, and one
                        // byte is left free for that. A longer path would be cut, and bind would
                        // then create the socket under another name.
                        path.copy(address.sun_path, sizeof address.sun_path - 1);
                        EXPECT_EQ(
                            ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
                        ::close(listener);
                        // Closing the descriptor does not remove the name that bind created, so
                        // the path still leads to a socket, which open refuses.
                        return path;
                    },
                    "No such device or address"},
        RefusedCase{"SymbolicLinkLoop",
                    [](const TemporaryFolder& f) {
                        std::string path = f.pathOf("loop");
                        // The link names itself as its target, so following it never ends and the
                        // system gives up.
                        EXPECT_EQ(::symlink(path.c_str(), path.c_str()), 0);
                        return path;
                    },
                    "Too many levels of symbolic links"},
        RefusedCase{"DanglingSymbolicLink",
                    [](const TemporaryFolder& f) {
                        std::string path = f.pathOf("dangling");
                        // Nothing creates "gone", so the link exists but its target does not, and
                        // the reason given is that of the missing target.
                        EXPECT_EQ(::symlink(f.pathOf("gone").c_str(), path.c_str()), 0);
                        return path;
                    },
                    "No such file or directory"},
        RefusedCase{
            "PathThroughAFile",
            [](const TemporaryFolder& f) { return f.write("plain.txt", "FOURIER\n") + "/series.txt"; },
            "Not a directory"},
        RefusedCase{"NameTooLong", [](const TemporaryFolder& f) { return f.pathOf(std::string(300, 'n')); },
                    "File name too long"},
        RefusedCase{"EmptyPath", [](const TemporaryFolder&) { return std::string(); },
                    "No such file or directory"},
        // A regular file whose first read fails: its emptiness is no end.
        RefusedCase{"AReadThatFails", [](const TemporaryFolder&) { return std::string("/proc/self/mem"); },
                    "Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileFileTest, FileWithoutReadPermissionIsRefused)
{
    const std::string knownPath = openKnownSeries();
    const std::string path = folder.write("secret.txt", "FOURIER\n9 9 9\n");
    // Mode 0200 leaves the owner only the right to write. The superuser may read whatever the mode
    // says, hence the call through WithoutRoot below.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    // Lets other users pass through the folder, so that the refusal comes from the file's own
    // mode.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    EXPECT_EQ(
        WithoutRoot([&] { return describeRefusal(*doc, messages, path, "Permission denied", knownPath); }),
        "");
}

// A document whose Serialize, which runs inside the framework's open step after
// the file has been checked, changes the file before the reader opens it again.
class ChangingDocument : public CSinuscribeDoc {
public:
    // Runs at the start of every Serialize call; left empty, the document behaves like its base
    // class.
    std::function<void()> change;

    void Serialize(CArchive& ar) override
    {
        // Calling an empty std::function throws, hence the test. The change must come before the
        // base class call, which does the reading.
        if (change)
            change();
        CSinuscribeDoc::Serialize(ar);
    }
};

struct ChangeCase {
    const char* name;
    void (*change)(const TemporaryFolder& folder, const std::string& path);
    // What the document then holds: the file as checked, or as changed in place.
    std::string readsAs;
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Stands apart from HostileFileTest, whose document is a plain CSinuscribeDoc without the hook, so
// the test below builds its own folder, application and recorder.
class ChangedBetweenOpensTest : public ::testing::TestWithParam<ChangeCase> {};

// Two terms, with amplitude sum 2 and offset 6 * 0.5 = 3, so it cannot be mistaken for the single
// term 7 3 0 that the changes put in its place.
const std::string kCheckedSeries = "FOURIER checked\n2 1 0\n6 0 0\n";

// Truncates and rewrites the existing file, so a descriptor already open on it sees the new bytes,
// which a rename over the path would not bring about. Without O_CREAT a missing file is a failure,
// not a new file.
void writeInPlace(const std::string& path, const std::string& contents)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::write(descriptor, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    ::close(descriptor);
}

TEST_P(ChangedBetweenOpensTest, ReadsTheFileTheFrameworkChecked)
{
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    const auto doc = std::make_unique<ChangingDocument>();
    doc->OnNewDocument();
    const std::string path = folder.write("series.txt", kCheckedSeries);
    // Set only after the file is written, and it captures by reference, so folder and path must
    // last until the open is over.
    doc->change = [&] { GetParam().change(folder, path); };
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    // Removing or renaming changes what the path leads to, not the file already open. A reader
    // going by the path again would find nothing, the other series or a folder, and fail here or
    // in the open.
    EXPECT_EQ(CheckSeriesInvariants(*doc, GetParam().readsAs), "");
    EXPECT_EQ(doc->GetPathName(), CString(path));
    EXPECT_TRUE(messages.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBetweenOpensTest,
    ::testing::Values(
        ChangeCase{"Removed", [](const TemporaryFolder&, const std::string& path) { ::unlink(path.c_str()); },
                   kCheckedSeries},
        ChangeCase{"ReplacedByRename",
                   [](const TemporaryFolder& folder, const std::string& path) {
                       ::rename(folder.write("other.txt", "FOURIER\n7 3 0\n").c_str(), path.c_str());
                   },
                   kCheckedSeries},
        ChangeCase{"ReplacedByAFolder",
                   [](const TemporaryFolder&, const std::string& path) {
                       ::unlink(path.c_str());
                       ::mkdir(path.c_str(), 0700);
                   },
                   kCheckedSeries},
        ChangeCase{"ReadRightsTakenAway",
                   [](const TemporaryFolder&, const std::string& path) { ::chmod(path.c_str(), 0); },
                   kCheckedSeries},
        // A change to the file itself is what the file then holds.
        ChangeCase{"EmptiedInPlace",
                   [](const TemporaryFolder&, const std::string& path) {
                       // The same file loses its bytes, so the reader meets its end at once. The
                       // open must still succeed and leave a document that matches empty contents.
                       ASSERT_EQ(::truncate(path.c_str(), 0), 0);
                   },
                   ""},
        ChangeCase{
            "RewrittenInPlace",
            [](const TemporaryFolder&, const std::string& path) { writeInPlace(path, "FOURIER\n7 3 0\n"); },
            "FOURIER\n7 3 0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
