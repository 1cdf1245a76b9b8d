/*
 * Recovers the bytes of file names from the text Qt gives for them. A name is encoded and used as
 * it stands unless it holds U+FFFD and no such file exists; then it is rebuilt one component at a
 * time, each doubtful one looked up in the folder built so far. A dragged file takes the same
 * route when the path from its URI names nothing on disk.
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
    struct stat status {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing.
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
    while (const dirent* entry = ::readdir(listing.get())) {
        // Counting goes on after the first match, since a second entry that reads the same makes
        // the choice ambiguous and the result empty.
        if (QFile::decodeName(entry->d_name) == component && ++matches == 1)
            match = entry->d_name;
    }
    return matches == 1 ? match : std::string();
}

} // namespace

CString AfxFileNameFromQt(const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    if (!name.contains(QChar::ReplacementCharacter) || exists(encoded.toStdString()))
        return CString(encoded.toStdString());
    const bool bAbsolute = name.startsWith('/');
    std::string path;
    for (const QString& component : name.split('/', Qt::SkipEmptyParts)) {
        // The search uses the bytes recovered so far: for "/a/b" the folders are "/" and then
        // "/a", and a relative name starts in ".".
        const std::string folder = path.empty() ? (bAbsolute ? "/" : ".") : path;
        if (!path.empty() || bAbsolute)
            path += '/';
        std::string bytes = QFile::encodeName(component).toStdString();
        if (component.contains(QChar::ReplacementCharacter) && !exists(path + bytes)) {
            if (std::string found = entryReadAs(folder, component); !found.empty())
                bytes = std::move(found);
        }
        path += bytes;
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
    // An URI list that names no local file gives an empty result; Qt's URLs are asked only when
    // the list itself is empty.
    if (!files.empty() || !uriList.isEmpty())
        return files;
    for (const QUrl& url : mimeData.urls()) {
        if (url.isLocalFile())
            files.push_back(AfxFileNameFromQt(url.toLocalFile()));
    }
    return files;
}
