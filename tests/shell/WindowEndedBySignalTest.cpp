#include "ChildProcess.h"
#include "ProcessFiles.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/fs.h>
#include <ostream>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct SignalCase {
    const char* name;
    int signalNumber;
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

struct EndedWindow {
    // Whether the program ended by exit, its status, and what it wrote on
    // standard error.
    bool bExited;
    int status;
    std::string errors;
};

// The program's window on the series, with its settings under configFolder,
// sent the signal once it has opened the file.
EndedWindow windowEndedBy(int signalNumber, const std::string& series, const std::string& configFolder)
{
    // Apart from the series' folder, where the program's open files are watched for.
    const TemporaryFolder errorsFolder;
    const std::string errorsPath = errorsFolder.pathOf("errors");
    ChildSetup setup;
    setup.command = {SINUSCRIBE_PROGRAM, series};
    setup.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", configFolder}};
    setup.output = "/dev/null";
    setup.errors = errorsPath;
    const pid_t child = StartChild(setup);
    // The window follows its file once it has read it, after the program has
    // taken the signals as requests.
    int status = 0;
    if (!WaitUntilWatchesFolder(child, std::filesystem::path(series).parent_path().string(), status))
        return EndedWindow{WIFEXITED(status), status, "the program ended before it opened the file"};
    ::kill(child, signalNumber);
    const ChildEnd end = WaitForChild(child);
    return EndedWindow{!end.bSignalled, end.code, readWholeFile(errorsPath)};
}

class WindowEndedBySignalTest : public ::testing::TestWithParam<SignalCase> {};

