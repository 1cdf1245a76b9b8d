#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need an application object; ctest runs them on the offscreen
// platform, so they need no display. Listing the tests, as the build does to
// discover them, needs no application and so no platform at all.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
