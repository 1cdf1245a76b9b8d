/*
 * Works on path text alone, apart from asking for the current folder: the name is made to start at
 * the root, split at its slashes, and joined again from the components that count. Nothing checks
 * that the file exists.
 */
#include "AfxAbsolutePath.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::string currentFolder()
{
    std::string folder(4096, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        // ERANGE means the buffer was too small, so it doubles, from 4096 to 8192 and on. Any
        // other error, such as a current folder that was removed, falls back to the root.
        if (errno != ERANGE)
            return "/";
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::char_traits<char>::length(folder.c_str()));
    return folder;
}

} // namespace

CString AfxAbsolutePath(LPCTSTR lpszPathName)
{
    const std::string_view name = lpszPathName ? lpszPathName : "";
    const std::string whole =
        !name.empty() && name.front() == '/' ? std::string(name) : currentFolder() + "/" + std::string(name);
    // These views point into whole, which must stay unchanged until the join. From "/home/u", the
    // name "./a//b" gives "/home/u/./a//b" and comes out as "/home/u/a/b".
    std::vector<std::string_view> components;
    const std::string_view path = whole;
    for (size_t start = 0; start < path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view component = path.substr(start, end - start);
        if (!component.empty() && component != ".")
            components.push_back(component);
        start = end + 1;
    }
    std::string absolute;
    for (const std::string_view component : components)
        absolute.append("/").append(component);
    return CString(absolute.empty() ? std::string("/") : absolute);
}

CString AfxFolderOf(const CString& absolutePath)
{
    const std::string& path = absolutePath.str();
    const size_t slash = path.find_last_of('/');
    // For "/a.txt" the slash is at 0 and cutting there would leave nothing.
    if (slash == std::string::npos || slash == 0)
        return CString("/");
    return CString(path.substr(0, slash));
}
