#pragma once

#include <afx/core/strings/CString.h>

#include <atomic>
#include <functional>

// Whether a reading of a file saw one state of it, or pieces of several: a
// file rewritten while it is read can give a mix of its old and new bytes that
// it never held. Neither the file's times (which tick more coarsely than a
// quick rewrite of the same size) nor the kernel's change notices (queued only
// after the bytes have landed, and refused when no watch is left) tell it
// alone; together with a second reading they do.
enum class AfxReadOutcome {
    // The reading saw one state of the file.
    Whole,
    // The reading itself failed, and said why.
    Failed,
    // Every attempt saw the file change.
    KeptChanging,
};

// How many times a reading is made before a file counts as kept changing.
inline constexpr int AfxWholeReadAttempts = 4;
// How long a file some program holds open for writing must go without a write
// before what was read from it counts as one state: longer than the pauses
// measured between the writes of one save (bench/SaveEventSpread), short
// enough to follow a logger that keeps its file open.
inline constexpr int AfxQuietMilliseconds = 250;

// Runs read, which reads lpszPathName through CFile on the calling thread and
// returns whether it could, until it has seen one state of the file: while
// read runs, the file is watched for writes (inotify), and afterwards every
// byte it read from each file is read again and compared, and a reading that
// found the end must find it again in the same place. A reading that a write
// touched, that differs from the second, or that read two different files by
// that name is made again, up to AfxWholeReadAttempts times. A reading of a
// file that a program still holds open for writing counts only once the file
// has then gone AfxQuietMilliseconds without a write. pBytesRead, when given,
// counts every byte read meanwhile, for another thread to show.
AfxReadOutcome AfxReadWhole(LPCTSTR lpszPathName, const std::function<bool()>& read,
                            std::atomic<long long>* pBytesRead = nullptr);

// The framework's line for a file that kept changing: '"<path>" kept
// changing while it was read.'
CString AfxKeptChangingMessage(LPCTSTR lpszPathName);
