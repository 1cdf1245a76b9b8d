/*
 * Checks the application object without a window: the name it goes by, which instance counts as
 * current, and what it answers when there is nobody to ask. The parameterised test builds an
 * application from each row, raises a message box and reads the caption back from the recorder.
 * The other tests make CAppCore objects directly and follow AfxGetAppCore as they come and go, so
 * they need to start with no application alive.
 */
#include <afx/core/app/CAppCore.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxResources.h>

#include "AnsweringApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const AfxStringResource titled[] = {{AFX_IDS_APP_TITLE, "testpad"}};
AfxResourceSet withTitle()
{
    AfxResourceSet set;
    set.strings = titled;
    return set;
}
// The rows below keep this set's address, so it has to outlive the tests that run with them.
const AfxResourceSet titledSet = withTitle();

struct NameCase {
    std::string name;
    const AfxResourceSet* pResources;
    const char* lpszAppName;
    std::string expected;
};

class AppNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AppNameTest, CaptionsTheApplicationsMessages)
{
    const CoreTestApp app(GetParam().pResources, GetParam().lpszAppName);
    MessageRecorder messages;
    AfxMessageBox("hello");
    EXPECT_EQ(AfxGetAppName(), CString(GetParam().expected.c_str()));
    // Ends the test if nothing was recorded, because the next line reads element 0.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].caption, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, AppNameTest,
                         ::testing::Values(NameCase{"TitleFromItsStringTable", &titledSet, nullptr,
                                                    "testpad"},
                                           NameCase{"NameGivenAtConstruction", &titledSet, "other", "other"},
                                           NameCase{"NoTitleNoName", nullptr, nullptr, ""}),
                         [](const auto& info) { return info.param.name; });

TEST(CurrentApplication, OneMadeMeanwhileTakesOverUntilItGoes)
{
    EXPECT_EQ(AfxGetAppCore(), nullptr);
    {
        CAppCore outer(&titledSet);
        {
            CAppCore inner(nullptr, "inner");
            EXPECT_EQ(AfxGetAppCore(), &inner);
            CString title;
            // The title exists in outer's set, but inner was built with no resources and the
            // lookup does not fall back to outer.
            EXPECT_FALSE(AfxLoadString(AFX_IDS_APP_TITLE, title))
                << "lookups read the current one's resources";
        }
        EXPECT_EQ(AfxGetAppCore(), &outer);
        CString title;
        EXPECT_TRUE(AfxLoadString(AFX_IDS_APP_TITLE, title));
        EXPECT_EQ(title, CString("testpad"));
    }
    EXPECT_EQ(AfxGetAppCore(), nullptr);
}

TEST(CurrentApplication, OneThatGoesOutOfTurnLeavesTheOthersCurrent)
{
    auto first = std::make_unique<CAppCore>(nullptr, "first");
    auto second = std::make_unique<CAppCore>(nullptr, "second");
    // Destroys the older one while second is current, which must not change the current one. Later
    // second goes while third is current, and after third the answer is null, not one of those
    // already gone.
    first.reset();
    EXPECT_EQ(AfxGetAppCore(), second.get());
    auto third = std::make_unique<CAppCore>(nullptr, "third");
    second.reset();
    EXPECT_EQ(AfxGetAppCore(), third.get());
    third.reset();
    EXPECT_EQ(AfxGetAppCore(), nullptr);
}

TEST(CoreApplication, HasNoOneToAsk)
{
    CAppCore app;
    EXPECT_EQ(AfxMessageBox("Replace it?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox("Done.", MB_OK), IDOK);
    CString name("start.txt");
    // A refused prompt returns FALSE and leaves the caller's name as it was.
    EXPECT_FALSE(app.DoPromptFileName(name, FALSE));
    EXPECT_EQ(name, CString("start.txt"));
}

} // namespace
