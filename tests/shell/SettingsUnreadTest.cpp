#include "ChildProcess.h"
#include "RowTestName.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char kSettingsFolder[] = "Local AppWizard-Generated Applications";

struct CommandRow {
    const char* name;
    // FILE stands for a series, OUT for the file an export writes.
    std::vector<std::string> arguments;
};

void PrintTo(const CommandRow& row, std::ostream* os)
{
    *os << row.name;
}

struct Ended {
    // False when the program had not ended long after it should have: it
    // waited on something, and was killed.
    bool bEnded;
    int status;
    std::string errors;
};

// A run far longer than any of these commands takes; only a program that
// waits on something reaches it.
constexpr auto kHungAfter = std::chrono::seconds(60);

Ended runWithSettingsUnder(const std::string& configFolder, const std::vector<std::string>& arguments,
                           const std::string& errorsPath)
{
    ChildSetup setup;
    setup.command = {SINUSCRIBE_PROGRAM};
    setup.command.insert(setup.command.end(), arguments.begin(), arguments.end());
    setup.environment = {{"XDG_CONFIG_HOME", configFolder}, {"QT_QPA_PLATFORM", "offscreen"}};
    setup.output = "/dev/null";
    setup.errors = errorsPath;
    const ChildEnd end = RunChild(setup, kHungAfter);
    return Ended{end.bEnded, end.shellStatus(), readWholeFile(errorsPath)};
}

// The names in the watched folder that something opened since the watch began.
std::vector<std::string> namesOpened(int hWatch)
{
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(hWatch, buffer, sizeof buffer);
        if (length <= 0)
            return names;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0)
                names.emplace_back(event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

class SettingsUnread : public ::testing::TestWithParam<CommandRow> {};

// The commands that open no document never touch the settings: a regular
// settings file is not even opened, and a pipe in its place, which a blocking
// open would wait on for ever, holds nothing up.
TEST_P(SettingsUnread, ByTheCommandsThatOpenNoDocument)
{
    TemporaryFolder folder;
    TemporaryFolder config;
    const std::string series = folder.write("tone.txt", "FOURIER tone\n2 40 0.5\n");
    const std::string errors = folder.pathOf("errors");
    std::vector<std::string> arguments;
    for (const std::string& word : GetParam().arguments)
        arguments.push_back(word == "FILE" ? series : word == "OUT" ? folder.pathOf("tone.csv") : word);
    const std::string settingsFolder = config.pathOf(kSettingsFolder);
    ASSERT_TRUE(std::filesystem::create_directory(settingsFolder));
    const std::string settingsFile = config.write(std::string(kSettingsFolder) + "/sinuscribe.ini",
                                                  "[Recent%20File%20List]\nFile1=" + series + "\n");

    const int hWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(hWatch, 0);
    ASSERT_GE(::inotify_add_watch(hWatch, settingsFolder.c_str(), IN_OPEN | IN_ACCESS), 0);
    const Ended withFile = runWithSettingsUnder(config.path(), arguments, errors);
    const std::vector<std::string> opened = namesOpened(hWatch);
    ::close(hWatch);
    ASSERT_TRUE(withFile.bEnded) << withFile.errors;
    EXPECT_EQ(withFile.status, 0) << withFile.errors;
    EXPECT_EQ(withFile.errors, "");
    EXPECT_TRUE(opened.empty()) << opened.front() << " was opened";

    ASSERT_EQ(::unlink(settingsFile.c_str()), 0);
    ASSERT_EQ(::mkfifo(settingsFile.c_str(), 0600), 0);
    const Ended withPipe = runWithSettingsUnder(config.path(), arguments, errors);
    ASSERT_TRUE(withPipe.bEnded) << "the program waited on the pipe";
    EXPECT_EQ(withPipe.status, 0) << withPipe.errors;
    EXPECT_EQ(withPipe.errors, "");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SettingsUnread,
    ::testing::Values(CommandRow{"Version", {"--version"}}, CommandRow{"Help", {"--help"}},
                      CommandRow{"Check", {"--check", "FILE"}},
                      CommandRow{"Export", {"--export", "OUT", "FILE"}},
                      CommandRow{"Thumbnail", {"--export", "OUT", "--thumbnail", "128", "FILE"}}),
    RowTestName<CommandRow>);

} // namespace
