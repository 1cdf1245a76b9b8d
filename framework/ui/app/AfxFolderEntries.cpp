/*
 * Reads a folder through the system's own calls, so that names stay bytes and no kind of entry is
 * left out. The listing and the query for a single path share one helper, which looks at the entry
 * itself first and follows it only if it is a link. Neither opens an entry, so a pipe cannot block
 * them.
 */
#include "AfxFolderEntries.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

AfxEntryKind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return AfxEntryKind::Folder;
    if (S_ISREG(mode))
        return AfxEntryKind::File;
    if (S_ISFIFO(mode))
        return AfxEntryKind::Pipe;
    if (S_ISSOCK(mode))
        return AfxEntryKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return AfxEntryKind::Device;
    return AfxEntryKind::Other;
}

// The entry's kind, size and time from what it leads to; a link that leads
// nowhere keeps its own time. Only a file has a size: a pipe's or a device's
// says nothing of what reading it gives (/dev/zero's is 0).
void describe(const std::string& path, AfxFolderEntry& entry)
{
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0)
        return;
    entry.bLink = S_ISLNK(own.st_mode);
    struct stat target = own;
    // Any failure to follow the link counts, a loop or a denied folder on the way as well as a
    // missing target.
    if (entry.bLink && ::stat(path.c_str(), &target) != 0) {
        entry.kind = AfxEntryKind::DanglingLink;
        entry.modified = QDateTime::fromSecsSinceEpoch(own.st_mtim.tv_sec);
        return;
    }
    entry.kind = kindOf(target.st_mode);
    if (entry.kind == AfxEntryKind::File)
        entry.size = static_cast<qint64>(target.st_size);
    entry.modified = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(target.st_mtim.tv_sec) * 1000 +
                                                    target.st_mtim.tv_nsec / 1000000);
}

} // namespace

bool AfxReadFolderEntries(const std::string& folder, std::vector<AfxFolderEntry>& entries)
{
    entries.clear();
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing)
        return false;
    // "/tmp" gives "/tmp/name", while "/" gives "/name".
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    errno = 0;
    while (const dirent* found = ::readdir(listing.get())) {
        const std::string name = found->d_name;
        if (name == "." || name == "..")
            continue;
        AfxFolderEntry entry;
        entry.name = name;
        entry.shownName = QFile::decodeName(found->d_name);
        // An entry removed since it was read stays listed, as Other with size -1 and no time.
        describe(prefix + name, entry);
        entries.push_back(std::move(entry));
        // A dangling link leaves errno set in describe; uncleared, it would make the end of the
        // listing look like a read error.
        errno = 0;
    }
    return errno == 0;
}

bool AfxEntryKindOf(const std::string& path, AfxEntryKind& kind)
{
    AfxFolderEntry entry;
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0)
        return false;
    describe(path, entry);
    kind = entry.kind;
    return true;
}
