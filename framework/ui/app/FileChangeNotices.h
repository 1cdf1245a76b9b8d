#pragma once

#include <afx/core/strings/CString.h>

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// The kernel's own change notices (inotify) about one file name: its folder is
// watched for what happens to the name (written, closed after writing, moved or
// linked onto, removed), and when the name is a symbolic link, the file it leads
// to as well. Every notice is told as soon as the event loop hears it.
class FileChangeNotices : public QObject {
public:
    enum class Notice {
        // The file is being written: modified, or made anew and not yet closed.
        Written,
        // A save is finished: the file was closed after writing, or a whole file
        // was moved or linked onto the name.
        Finished,
        // Something else changed about the file (its rights, its times, a link's target).
        Changed,
        // The name was removed or moved away, or its folder went.
        Removed,
    };

    explicit FileChangeNotices(std::function<void(Notice)> onNotice);
    ~FileChangeNotices() override;

    // Watches path from now on, in place of what was watched; returns 0, or the
    // error the kernel refused a watch with (EMFILE when the user's inotify
    // instances, ENOSPC when the user's watches are all taken).
    int watch(const CString& path);
    // Watches again the file a symbolic link leads to, once it leads elsewhere.
    int watchLinkTarget();
    void stop();
    // Takes in the notices the kernel holds now, without waiting for the event loop.
    void takeNotices();

private:
    void tell(uint32_t mask, bool bOnFolder, const char* name);
    Notice createdNotice() const;

    std::function<void(Notice)> m_onNotice;
    int m_hNotices = -1;
    std::unique_ptr<QSocketNotifier> m_pNotifier;
    CString m_path;
    CString m_name;
    int m_folderWatch = -1;
    int m_targetWatch = -1;
};
