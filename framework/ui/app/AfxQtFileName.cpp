/*
 * Turns file names that Qt hands over as text back into the bytes the file system holds. A name
 * keeps Qt's encoding unless it contains U+FFFD and names nothing on disk; then its path is
 * rebuilt from the left, each unreadable component being searched for in the folder rebuilt so
 * far. Names from a drag's URI list are bytes already and take this route only when nothing exists
 * at their path.
 */
#include "AfxQtFileName.h"

#include <afx/core/files/AfxFileUri.h>

#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

bool exists(const std::string& path)
{
    // lstat looks at a symbolic link itself, so a link whose target is gone still counts as
    // existing.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The one entry of folder that reads as component, or empty.
std::string entryReadAs(const std::string& folder, const QString& component)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing)
        return {};
    std::string match;
    int matches = 0;
    // Names with different invalid bytes can read as the same text, so the count runs on past the
    // first match; two matches give empty instead of a guess.
    while (const dirent* entry = ::readdir(listing.get())) {
        if (QFile::decodeName(entry->d_name) == component && ++matches == 1)
            match = entry->d_name;
    }
    return matches == 1 ? match : std::string();
}

} // namespace

CString AfxFileNameFromQt(const QString& name)
{
    return AfxFileNameFromQt(name, std::string());
}

CString AfxFileNameFromQt(const QString& name, const std::string& base)
{
    const bool bAbsolute = name.startsWith('/');
    // The path so far, ending in a slash once it names a folder.
    std::string path = bAbsolute ? "/" : base.empty() || base.back() == '/' ? base : base + '/';
    const std::string encoded = QFile::encodeName(name).toStdString();
    const std::string whole = bAbsolute ? encoded : path + encoded;
    if (!name.contains(QChar::ReplacementCharacter) || exists(whole))
        return CString(whole);
    const QStringList components = name.split('/', Qt::SkipEmptyParts);
    for (qsizetype index = 0; index < components.size(); ++index) {
        const QString& component = components[index];
        std::string bytes = QFile::encodeName(component).toStdString();
        if (component.contains(QChar::ReplacementCharacter) && !exists(path + bytes)) {
            // The lookup needs the real bytes of the parent folders, which is why components are
            // settled in order. An empty path means the current folder; "." is only opened, never
            // added to the result.
            if (std::string found = entryReadAs(path.empty() ? "." : path, component); !found.empty())
                bytes = std::move(found);
        }
        path += bytes;
        if (index + 1 < components.size())
            path += '/';
    }
    return CString(path);
}

std::vector<CString> AfxLocalFilesOf(const QMimeData& mimeData)
{
    std::vector<CString> files;
    const QByteArray uriList = mimeData.data("text/uri-list");
    for (QByteArray line : uriList.split('\n')) {
        line = line.trimmed();
        CString path;
        if (!line.isEmpty() && !line.startsWith('#') &&
            AfxFileNameFromUri(std::string_view(line.constData(), static_cast<size_t>(line.size())), path))
            files.push_back(exists(path.str()) ? path
                                               : AfxFileNameFromQt(QString::fromUtf8(path.GetString())));
    }
    // A URI list that names no local file still settles the matter: Qt's URLs are consulted only
    // when the list is empty.
    if (!files.empty() || !uriList.isEmpty())
        return files;
    for (const QUrl& url : mimeData.urls()) {
        if (url.isLocalFile())
            files.push_back(AfxFileNameFromQt(url.toLocalFile()));
    }
    return files;
}
