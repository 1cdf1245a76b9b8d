/*
 * The constructor replaces XDG_RUNTIME_DIR only when its present value fails isUsable and the
 * temporary folder passes; the destructor undoes just that change.
 */
#include "AfxRuntimeFolder.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char runtimeVariable[] = "XDG_RUNTIME_DIR";

// What Qt asks of a runtime folder: a folder of the user's, open to no one else.
bool isUsable(const char* path)
{
    struct stat status {};
    // The permission bits must be exactly 0700: 0750 fails, and so does 0500.
    return path && *path && ::stat(path, &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
}

} // namespace

AfxRuntimeFolder::AfxRuntimeFolder()
{
    const char* named = std::getenv(runtimeVariable);
    if (isUsable(named))
        return;
    const char* temporary = std::getenv("TMPDIR");
    const std::string temporaryFolder = temporary && *temporary ? temporary : "/tmp";
    if (!isUsable(temporaryFolder.c_str()))
        return;
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    // Unset and set-but-empty are told apart, so each is restored as it was.
    m_bWasSet = named != nullptr;
    if (named)
        m_strWas = named;
    m_bNamed = ::setenv(runtimeVariable, temporaryFolder.c_str(), 1) == 0;
}

AfxRuntimeFolder::~AfxRuntimeFolder()
{
    if (!m_bNamed)
        return;
    if (m_bWasSet)
        ::setenv(runtimeVariable, m_strWas.c_str(), 1);
    else
        ::unsetenv(runtimeVariable);
}
