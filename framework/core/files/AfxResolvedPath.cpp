/*
 * Walks a path one part at a time, holding a descriptor of the folder reached so far and looking
 * up each next part relative to it. A folder moves the descriptor on, a link has its target's
 * parts put in front of those still to walk, and the last part that is no link becomes the name.
 * The folder's path as text is carried along beside the descriptor and does not steer the walk.
 * The folder and name are a usable result only after Resolve has returned TRUE.
 */
#include "AfxResolvedPath.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// Leading, doubled and trailing slashes leave no empty parts: "/a//b/" gives "a" and "b", and "/"
// gives none.
std::deque<std::string> partsOf(const std::string& path)
{
    std::deque<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        const size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at)
            parts.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return parts;
}

std::string joined(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The kernel's rule for fs.protected_symlinks = 1: a link in a sticky folder
// that anyone may write in is followed only by its owner, or when the folder's
// owner owns it too.
bool mayFollow(const struct stat& folder, const struct stat& link)
{
    // Both bits must be set for the restriction to apply: mode 01777 has them, while 0755 and a
    // plain 0777 do not.
    constexpr mode_t openToAll = S_ISVTX | S_IWOTH;
    if (link.st_uid == ::geteuid() || (folder.st_mode & openToAll) != openToAll)
        return true;
    return link.st_uid == folder.st_uid;
}

} // namespace

AfxResolvedPath::~AfxResolvedPath()
{
    if (m_hFolder >= 0)
        ::close(m_hFolder);
}

std::string AfxResolvedPath::FilePath() const
{
    return joined(m_strFolderPath, m_strName);
}

BOOL AfxResolvedPath::Resolve(LPCTSTR lpszPathName, CFileException* pError)
{
    const auto fail = [&](int nOsError) {
        if (pError)
            pError->SetFromOsError(nOsError, lpszPathName);
        return FALSE;
    };
    const std::string path = lpszPathName ? lpszPathName : "";
    if (path.empty())
        return fail(ENOENT);
    const bool bAbsolute = path.front() == '/';
    // An object may resolve more than one path; the folder held from the last one is given up
    // first.
    if (m_hFolder >= 0)
        ::close(m_hFolder);
    m_hFolder = ::open(bAbsolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_hFolder < 0)
        return fail(errno);
    m_strFolderPath = bAbsolute ? "/" : "";
    m_strName.clear();

    std::deque<std::string> parts = partsOf(path);
    // A path of slashes alone has no parts, so "/" becomes the name "." in the root folder.
    if (parts.empty())
        parts.emplace_back(".");
    int links = 0;
    while (!parts.empty()) {
        const std::string part = parts.front();
        parts.pop_front();
        const bool bLast = parts.empty();
        struct stat status {};
        if (::fstatat(m_hFolder, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // Only the last part may be missing. A missing folder earlier on goes out as ENOENT,
            // which the settings file code relies on to tell absence from refusal.
            if (errno == ENOENT && bLast) {
                m_strName = part;
                return TRUE;
            }
            return fail(errno);
        }
        if (S_ISLNK(status.st_mode)) {
            struct stat folder {};
            if (::fstat(m_hFolder, &folder) != 0)
                return fail(errno);
            if (!mayFollow(folder, status)) {
                if (pError) {
                    pError->SetFromOsError(EACCES, lpszPathName);
                    pError->m_strReason = "The link \"" + joined(m_strFolderPath, part) +
                                          "\" is another user's, in a folder anyone may write in, so it is "
                                          "not followed";
                }
                return FALSE;
            }
            // Counted over the whole path, so links that go round end at the 41st with ELOOP.
            if (++links > kMostLinks)
                return fail(ELOOP);
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlinkat(m_hFolder, part.c_str(), target.data(), target.size());
            if (length < 0)
                return fail(errno);
            target.resize(static_cast<size_t>(length));
            if (target.empty())
                return fail(ENOENT);
            std::deque<std::string> targetParts = partsOf(target);
            // With "cur" a link to "v2/data", the path "cur/x.ini" goes on as "v2", "data",
            // "x.ini". A relative target starts from the folder that holds the link, which is
            // where the descriptor still is.
            parts.insert(parts.begin(), targetParts.begin(), targetParts.end());
            if (target.front() == '/') {
                const int hRoot = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (hRoot < 0)
                    return fail(errno);
                ::close(m_hFolder);
                m_hFolder = hRoot;
                m_strFolderPath = "/";
            }
            // A link to "/" as the last part leaves nothing to walk; "." lets the next round name
            // the root itself.
            if (parts.empty())
                parts.emplace_back(".");
            continue;
        }
        if (bLast) {
            m_strName = part;
            return TRUE;
        }
        if (!S_ISDIR(status.st_mode))
            return fail(ENOTDIR);
        // Opened without following: a link put here since the look is refused.
        const int hNext = ::openat(m_hFolder, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (hNext < 0)
            return fail(errno);
        ::close(m_hFolder);
        m_hFolder = hNext;
        // The descriptor has already gone up; here the text follows. "/a/b" becomes "/a", "/a"
        // becomes "/", and "a" becomes empty. An empty path or one ending in ".." has no folder
        // name to drop, so it gains another "..", and "/" stays as it is.
        if (part == "..") {
            const size_t slash = m_strFolderPath.find_last_of('/', m_strFolderPath.size() - 1);
            const bool bClimbs = !m_strFolderPath.empty() && m_strFolderPath != "/" &&
                                 m_strFolderPath.substr(slash == std::string::npos ? 0 : slash + 1) != "..";
            if (bClimbs)
                m_strFolderPath =
                    slash == std::string::npos ? "" : m_strFolderPath.substr(0, slash == 0 ? 1 : slash);
            else if (m_strFolderPath != "/")
                m_strFolderPath = joined(m_strFolderPath, "..");
        } else if (part != ".") {
            m_strFolderPath = joined(m_strFolderPath, part);
        }
    }
    return TRUE;
}
