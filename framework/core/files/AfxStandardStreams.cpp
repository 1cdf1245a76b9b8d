#include "AfxStandardStreams.h"

#include <afx/core/app/CAppCore.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Why a write to standard output failed, once one has.
int outputError = 0;

// A failed flush now gives its reason in errno; one that an earlier write met
// is remembered by the stream's error flag only.
bool failed(std::FILE* stream, int& error)
{
    errno = 0;
    const bool bFlushFailed = std::fflush(stream) != 0;
    error = bFlushFailed ? errno : 0;
    return bFlushFailed || std::ferror(stream);
}

void checkStandardStreams()
{
    int error = 0;
    if (failed(stdout, error)) {
        if (error == 0)
            error = outputError;
        const CString appName = AfxGetAppName();
        const char* name = appName.IsEmpty() ? program_invocation_short_name : appName.GetString();
        if (error != 0)
            std::fprintf(stderr, "%s: write error: %s\n", name, std::strerror(error));
        else
            std::fprintf(stderr, "%s: write error\n", name);
        ::_exit(1);
    }
    if (failed(stderr, error))
        ::_exit(1);
}

} // namespace

void AfxFailOnUnwritableStandardStreams()
{
    std::atexit(checkStandardStreams);
}

void AfxWriteStandardOutput(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && outputError == 0)
        outputError = errno;
}
