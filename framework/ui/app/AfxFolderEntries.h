#pragma once

#include <QDateTime>
#include <QString>

#include <string>
#include <vector>

// What a folder's entry leads to, a symbolic link followed.
enum class AfxEntryKind { Folder, File, Pipe, Socket, Device, DanglingLink, Other };

// One entry of a folder as the system lists it: its name as bytes, which
// need not be UTF-8, and the name as it is shown, each byte that is no UTF-8
// as U+FFFD.
struct AfxFolderEntry {
    std::string name;
    QString shownName;
    AfxEntryKind kind = AfxEntryKind::Other;
    bool bLink = false;
    // Of the file the entry leads to; -1 for anything that is no file.
    qint64 size = -1;
    QDateTime modified;
};

// Every entry of folder but "." and "..", whatever its name or kind, in the
// system's order; false with errno set when the folder cannot be listed.
bool AfxReadFolderEntries(const std::string& folder, std::vector<AfxFolderEntry>& entries);

// What the entry at path leads to, or false when there is nothing there.
bool AfxEntryKindOf(const std::string& path, AfxEntryKind& kind);
