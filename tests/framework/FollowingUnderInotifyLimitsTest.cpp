/*
 * Checks what a document does when inotify's limits keep its file from being watched: the status
 * line says why, and the text stays as it was opened. The parameterised test starts this same
 * program under unshare, lowers one limit there and runs only the InAUserNamespace test, handing
 * it the expected line through the environment. That test runs the application and judges the
 * result, and the parent reads its exit code and output.
 */
#include "StartedTestApp.h"

#include "MessageRecorder.h"
#include "TemporaryFolder.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

// The user's inotify limits are the machine's, so each case runs this program
// again in a user namespace of its own (unshare), whose limits it may lower
// without touching anyone else's.

namespace {

constexpr const char* expectedLineVariable = "FOLLOWING_TEST_EXPECTED_LINE";
constexpr const char* linkedVariable = "FOLLOWING_TEST_LINKED_NAME";

// The case itself, run by LimitRow's test in its namespace: opens wave.txt and
// sees the status line it was told, or, told none, that the file is followed.
TEST(InAUserNamespace, FollowsTheFileOrSaysWhyNot)
{
    // Unset and empty differ: unset means the test was not started by InotifyLimits and skips,
    // empty means that no line is expected and the file must be followed.
    const char* expectedLine = std::getenv(expectedLineVariable);
    if (!expectedLine)
        GTEST_SKIP() << "run by InotifyLimits in a user namespace of its own";
    TestApp::s_bFollowsDocumentFiles = TRUE;
    TemporaryFolder folder;
    MessageRecorder messages;
    std::string path = folder.write("wave.txt", "first\n");
    // Turns wave.txt into a symbolic link to a file in the same folder; the rewrites below then
    // change the target through the link.
    if (std::getenv(linkedVariable)) {
        const std::string target = folder.write("target.txt", "first\n");
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    }
    StartedTestApp run{std::initializer_list<std::string>{}};
    ASSERT_TRUE(run.started());
    ASSERT_NE(run.app().OpenDocumentFile(path.c_str()), nullptr);

    EXPECT_TRUE(rewriteInPlace(path, "second\n"));
    if (*expectedLine) {
        EXPECT_TRUE(waitUntil([&] { return run.frame()->GetMessageText().str() == expectedLine; }))
            << run.frame()->GetMessageText().str();
        // A change is not followed, and nothing else happens to the document.
        EXPECT_TRUE(rewriteInPlace(path, "third\n"));
        run.idle();
        EXPECT_EQ(run.document()->m_strText, "first\n");
    } else {
        EXPECT_TRUE(waitUntil([&] { return run.document()->m_strText == "second\n"; }));
        EXPECT_EQ(run.frame()->GetMessageText().str(), "");
    }
    EXPECT_TRUE(messages.messages().empty());
    TestApp::s_bFollowsDocumentFiles = FALSE;
}

struct LimitRow {
    const char* name;
    const char* limit;
    int value;
    // A linked name needs more than one watch: with a limit of 1 the plain file is followed and
    // the linked one is not.
    bool bLinkedName;
    const char* expectedLine;
};

void PrintTo(const LimitRow& row, std::ostream* os)
{
    *os << row.name;
}

class InotifyLimits : public ::testing::TestWithParam<LimitRow> {};

TEST_P(InotifyLimits, GiveOneStatusLineOrNoneAndNoCrash)
{
    // execute() returns a negative value when unshare cannot be started, so a machine without it
    // is skipped as well.
    if (QProcess::execute("unshare", {"-U", "-r", "true"}) != 0)
        GTEST_SKIP() << "this machine allows no user namespace of one's own";
    const LimitRow& row = GetParam();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(expectedLineVariable, row.expectedLine);
    if (row.bLinkedName)
        environment.insert(linkedVariable, "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // sh takes the argument after the script as $0, here the test program, and the rest as "$@",
    // here the filter. The program runs only if the limit could be written, which needs the root
    // mapping that -r gives.
    const QString setLimit =
        QString("echo %1 > /proc/sys/user/%2 && exec \"$0\" \"$@\"").arg(row.value).arg(row.limit);
    child.start("unshare", {"-U", "-r", "sh", "-c", setLimit, QCoreApplication::applicationFilePath(),
                            "--gtest_filter=InAUserNamespace.FollowsTheFileOrSaysWhyNot"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    // The exit code is also 0 when the test skips itself or the filter matches nothing, so the
    // output must show that one test really passed.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Follower, InotifyLimits,
    ::testing::Values(
        LimitRow{"NoWatchAtAll", "max_inotify_watches", 0, false,
                 "wave.txt is not followed: no inotify watch is left (fs.inotify.max_user_watches)"},
        LimitRow{"NoInstanceAtAll", "max_inotify_instances", 0, false,
                 "wave.txt is not followed: no inotify instance is left (fs.inotify.max_user_instances)"},
        LimitRow{"OneWatchForALinkedName", "max_inotify_watches", 1, true,
                 "wave.txt is not followed: no inotify watch is left (fs.inotify.max_user_watches)"},
        LimitRow{"OneWatchIsAllAPlainFileNeeds", "max_inotify_watches", 1, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
