#pragma once

#include <sys/resource.h>

// Keeps the process's file-size limit and the handling of SIGXFSZ as they are
// when it is made, and puts them back when it goes. Limit makes every write
// past nBytes fail part way, as a full disk does, instead of ending the process.
class FileSizeLimit {
public:
    FileSizeLimit();
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    static void Limit(rlim_t nBytes);

private:
    rlimit m_limit{};
    void (*m_previousHandler)(int) = nullptr;
};
