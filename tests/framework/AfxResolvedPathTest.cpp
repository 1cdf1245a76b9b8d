#include <afx/core/files/AfxReplaceFile.h>

#include "RowTestName.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Owner { plantingUser, writingUser, root };

struct StickyRow {
    const char* name;
    // Who makes the link, and whether its folder is sticky as well as open
    // to everyone.
    Owner linkOwner;
    bool bSticky;
    // The link stands for the folder the file is written in, not the file.
    bool bFolderOnTheWay;
    bool bFollowed;
};

void PrintTo(const StickyRow& row, std::ostream* os)
{
    *os << row.name;
}

// Runs body as the user, in a child process; its exit status, or -1.
int exitStatusAs(const passwd& user, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(user.pw_gid) != 0 || ::setuid(user.pw_uid) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

BOOL writeGraph(const CString& temporaryPath, CString&)
{
    std::ofstream(temporaryPath.str(), std::ios::binary) << "graph";
    return TRUE;
}

class LinksInOpenFolders : public ::testing::TestWithParam<StickyRow> {};

// As the kernel does with fs.protected_symlinks = 1: `daemon` plants a link
// in a sticky folder anyone may write in, and a save by `nobody` through it is
// refused, naming the link, and writes nothing anywhere; a link of the
// writer's own, of the folder's owner, or in a folder without the sticky bit
// is followed.
TEST_P(LinksInOpenFolders, AreFollowedAsTheKernelsRuleAllows)
{
    // getpwnam's answer lives only until its next call.
    const passwd* entry = ::getpwnam("daemon");
    const std::optional<passwd> plantingUser = entry ? std::optional<passwd>(*entry) : std::nullopt;
    entry = ::getpwnam("nobody");
    const std::optional<passwd> writingUser = entry ? std::optional<passwd>(*entry) : std::nullopt;
    if (::geteuid() != 0 || !plantingUser || !writingUser)
        GTEST_SKIP() << "needs root and the users daemon and nobody";
    const StickyRow& row = GetParam();

    TemporaryFolder folder;
    const std::string open = folder.pathOf("open");
    const std::string aimedAt = folder.pathOf("aimed-at");
    ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(aimedAt.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(open.c_str(), row.bSticky ? 01777 : 0777), 0);
    ASSERT_EQ(::chmod(aimedAt.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);

    const std::string link = open + (row.bFolderOnTheWay ? "/plot" : "/plot.png");
    const std::string linkTarget = row.bFolderOnTheWay ? aimedAt : aimedAt + "/plot.png";
    const std::string target = row.bFolderOnTheWay ? link + "/plot.png" : link;
    const auto makeLink = [&] { return ::symlink(linkTarget.c_str(), link.c_str()) == 0 ? 0 : 1; };
    if (row.linkOwner == Owner::root)
        ASSERT_EQ(makeLink(), 0);
    else
        ASSERT_EQ(exitStatusAs(row.linkOwner == Owner::plantingUser ? *plantingUser : *writingUser, makeLink),
                  0);

    const int status = exitStatusAs(*writingUser, [&] {
        CFileException error;
        const BOOL bWritten = AfxReplaceFile(target.c_str(), writeGraph, &error);
        if (bWritten)
            return 0;
        const bool bNamesTheLink =
            error.GetReason().str().find("The link \"" + link + "\" is another user's") == 0;
        return bNamesTheLink ? 2 : 3;
    });
    const bool bWrittenThere = readWholeFile(aimedAt + "/plot.png") == "graph";
    if (row.bFollowed) {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(bWrittenThere);
    } else {
        EXPECT_EQ(status, 2) << "refused, naming the link and why";
        EXPECT_TRUE(namesIn(aimedAt).empty()) << "nothing written where the link points";
        EXPECT_EQ(namesIn(open).size(), 1u) << "nothing written beside the link";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinksInOpenFolders,
    ::testing::Values(StickyRow{"AnotherUsersLinkToTheFile", Owner::plantingUser, true, false, false},
                      StickyRow{"AnotherUsersLinkToTheFolder", Owner::plantingUser, true, true, false},
                      StickyRow{"TheWritersOwnLink", Owner::writingUser, true, false, true},
                      StickyRow{"TheFolderOwnersLink", Owner::root, true, false, true},
                      StickyRow{"AnotherUsersLinkWithoutTheStickyBit", Owner::plantingUser, false, false,
                                true}),
    RowTestName<StickyRow>);

} // namespace
