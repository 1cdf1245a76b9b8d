#pragma once

#include <string>
#include <string_view>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string pathOf(std::string_view name) const;
    // Writes contents, byte for byte, to name in the folder and returns its path.
    std::string write(std::string_view name, std::string_view contents) const;

private:
    std::string m_path;
};

// The names in a folder, sorted, so a test can see that nothing was left behind.
std::vector<std::string> namesIn(const std::string& folder);

// Writes contents over an existing file in place, as a script rewrites it:
// opened with truncation, written in one call, closed; false when it cannot.
bool rewriteInPlace(const std::string& path, std::string_view contents);

// Reads a whole file, byte for byte; empty when it cannot be read.
std::string readWholeFile(const std::string& path);

// The contents of a regular file, or "(not a file)" for anything else: a
// device is never read, since /dev/full would give zeros without end.
std::string contentsOfRegularFile(const std::string& path);
