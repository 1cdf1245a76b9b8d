#pragma once

#include <afx/core/strings/CString.h>

#include <sys/types.h>

// What a file name stands for at one moment: the file's identity, size and
// times, or why there is none. Two states differ whenever the file was
// rewritten, replaced, removed or had its rights changed in between.
struct FileState {
    // The error of looking the name up; 0 when it names something.
    int error = 0;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    long long modifiedNanoseconds = 0;
    long long changedNanoseconds = 0;

    static FileState of(const CString& path);
    // No file goes by that name.
    bool missing() const;
    // The same file, whatever happened to its contents.
    bool isSameFileAs(const FileState& other) const;
    bool operator==(const FileState&) const = default;
};
