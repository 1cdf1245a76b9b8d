/*
 * Turns raw inotify events into the four notices and hands them to the callback. watch() opens one
 * non-blocking inotify descriptor, puts a watch on the folder and, for a symbolic link, a second
 * on the file it leads to; a socket notifier then calls takeNotices() when the descriptor can be
 * read. takeNotices() drains the descriptor and sorts events by watch number, and tell() picks the
 * notice. The descriptor and both watch numbers are -1 while nothing is watched, and stop() brings
 * them back to that.
 */
#include "FileChangeNotices.h"

#include <QSocketNotifier>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t folderEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_MOVED_TO |
                                  IN_MOVED_FROM | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint32_t targetEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// "/tmp/a.txt" gives "/tmp", "/a.txt" gives "/", and a bare "a.txt" gives ".", the current folder.
CString folderOf(const CString& path)
{
    const std::string& text = path.str();
    const size_t slash = text.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? CString("/") : CString(text.substr(0, slash));
}

CString nameOf(const CString& path)
{
    const std::string& text = path.str();
    const size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? path : CString(text.substr(slash + 1));
}

// lstat looks at the name itself, where stat would follow the link and never report one.
bool isLink(const CString& path)
{
    struct stat status {};
    return ::lstat(path.GetString(), &status) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

FileChangeNotices::FileChangeNotices(std::function<void(Notice)> onNotice) : m_onNotice(std::move(onNotice))
{
}

FileChangeNotices::~FileChangeNotices()
{
    stop();
}

int FileChangeNotices::watch(const CString& path)
{
    stop();
    m_hNotices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_hNotices < 0)
        return errno;
    m_path = path;
    m_name = nameOf(path);
    m_folderWatch = ::inotify_add_watch(m_hNotices, folderOf(path).GetString(), folderEvents);
    if (m_folderWatch < 0) {
        // Kept before stop(), whose close may overwrite errno.
        const int error = errno;
        stop();
        return error;
    }
    m_pNotifier = std::make_unique<QSocketNotifier>(m_hNotices, QSocketNotifier::Read);
    connect(m_pNotifier.get(), &QSocketNotifier::activated, this, &FileChangeNotices::takeNotices);
    return watchLinkTarget();
}

int FileChangeNotices::watchLinkTarget()
{
    if (m_hNotices < 0)
        return 0;
    // The folder's notices tell of the link itself; the file it leads to is
    // written elsewhere.
    const int target =
        isLink(m_path) ? ::inotify_add_watch(m_hNotices, m_path.GetString(), targetEvents) : -1;
    const int error = isLink(m_path) && target < 0 ? errno : 0;
    // The kernel gives one watch number per inode, so adding a watch for an unchanged target
    // returns the old number, which must stay. A link to its own folder shares the folder's
    // number, and removing that would end the folder's notices.
    if (m_targetWatch >= 0 && m_targetWatch != target && m_targetWatch != m_folderWatch)
        ::inotify_rm_watch(m_hNotices, m_targetWatch);
    m_targetWatch = target;
    // A link that leads nowhere is no failure: the folder's watch still tells of the link itself.
    return error == ENOENT ? 0 : error;
}

void FileChangeNotices::stop()
{
    // The notifier goes before the descriptor it listens on is closed.
    m_pNotifier.reset();
    if (m_hNotices >= 0)
        ::close(m_hNotices);
    m_hNotices = -1;
    m_folderWatch = -1;
    m_targetWatch = -1;
}

void FileChangeNotices::takeNotices()
{
    // Room for 16 events with the longest names; the kernel refuses a read into a buffer too small
    // for the next event.
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    // Checked again on each round, as the callback may have called stop().
    while (m_hNotices >= 0) {
        const ssize_t length = ::read(m_hNotices, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // Tested first because an overflow event carries watch number -1, which equals
            // m_targetWatch when no link target is watched.
            if (event->mask & IN_Q_OVERFLOW)
                m_onNotice(Notice::Finished);
            else if (event->wd == m_folderWatch)
                tell(event->mask, true, event->len > 0 ? event->name : nullptr);
            else if (event->wd == m_targetWatch)
                tell(event->mask, false, nullptr);
        }
    }
}

void FileChangeNotices::tell(uint32_t mask, bool bOnFolder, const char* name)
{
    // An event without a name is about the folder itself. IN_IGNORED comes unasked when the kernel
    // drops the watch.
    if (bOnFolder && !name) {
        if (mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
            m_onNotice(Notice::Removed);
        return;
    }
    if (bOnFolder && m_name.str() != name)
        return;
    // Only folder events carry these bits. A link's target that is deleted or moved ends in
    // Changed below, since the watched name still exists.
    if (mask & (IN_MOVED_FROM | IN_DELETE))
        m_onNotice(Notice::Removed);
    else if (mask & IN_CREATE)
        m_onNotice(createdNotice());
    else if (mask & (IN_CLOSE_WRITE | IN_MOVED_TO))
        m_onNotice(Notice::Finished);
    else if (mask & IN_MODIFY)
        m_onNotice(Notice::Written);
    else if (mask & (IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF))
        m_onNotice(Notice::Changed);
}

// A plain file made empty under the name is still being written; one that
// already holds bytes, a link, a folder or anything else made there is read at
// once (what was read is shown only when it was one state of the file).
FileChangeNotices::Notice FileChangeNotices::createdNotice() const
{
    // lstat again, so that a link is judged as a link. A second hard link to an empty file has a
    // link count of 2 and so counts as Finished.
    struct stat status {};
    if (::lstat(m_path.GetString(), &status) != 0)
        return Notice::Removed;
    return S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_size == 0 ? Notice::Written
                                                                                  : Notice::Finished;
}
