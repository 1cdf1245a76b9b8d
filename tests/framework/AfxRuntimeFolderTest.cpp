/*
 * Checks when AfxRuntimeFolder points XDG_RUNTIME_DIR at the folder in TMPDIR. It does so only
 * where the named runtime folder is unset, missing or open to others and the temporary folder is
 * private, and its destructor puts the old value back. Each test sets the two variables and builds
 * the object, whose effect is read from the environment; the fixture restores both variables
 * afterwards.
 */
#include "TemporaryFolder.h"

#include <afx/ui/app/AfxRuntimeFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// A variable of the environment as it is now, or nothing when it is not set.
std::optional<std::string> variable(const char* name)
{
    // The text getenv points to may change with a later setenv, so the value is copied at once.
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void setVariable(const char* name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

class AfxRuntimeFolderTest : public testing::Test {
protected:
    void TearDown() override
    {
        setVariable("XDG_RUNTIME_DIR", m_runtimeBefore);
        setVariable("TMPDIR", m_temporaryBefore);
    }

    // A folder for TMPDIR with the given rights, and the runtime folders an
    // environment may name that Qt could not use.
    std::string temporaryFolder(mode_t rights)
    {
        std::string path = m_folder.pathOf("tmp");
        // The rights are set by a separate chmod, since those given at creation would be cut by
        // the umask.
        std::filesystem::create_directory(path);
        ::chmod(path.c_str(), rights);
        return path;
    }
    std::vector<std::optional<std::string>> unusable()
    {
        const std::string openToOthers = m_folder.pathOf("open");
        std::filesystem::create_directory(openToOthers);
        ::chmod(openToOthers.c_str(), 0755);
        // In order: not set, a path that was not created, and a folder with 0755, which others can
        // read.
        return {std::nullopt, m_folder.pathOf("run/user/1000"), openToOthers};
    }

    // Both values are read while the fixture is constructed, before a test body changes the
    // environment.
    const std::optional<std::string> m_runtimeBefore = variable("XDG_RUNTIME_DIR");
    const std::optional<std::string> m_temporaryBefore = variable("TMPDIR");
    const TemporaryFolder m_folder;
};

TEST_F(AfxRuntimeFolderTest, NamesAPrivateTemporaryFolderInPlaceOfOneTheToolkitCannotUse)
{
    const std::string temporary = temporaryFolder(0700);
    ::setenv("TMPDIR", temporary.c_str(), 1);
    for (const std::optional<std::string>& named : unusable()) {
        setVariable("XDG_RUNTIME_DIR", named);
        {
            // The inner scope ends the object's life, so the next check sees the value its
            // destructor restored.
            const AfxRuntimeFolder folder;
            EXPECT_EQ(variable("XDG_RUNTIME_DIR"), temporary) << named.value_or("(not set)");
        }
        EXPECT_EQ(variable("XDG_RUNTIME_DIR"), named);
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "something was made in the temporary folder";
    }
}

TEST_F(AfxRuntimeFolderTest, LeavesTheEnvironmentAsItIsWhereThatDoesNotHelp)
{
    const std::string shared = temporaryFolder(0777);
    ::setenv("TMPDIR", shared.c_str(), 1);
    for (const std::optional<std::string>& named : unusable()) {
        setVariable("XDG_RUNTIME_DIR", named);
        const AfxRuntimeFolder folder;
        EXPECT_EQ(variable("XDG_RUNTIME_DIR"), named) << "a temporary folder open to others";
    }
    // The temporary folder is made private as well, so it would now do as a replacement. What
    // keeps the variable unchanged is then the usable runtime folder alone.
    const std::string usable = m_folder.pathOf("run");
    std::filesystem::create_directory(usable);
    ::chmod(usable.c_str(), 0700);
    ::chmod(shared.c_str(), 0700);
    setVariable("XDG_RUNTIME_DIR", usable);
    const AfxRuntimeFolder folder;
    EXPECT_EQ(variable("XDG_RUNTIME_DIR"), usable) << "a usable runtime folder";
}

} // namespace
