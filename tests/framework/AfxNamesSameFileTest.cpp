/*
 * Checks which pairs of file names AfxNamesSameFile takes for one file. The fixture builds a small
 * tree with a hard link and a folder link for each test; a table of absolute names then runs over
 * it, and a second test changes the working folder to try relative names.
 */
#include "TemporaryFolder.h"

#include <afx/core/files/AfxIsSameFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// In a fresh folder: deep/inner/wave.txt, hard/link.txt (a hard link to it),
// other.txt, and up, a symbolic link to deep/inner, so that "up/.." is deep
// as the kernel resolves it, not the folder that holds up.
class NamesSameFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.pathOf("deep/inner"));
        std::filesystem::create_directories(folder.pathOf("hard"));
        folder.write("deep/inner/wave.txt", "FOURIER\n");
        folder.write("deep/wave.txt", "FOURIER\n1 2 3\n");
        folder.write("other.txt", "FOURIER\n");
        // Both wave.txt and the folder hard must exist by now. The two names share no folder and
        // no last part, so only the file's identity can match them.
        std::filesystem::create_hard_link(folder.pathOf("deep/inner/wave.txt"),
                                          folder.pathOf("hard/link.txt"));
        std::filesystem::create_directory_symlink(folder.pathOf("deep/inner"), folder.pathOf("up"));
    }
    // Joins as plain text, so dots, doubled slashes and links reach the function as the row spells
    // them.
    std::string at(const std::string& name) const { return folder.path() + "/" + name; }

    TemporaryFolder folder;
};

TEST_F(NamesSameFile, ByIdentityOrByTheFoldersTheKernelGoesThrough)
{
    struct Row {
        const char* name;
        std::string first;
        std::string second;
        bool same;
    };
    // Names of missing files count too: up/../gone.txt leads to deep/gone.txt, so those two match.
    // up/../other.txt leads to deep/other.txt, which does not exist, and so differs from
    // other.txt.
    const Row rows[] = {
        {"OneSpelling", at("other.txt"), at("other.txt"), true},
        {"DotsAndRepeatedSlashes", at("deep/./inner//wave.txt"), at("deep/inner/wave.txt"), true},
        {"DotDotUndoneByTheKernel", at("deep/inner/../inner/wave.txt"), at("deep/inner/wave.txt"), true},
        {"HardLink", at("hard/link.txt"), at("deep/inner/wave.txt"), true},
        {"DotDotAfterALinkIsTheTargetsParent", at("up/../wave.txt"), at("deep/wave.txt"), true},
        {"DotDotAfterALinkIsNotTheLinksFolder", at("up/../other.txt"), at("other.txt"), false},
        {"MissingFileByTwoSpellingsOfItsFolder", at("up/../gone.txt"), at("deep/gone.txt"), true},
        {"MissingFilesOfTwoNames", at("deep/gone.txt"), at("deep/lost.txt"), false},
        {"TwoFiles", at("other.txt"), at("deep/wave.txt"), false},
        {"MissingFolderSameSpelling", at("none/x.txt"), at("none/./x.txt"), true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(static_cast<bool>(AfxNamesSameFile(row.first.c_str(), row.second.c_str())), row.same)
            << row.name;
}

TEST_F(NamesSameFile, ARelativeNameIsTakenFromTheWorkingFolder)
{
    // The working folder belongs to the whole process, so it is put back before anything is
    // expected; the answers wait in two variables until then.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.pathOf("deep/inner"));
    const bool same = AfxNamesSameFile("../inner/wave.txt", at("deep/inner/wave.txt").c_str());
    const bool other = AfxNamesSameFile("../wave.txt", at("deep/inner/wave.txt").c_str());
    std::filesystem::current_path(before);
    EXPECT_TRUE(same);
    EXPECT_FALSE(other);
}

} // namespace
