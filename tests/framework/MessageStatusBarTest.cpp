/*
 * Checks how the status bar fits a message into the room beside its indicator panes, and how a
 * frame's standing message shares the line with passing prompts. The fitting tests measure text in
 * the bar's own font and compare what is shown, and the tooltip, with the whole text. The standing
 * tests play a row's steps in order on one bar, giving, covering and taking back messages, and
 * check the current message along the way.
 */
#include <afx/ui/bars/MessageStatusBar.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr int barWidth = 400;
// Two panes take 120 of the bar's 400 pixels, so the message has less than 280 before margins and
// spacing.
constexpr int paneWidth = 60;

// A status bar with two indicator panes at its right end, as a frame's.
class MessageStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            auto* pane = new QLabel("CAP");
            pane->setFixedWidth(paneWidth);
            bar.addPermanentWidget(pane);
            panes.push_back(pane);
        }
        bar.resize(barWidth, 24);
        bar.show();
        // room() reads a pane's position, which means something only after the bar has been laid
        // out and shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }
    // The room the panes leave the message: from the bar's left edge to the first pane.
    int room() const { return panes.front()->x(); }
    // Measures in the bar's own font, so the tests hold whatever font the platform picks.
    int widthOf(const QString& text) const { return bar.fontMetrics().horizontalAdvance(text); }
    // Builds a text of adjustable length with a recognisable start and end: message(1) is "Start
    // of the message, and more, end of it".
    static QString message(int nRepeats)
    {
        QString text = "Start of the message";
        for (int i = 0; i < nRepeats; ++i)
            text += ", and more";
        return text + ", end of it";
    }

    MessageStatusBar bar{nullptr};
    std::vector<QLabel*> panes;
};

TEST_F(MessageStatusBarTest, AMessageLongerThanItsRoomIsElidedInTheMiddleWithTheWholeAsTooltip)
{
    const QString whole = message(30);
    // Guards the premise: if this text fitted, the checks below would say nothing about eliding.
    ASSERT_GT(widthOf(whole), room());
    bar.showMessage(whole);
    const QString shown = bar.shownMessage();
    // Looks for the single ellipsis character. A result of -1 means nothing was elided and 0 means
    // the start was lost; both fail the assertion below.
    const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
    ASSERT_GT(ellipsis, 0) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.left(ellipsis))) << shown.toStdString();
    EXPECT_TRUE(whole.endsWith(shown.mid(ellipsis + 1))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("end of it")) << shown.toStdString();
    EXPECT_LE(widthOf(shown), room()) << "the message runs under the panes";
    EXPECT_EQ(bar.toolTip(), whole);

    // Adds 180 pixels for the two panes of 60 and their spacing, and 100 more to spare, so the
    // whole text surely fits.
    bar.resize(widthOf(whole) + 3 * paneWidth + 100, bar.height());
    // Lets layout work queued by the resize happen before the shown text is read.
    QApplication::processEvents();
    EXPECT_EQ(bar.shownMessage(), whole) << "wide enough, it shows whole";
    EXPECT_TRUE(bar.toolTip().isEmpty());
}

TEST_F(MessageStatusBarTest, AMessageThatFitsShowsWholeWithNoTooltip)
{
    const QString whole = message(0);
    // The 20 pixels to spare keep a borderline fit from deciding the test.
    ASSERT_LT(widthOf(whole), room() - 20);
    bar.showMessage(whole);
    EXPECT_EQ(bar.shownMessage(), whole);
    EXPECT_TRUE(bar.toolTip().isEmpty());
}

// Right to left (-reverse) the panes stand at the bar's left end and the
// message has the room to their right: one that fits shows whole.
TEST_F(MessageStatusBarTest, RightToLeftTheMessageHasTheRoomBesideThePanes)
{
    bar.setLayoutDirection(Qt::RightToLeft);
    QApplication::processEvents();
    ASSERT_LT(panes.front()->x(), barWidth / 2) << "the panes moved to the left";
    const QString whole = "Start, end of it";
    // room() is of no use here, since the first pane's x is now near the left edge. 400 less three
    // pane widths leaves 220 pixels, a cautious figure for two panes.
    ASSERT_LT(widthOf(whole), barWidth - 3 * paneWidth);
    bar.showMessage(whole);
    EXPECT_EQ(bar.shownMessage(), whole);
    EXPECT_TRUE(bar.toolTip().isEmpty());
}

