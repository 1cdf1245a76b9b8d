#include "AfxRuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr char runtimeVariable[] = "XDG_RUNTIME_DIR";

// What Qt asks of a runtime folder: a folder of the user's, open to no one else.
bool isUsable(const char* path)
{
    struct stat status {};
    return path && *path && ::stat(path, &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
}

} // namespace

AfxRuntimeFolder::AfxRuntimeFolder()
{
    const char* named = std::getenv(runtimeVariable);
    if (isUsable(named))
        return;
    m_bWasSet = named != nullptr;
    if (named)
        m_strWas = named;
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/runtime-XXXXXX";
    // mkdtemp makes it open to its owner alone.
    if (!::mkdtemp(pattern.data()))
        return;
    m_strMade = pattern;
    ::setenv(runtimeVariable, m_strMade.c_str(), 1);
}

AfxRuntimeFolder::~AfxRuntimeFolder()
{
    if (m_strMade.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_strMade, ignored);
    if (m_bWasSet)
        ::setenv(runtimeVariable, m_strWas.c_str(), 1);
    else
        ::unsetenv(runtimeVariable);
}
