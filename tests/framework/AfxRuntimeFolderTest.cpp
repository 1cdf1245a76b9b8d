#include "TemporaryFolder.h"

#include <afx/ui/app/AfxRuntimeFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// A variable of the environment as it is now, or nothing when it is not set.
std::optional<std::string> variable(const char* name)
{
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

std::optional<std::string> runtimeVariable()
{
    return variable("XDG_RUNTIME_DIR");
}

void setRuntimeVariable(const std::optional<std::string>& value)
{
    setVariable("XDG_RUNTIME_DIR", value);
}

class AfxRuntimeFolderTest : public testing::Test {
protected:
    void TearDown() override
    {
        setRuntimeVariable(m_before);
        setVariable("TMPDIR", m_temporaryBefore);
    }

    const std::optional<std::string> m_before = runtimeVariable();
    const std::optional<std::string> m_temporaryBefore = variable("TMPDIR");
    const TemporaryFolder m_folder;
};

TEST_F(AfxRuntimeFolderTest, StandsInForOneTheToolkitCannotUseAndGoesWithoutATrace)
{
    const std::string missing = m_folder.pathOf("run/user/1000");
    const std::string openToOthers = m_folder.pathOf("open");
    ASSERT_EQ(::mkdir(openToOthers.c_str(), 0755), 0);
    ::setenv("TMPDIR", m_folder.path().c_str(), 1);
    for (const std::optional<std::string>& named :
         {std::optional<std::string>(), std::optional<std::string>(missing), std::optional(openToOthers)}) {
        setRuntimeVariable(named);
        std::string made;
        {
            const AfxRuntimeFolder folder;
            made = runtimeVariable().value_or("");
            ASSERT_NE(made, named.value_or("")) << named.value_or("(not set)");
            EXPECT_EQ(made.rfind(m_folder.path() + "/", 0), 0u) << made;
            struct stat status {};
            ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
            EXPECT_TRUE(S_ISDIR(status.st_mode));
            EXPECT_EQ(status.st_mode & 0777, 0700u);
        }
        struct stat status {};
        EXPECT_NE(::stat(made.c_str(), &status), 0) << made << " is left behind";
        EXPECT_EQ(runtimeVariable(), named);
    }
}

TEST_F(AfxRuntimeFolderTest, LeavesAUsableOneAlone)
{
    const std::string usable = m_folder.pathOf("run");
    ASSERT_EQ(::mkdir(usable.c_str(), 0700), 0);
    setRuntimeVariable(usable);
    {
        const AfxRuntimeFolder folder;
        EXPECT_EQ(runtimeVariable(), usable);
    }
    EXPECT_EQ(runtimeVariable(), usable);
    struct stat status {};
    EXPECT_EQ(::stat(usable.c_str(), &status), 0);
}

} // namespace
