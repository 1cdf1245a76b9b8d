/*
 * Replaces files through AfxReplaceFile in temporary folders and checks both the bytes and
 * everything around them: leftover names, links, permissions, owners, access control lists and
 * extended attributes. Most tests list the folder or read the target's state, run the replacement
 * with a small writer callback, then compare. Tests of signals do the work in a forked child,
 * because the signal must end that process while the parent looks at what remains. Tests of
 * foreign owners need root to prepare the files, and are skipped without it. Others exercise
 * AfxTemporaryName and AfxFreshSiblingName directly.
 */
#include <afx/core/files/AfxReplaceFile.h>
#include <afx/core/files/AfxTemporaryName.h>

#include "CommandOutput.h"
#include "TemporaryFolder.h"
#include "WithoutRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

BOOL writeNew(const CString& temporaryPath, CString&)
{
    // The stream is a temporary object, so the bytes are flushed and the file closed before the
    // function reports success.
    std::ofstream(temporaryPath.str(), std::ios::binary) << "new";
    return TRUE;
}

// Runs body in a child process and returns how it ended (waitpid's status).
int statusOfChild(const std::function<void()>& body)
{
    const pid_t child = ::fork();
    // The child leaves by _exit, so the test runner's exit handlers and copied output buffers are
    // not run a second time. Getting that far means body returned, which the callers see as a
    // status that is not WIFSIGNALED.
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

struct SignalCase {
    const char* name;
    int signalNumber;
    // Whether the target exists before the replacement; HeldNameTest does not read it.
    bool bOldFile;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class SignalDuringReplaceTest : public ::testing::TestWithParam<SignalCase> {};

// The signal comes while the new file is being written, the moment a user's
// Ctrl+C or a session's end is most likely to meet.
TEST_P(SignalDuringReplaceTest, EndsTheProcessAndLeavesNothingBehind)
{
    TemporaryFolder folder;
    const std::string target = folder.pathOf("graph.png");
    if (GetParam().bOldFile)
        folder.write("graph.png", "old");
    // Listed after the old file is made, so the list after the signal must be the same with or
    // without an old file.
    const std::vector<std::string> namesBefore = namesIn(folder.path());

    const int status = statusOfChild([&] {
        AfxReplaceFile(
            target.c_str(),
            [&](const CString& temporaryPath, CString& reason) {
                // The new bytes are complete before the signal is raised, yet the old file must
                // still be in place, since the callback has not returned. SIGKILL lets no handler
                // run, so the Kill cases pass only if nothing in the folder needs cleaning up at
                // this moment.
                writeNew(temporaryPath, reason);
                ::raise(GetParam().signalNumber);
                return TRUE;
            },
            nullptr);
    });
    // WTERMSIG means something only for a process that a signal ended. A handler that cleaned up
    // and then called exit would fail here, because the parent would see an ordinary exit.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signalNumber);
    EXPECT_EQ(namesIn(folder.path()), namesBefore);
    if (GetParam().bOldFile) {
        EXPECT_EQ(readWholeFile(target), "old");
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringReplaceTest,
                         ::testing::Values(SignalCase{"TermOverAnOldFile", SIGTERM, true},
                                           SignalCase{"InterruptOverAnOldFile", SIGINT, true},
                                           SignalCase{"HangUpOverAnOldFile", SIGHUP, true},
                                           SignalCase{"QuitOverAnOldFile", SIGQUIT, true},
                                           SignalCase{"KillOverAnOldFile", SIGKILL, true},
                                           SignalCase{"TermWithNoOldFile", SIGTERM, false},
                                           SignalCase{"KillWithNoOldFile", SIGKILL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a file system cannot make a file without a name, the hidden name
// the file has meanwhile goes when a signal ends the process.
class HeldNameTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(HeldNameTest, GoesWhenTheSignalEndsTheProcess)
{
    TemporaryFolder folder;
    const int status = statusOfChild([&] {
        AfxTemporaryName guard;
        // O_PATH is enough for a descriptor that only serves as the base of calls such as openat.
        const int hFolder = ::open(folder.path().c_str(), O_PATH | O_DIRECTORY);
        const std::string name = AfxFreshSiblingName("graph.png");
        ::close(::openat(hFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
        // Hold comes after the file exists and gets the open folder with the bare name. The signal
        // ends the process inside raise, so the guard's destructor does not run and the removal
        // has to come from the handling of the signal.
        guard.Hold(hFolder, name);
        ::raise(GetParam().signalNumber);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signalNumber);
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

// SIGKILL has no row here: it cannot be caught, so a name already in the folder would outlive the
// process.
INSTANTIATE_TEST_SUITE_P(Signals, HeldNameTest,
                         ::testing::Values(SignalCase{"Term", SIGTERM, false},
                                           SignalCase{"Interrupt", SIGINT, false},
                                           SignalCase{"HangUp", SIGHUP, false},
                                           SignalCase{"Quit", SIGQUIT, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A program started under nohup finds SIGHUP ignored; a guard that installed its handler
// regardless would let a hang-up end it. The test sets up that state itself and puts the previous
// action back at the end.
TEST(AfxTemporaryNameTest, SignalsTheProcessHandlesStayItsOwn)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ::sigaction(SIGHUP, &ignore, &previous);
    {
        AfxTemporaryName guard;
        // With a null new action, sigaction only reports the current one. The zeroed struct would
        // read as SIG_DFL, so a query that failed could not pass for SIG_IGN.
        struct sigaction during {};
        ::sigaction(SIGHUP, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
    }
    ::sigaction(SIGHUP, &previous, nullptr);
}

TEST(AfxTemporaryNameTest, FreshNamesAreHiddenDifferentAndNeverTooLong)
{
    // With the four characters of ".png" this makes exactly NAME_MAX: 251 + 4 = 255 on Linux. Such
    // a name leaves no room for the leading dot or anything that makes it unique, so the fresh
    // name must drop part of it. The last name in the loop is as long but has no extension.
    const std::string longest(NAME_MAX - 4, 'a');
    for (const std::string& name : {std::string("graph.png"), longest + ".png", std::string(NAME_MAX, 'b')}) {
        const std::string first = AfxFreshSiblingName(name);
        EXPECT_EQ(first[0], '.') << name;
        EXPECT_LE(first.size(), static_cast<size_t>(NAME_MAX)) << name;
        // A second call with the same name must give another result, otherwise two replacements of
        // one target could meet on one temporary file.
        EXPECT_NE(first, AfxFreshSiblingName(name)) << name;
        EXPECT_NE(first, name);
    }
    // The extension is kept, so a writer that goes by it sees the same kind of file under the
    // temporary name.
    EXPECT_EQ(std::filesystem::path(AfxFreshSiblingName("graph.png")).extension(), ".png");
}

// What the target is before the replacement, and what must hold after it.
struct ReplaceCase {
    const char* name;
    // Makes the target in the folder and returns the path to replace.
    std::function<std::string(const TemporaryFolder& folder)> arrange;
    // The file that must now hold the new bytes.
    std::function<std::string(const TemporaryFolder& folder)> written;
    // Optional: an empty function tests as false, and the test then skips the extra check.
    std::function<void(const TemporaryFolder& folder)> check = nullptr;
};

void PrintTo(const ReplaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, WritesTheNewBytesAndKeepsWhatTheTargetIs)
{
    TemporaryFolder folder;
    const std::string path = GetParam().arrange(folder);
    // Taken after arrange, so old files, links and subfolders that the case made count as already
    // there.
    std::vector<std::string> namesBefore = namesIn(folder.path());
    CFileException error;
    ASSERT_TRUE(AfxReplaceFile(path.c_str(), writeNew, &error)) << error.GetReason().str();
    EXPECT_EQ(readWholeFile(GetParam().written(folder)), "new");
    std::vector<std::string> namesAfter = namesIn(folder.path());
    const std::filesystem::path writtenPath = GetParam().written(folder);
    const std::string written = writtenPath.filename().string();
    // A target that did not exist is the one name allowed to appear, and only if it lies directly
    // in the folder. For DanglingLinkMakesItsTarget the list grows from graph.png to graph.png and
    // real.png; for sub/real.png the parent differs and the list stays as it was. The added name
    // goes to the end, hence the sort, while namesAfter is compared in the order namesIn gives.
    if (writtenPath.parent_path() == folder.path() &&
        std::find(namesBefore.begin(), namesBefore.end(), written) == namesBefore.end())
        namesBefore.push_back(written);
    std::sort(namesBefore.begin(), namesBefore.end());
    EXPECT_EQ(namesAfter, namesBefore) << "only the target is new";
    if (GetParam().check)
        GetParam().check(folder);
}

// The target is stored as given, so a relative one is resolved from the folder the link is in. It
// need not exist, which the dangling and circular cases rely on. The path returned is the link's
// own.
std::string linkTo(const TemporaryFolder& folder, const std::string& target, const std::string& name)
{
    std::filesystem::create_symlink(target, folder.pathOf(name));
    return folder.pathOf(name);
}

void expectLink(const TemporaryFolder& folder, const std::string& name, const std::string& target)
{
    EXPECT_TRUE(std::filesystem::is_symlink(folder.pathOf(name))) << name << " is a link no more";
    EXPECT_EQ(std::filesystem::read_symlink(folder.pathOf(name)).string(), target);
}

mode_t modeOf(const std::string& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    // The mask drops the file type and keeps the permission bits with the set-ID and sticky bits.
    return status.st_mode & 07777;
}

mode_t umaskNow()
{
    // umask tells the old mask only by setting a new one, so the process runs with a mask of 0
    // until the next call puts it back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Exactly NAME_MAX characters, so a temporary name formed by adding to it would be too long.
const std::string kLongestName = std::string(NAME_MAX - 4, 'n') + ".png";

// The first row has no old file to copy from, so the process's mask decides: with a umask of 022
// it expects 0666 & ~022 = 0644.
INSTANTIATE_TEST_SUITE_P(
    Targets, ReplaceTest,
    ::testing::Values(
        ReplaceCase{
            "NewFileTakesTheUsualPermissions", [](const TemporaryFolder& f) { return f.pathOf("graph.png"); },
            [](const TemporaryFolder& f) { return f.pathOf("graph.png"); },
            [](const TemporaryFolder& f) { EXPECT_EQ(modeOf(f.pathOf("graph.png")), 0666 & ~umaskNow()); }},
        ReplaceCase{"OldFileKeepsItsPermissions",
                    [](const TemporaryFolder& f) {
                        // chmod is not subject to the umask, so the old file has exactly 0604.
                        // With a umask of 022 a new file would get 0644, which tells kept
                        // permissions from default ones.
                        std::string path = f.write("graph.png", "old");
                        ::chmod(path.c_str(), 0604);
                        return path;
                    },
                    [](const TemporaryFolder& f) { return f.pathOf("graph.png"); },
                    [](const TemporaryFolder& f) { EXPECT_EQ(modeOf(f.pathOf("graph.png")), 0604u); }},
        ReplaceCase{"NameOfTheLongestLegalLength",
                    [](const TemporaryFolder& f) { return f.pathOf(kLongestName); },
                    [](const TemporaryFolder& f) { return f.pathOf(kLongestName); }},
        ReplaceCase{"OldFileOfTheLongestLegalName",
                    [](const TemporaryFolder& f) { return f.write(kLongestName, "old"); },
                    [](const TemporaryFolder& f) { return f.pathOf(kLongestName); }},
        ReplaceCase{"LinkIsWrittenThroughToItsTarget",
                    [](const TemporaryFolder& f) {
                        f.write("real.png", "old");
                        return linkTo(f, "real.png", "graph.png");
                    },
                    [](const TemporaryFolder& f) { return f.pathOf("real.png"); },
                    [](const TemporaryFolder& f) { expectLink(f, "graph.png", "real.png"); }},
        ReplaceCase{"DanglingLinkMakesItsTarget",
                    [](const TemporaryFolder& f) { return linkTo(f, "real.png", "graph.png"); },
                    [](const TemporaryFolder& f) { return f.pathOf("real.png"); },
                    [](const TemporaryFolder& f) { expectLink(f, "graph.png", "real.png"); }},
        ReplaceCase{
            "ChainOfLinksAcrossFolders",
            [](const TemporaryFolder& f) {
                std::filesystem::create_directory(f.pathOf("sub"));
                f.write("sub/real.png", "old");
                // The inner link is relative and must be resolved from sub, where it stands.
                // Resolved from the outer folder it would name a real.png there, and both the
                // bytes in sub/real.png and the list of names would be wrong.
                std::filesystem::create_symlink("real.png", f.pathOf("sub/inner.png"));
                return linkTo(f, f.pathOf("sub/inner.png"), "graph.png");
            },
            [](const TemporaryFolder& f) { return f.pathOf("sub/real.png"); },
            [](const TemporaryFolder& f) {
                expectLink(f, "graph.png", f.pathOf("sub/inner.png"));
                // The outer list does not show what is inside sub, so a temporary file left beside
                // the real target is looked for here.
                EXPECT_EQ(namesIn(f.pathOf("sub")), (std::vector<std::string>{"inner.png", "real.png"}));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::function<std::string(const TemporaryFolder& folder)> arrange;
    // Compared with the whole reason in the exception, so the wording must match exactly.
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedReplaceTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReplaceTest, SaysWhyAndWritesNothing)
{
    TemporaryFolder folder;
    const std::string path = GetParam().arrange(folder);
    const std::vector<std::string> namesBefore = namesIn(folder.path());
    bool bFilled = false;
    CFileException error;
    // The callback notes that it was called and reports success in one expression. bFilled staying
    // false shows that the refusal comes before any writing, and not from a failed writer.
    EXPECT_FALSE(AfxReplaceFile(
        path.c_str(), [&](const CString&, CString&) { return bFilled = true; }, &error));
    EXPECT_FALSE(bFilled);
    EXPECT_EQ(error.GetReason(), CString(GetParam().reason));
    // The exception names the path the caller passed, even where the trouble lies with what a link
    // points to.
    EXPECT_EQ(error.m_strFileName, CString(path));
    EXPECT_EQ(namesIn(folder.path()), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(Targets, RefusedReplaceTest,
                         ::testing::Values(RefusedCase{"NameLongerThanAnyFolderHolds",
                                                       [](const TemporaryFolder& f) {
                                                           // One character more than a name may have: 256 where
                                                           // NAME_MAX is 255.
                                                           return f.pathOf(std::string(NAME_MAX + 1, 'n'));
                                                       },
                                                       "File name too long"},
                                           RefusedCase{"LinksThatGoRound",
                                                       [](const TemporaryFolder& f) {
                                                           // The two links name each other, so following either
                                                           // one comes back to its start without reaching a
                                                           // file.
                                                           linkTo(f, "b.png", "a.png");
                                                           return linkTo(f, "a.png", "b.png");
                                                       },
                                                       "Too many levels of symbolic links"},
                                           RefusedCase{"LinkToAFolder",
                                                       [](const TemporaryFolder& f) {
                                                           std::filesystem::create_directory(
                                                               f.pathOf("pictures"));
                                                           return linkTo(f, "pictures", "graph.png");
                                                       },
                                                       "It is a folder, not a file"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Run as root over a user's file, the new file is still the user's.
TEST(ReplaceAsRootTest, ForeignFileKeepsItsOwnerGroupAndPermissions)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TemporaryFolder folder;
    const std::string path = folder.write("graph.png", "old");
    // chown takes bare numbers, so no account with these ids has to exist.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    CFileException error;
    ASSERT_TRUE(AfxReplaceFile(path.c_str(), writeNew, &error)) << error.GetReason().str();
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(readWholeFile(path), "new");
}

// The user and group ids of "nobody" on Debian, whom WithoutRoot runs as.
constexpr uid_t nobodyUser = 65534;
constexpr gid_t nobodyGroup = 65534;
// Another user's and a group "nobody" is not in.
constexpr uid_t otherUser = 4321;
constexpr gid_t otherGroup = 4322;

struct ForeignFileRow {
    const char* name;
    // The old file's group, and the folder's; a folder whose group is not
    // nobody's has the set-group-ID bit, so new files in it get its group.
    gid_t fileGroup;
    // Besides the group itself, a value other than nobodyGroup makes the test set the folder's
    // set-group-ID bit.
    gid_t folderGroup;
    gid_t groupAfter;
    mode_t modeAfter;
    // The exact text AfxReplaceFile must leave in its last argument about what was lost.
    const char* notKept;
};

void PrintTo(const ForeignFileRow& row, std::ostream* os)
{
    *os << row.name;
}

class ReplaceWithoutRootTest : public ::testing::TestWithParam<ForeignFileRow> {};

// A user who may write another user's file replaces it with a file of their
// own: the owner is lost, and so is the group unless it is one the file can
// still have; without its group the file keeps no group bits, so the rights
// are never widened to the user's own group.
TEST_P(ReplaceWithoutRootTest, KeepsTheGroupWhereItCanAndNarrowsTheRightsWhereNot)
{
    const ForeignFileRow& row = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make another user's file to replace";
    TemporaryFolder folder;
    const bool bFolderGivesItsGroup = row.folderGroup != nobodyGroup;
    ASSERT_EQ(::chown(folder.path().c_str(), 0, row.folderGroup), 0);
    // Everyone may write in the folder, because putting a new file in the old one's place needs
    // rights on the folder and not just on the file. There is no sticky bit, which would stop
    // "nobody" from replacing a file of another user in a folder owned by root.
    ASSERT_EQ(::chmod(folder.path().c_str(), bFolderGivesItsGroup ? 02777 : 0777), 0);
    const std::string path = folder.write("graph.csv", "old");
    ASSERT_EQ(::chown(path.c_str(), otherUser, row.fileGroup), 0);
    // "nobody" is not the owner, so the write bit for others is what lets it write the old file in
    // the row whose group it is not in.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);

    // The outcome comes back as one string, such as "65534:65534 0606 its owner and its group
    // could not be kept". A refusal or a missing file gives a different text, so the comparison
    // below also shows what went wrong.
    const std::string seen = WithoutRoot([&]() -> std::string {
        CFileException error;
        CString notKept;
        if (!AfxReplaceFile(path.c_str(), writeNew, &error, &notKept))
            return "refused: " + error.GetReason().str();
        struct stat after {};
        if (::stat(path.c_str(), &after) != 0)
            return "gone";
        char description[64];
        std::snprintf(description, sizeof description, "%u:%u %04o ", static_cast<unsigned>(after.st_uid),
                      static_cast<unsigned>(after.st_gid), static_cast<unsigned>(after.st_mode & 07777));
        return description + notKept.str();
    });
    char expected[64];
    std::snprintf(expected, sizeof expected, "%u:%u %04o ", static_cast<unsigned>(nobodyUser),
                  static_cast<unsigned>(row.groupAfter), static_cast<unsigned>(row.modeAfter));
    EXPECT_EQ(seen, expected + std::string(row.notKept));
    EXPECT_EQ(readWholeFile(path), "new");
}

// In the second row the group is lost, so its bits go too: 0666 without 0070 is 0606. In the third
// the user is not in the group either, but the folder gives it to the new file, so all of 0666 can
// stay.
INSTANTIATE_TEST_SUITE_P(
    Groups, ReplaceWithoutRootTest,
    ::testing::Values(ForeignFileRow{"AGroupTheUserIsIn", nobodyGroup, nobodyGroup, nobodyGroup, 0666,
                                     "its owner could not be kept"},
                      ForeignFileRow{"AGroupTheUserIsNotIn", otherGroup, nobodyGroup, nobodyGroup, 0606,
                                     "its owner and its group could not be kept"},
                      ForeignFileRow{"AGroupTheFolderGivesNewFiles", otherGroup, otherGroup, otherGroup, 0666,
                                     "its owner could not be kept"}),
    [](const auto& info) { return std::string(info.param.name); });

// What getfacl says of a file's access control list, its header left out.
std::string accessControlListOf(const std::string& path)
{
    // Error output is joined to the text, so if getfacl cannot run, its message ends up in the
    // list and the search for the named user's entry fails.
    return CommandOutput("getfacl --omit-header --numeric --absolute-names '" + path + "' 2>&1");
}

std::string attributeOf(const std::string& path, const char* name)
{
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    // getxattr adds no terminating null, so the string is built from the returned size. A negative
    // size, as for an attribute that is not there, becomes "(none)".
    return size < 0 ? "(none)" : std::string(value, static_cast<size_t>(size));
}

TEST(ReplaceKeepsRightsTest, TheAccessControlListAndExtendedAttributesStay)
{
    TemporaryFolder folder;
    const std::string target = folder.write("out.csv", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string grant = "setfacl -m u:65534:rw,g:65534:r '" + target + "'";
    if (std::system(grant.c_str()) != 0)
        GTEST_SKIP() << "this file system keeps no access control lists";
    // The length 3 leaves the terminating null out of the stored value.
    if (::setxattr(target.c_str(), "user.origin", "lab", 3, 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes";
    const std::string listBefore = accessControlListOf(target);
    ASSERT_NE(listBefore.find("user:65534:rw-"), std::string::npos) << listBefore;
    // Read after setfacl, because with a list the group bits show its mask. The mask covers the
    // named user's rw and the groups' r, so 0640 has become 0660 by now.
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    CFileException error;
    // Starts with text in it, so the empty string expected at the end shows that the call cleared
    // it.
    CString notKept = "unchanged";
    ASSERT_TRUE(AfxReplaceFile(target.c_str(), writeNew, &error, &notKept)) << error.GetReason().GetString();
    EXPECT_EQ(readWholeFile(target), "new");
    EXPECT_EQ(accessControlListOf(target), listBefore);
    EXPECT_EQ(attributeOf(target, "user.origin"), "lab");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(notKept, CString()) << "everything was kept, so nothing is said";
}

TEST(ReplaceKeepsRightsTest, AFileWithoutAListGetsNone)
{
    TemporaryFolder folder;
    const std::string target = folder.write("out.csv", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    CFileException error;
    ASSERT_TRUE(AfxReplaceFile(target.c_str(), writeNew, &error));
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    // This attribute exists only where a list says more than the mode bits can, so its absence
    // shows that copying the rights did not add a list.
    EXPECT_EQ(attributeOf(target, "system.posix_acl_access"), "(none)");
}

} // namespace
