/*
 * Saves the file-size limit and signal handler, and restores both.
 */
#include "FileSizeLimit.h"

#include <csignal>

// signal reveals the current handler only by replacing it, so the body puts it straight back.
FileSizeLimit::FileSizeLimit() : m_previousHandler(std::signal(SIGXFSZ, SIG_DFL))
{
    std::signal(SIGXFSZ, m_previousHandler);
    ::getrlimit(RLIMIT_FSIZE, &m_limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

void FileSizeLimit::Limit(rlim_t nBytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit stays unlimited, as an unprivileged process could not raise it again.
    rlimit small{nBytes, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &small);
}
