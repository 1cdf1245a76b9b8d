#include "TemporaryFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Widget tests need an application object; ctest runs them on the offscreen
// platform, so they need no display. Listing the tests, as the build does to
// discover them, needs no application and so no platform at all. Settings go
// to a config folder of the run's own, never the user's.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    TemporaryFolder configFolder;
    setenv("XDG_CONFIG_HOME", configFolder.path().c_str(), 1);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
