/*
 * Checks that file names go through AfxAbsolutePath and AfxFileNameFromUri without losing or
 * changing a byte. A name on Linux is a string of bytes that need not be valid UTF-8, so some rows
 * hold a lone Latin-1 byte, which a detour through Unicode text could spoil. Each function has its
 * table of rows and one test body that runs for each row.
 */
#include <afx/core/files/AfxAbsolutePath.h>
#include <afx/core/files/AfxFileUri.h>

#include "RowTestName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

std::string currentFolder()
{
    // With a null buffer and size 0, getcwd allocates what the path needs and the caller must free
    // it. On failure it returns null, which gives an empty string here and is harmless to free.
    char* folder = ::getcwd(nullptr, 0);
    std::string path = folder ? folder : "";
    std::free(folder);
    return path;
}

struct AbsolutePathRow {
    const char* name;
    const char* given;
    // Null when the path is the current folder followed by relative.
    const char* absolute;
    // Starts with a slash, as it is joined straight onto the current folder: in /home,
    // "./a//./b.txt" is expected to give "/home/a/b.txt".
    const char* relative;
};

void PrintTo(const AbsolutePathRow& row, std::ostream* os)
{
    *os << row.name;
}

class AbsolutePath : public ::testing::TestWithParam<AbsolutePathRow> {};

TEST_P(AbsolutePath, KeepsEveryByteOfTheName)
{
    const AbsolutePathRow& row = GetParam();
    const std::string expected = row.absolute ? row.absolute : currentFolder() + row.relative;
    EXPECT_EQ(AfxAbsolutePath(row.given).str(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AbsolutePath,
    ::testing::Values(
        AbsolutePathRow{"AnAbsoluteNameIsItself", "/tmp/a.txt", "/tmp/a.txt", nullptr},
        AbsolutePathRow{"ALatin1NameKeepsItsBytes", "/tmp/caf\xE9.txt", "/tmp/caf\xE9.txt", nullptr},
        AbsolutePathRow{"ARelativeNameIsInTheCurrentFolder", "caf\xE9.txt", nullptr, "/caf\xE9.txt"},
        AbsolutePathRow{"DotsAndRepeatedSlashesGo", "./a//./b.txt", nullptr, "/a/b.txt"},
        AbsolutePathRow{"TwoDotsStayForALinkBeforeThem", "/tmp/link/../b.txt", "/tmp/link/../b.txt", nullptr},
        AbsolutePathRow{"TheRootIsTheRoot", "//", "/", nullptr}),
    RowTestName<AbsolutePathRow>);

struct FileUriRow {
    const char* name;
    const char* uri;
    bool bLocal;
    // Not looked at when bLocal is false.
    const char* path;
};

void PrintTo(const FileUriRow& row, std::ostream* os)
{
    *os << row.name;
}

class FileUri : public ::testing::TestWithParam<FileUriRow> {};

TEST_P(FileUri, EscapesDecodeToTheBytesTheyStandFor)
{
    const FileUriRow& row = GetParam();
    // The preset text shows that a refused URI leaves the caller's string as it was, rather than
    // emptied or half decoded.
    CString path = "unchanged";
    EXPECT_EQ(AfxFileNameFromUri(row.uri, path) != FALSE, row.bLocal);
    EXPECT_EQ(path.str(), row.bLocal ? row.path : "unchanged");
}

// Escapes take hex digits of either case, so %C3%a9 gives the bytes C3 A9. A URI is refused whole
// when an escape lacks its second digit, or when its host merely begins like localhost.
INSTANTIATE_TEST_SUITE_P(
    Uris, FileUri,
    ::testing::Values(FileUriRow{"ThreeSlashes", "file:///tmp/a.txt", true, "/tmp/a.txt"},
                      FileUriRow{"ALatin1ByteEscaped", "file:///tmp/caf%E9.txt", true, "/tmp/caf\xE9.txt"},
                      FileUriRow{"UTF8Escaped", "file:///tmp/caf%C3%a9.txt", true, "/tmp/caf\xC3\xA9.txt"},
                      FileUriRow{"SpaceAndAmpersand", "file:///tmp/R%26D%20wave.txt", true,
                                 "/tmp/R&D wave.txt"},
                      FileUriRow{"TheLocalHost", "file://localhost/tmp/a.txt", true, "/tmp/a.txt"},
                      FileUriRow{"OneSlash", "file:/tmp/a.txt", true, "/tmp/a.txt"},
                      FileUriRow{"AnotherHost", "file://elsewhere/tmp/a.txt", false, ""},
                      FileUriRow{"AHostThatBeginsLikeLocalHost", "file://local/tmp/a.txt", false, ""},
                      FileUriRow{"AnotherScheme", "https://example.org/a.txt", false, ""},
                      FileUriRow{"ABrokenEscape", "file:///tmp/a%E.txt", false, ""},
                      FileUriRow{"AnEscapeCutShort", "file:///tmp/a%E", false, ""}),
    RowTestName<FileUriRow>);

} // namespace
