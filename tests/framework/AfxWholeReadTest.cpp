/*
 * Checks that AfxReadWhole accepts a reading when the file kept one state during it, and otherwise
 * has it made again, up to AfxWholeReadAttempts times. Reading takes the file in small pieces and
 * calls a case's meddle before each, so that a change lands at a known point. A table of such
 * changes runs over the twelve bytes "aaaabbbbcccc" and compares outcome, attempts and text. The
 * later tests cover readings that fail, are stopped, or open the name twice.
 */
#include <afx/core/files/AfxReadStop.h>
#include <afx/core/files/AfxWholeRead.h>
#include <afx/core/files/CStdioFile.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Reads the whole file through CFile in pieces of four bytes, and between
// pieces lets meddle act on it, as another program would while it is read.
struct Reading {
    std::string path;
    std::function<void(int nAttempt, int nPiece)> meddle;
    int nAttempts = 0;
    std::string text;

    bool operator()()
    {
        // Counted before the open, so an attempt that cannot open the file counts too.
        ++nAttempts;
        // A repeated attempt starts from empty text; otherwise the pieces of the discarded one
        // would stay in front of its own.
        text.clear();
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeRead))
            return false;
        char piece[4];
        for (int nPiece = 0;; ++nPiece) {
            // With twelve bytes, nPiece is 0, 1 and 2 before the three full pieces, and 3 before
            // the read that looks for more.
            meddle(nAttempts, nPiece);
            const UINT count = file.Read(piece, sizeof piece);
            if (count == 0)
                break;
            text.append(piece, count);
        }
        CFileException error;
        // A count of 0 ends the loop at the end of the file and after a read error alike;
        // ReadFailed tells the two apart.
        return !file.ReadFailed(error);
    }
};

