/*
 * Loads a toolbar and an icon from resource sets that are whole or spoiled in one place, and
 * checks that only the spoiled part fails. Each row builds its set, an app is made on it, and both
 * loads are tried.
 */
#include "TestResources.h"

#include "AnsweringApp.h"

#include <afx/ui/windows/AfxImages.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One more button than the test strip has images.
const WORD fiveButtons[] = {1, 2, 3, 4, 5};
// It carries the ID the test loads, so it is found in the altered set and fails on its contents,
// not for being absent.
const AfxToolBarResource tooLongToolBar{IDR_TESTWINDOW, 1, 16, 15, fiveButtons};

const AfxImageResource missingIcon[] = {{IDR_TESTWINDOW, "/no-such-folder/no-such.ico"}};

struct LoadingRow {
    std::string name;
    // A function, because the set is made from the TestResources object that each test creates for
    // itself.
    std::function<AfxResourceSet(TestResources&)> resources;
    bool toolBarLoads;
    bool iconLoads;
};

class ImageLoadingTest : public ::testing::TestWithParam<LoadingRow> {};

TEST_P(ImageLoadingTest, LoadsWhatTheResourcesHold)
{
    TestResources resources;
    const AfxResourceSet set = GetParam().resources(resources);
    // The app gets a pointer to the set, so the set is declared first and outlives it.
    const CoreTestApp app(&set);
    EXPECT_EQ(AfxLoadToolBarButtons(IDR_TESTWINDOW).has_value(), GetParam().toolBarLoads);
    EXPECT_EQ(!AfxLoadIcon(IDR_TESTWINDOW).isNull(), GetParam().iconLoads);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, ImageLoadingTest,
    ::testing::Values(LoadingRow{"Whole", [](TestResources& r) { return r.set(); }, true, true},
                      LoadingRow{"WithoutTheBitmap", [](TestResources& r) { return r.withoutBitmap(); },
                                 false, true},
                      LoadingRow{"BitmapWithTooFewImages",
                                 [](TestResources& r) {
                                     // The row changes a copy, so everything except the toolbar
                                     // stays as in the whole set.
                                     AfxResourceSet set = r.set();
                                     set.toolbars = {&tooLongToolBar, 1};
                                     return set;
                                 },
                                 false, true},
                      LoadingRow{"IconFileUnreadable",
                                 [](TestResources& r) {
                                     AfxResourceSet set = r.set();
                                     set.icons = missingIcon;
                                     return set;
                                 },
                                 true, false}),
    [](const auto& info) { return info.param.name; });

} // namespace