// What a session manager, `kill` or Ctrl+C sends closes the window the way
// File Exit does: the file opened heads the recent-file list kept in the
// settings, and the run ends well.
TEST_P(WindowEndedBySignalTest, ClosesLikeFileExitAndKeepsTheRecentFiles)
{
    TemporaryFolder folder;
    TemporaryFolder settings;
    const std::string series = folder.write("wave.txt", "FOURIER\n1 50 0\n");

    const EndedWindow run = windowEndedBy(GetParam().signalNumber, series, settings.path());
    ASSERT_TRUE(run.bExited) << "ended by signal " << run.status << "; " << run.errors;
    EXPECT_EQ(run.status, 0);
    std::string kept;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(settings.path())) {
        if (entry.is_regular_file())
            kept += readWholeFile(entry.path().string());
    }
    EXPECT_NE(kept.find("File1=" + series), std::string::npos) << kept;
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowEndedBySignalTest,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Interrupt", SIGINT},
                                           SignalCase{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct UnkeptCase {
    const char* name;
    // Makes the settings under the config folder unwritable; false when this
    // machine cannot.
    std::function<bool(const TemporaryFolder& configFolder, const std::string& settingsFile)> spoil;
    std::string reason;
};

void PrintTo(const UnkeptCase& c, std::ostream* out)
{
    *out << c.name;
}

const char kSettingsFolder[] = "Local AppWizard-Generated Applications";

bool setImmutable(const std::string& path, bool bImmutable)
{
    // Never waits on a pipe, nor follows a link to one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    int flags = 0;
    const bool bDone = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                       (flags = bImmutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                        ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0)
        ::close(fd);
    return bDone;
}

// What stands at a path, looked at without opening it, so that a test can
// tell that it was left as it was: its kind, a link's target and what that
// leads to, a device's numbers, a regular file's contents.
std::string whatStandsAt(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return "nothing";
    if (S_ISLNK(status.st_mode)) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        const std::filesystem::path resolved =
            target.is_absolute() ? target : std::filesystem::path(path).parent_path() / target;
        return "a link to " + target.string() + ", " + whatStandsAt(resolved.string());
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return "device " + std::to_string(major(status.st_rdev)) + ":" +
               std::to_string(minor(status.st_rdev));
    if (S_ISFIFO(status.st_mode))
        return "a pipe";
    if (S_ISSOCK(status.st_mode))
        return "a socket";
    if (S_ISDIR(status.st_mode))
        return "a folder";
    return "a file of " + std::to_string(status.st_size) +
           " bytes: " + std::to_string(std::hash<std::string>()(readWholeFile(path)));
}

// The names in the settings folder, none where a file stands in its place.
std::vector<std::string> namesInFolder(const std::string& path)
{
    return std::filesystem::is_directory(path) ? namesIn(path) : std::vector<std::string>{};
}

bool makeSocketAt(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int hSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The socket's file stays once the socket is closed.
    const bool bBound =
        hSocket >= 0 && ::bind(hSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (hSocket >= 0)
        ::close(hSocket);
    return bBound;
}

// The settings folder with what a row puts in the file's place.
bool madeSettingsFolder(const TemporaryFolder& configFolder)
{
    return std::filesystem::create_directories(configFolder.pathOf(kSettingsFolder));
}

class RecentFilesNotKeptTest : public ::testing::TestWithParam<UnkeptCase> {};

// A window closed with a recent-file list it cannot keep ends well and says
// so once on standard error, naming the settings file and why.
TEST_P(RecentFilesNotKeptTest, SaysSoOnceNamingTheFileAndWhy)
{
    TemporaryFolder folder;
    TemporaryFolder settings;
    const std::string series = folder.write("wave.txt", "FOURIER\n1 50 0\n");
    const std::string settingsFile = settings.pathOf(kSettingsFolder) + "/sinuscribe.ini";
    if (!GetParam().spoil(settings, settingsFile))
        GTEST_SKIP() << "this machine cannot make the case";

    const std::string before = whatStandsAt(settingsFile);
    const std::vector<std::string> namesBefore = namesInFolder(settings.pathOf(kSettingsFolder));

    const EndedWindow run = windowEndedBy(SIGTERM, series, settings.path());
    EXPECT_EQ(whatStandsAt(settingsFile), before) << "the settings are left as they were";
    EXPECT_EQ(namesInFolder(settings.pathOf(kSettingsFolder)), namesBefore) << "nothing is left beside them";
    setImmutable(settingsFile, false);
    ASSERT_TRUE(run.bExited) << "ended by signal " << run.status << "; " << run.errors;
    EXPECT_EQ(run.status, 0);
    const std::string line = "sinuscribe: Cannot keep the recent-file list in \"" + settingsFile +
                             "\": " + GetParam().reason + ".\n";
    const size_t at = run.errors.find(line);
    EXPECT_NE(at, std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("recent-file list", at + line.size()), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RecentFilesNotKeptTest,
    ::testing::Values(
        UnkeptCase{"FolderInTheFilesPlace",
                   [](const TemporaryFolder&, const std::string& file) {
                       return std::filesystem::create_directories(file);
                   },
                   "It is a folder, not a file"},
        UnkeptCase{"FileInTheFoldersPlace",
                   [](const TemporaryFolder& configFolder, const std::string&) {
                       configFolder.write(kSettingsFolder, "");
                       return true;
                   },
                   "Not a directory"},
        UnkeptCase{"ImmutableFile",
                   [](const TemporaryFolder& configFolder, const std::string& file) {
                       std::filesystem::create_directories(configFolder.pathOf(kSettingsFolder));
                       configFolder.write(std::string(kSettingsFolder) + "/sinuscribe.ini", "");
                       return setImmutable(file, true);
                   },
                   "Operation not permitted"},
        UnkeptCase{"LinkToADevice",
                   [](const TemporaryFolder& configFolder, const std::string& file) {
                       return madeSettingsFolder(configFolder) && ::symlink("/dev/full", file.c_str()) == 0;
                   },
                   "It is a device, not a file"},
        UnkeptCase{"DeviceNode",
                   [](const TemporaryFolder& configFolder, const std::string& file) {
                       // The numbers of /dev/full; only root may make a node.
                       return madeSettingsFolder(configFolder) &&
                              ::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
                   },
                   "It is a device, not a file"},
        UnkeptCase{"Pipe",
                   [](const TemporaryFolder& configFolder, const std::string& file) {
                       return madeSettingsFolder(configFolder) && ::mkfifo(file.c_str(), 0600) == 0;
                   },
                   "It is a pipe, not a file"},
        UnkeptCase{"LinkToAPipe",
                   [](const TemporaryFolder& configFolder, const std::string& file) {
                       const std::string pipe = configFolder.pathOf("elsewhere");
                       return madeSettingsFolder(configFolder) && ::mkfifo(pipe.c_str(), 0600) == 0 &&
                              ::symlink(pipe.c_str(), file.c_str()) == 0;
                   },
                   "It is a pipe, not a file"},
        UnkeptCase{"Socket",
                   [](const TemporaryFolder& configFolder, const std::string& file) {
                       return madeSettingsFolder(configFolder) && makeSocketAt(file);
                   },
                   "It is a socket, not a file"},
        UnkeptCase{"FileOfMoreThanOneMebibyte",
                   [](const TemporaryFolder& configFolder, const std::string&) {
                       std::string text = "[Recent%20File%20List]\n";
                       while (text.size() <= (size_t(1) << 20))
                           text += "; a comment that makes the file too large for settings\n";
                       if (!madeSettingsFolder(configFolder))
                           return false;
                       configFolder.write(std::string(kSettingsFolder) + "/sinuscribe.ini", text);
                       return true;
                   },
                   "It is larger than the 1 MiB a settings file may take"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a thread of the process waits on a FUSE server.
bool waitsOnTheMount(pid_t process)
{
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
        if (readWholeFile((task.path() / "wchan").string()).find("fuse") != std::string::npos)
            return true;
    }
    return false;
}

// The program's window on series, started offscreen with its settings under
// settings, where mountPoint is a mount whose server never answers.
pid_t windowOverAHungMount(const TemporaryFolder& mountPoint, const TemporaryFolder& settings,
                           const std::string& series)
{
    // A sanitized program's leak check at its end would wait for good to stop
    // the thread left in the hung read.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    ChildSetup setup;
    setup.command = {RUN_WITH_HUNG_MOUNT, mountPoint.path(), SINUSCRIBE_PROGRAM, series};
    setup.environment = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"XDG_CONFIG_HOME", settings.path()},
        {"ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") + ":detect_leaks=0"}};
    setup.output = "/dev/null";
    setup.errors = "/dev/null";
    return StartChild(setup);
}

class ReadThatNeverEndsTest : public ::testing::TestWithParam<SignalCase> {};

// The command line's file is read before the window shows; a read that never
// ends (a hung network mount) leaves the signals answered all the same.
TEST_P(ReadThatNeverEndsTest, EndsAtOnceOnTheSignal)
{
    TemporaryFolder mountPoint;
    TemporaryFolder settings;
    const std::string series = mountPoint.pathOf("wave.txt");
    const pid_t child = windowOverAHungMount(mountPoint, settings, series);
    int status = 0;
    while (!waitsOnTheMount(child)) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
                GTEST_SKIP() << "this machine cannot make a FUSE mount";
            FAIL() << "the program ended before it read the file, status " << status;
        }
        ::usleep(1000);
    }
    ::kill(child, GetParam().signalNumber);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A recent file on a mount that no longer answers: opening another file puts
// it at the head of the list, and the list's look at the old entry, which waits
// for good, leaves the window answering. Both entries are kept.
TEST(RecentFileOnAHungMount, LeavesTheWindowAnsweringAndTheEntryKept)
{
    TemporaryFolder mountPoint;
    TemporaryFolder folder;
    TemporaryFolder settings;
    const std::string series = folder.write("wave.txt", "FOURIER\n1 50 0\n");
    const std::string hungEntry = mountPoint.pathOf("wave.txt");
    ASSERT_TRUE(std::filesystem::create_directories(settings.pathOf(kSettingsFolder)));
    settings.write(std::string(kSettingsFolder) + "/sinuscribe.ini",
                   "[Recent%20File%20List]\nFile1=" + hungEntry + "\n");
    const pid_t child = windowOverAHungMount(mountPoint, settings, series);
    // Bounds on waits that end at once when the window answers, so that a
    // window held by the mount fails the test rather than hanging it.
    const auto giveUp = [] { return std::chrono::steady_clock::now() + std::chrono::minutes(1); };
    int status = 0;
    for (const auto deadline = giveUp(); !(waitsOnTheMount(child) && WatchesFolder(child, folder.path())) &&
                                         std::chrono::steady_clock::now() < deadline;) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
                GTEST_SKIP() << "this machine cannot make a FUSE mount";
            FAIL() << "the program ended before it opened the file, status " << status;
        }
        ::usleep(1000);
    }
    ::kill(child, SIGTERM);
    bool bEnded = false;
    for (const auto deadline = giveUp(); !bEnded && std::chrono::steady_clock::now() < deadline;) {
        bEnded = ::waitpid(child, &status, WNOHANG) == child;
        ::usleep(1000);
    }
    if (!bEnded) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the window did not answer the signal: its thread waits on the mount";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string kept = readWholeFile(settings.pathOf(kSettingsFolder) + "/sinuscribe.ini");
    EXPECT_NE(kept.find("File1=" + series + "\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("File2=" + hungEntry + "\n"), std::string::npos) << kept;
}

INSTANTIATE_TEST_SUITE_P(Signals, ReadThatNeverEndsTest,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