void overwrite(const std::string& path, off_t at, const std::string& bytes)
{
    const int file = ::open(path.c_str(), O_WRONLY);
    // pwrite leaves the bytes around the given ones as they are and does not truncate. Written at
    // the file's length, as at 12 in a twelve-byte file, the bytes make it longer.
    ASSERT_EQ(::pwrite(file, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
    ::close(file);
}

// The same through a shared mapping of the file, as a program that edits a
// file in memory does: the bytes change, but no change notice is given, so
// only the second reading can tell.
void overwriteThroughAMapping(const std::string& path, off_t at, const std::string& bytes)
{
    const int file = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(file, 0);
    const off_t length = ::lseek(file, 0, SEEK_END);
    void* mapping = ::mmap(nullptr, static_cast<size_t>(length), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    ::close(file);
    ASSERT_NE(mapping, MAP_FAILED);
    // The bytes must lie within the mapped length, since storing into a mapping does not lengthen
    // the file. The mapping outlives the descriptor closed above.
    std::memcpy(static_cast<char*>(mapping) + at, bytes.data(), bytes.size());
    ::munmap(mapping, static_cast<size_t>(length));
}

struct MeddlingCase {
    const char* name;
    // Given the file's path, what another program does at a piece of an attempt.
    std::function<void(const std::string& path, const TemporaryFolder& folder, int nAttempt, int nPiece)>
        meddle;
    AfxReadOutcome outcome;
    // Readings made in total, the accepted one included.
    int nAttempts;
    std::string text; // what the last reading gave, when it was whole
};

void PrintTo(const MeddlingCase& row, std::ostream* os)
{
    *os << row.name;
}

class AReadingMeddledWith : public ::testing::TestWithParam<MeddlingCase> {};

TEST_P(AReadingMeddledWith, IsWholeOnlyWhenItSawOneStateOfTheFile)
{
    TemporaryFolder folder;
    const std::string path = folder.write("wave.txt", "aaaabbbbcccc");
    // The members are set in the order path, meddle, nAttempts, text. The lambda holds path and
    // folder by reference, so both must outlive reading.
    Reading reading{path,
                    [&](int nAttempt, int nPiece) { GetParam().meddle(path, folder, nAttempt, nPiece); }, 0,
                    std::string()};
    // std::ref passes this very object. A copy would keep the count and text to itself, and the
    // checks below would see 0 attempts.
    EXPECT_EQ(AfxReadWhole(path.c_str(), std::ref(reading)), GetParam().outcome);
    EXPECT_EQ(reading.nAttempts, GetParam().nAttempts);
    // After KeptChanging the text is whatever the last attempt happened to give, so it is not
    // compared.
    if (GetParam().outcome == AfxReadOutcome::Whole) {
        EXPECT_EQ(reading.text, GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WholeRead, AReadingMeddledWith,
    ::testing::Values(
        MeddlingCase{"LeftAlone", [](const std::string&, const TemporaryFolder&, int, int) {},
                     AfxReadOutcome::Whole, 1, "aaaabbbbcccc"},
        // The first piece was read before the rewrite, the rest after: a mix
        // of the same size that the file never held.
        MeddlingCase{"RewrittenInPlaceWithTheSameSizeMidway",
                     [](const std::string& path, const TemporaryFolder&, int nAttempt, int nPiece) {
                         // Acting in attempt 1 alone leaves the second reading undisturbed, so
                         // that one gives the new bytes and is accepted.
                         if (nAttempt == 1 && nPiece == 1)
                             overwrite(path, 0, "AAAABBBBCCCC");
                     },
                     AfxReadOutcome::Whole, 2, "AAAABBBBCCCC"},
        MeddlingCase{"RewrittenThroughAMappingMidway",
                     [](const std::string& path, const TemporaryFolder&, int nAttempt, int nPiece) {
                         if (nAttempt == 1 && nPiece == 1)
                             overwriteThroughAMapping(path, 0, "AAAABBBBCCCC");
                     },
                     AfxReadOutcome::Whole, 2, "AAAABBBBCCCC"},
        MeddlingCase{"RewrittenBehindTheReadingOnly",
                     [](const std::string& path, const TemporaryFolder&, int nAttempt, int nPiece) {
                         // Eight bytes have been read by now, so the change lies behind the
                         // reading: its text is still "aaaabbbbcccc", which the file no longer
                         // holds when the reading ends.
                         if (nAttempt == 1 && nPiece == 2)
                             overwrite(path, 0, "AAAA");
                     },
                     AfxReadOutcome::Whole, 2, "AAAAbbbbcccc"},
        MeddlingCase{"GrownOnceItsEndWasRead",
                     [](const std::string& path, const TemporaryFolder&, int nAttempt, int nPiece) {
                         // Twelve bytes have been read and the next read looks for more. No byte
                         // already read changes, yet the growth must cost a second attempt.
                         if (nAttempt == 1 && nPiece == 3)
                             overwrite(path, 12, "dddd");
                     },
                     AfxReadOutcome::Whole, 2, "aaaabbbbccccdddd"},
        MeddlingCase{"ReplacedByAnotherFileBetweenTwoReadings",
                     [](const std::string& path, const TemporaryFolder& folder, int nAttempt, int nPiece) {
                         if (nAttempt == 1 && nPiece == 1) {
                             // The new file holds the same bytes, so the text cannot show which of
                             // the two was read; the single attempt is what tells.
                             const std::string other = folder.write("other.txt", "aaaabbbbcccc");
                             ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
                         }
                     },
                     // The file read is a whole one, however it was renamed meanwhile.
                     AfxReadOutcome::Whole, 1, "aaaabbbbcccc"},
        MeddlingCase{"WrittenDuringEveryReading",
                     [](const std::string& path, const TemporaryFolder&, int nAttempt, int nPiece) {
                         // Odd attempts write "AAAA" and even ones "aaaa", so each attempt really
                         // changes the bytes the one before it left.
                         if (nPiece == 1)
                             overwrite(path, 0, nAttempt % 2 ? "AAAA" : "aaaa");
                     },
                     AfxReadOutcome::KeptChanging, AfxWholeReadAttempts, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeRead, AReadingThatFailsIsNotMadeAgain)
{
    int nAttempts = 0;
    EXPECT_EQ(AfxReadWhole("/nonexistent/wave.txt",
                           [&] {
                               ++nAttempts;
                               CFile file;
                               return file.Open("/nonexistent/wave.txt", CFile::modeRead) != FALSE;
                           }),
              AfxReadOutcome::Failed);
    // A reading that returns false ends the matter at once; repeating is for readings that succeed
    // on a file that changed.
    EXPECT_EQ(nAttempts, 1);
}

// The name passes to another file between the two opens of one reading. The bytes are equal, but
// they came from two files, so the reading is made again. In the second attempt both opens find
// the new file, and that one is accepted.
TEST(WholeRead, TwoReadingsOfTwoFilesByOneNameAreNoOneState)
{
    TemporaryFolder folder;
    const std::string path = folder.write("wave.txt", "first\n");
    int nAttempts = 0;
    const AfxReadOutcome outcome = AfxReadWhole(path.c_str(), [&] {
        char bytes[16];
        CFile first;
        EXPECT_TRUE(first.Open(path.c_str(), CFile::modeRead));
        while (first.Read(bytes, sizeof bytes) > 0) {
        }
        // The name is given to a new file of the same bytes between the two.
        if (++nAttempts == 1) {
            const std::string other = folder.write("other.txt", "first\n");
            EXPECT_EQ(::rename(other.c_str(), path.c_str()), 0);
        }
        CFile second;
        EXPECT_TRUE(second.Open(path.c_str(), CFile::modeRead));
        while (second.Read(bytes, sizeof bytes) > 0) {
        }
        return true;
    });
    EXPECT_EQ(outcome, AfxReadOutcome::Whole);
    EXPECT_EQ(nAttempts, 2);
}

TEST(WholeRead, AStoppedReadingCountsAsFailed)
{
    TemporaryFolder folder;
    const std::string path = folder.write("wave.txt", "aaaabbbbcccc");
    const std::atomic<bool> bStop{true};
    const AfxReadStop stop(bStop);
    EXPECT_EQ(AfxReadWhole(path.c_str(),
                           [&] {
                               CFile file;
                               char bytes[4];
                               // This returns true just when Read gives nothing, although the file
                               // has twelve bytes. AfxReadWhole must answer Failed even then,
                               // since a stopped read that gives 0 bytes looks like an end.
                               return file.Open(path.c_str(), CFile::modeRead) && file.Read(bytes, 4) == 0;
                           }),
              AfxReadOutcome::Failed);
}

TEST(WholeRead, TheFrameworksLineNamesTheFile)
{
    EXPECT_EQ(AfxKeptChangingMessage("/tmp/a b.txt").str(),
              "\"/tmp/a b.txt\" kept changing while it was read.");
}

} // namespace
