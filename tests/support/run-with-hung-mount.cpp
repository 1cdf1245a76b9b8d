// run-with-hung-mount FOLDER PROGRAM [ARGUMENT...]
//
// Runs PROGRAM in a mount namespace of its own where FOLDER is a FUSE mount
// whose server never answers, as a hung network mount: every look at a file
// under it (its name, its rights, its bytes) waits for good. The mount goes
// with the program, and the machine's own mounts are never touched. Exits 77
// when the machine cannot make one (no /dev/fuse, no right to mount).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr int cannotMakeOne = 77;

int cannot(const char* what)
{
    std::fprintf(stderr, "run-with-hung-mount: %s: %s\n", what, std::strerror(errno));
    return cannotMakeOne;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: run-with-hung-mount FOLDER PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    if (::unshare(CLONE_NEWNS) != 0)
        return cannot("a mount namespace of its own");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return cannot("private mounts");
    // The descriptor stays open in the program, so the mount stays up and
    // unanswered as long as it runs.
    const int server = ::open("/dev/fuse", O_RDWR);
    if (server < 0)
        return cannot("/dev/fuse");
    const std::string options = "fd=" + std::to_string(server) +
                                ",rootmode=40000,user_id=" + std::to_string(::getuid()) +
                                ",group_id=" + std::to_string(::getgid());
    if (::mount("hung", argv[1], "fuse", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return cannot(argv[1]);
    ::execv(argv[2], argv + 2);
    std::perror(argv[2]);
    return 127;
}
