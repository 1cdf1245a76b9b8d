/*
 * Gives tests a folder of their own on disk, and helpers to fill, rewrite, list and read files.
 * The constructor makes the folder that pathOf and write build on, and the destructor removes it;
 * the free functions take a full path instead. The constructor and write throw on failure, while
 * rewriteInPlace returns false.
 */
#include "TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "sinuscribe-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // The overloads with an error code do not throw, which a destructor must not do.
    std::error_code ignored;
    // A test may have taken permissions from the folder; without them its entries could not be
    // removed.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TemporaryFolder::pathOf(std::string_view name) const
{
    return m_path + "/" + std::string(name);
}

std::string TemporaryFolder::write(std::string_view name, std::string_view contents) const
{
    std::string path = pathOf(name);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
    return path;
}

bool rewriteInPlace(const std::string& path, std::string_view contents)
{
    // Without O_CREAT a missing file is not made but gives false.
    const int file = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (file < 0)
        return false;
    const bool bWritten =
        ::write(file, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    // close stands first so that it runs even after a short write.
    return ::close(file) == 0 && bWritten;
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string contentsOfRegularFile(const std::string& path)
{
    return std::filesystem::is_regular_file(path) ? readWholeFile(path) : std::string("(not a file)");
}
