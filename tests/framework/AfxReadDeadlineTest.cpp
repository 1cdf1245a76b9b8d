/*
 * Checks that once an AfxReadDeadline has passed, CFile::Read returns 0 on the thread that made
 * it, while another thread, and the same thread after its destruction, still get their bytes.
 */
#include "TemporaryFolder.h"

#include <afx/core/files/AfxReadDeadline.h>
#include <afx/core/files/CFile.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(AfxReadDeadlineTest, EndsTheReadingOnItsThreadOnceItHasPassedAndOnlyWhileItLives)
{
    const TemporaryFolder folder;
    // These 14 bytes outlast the three reads of 4 that succeed, so the 0 cannot mean end of file.
    const std::string path = folder.write("series.txt", "FOURIER\n1 1 0\n");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    char bytes[4] = {};
    {
        const AfxReadDeadline deadline(1h);
        EXPECT_EQ(file.Read(bytes, 4), 4u);
        EXPECT_FALSE(deadline.HasPassed());
    }
    {
        const AfxReadDeadline deadline(0s);
        while (!deadline.HasPassed())
            std::this_thread::yield();
        EXPECT_EQ(file.Read(bytes, 4), 0u);
        // Another thread's reading is not this deadline's.
        UINT nReadThere = 0;
        std::thread([&] { nReadThere = file.Read(bytes, 4); }).join();
        EXPECT_EQ(nReadThere, 4u);
    }
    EXPECT_EQ(file.Read(bytes, 4), 4u);
}

} // namespace