// One thing that happens to the bar: the frame gives or takes back its
// message, a prompt comes or goes (as the main window shows an item's status
// tip), or what shows is checked.
struct Step {
    enum Kind { Stand, TakeBack, Prompt, PromptGoes, Shows } kind;
    // The message to give, take back or expect; PromptGoes ignores it, so the rows pass an empty
    // text there.
    const char* text;
};

struct StandingRow {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const StandingRow& row, std::ostream* os)
{
    *os << row.name;
}

// The fixture is already a Test, so WithParamInterface adds just the parameter, which
// TestWithParam would bring with a second Test base.
class StandingMessageTest : public MessageStatusBarTest, public ::testing::WithParamInterface<StandingRow> {};

TEST_P(StandingMessageTest, ShowsWhatTheFrameAndThePromptsLeaveIt)
{
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
        case Step::Stand:
            bar.showStandingMessage(QString(), step.text);
            break;
        case Step::TakeBack:
            // The text names which message is taken back, so one that has been replaced since can
            // be told from the one standing now.
            bar.takeBackStandingMessage(QString(), step.text);
            break;
        case Step::Prompt:
            bar.showMessage(step.text);
            break;
        case Step::PromptGoes:
            // A prompt has no call of its own for leaving: an empty message ends it and uncovers
            // the standing one.
            bar.showMessage(QString());
            break;
        case Step::Shows:
            // Compares currentMessage, not shownMessage, because the latter may be elided in the
            // room these panes leave.
            EXPECT_EQ(bar.currentMessage().toStdString(), step.text);
            break;
        }
    }
}

constexpr const char* reading = "Reading wave.txt\u2026 0 bytes so far";
// Differs from the line above in its count alone, so a row can tell an updated message from the
// one it replaced.
constexpr const char* readingOn = "Reading wave.txt\u2026 4 bytes so far";
constexpr const char* prompt = "Open an existing document";
constexpr const char* notice = "wave.txt changed on disk; keeping the changes made here";

// Each row starts with a fresh bar. In the third, the standing message is taken back while the
// prompt covers it: the prompt must stay, and once it goes the line must be empty and not return
// to the reading. In the fourth, the notice has replaced the reading, so taking the reading back
// must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequences, StandingMessageTest,
    ::testing::Values(StandingRow{"APromptShowsOverTheMessageWhichComesBackAfter",
                                  {{Step::Stand, reading},
                                   {Step::Prompt, prompt},
                                   {Step::Shows, prompt},
                                   {Step::PromptGoes, ""},
                                   {Step::Shows, reading}}},
                      StandingRow{"AMessageGivenUnderAPromptWaitsForItToGo",
                                  {{Step::Stand, reading},
                                   {Step::Prompt, prompt},
                                   {Step::Stand, readingOn},
                                   {Step::Shows, prompt},
                                   {Step::PromptGoes, ""},
                                   {Step::Shows, readingOn}}},
                      StandingRow{"AMessageTakenBackUnderAPromptIsGoneOnceThePromptGoes",
                                  {{Step::Stand, reading},
                                   {Step::Prompt, prompt},
                                   {Step::TakeBack, reading},
                                   {Step::Shows, prompt},
                                   {Step::PromptGoes, ""},
                                   {Step::Shows, ""}}},
                      StandingRow{"TakingBackAnOlderMessageLeavesTheNewer",
                                  {{Step::Stand, reading},
                                   {Step::Stand, notice},
                                   {Step::TakeBack, reading},
                                   {Step::Shows, notice}}},
                      StandingRow{"TakingBackTheMessageShownClearsIt",
                                  {{Step::Stand, reading}, {Step::TakeBack, reading}, {Step::Shows, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
